// Drift-scan exposure timing: a delayed time exposure of an astrocamera, centred on the
// event, while the star drifts through the stationary field; the expected trail with the
// gap of the occultation, and the limiting magnitude reached.
//
// Times are UT; lengths in seconds; FrameWidth in arcminutes, Aperture in cm.
#pragma once

#include <optional>
#include <string>

#include "app/main_state.h"
#include "app/services.h"
#include "pointing/solution.h"

namespace pointing {

// The limiting magnitude of an exposure of `seconds` through an aperture of `apertureCm`.
double LimitingMagnitude(double apertureCm, double seconds);

// The caption of the exposure frame Frame2; a frame without an exposure adds why.
inline constexpr const char* kExposureFrameCaption = "Drift-Scan Exposure";

// What the rules of the drift-scan exposure read: the event, the exposure the frame times
// and the instrument.
struct DriftScan {
  double eventJD = 0;
  float exposureLength = 0;  // seconds
  float frameDriftTime = 0;  // seconds the star takes to cross the camera frame
  float frameWidth = 0;      // arcminutes
  int initiateShift = 0;     // minutes the Initiate time is moved
  bool cameraFrame = false;  // the camera frame is shown: a camera exposure is timed
  double apertureCm = 0;
};
DriftScan DriftScanOf(const app::MainState& s);

// The "Initiate" time: the whole UT minute at least two minutes plus half the exposure
// before the event, moved by InitiateShift minutes (UT Julian date).
double InitiateJD(const DriftScan& d);
double InitiateJD(const app::MainState& s);

// Why no exposure can be timed (a camera without a field, or a field that drifts past in
// less time than the margins need), or nothing when it can.
std::optional<std::string> NoExposureText(const DriftScan& d);
std::optional<std::string> NoExposureText(const app::MainState& s);

// The exposure frame's texts of an exposure that can be timed: Initiate, Delay, Shutter
// Open, Expose, Shutter Close, and "Mag Limit 12.3" (empty without an aperture).
struct ExposureTexts {
  std::string times[5];
  std::string magnitude;
};
ExposureTexts ExposureTextsOf(const DriftScan& d);

// The exposure plan of the solution: the times and lengths with the frame's texts, or why
// there is none.
ExposurePlan ExposurePlanOf(const DriftScan& d);

// The latest useful alignment time: the drift-scan "Initiate" time while a camera exposure
// is timed, otherwise five minutes before the event. A star aligned later leaves no time to
// settle before the recording starts.
bool DriftScanTimed(const DriftScan& d);  // a camera exposure is timed by the drift-scan frame
bool DriftScanTimed(const app::MainState& s);
double LatestAlignmentJD(const app::MainState& s);
bool TooLate(const app::MainState& s, double jd);

// Shows the initiate time, delay, shutter times, exposure length and limiting magnitude,
// and draws the trail on ScanSim (when the window has one).
void UpdateExposureTiming(app::MainState& s, app::Services& io);

}  // namespace pointing
