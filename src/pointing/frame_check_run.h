// A frame check from the file to the result, as the command and the window run it: the
// frame's header and capture time, the hint from the plan and the setup, the solver's run
// and the check of its solution. Every failure comes back as a message that says what to do.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/main_state.h"
#include "app/settings_record.h"
#include "astro/astro_state.h"
#include "core/alignment_mode.h"
#include "platform/frame_solver.h"
#include "pointing/frame_check.h"
#include "pointing/solution.h"

namespace pointing {

// The frame's expected width on the sky and the setup values it came from, in words.
struct ExpectedField {
  double widthArcmin = 0;
  std::string source;  // "the camera "X" (chip 17.3 mm wide) at the focal length 200 cm of the telescope "Y""
};

// What a frame is checked against: the planned target, the astronomy's shared values with the
// site's place and refraction to convert places with, the mode, and the setup's telescope and
// cameras in use.
struct FrameCheckBasis {
  PlannedTarget target;
  astro::AstroState astro;
  core::Alignment mode = core::Alignment::Altazimuth;
  app::Settings setup;
  int telescope = -1, camera = -1, finderCamera = -1;  // the setup's lists, 0-based
};

// The basis of the selected event in the program as it stands (the window's check).
FrameCheckBasis FrameCheckBasisOf(const app::MainState& s);
// The basis of a solution that has its target (solved, or refused once the site was chosen),
// with the program's astronomy, setup and video finder camera.
FrameCheckBasis FrameCheckBasisOf(const PointingSolution& p, const app::MainState& program);

// The width of a frame of the telescope in use with its camera, or with the video finder's
// camera at the video finder's focal length when `finder` is set; nullopt, with the reason in
// `why`, when the setup gives no width.
std::optional<ExpectedField> ExpectedFrameField(const FrameCheckBasis& b, bool finder, std::string& why);

struct FrameCheckRequest {
  std::filesystem::path file;
  std::optional<double> captureJD;  // given by the observer; else from the frame's header
  bool finder = false;
  int cpuLimitSeconds = 30;
  // What the message suggests for a finder frame and a capture time: the command's options
  // or the window's controls.
  std::string finderAdvice = "check a frame of the video finder with --finder";
  std::string timeAdvice = "give the capture time with --time YYYY-MM-DDTHH:MM:SS (UTC)";
};

struct FrameCheckResult {
  bool ok = false;
  std::string message;  // why not, when not ok
  platform::FrameOutcome outcome = platform::FrameOutcome::Failed;
  FrameCheck check;
  std::unique_ptr<platform::FrameSky> sky;
};

// What is settled before the solver runs: the capture time, the field the setup gives and
// where the plan puts the frame centre.
struct FrameCheckPlan {
  PlannedTarget target;
  double captureJD = 0;
  platform::FrameHint hint;
  std::string fieldSource;  // the setup values the field width came from, in words
};

// The steps of a check, for a front end that solves away from the program (the window solves
// on a worker): the plan, made on the basis; the solver's run on `plan.hint`, which needs
// nothing else; the check of its solution, made on the basis again. Nullopt from the plan
// with the failure in `failure` when the frame cannot be checked.
std::optional<FrameCheckPlan> PlanFrameCheck(FrameCheckBasis& b, platform::FrameSolver& solver,
                                             const FrameCheckRequest& request, FrameCheckResult& failure);
FrameCheckResult FinishFrameCheck(FrameCheckBasis& b, const FrameCheckRequest& request, const FrameCheckPlan& plan,
                                  platform::FrameSolution solution);

// Checks the frame of `request` against the basis: the three steps above in one.
FrameCheckResult RunFrameCheck(FrameCheckBasis& b, platform::FrameSolver& solver, const FrameCheckRequest& request,
                               const std::atomic<bool>* cancel = nullptr,
                               const std::function<void(double seconds)>& progress = {});

}  // namespace pointing
