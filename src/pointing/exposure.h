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

namespace pointing {

// The limiting magnitude of an exposure of `seconds` through an aperture of `apertureCm`.
double LimitingMagnitude(double apertureCm, double seconds);

// The caption of the exposure frame Frame2; a frame without an exposure adds why.
inline constexpr const char* kExposureFrameCaption = "Drift-Scan Exposure";

// The "Initiate" time: the whole UT minute at least two minutes plus half the exposure
// before the event, moved by InitiateShift minutes (UT Julian date).
double InitiateJD(const app::MainState& s);

// Why no exposure can be timed (a camera without a field, or a field that drifts past in
// less time than the margins need), or nothing when it can.
std::optional<std::string> NoExposureText(const app::MainState& s);

// The latest useful alignment time: the drift-scan "Initiate" time while a camera exposure
// is timed, otherwise five minutes before the event. A star aligned later leaves no time to
// settle before the recording starts.
bool DriftScanTimed(const app::MainState& s);  // a camera exposure is timed by the drift-scan frame
double LatestAlignmentJD(const app::MainState& s);
bool TooLate(const app::MainState& s, double jd);

// Shows the initiate time, delay, shutter times, exposure length and limiting magnitude,
// and draws the trail on ScanSim (when the window has one).
void UpdateExposureTiming(app::MainState& s, app::Services& io);

}  // namespace pointing
