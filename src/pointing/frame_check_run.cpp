/*
 * Runs a check of a camera frame in two stages around the solver. A basis (target in degrees,
 * astro state, alignment mode, setup and chosen instrument indices) is taken from the program
 * state or from a pointing solution. PlanFrameCheck reads the frame, finds its capture time and
 * the field width the setup expects, and builds the solver's hint centred on the planned
 * pre-point. FinishFrameCheck turns the solver's answer into a CheckFrame result or a message.
 * RunFrameCheck chains the two around a blocking Solve call.
 */
#include "pointing/frame_check_run.h"

#include <cmath>

#include "app/settings.h"
#include "astro/constants.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/text1252.h"
#include "pointing/place.h"

namespace pointing {
namespace {

const std::string kDegree(1, core::kDegreeSign);

std::string Arcmin(double v) { return core::Format(v, "0.0") + "'"; }

// A setup value as typed: no decimal point for a whole number.
std::string Plain(double v) {
  // A point left with no digits after it is dropped, so a whole number reads as typed.
  std::string t = core::Format(v, "0.###");
  if (!t.empty() && t.back() == '.') t.pop_back();
  return t;
}

std::string Quoted(const FrameCheckRequest& request) { return "\"" + request.file.string() + "\""; }

std::string Named(const std::string& what, const std::string& name) {
  // A blank or all-space name gives the bare description; otherwise the name is appended in
  // quotes, as in: the camera "X".
  return name.find_first_not_of(' ') == std::string::npos ? what : what + " \"" + name + "\"";
}

}  // namespace

FrameCheckBasis FrameCheckBasisOf(const app::MainState& s) {
  FrameCheckBasis b;
  // TargetRA is in hours; PlannedTarget wants degrees.
  b.target = {s.TargetRA * 15, s.TargetDec, s.EventJD};
  b.astro = s;
  b.mode = s.AlignmentMode;
  b.setup = s.form3.settings;
  b.telescope = s.ScopeIndex;
  b.camera = s.CameraIndex;
  b.finderCamera = s.FinderCameraIndex;
  return b;
}

FrameCheckBasis FrameCheckBasisOf(const PointingSolution& p, const app::MainState& program) {
  FrameCheckBasis b;
  b.target = {p.target.raHours * 15, p.target.decDeg, p.eventJD};
  // The state is moved to the event date, then the site and refraction are taken from the
  // solution's observer, so the check uses the solution's site rather than the program's current
  // one.
  b.astro = OnDateOf(program, p.eventJD);
  b.astro.SiteLatitude = p.observer.latitude;
  b.astro.SiteLongitude = p.observer.longitude;
  b.astro.RefractionOn = p.observer.refraction;
  b.mode = p.mode;
  b.setup = program.form3.settings;
  b.telescope = p.instrument.telescope;
  b.camera = p.instrument.camera;
  // The solution carries no finder camera, so its index comes from the program state.
  b.finderCamera = program.FinderCameraIndex;
  return b;
}

std::optional<ExpectedField> ExpectedFrameField(const FrameCheckBasis& b, bool finder, std::string& why) {
  const app::Settings& st = b.setup;
  // An index outside the setup's list, including a negative "none chosen" index, ends the check
  // with a message in `why`.
  if (b.telescope < 0 || b.telescope >= static_cast<int>(st.Telescopes.size())) {
    why = "No telescope is chosen in the setup.";
    return std::nullopt;
  }
  const app::TelescopeRecord& t = st.Telescopes[b.telescope];
  const int cameraIndex = finder ? b.finderCamera : b.camera;
  if (cameraIndex < 0 || cameraIndex >= static_cast<int>(st.Cameras.size())) {
    why = finder ? "No video finder camera is chosen in the setup." : "No camera is chosen in the setup.";
    return std::nullopt;
  }
  const app::CameraRecord& cam = st.Cameras[cameraIndex];
  const double chip = core::Val(cam.X);
  ExpectedField f;
  const std::string camera = Named(finder ? "the video finder camera" : "the camera", cam.Name) + " (chip " +
                             Plain(chip) + " mm wide)";
  if (finder) {
    const double vf = core::Val(t.VF);
    // The full angle the chip spans at the finder focal length, in arcminutes: a 6 mm chip at 400
    // mm gives 2·atan(0.0075) ≈ 0.015 rad ≈ 51.6'.
    if (chip > 0 && vf > 0) f.widthArcmin = 2 * std::atan(chip / 2 / vf) * astro::kDegPerRad * 60;
    f.source = camera + " at the video finder focal length " + Plain(vf) + " mm of " +
               Named("the telescope", t.Name);
  } else {
    const double focal = core::Val(t.FL);
    if (chip > 0 && focal > 0) f.widthArcmin = app::FrameSize(chip, focal);
    f.source = camera + " at the focal length " + Plain(focal) + " cm of " + Named("the telescope", t.Name);
  }
  // The negated test also rejects a NaN width; with a chip or focal length that is not positive,
  // the lines above never set the width.
  if (!(f.widthArcmin > 0)) {
    why = "The setup gives no field width for the frame: " + f.source + ".";
    return std::nullopt;
  }
  return f;
}

std::optional<FrameCheckPlan> PlanFrameCheck(FrameCheckBasis& b, platform::FrameSolver& solver,
                                             const FrameCheckRequest& request, FrameCheckResult& r) {
  // The result is reset first, so no field of an earlier check survives a failure here.
  r = FrameCheckResult{};
  std::string why;
  const auto facts = solver.Read(request.file, why);
  if (!facts) {
    r.outcome = platform::FrameOutcome::Unreadable;
    r.message = why;
    return std::nullopt;
  }
  // A capture time given with the request overrides the frame header.
  std::optional<double> capture = request.captureJD;
  if (!capture) capture = HeaderCaptureJD(*facts);
  if (!capture) {
    r.message = "The frame " + Quoted(request) + " does not say when it was taken" +
                (facts->fits ? std::string(" (its header has no DATE-OBS with a time)") : std::string()) + ": " +
                request.timeAdvice + ".";
    return std::nullopt;
  }
  const auto field = ExpectedFrameField(b, request.finder, why);
  if (!field) {
    r.message = why;
    return std::nullopt;
  }
  // The solver searches widths within 25% of the expected one: 40' gives 30' to 50'. Only when
  // even the upper bound is below 22' (an expected width under 17.6') is the frame refused.
  const double low = field->widthArcmin * 0.75, high = field->widthArcmin * 1.25;
  if (high < kSmallestSolvableFieldArcmin) {
    r.outcome = platform::FrameOutcome::NotSolved;
    r.message = "The frame is about " + Arcmin(field->widthArcmin) + " wide (" + field->source +
                "), narrower than the installed star index covers (about " + Arcmin(kSmallestSolvableFieldArcmin) +
                "): " + (request.finder ? std::string("take a frame with a wider field") : request.finderAdvice) + ".";
    return std::nullopt;
  }
  FrameCheckPlan plan;
  plan.target = b.target;
  plan.captureJD = *capture;
  // The hint centre is the J2000 place that, at the capture time, stands where the target will be
  // at the event. The 5° radius is also written into FinishFrameCheck's message.
  plan.hint.centre = PlannedCentre(b.astro, plan.target, *capture);
  plan.hint.radiusDeg = 5;
  plan.hint.widthLowArcmin = low;
  plan.hint.widthHighArcmin = high;
  plan.hint.cpuLimitSeconds = request.cpuLimitSeconds;
  plan.fieldSource = field->source;
  return plan;
}

FrameCheckResult FinishFrameCheck(FrameCheckBasis& b, const FrameCheckRequest& request, const FrameCheckPlan& plan,
                                  platform::FrameSolution solution) {
  FrameCheckResult r;
  r.outcome = solution.outcome;
  // Other failures pass the solver's message through; NotSolved replaces it with a fuller text and
  // appends the solver's message after it.
  if (solution.outcome != platform::FrameOutcome::Solved) {
    r.message = solution.message;
    if (solution.outcome == platform::FrameOutcome::NotSolved) {
      const platform::FrameHint& hint = plan.hint;
      r.message = "The frame " + Quoted(request) + " was not solved within 5" + kDegree + " of the pre-point " +
                  PositionText(hint.centre.raDeg / 15, hint.centre.decDeg, true) + kFrameJ2000 + " for a field " +
                  Arcmin(hint.widthLowArcmin) + " to " + Arcmin(hint.widthHighArcmin) + " wide, from " +
                  plan.fieldSource +
                  " in the setup. Check that the telescope points at the pre-point and that the setup's telescope "
                  "and camera are the ones that took the frame" +
                  (request.finder ? std::string(".") : "; for a finder frame, " + request.finderAdvice + ".") +
                  (solution.message.empty() ? std::string() : " " + solution.message);
    }
    return r;
  }
  // The sky mapping is moved into the result first, and CheckFrame then reads it through r.sky.
  r.sky = std::move(solution.sky);
  r.check = CheckFrame(b.astro, *r.sky, plan.target, plan.captureJD, b.mode);
  r.ok = true;
  return r;
}

FrameCheckResult RunFrameCheck(FrameCheckBasis& b, platform::FrameSolver& solver, const FrameCheckRequest& request,
                               const std::atomic<bool>* cancel, const std::function<void(double)>& progress) {
  FrameCheckResult failure;
  // On failure PlanFrameCheck has already filled `failure`, and Solve is never called; cancel and
  // progress reach only the solver.
  const auto plan = PlanFrameCheck(b, solver, request, failure);
  if (!plan) return failure;
  return FinishFrameCheck(b, request, *plan, solver.Solve(request.file, plan->hint, cancel, progress));
}

}  // namespace pointing
