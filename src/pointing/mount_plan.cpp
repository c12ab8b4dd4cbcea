/*
 * Works out where and until when a mount is driven, from the program's state or from a solved Goto
 * pointing, and whether a slew or an armed halt may go ahead. MountTargetOf fills a MountTarget,
 * and its valid flag or its why decides everything after it. PathToHalt follows the target's
 * altitude from now to the halt, and SlewRefusal and SlewQuestion build their words from that
 * path. Each refusal returns an empty string when the action may go ahead. The clock texts and
 * Countdowns feed the window's timers, and CountdownSoundDue tells when a tick has crossed a mark.
 */
#include "pointing/mount_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/horizon.h"
#include "events/navigator.h"
#include "pointing/exposure.h"
#include "pointing/place.h"
#include "pointing/pointing.h"

namespace pointing {
namespace {

using astro::kDegPerRad;
using astro::kHoursPerRad;

std::string Fixed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The target's place at the halt and its altitude there, seen from `site`.
void Aim(MountTarget& t, const astro::Observer& site, const GotoPlace& place) {
  t.site = site;
  t.raHours = place.raHours;
  t.decDeg = place.decDeg;
  // Sets valid last, so a target whose why was filled earlier and which returned early stays
  // invalid.
  t.altitudeAtHalt = astro::HorizonAt(site, t.haltJD, place.raHours / kHoursPerRad, place.decDeg / kDegPerRad).alt;
  t.valid = true;
}

}  // namespace

MountTarget MountTargetOf(const app::MainState& s) {
  MountTarget t;
  if (events::NoMonthShown(s) || s.EventCount <= 0) {
    t.why = "No event is selected.";
    return t;
  }
  if (s.AlignmentMode == core::Alignment::Goto) {
    t.haltJD = s.GotoJD;
  } else if (s.AlignmentMode == core::Alignment::Equatorial) {
    // An AlignJD of 0 means no alignment time has been computed.
    if (!ValidStarRow(s, s.FirstStar) || s.AlignJD == 0) {
      t.why = "No alignment star has been computed.";
      return t;
    }
    t.haltJD = s.AlignJD;
  } else {
    t.why = "The mount is driven in the Goto and Equatorial modes.";
    return t;
  }
  // Where the target will be at the event, as the sky stands at the halt time: the mount
  // tracks this place until the halt and then waits for the target to drift in.
  Aim(t, astro::ObserverOf(s), GotoOfDate(s.EventJD, t.haltJD, s.TargetAppRA, s.TargetAppDec));
  t.haltProblem = HaltTimingProblem(s, t.haltJD);
  return t;
}

MountTarget MountTargetOf(const PointingSolution& p) {
  MountTarget t;
  // A solved solution without a Goto part is a solution of another mode; an unsolved one passes on
  // its own problem as the reason.
  if (!p.solved() || !p.goTo) {
    t.why = p.solved() ? "The mount is driven from a solution of the Goto mode." : p.problem;
    return t;
  }
  t.haltJD = p.goTo->haltJD;
  Aim(t, p.observer, {p.goTo->raHoursOfDate, p.goTo->decDegOfDate});
  t.haltProblem = p.goTo->haltProblem;
  return t;
}

SlewPath PathToHalt(const MountTarget& target, double nowJD, double lowestDeg) {
  const astro::Observer& site = target.site;
  const double ra = target.raHours / kHoursPerRad, dec = target.decDeg / kDegPerRad;
  const auto altitude = [&](double jd) { return astro::HorizonAt(site, jd, ra, dec).alt; };
  SlewPath path;
  path.altitudeNow = altitude(nowJD);
  // The negated test also treats a NaN altitude as below the limit.
  if (!(path.altitudeNow >= lowestDeg)) {
    path.firstBelowJD = nowJD;
    return path;
  }
  // A fixed place rises and sets once a day at most, so looking every minute finds the first
  // minute below the limit; halving that minute finds the instant to the second.
  constexpr double kMinute = 1.0 / 1440, kSecond = 1.0 / 86400;
  double above = nowJD;
  for (double jd = nowJD + kMinute;; jd += kMinute) {
    // The last step is clipped to the halt, so the walk checks the halt instant itself and never
    // goes past it.
    const double at = std::min(jd, target.haltJD);
    if (!(altitude(at) >= lowestDeg)) {
      double below = at;
      // Halving stops once the gap is a quarter of a second, so below lies at most that far after
      // the true crossing.
      while (below - above > kSecond / 4) {
        const double mid = (above + below) / 2;
        (altitude(mid) >= lowestDeg ? above : below) = mid;
      }
      path.firstBelowJD = below;
      return path;
    }
    above = at;
    // firstBelowJD is left as it is here, and SlewRefusal reads 0 as no sinking before the halt.
    if (at >= target.haltJD) return path;
  }
}

std::string SlewRefusal(const MountTarget& target, const platform::MountStatus& mount, double nowJD, double lowestDeg) {
  // The checks run in a fixed order, and the first that fails is the only one reported:
  // connection, then fault, target, halt time, halt problem, then altitude now, at the halt and on
  // the way.
  if (!mount.connected) return "The mount is not connected.";
  if (mount.fault) return "The mount reports a fault: " + (mount.message.empty() ? std::string("check it before a slew.") : mount.message);
  if (!target.valid) return target.why;
  if (target.haltJD <= nowJD) return "The halt time has passed.";
  if (!target.haltProblem.empty()) return target.haltProblem;
  const std::string limit = Fixed("%.0f", lowestDeg) + "\xB0";
  const SlewPath path = PathToHalt(target, nowJD, lowestDeg);
  // Altitudes cut, not rounded, so that 9.96 degrees never reads as the limit itself.
  if (!(path.altitudeNow >= lowestDeg))
    return "The position is " + Fixed("%.1f", std::floor(path.altitudeNow * 10) / 10) + "\xB0 high now, below " + limit +
           ": no slew.";
  if (!(target.altitudeAtHalt >= lowestDeg))
    return "The position is " + Fixed("%.1f", std::floor(target.altitudeAtHalt * 10) / 10) + "\xB0 high at the halt time, below " +
           limit + ": no slew.";
  if (path.firstBelowJD != 0)
    return "The position would sink below " + limit + " at " + UtcClock(path.firstBelowJD) + " UTC, before the halt: no slew.";
  return "";
}

std::string SlewQuestion(const MountTarget& target, double nowJD) {
  // A limit of -90 is never undercut, so the walk reaches the halt and only altitudeNow is used.
  const SlewPath path = PathToHalt(target, nowJD, -90);
  return "The telescope will move to " + PositionText(target.raHours, target.decDeg, true) + kFrameOfDate + ", " +
         Fixed("%.1f", path.altitudeNow) + "\xB0 high now and " + Fixed("%.1f", target.altitudeAtHalt) + "\xB0 at the halt at " +
         UtcClock(target.haltJD) + " UTC.";
}

std::string ArmRefusal(const MountTarget& target, const platform::MountStatus& mount, double nowJD) {
  if (!mount.connected) return "The mount is not connected.";
  if (!target.valid) return target.why;
  if (target.haltJD <= nowJD) return "The halt time has passed.";
  if (!target.haltProblem.empty()) return target.haltProblem;
  // Arming needs a tracking mount, whereas a slew needs no tracking.
  if (!mount.tracking) return "The mount is not tracking: a halt would do nothing. Slew to the position first.";
  return "";
}

std::string UtcClock(double jd) {
  // Julian days begin at noon, so adding 0.5 starts the day at midnight. For example, 2460000.75
  // gives a fraction of 0.25, which is 21600 s, shown as 06:00:00. A rounding that reaches 86400
  // wraps to 00:00:00.
  const long long seconds = std::llround((jd + 0.5 - std::floor(jd + 0.5)) * 86400) % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

std::string CountdownClock(double nowJD, double atJD) {
  // Seconds left are rounded up, with a millisecond of slack, so 90.4 s shows as 00:01:31 and
  // exactly 90 s as 00:01:30. A past instant shows zero, and the hour field may grow past two
  // digits.
  const double left = std::max(0.0, std::ceil((atJD - nowJD) * 86400 - 1e-3));
  const long long seconds = static_cast<long long>(std::min(left, 359999.0 * 100));
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

std::string HaltedText(double jd) {
  // Tenths of a second of the day, rounded, so that 59.95 s becomes the next minute.
  const double day = jd + 0.5 - std::floor(jd + 0.5);
  // For example, 13:59:59.96 gives 503999.6 tenths, which rounds to 504000 and reads 14:00:00.0.
  long long tenths = std::llround(day * 864000) % 864000;
  char text[64];
  std::snprintf(text, sizeof text, "Tracking halted at %02lld:%02lld:%02lld.%lld UTC", tenths / 36000,
                tenths / 600 % 60, tenths / 10 % 60, tenths % 10);
  return text;
}

std::vector<CountdownStep> Countdowns(const app::MainState& s, double nowJD) {
  std::vector<CountdownStep> steps;
  // An EventJD of 0 counts as no event, and the list stays empty.
  if (events::NoMonthShown(s) || s.EventCount <= 0 || s.EventJD == 0) return steps;
  auto add = [&](double jd, const char* lead) {
    if (jd > nowJD) steps.push_back({jd, std::string(lead) + " " + CountdownClock(nowJD, jd)});
  };
  if (s.AlignmentMode == core::Alignment::Altazimuth && s.AlignJD != 0) add(ShownAlignJD(s), "Centre star in");
  if (s.AlignmentMode == core::Alignment::Equatorial && s.AlignJD != 0) add(s.AlignJD, "Halt in");
  if (s.AlignmentMode == core::Alignment::Goto && s.GotoJD != 0) add(s.GotoJD, "Halt in");
  if (s.ExposureLength > 0) {
    // The shutter is open for the exposure centred on the event: 20 s opens 10 s before EventJD
    // and closes 10 s after it.
    add(s.EventJD - s.ExposureLength / 2.0 / 86400, "Open shutter in");
    add(s.EventJD + s.ExposureLength / 2.0 / 86400, "Close shutter in");
  }
  // A stable sort keeps steps that share an instant in the order they were added.
  std::stable_sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.jd < b.jd; });
  return steps;
}

bool CountdownSoundDue(const app::MainState& s, double previousJD, double nowJD) {
  if (nowJD <= previousJD) return false;
  // Steps are listed as of previousJD, so a step that falls due within this tick is still in the
  // list. A sound is due when its 10-seconds-before mark or its own instant lies in (previousJD,
  // nowJD].
  for (const CountdownStep& step : Countdowns(s, previousJD)) {
    for (double mark : {step.jd - 10.0 / 86400, step.jd})
      if (previousJD < mark && mark <= nowJD) return true;
  }
  return false;
}

}  // namespace pointing
