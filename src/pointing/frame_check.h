// The check of a camera frame against the plan: a stationary telescope holds its direction
// fixed on the Earth, so the sky place that stands at a pixel at the capture time is replaced,
// later, by whatever the Earth's rotation brings into that same direction. From the frame's
// solved sky mapping this finds where the target will stand in the frame at the event, its
// offset from the frame centre in the mount's two axes, the correction in the words of the
// offset line, and when the drifting target enters and leaves the frame. The target's place
// and its horizon come from the program's own apparent place and horizon routines, so that
// the check and the pointing agree on the target.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astro/astro_state.h"
#include "core/alignment_mode.h"
#include "platform/frame_solver.h"

namespace pointing {

// The index files installed with the solver hold no star patterns smaller than this: a
// narrower frame cannot be solved.
inline constexpr double kSmallestSolvableFieldArcmin = 22;

// A UTC instant "YYYY-MM-DDTHH:MM:SS[.s...]" (a "Z" at the end allowed) as a Julian date;
// nullopt when it is not one.
std::optional<double> ParseUtcInstant(std::string_view text);

// The capture time the frame's header gives: DATE-AVG, the middle of the exposure, when it is
// there; else DATE-OBS, plus half the exposure when the DATE-OBS comment says it is the
// exposure's start. Nullopt when the header gives no date and time.
std::optional<double> HeaderCaptureJD(const platform::FrameFacts& facts);

// What the check needs of the plan: the target (J2000), the event and the site.
struct PlannedTarget {
  double raDeg = 0, decDeg = 0;  // J2000
  double eventJD = 0;            // UT
};

// The sky place (J2000) that stands, at instant `captureJD`, in the direction the target
// will have at the event: where the plan puts the frame centre at the capture time.
platform::SkyPlace PlannedCentre(astro::AstroState& s, const PlannedTarget& target, double captureJD);

// One point of the target's track across the fixed frame.
struct TrackPoint {
  double jd = 0;
  platform::FramePixel pixel;
  bool valid = false;  // the mapping has an answer there
};

struct FrameCheck {
  double captureJD = 0, eventJD = 0;
  platform::SkyPlace centre;       // the frame centre, J2000
  double scaleArcsecPerPixel = 0;
  double rotationDeg = 0;          // position angle of the frame's second axis (+y), east of north
  double widthArcmin = 0, heightArcmin = 0;
  bool equatorial = false;         // offsets in declination and hour angle, else altitude and azimuth
  platform::FramePixel targetAtEvent;
  bool targetValid = false;        // the frame's mapping reaches the target's place
  bool inside = false;
  // Target minus centre at the event, arcminutes on the sky: altitude (declination) first,
  // then azimuth (hour angle, positive west).
  double offsetArcmin[2] = {0, 0};
  std::optional<double> entersJD, leavesJD;
  double closestArcmin = 0, closestJD = 0;
  std::vector<TrackPoint> minuteTicks;  // whole minutes of the track while it is near the frame
};

// Checks a solved frame taken at `captureJD` against the target at the event, for a
// telescope held in altitude and azimuth (altazimuth mode) or in hour angle and
// declination (the equatorial modes). The site is the state's current site.
FrameCheck CheckFrame(astro::AstroState& s, const platform::FrameSky& sky, const PlannedTarget& target,
                      double captureJD, core::Alignment mode);

// The names of the two offset axes of a check, as its JSON names them.
const char* OffsetAxisName(const FrameCheck& c, int axis);

// The correction in the words and units of the offset line: "+0.3 camera fields up, -0.1
// camera fields left" (altazimuth), "+0.25 camera fields north, +0.10 camera fields west"
// (equatorial), in fields of the checked frame.
std::string CorrectionText(const FrameCheck& c);

// The whole result of a check as the command prints it and the window shows it, line by
// line (Windows-1252 text): the solved centre, scale and rotation, the capture time, where
// the target will be at the event, its entry and exit, its closest approach and the
// correction.
std::string FrameCheckText(const FrameCheck& c);

// The frame's footprint on the sky: the outer corners of its first and last pixels, in the
// order (first row: first, last column; last row: last, first column); empty when the
// mapping has no answer at a corner.
std::vector<platform::SkyPlace> FrameCorners(const platform::FrameSky& sky);

}  // namespace pointing
