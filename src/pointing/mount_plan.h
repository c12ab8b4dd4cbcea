// What the mount is asked to do for the selected event: where to slew (a position of date)
// and when to halt tracking, whether a slew may go, and the countdowns to the steps of the
// procedure, as the Mount window and `starwick-cli mount` use them.
#pragma once

#include <string>
#include <vector>

#include "app/main_state.h"
#include "platform/mount.h"

namespace pointing {

// The lowest altitude, at the halt time, of a position the mount is sent to, degrees.
inline constexpr double kLowestSlewAltitude = 10;

struct MountTarget {
  bool valid = false;
  std::string why;              // when not valid: the reason, as the window shows it
  double raHours = 0;           // the Coords3 position: apparent place of the event's date
  double decDeg = 0;
  double haltJD = 0;            // when tracking is halted (UT Julian date)
  double altitudeAtHalt = 0;    // of the position at the halt time, degrees
};

// Goto mode: the Goto coordinates for the Goto frame's halt time GotoJD. Equatorial mode:
// the first alignment star's place, with the halt at the alignment time AlignJD (step 3 of
// that mode). Altazimuth mode needs no mount: not valid. Writes nothing.
MountTarget MountTargetOf(const app::MainState& s);

// Empty when a slew to `target` may go; else the reason it is refused.
std::string SlewRefusal(const MountTarget& target, const platform::MountStatus& mount);

// Empty when a halt at `haltJD` may be armed at `nowJD`; else the reason.
std::string ArmRefusal(double haltJD, double nowJD);

// "HH:MM:SS" of the whole seconds left from nowJD until atJD, rounded up (never below 0).
std::string CountdownClock(double nowJD, double atJD);

// "Tracking halted at 01:07:59.8 UTC" for the instant jd, to the tenth of a second.
std::string HaltedText(double jd);

// The coming steps of the selected event's procedure, each with its countdown text
// ("Centre star in 00:04:10", "Halt in 00:02:13"): the alignment time or the halt time of
// the mode, and the shutter times of the drift-scan exposure. Steps already past are left
// out; the list is in time order.
struct CountdownStep {
  double jd = 0;
  std::string text;
};
std::vector<CountdownStep> Countdowns(const app::MainState& s, double nowJD);

// Whether a short sound is due between two readings of the clock: when a step crossed 10 s
// left, or its instant.
bool CountdownSoundDue(const app::MainState& s, double previousJD, double nowJD);

}  // namespace pointing
