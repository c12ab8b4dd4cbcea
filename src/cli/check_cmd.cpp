// starwick-cli check: a camera frame taken after pointing, solved against the sky and
// checked against the plan: where in the frame the target will pass at the event, and how to
// correct the pointing.
#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "astrometry/solve_field.h"
#include "cli/json.h"
#include "cli/session.h"
#include "core/text1252.h"
#include "pointing/frame_check.h"
#include "pointing/frame_check_run.h"

#ifdef STARWICK_CLI_PICTURES
#include "cli/print_run.h"
#include "qt/frame_check_picture.h"
#include "qt/printing.h"
#endif

namespace cli {
namespace {

using pointing::FrameCheck;

// Every text taken from the core (messages, problems, the check's text) passes through
// core::ToUtf8 before it reaches `out` or `err`.
std::string U(const std::string& text) { return core::ToUtf8(text); }

// An absent time is still written under its key, as NaN, so the object always has the same keys.
void OptionalJd(JsonWriter& j, const char* key, const std::optional<double>& jd) {
  j.Key(key);
  j.Number(jd ? *jd : std::nan(""), 6);
}

// Only reached after RunFrameCheck succeeded, which is why "solved" is written as true without a
// test.
void WriteJson(const pointing::PointingSolution& p, const FrameCheck& c, std::ostream& out) {
  JsonWriter j(out);
  j.BeginObject();
  j.Field("event", p.event);
  j.Field("site", p.site);
  j.Field("mode", ModeName(p.mode));
  j.Key("solved");
  j.Bool(true);
  j.Key("centre");
  j.BeginObject();
  j.Field("ra_deg", c.centre.raDeg, 6);
  j.Field("dec_deg", c.centre.decDeg, 6);
  j.EndObject();
  j.Field("scale_arcsec_per_pixel", c.scaleArcsecPerPixel, 4);
  j.Field("rotation_deg", c.rotationDeg, 3);
  j.Field("width_arcmin", c.widthArcmin, 3);
  j.Field("height_arcmin", c.heightArcmin, 3);
  j.Field("capture_jd", c.captureJD, 7);
  j.Field("event_jd", c.eventJD, 7);
  j.Key("target_at_event");
  j.BeginObject();
  // The target's pixel place counts only when `targetValid`; otherwise both coordinates are
  // written as NaN, while "inside" is written as it stands.
  j.Field("x_px", c.targetValid ? c.targetAtEvent.x : std::nan(""), 2);
  j.Field("y_px", c.targetValid ? c.targetAtEvent.y : std::nan(""), 2);
  j.Key("inside");
  j.Bool(c.inside);
  j.EndObject();
  j.Key("offset_arcmin");
  j.BeginObject();
  // The two keys are named by OffsetAxisName from the check itself, so they are not fixed strings.
  j.Field(pointing::OffsetAxisName(c, 0), c.offsetArcmin[0], 4);
  j.Field(pointing::OffsetAxisName(c, 1), c.offsetArcmin[1], 4);
  j.EndObject();
  OptionalJd(j, "enters_jd", c.entersJD);
  OptionalJd(j, "leaves_jd", c.leavesJD);
  j.Field("closest_arcmin", c.closestArcmin, 3);
  j.Field("closest_jd", c.closestJD, 7);
  j.Field("correction_text", pointing::CorrectionText(c));
  j.EndObject();
  j.Finish();
}

#ifdef STARWICK_CLI_PICTURES
// The picture of a checked frame, written whole or not at all.
bool WritePicture(platform::FrameSolver& solver, const std::filesystem::path& frame, const FrameCheck& c,
                  const std::string& png, std::ostream& err) {
  // Built from the same solver that solved the frame in Run, so this must follow a successful
  // RunFrameCheck; a null image means the frame could not be read again.
  const QImage image = platform::FrameCheckPicture(solver, frame, c);
  if (image.isNull()) {
    err << "starwick-cli: the frame " << frame.string() << " could not be read for the picture\n";
    return false;
  }
  std::string why;
  // SavePng leaves its reason in `why`, which is quoted in the message.
  if (!platform::SavePng(image, png, &why)) {
    err << "starwick-cli: the picture could not be written to " << png << " (" << why << ")\n";
    return false;
  }
  return true;
}
#endif

// Order: the capture time, Qt, the working files, the event's solution, the frame solve, the
// picture, then the output. It returns 2 for usage errors, 1 for failures and 0 otherwise.
int Run(const Args& args, std::ostream& out, std::ostream& err) {
  const std::filesystem::path frame = args.Get("frame").value_or("");
  const std::string png = args.Get("png").value_or("");
  pointing::FrameCheckRequest request;
  request.file = frame;
  request.finder = args.Has("finder");
  // --time is a Text option, so its form is checked here, and a bad value is a usage error (exit
  // 2). Without it, captureJD is not set here.
  if (auto t = args.Get("time")) {
    request.captureJD = pointing::ParseUtcInstant(*t);
    if (!request.captureJD)
      return UsageError(args, "--time " + Quoted(*t) + " is not a UTC time YYYY-MM-DDTHH:MM:SS[.s]", err);
  }
#ifdef STARWICK_CLI_PICTURES
  StartQt();
#else
  // A build without pictures refuses --png before any file is loaded.
  if (!png.empty()) return UsageError(args, "this build has no pictures (Qt 6 was not found); --png is not available", err);
#endif
  const auto dir = WorkDirectory(args, err);
  if (!dir) return kExitBadArguments;
  const pointing::WorkingFiles files = LoadFiles(*dir, args);
  if (!files.loaded) return ReportNotLoaded(files, *dir, err);
  const pointing::PointingSolution p = pointing::Solve(EventInput(files, args, ModeOf(args)));
  // The check needs the target at the site, not an alignment star or a halt in time.
  const bool targeted = p.solved() || p.outcome == pointing::Outcome::NoAlignmentStar ||
                        p.outcome == pointing::Outcome::HaltAfterEvent;
  // The loading's and the solve's messages go to `err`. The no-alignment-star message is left out
  // because that outcome still lets the check run.
  for (const std::string& m : SolveMessages(files, p))
    if (m != pointing::kNoAlignmentStarMessage) err << "message: " << U(m) << "\n";
  // Any other outcome ends here with exit 1, with the solution's problem when it has one.
  if (!targeted) {
    if (!p.problem.empty()) err << "starwick-cli: " << U(p.problem) << "\n";
    return kExitFailed;
  }
  pointing::FrameCheckBasis basis = pointing::FrameCheckBasisOf(p, files.state);

  // The solver is kept past the check so that WritePicture can draw from the solved frame.
  astrometry::SolveField solver;
  const pointing::FrameCheckResult r = pointing::RunFrameCheck(basis, solver, request);
  if (!r.ok) {
    err << "starwick-cli: " << U(r.message) << "\n";
    return kExitFailed;
  }
#ifdef STARWICK_CLI_PICTURES
  // The picture is written before any output, so a failed picture gives exit 1 and nothing on
  // `out`.
  if (!png.empty() && !WritePicture(solver, frame, r.check, png, err)) return kExitFailed;
#endif
  if (args.Has("json"))
    WriteJson(p, r.check, out);
  else
    out << U(pointing::FrameCheckText(r.check));
  return 0;
}

// A static object: constructing it at start-up registers "check" with its option table, where
// --frame is the one required option.
const Registrar kRegistrar{
    {.name = "check",
     .summary = "a camera frame checked against the plan",
     .description =
         "Solves a camera frame taken after pointing (FITS, PNG or JPEG) with astrometry.net's\n"
         "solve-field near the pre-point of event N, and says where in the frame the target will\n"
         "stand at the event, its offset from the frame centre in the mount's two axes, when it\n"
         "enters and leaves the frame, and the correction. The capture time is the FITS header's\n"
         "DATE-OBS (the middle of the exposure) unless --time gives it. Exit code 1, with the\n"
         "reason, when the frame cannot be read or solved.",
     .options = {EventOption(), SiteOption(), ModeOption(true),
                 {.name = "frame", .kind = OptionKind::Text, .value = "FILE", .help = "the camera frame", .required = true},
                 {.name = "time", .kind = OptionKind::Text, .value = "YYYY-MM-DDTHH:MM:SS[.s]",
                  .help = "the capture time (UTC), over the frame header's"},
                 {.name = "finder", .help = "the frame is the video finder's: its field comes from the finder's focal length"},
                 {.name = "png", .kind = OptionKind::Text, .value = "OUT",
                  .help = "write the frame with the target's track and the frame centre to OUT"},
                 {.name = "json", .help = "one JSON object instead of text"}},
     .run = Run}};

}  // namespace
}  // namespace cli
