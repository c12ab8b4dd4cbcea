// What the mount is asked to do for the selected event: where to slew (a position of date)
// and when to halt tracking, whether a slew may go, and the countdowns to the steps of the
// procedure, as the Mount window and `starwick-cli mount` use them.
#pragma once

#include <string>
#include <vector>

#include "app/main_state.h"
#include "astro/horizon.h"
#include "platform/mount.h"
#include "pointing/solution.h"

namespace pointing {

// The lowest altitude of a position the mount is sent to, from the slew to the halt,
// degrees, unless the user sets another.
inline constexpr double kLowestSlewAltitude = 10;

struct MountTarget {
  bool valid = false;
  std::string why;              // when not valid: the reason, as the window shows it
  double raHours = 0;           // where the mount is sent: a position of the event's date
  double decDeg = 0;
  double haltJD = 0;            // when tracking is halted (UT Julian date)
  double altitudeAtHalt = 0;    // of the position at the halt time, degrees
  astro::Observer site;         // where the mount stands
  std::string haltProblem;      // why the halt comes too late (after the event or Initiate), or empty
};

// Where a tracking mount must stand so that, halted at `haltJD`, the target drifts through
// the centre at the event: the target's apparent place of date, its right ascension turned
// back by the sidereal time from the halt to the event.
//   Goto mode: halted at the Goto frame's halt time GotoJD.
//   Equatorial mode: halted at the alignment time AlignJD. The position is the pre-point: the
//   first alignment star's right ascension with the target's declination, so the mount
//   makes the declination offset itself and nothing is left to do by hand.
// Altazimuth mode needs no mount: not valid. Writes nothing.
MountTarget MountTargetOf(const app::MainState& s);
// The same of a solution in Goto mode, halted at its halt time; a solution of another mode
// or one refused gives no target.
MountTarget MountTargetOf(const PointingSolution& p);

// The altitude of the target's position from `nowJD` to its halt: now, at the halt, and the
// first instant it stands below `lowestDeg` (0 when it never does).
struct SlewPath {
  double altitudeNow = 0;
  double firstBelowJD = 0;
};
SlewPath PathToHalt(const MountTarget& target, double nowJD, double lowestDeg);

// Empty when a slew to `target` may go at `nowJD`; else the reason it is refused: the mount
// not connected or at fault, no target, a halt already past or out of the procedure's time,
// or the position below `lowestDeg` now, on the way or at the halt.
std::string SlewRefusal(const MountTarget& target, const platform::MountStatus& mount, double nowJD,
                        double lowestDeg = kLowestSlewAltitude);

// What is asked before every slew: where the telescope goes and how high it stands.
std::string SlewQuestion(const MountTarget& target, double nowJD);

// Empty when a halt at `target`'s halt time may be armed at `nowJD` on a mount reporting
// `mount`; else the reason: a halt already past or out of the procedure's time, or a mount
// that is not tracking (a halt would do nothing).
std::string ArmRefusal(const MountTarget& target, const platform::MountStatus& mount, double nowJD);

// "HH:MM:SS" of the instant jd (UTC), to the nearest second.
std::string UtcClock(double jd);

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
