#include "pointing/mount_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/horizon.h"
#include "events/navigator.h"
#include "pointing/place.h"

namespace pointing {
namespace {

using astro::kDegPerRad;
using astro::kHoursPerRad;

std::string Fixed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

MountTarget MountTargetOf(const app::MainState& s) {
  MountTarget t;
  if (events::NoMonthShown(s) || s.EventCount <= 0) {
    t.why = "No event is selected.";
    return t;
  }
  double raRad = 0, decRad = 0;
  if (s.AlignmentMode == 3) {
    // Where the target will be at the event, as the sky stands at the halt time: the mount
    // tracks this place until the halt and then waits for the target to drift in.
    const double hours = (s.EventJD - s.GotoJD) / astro::kSiderealFactor * 24;
    raRad = astro::Mod24(s.TargetAppRA - hours) / kHoursPerRad;
    decRad = s.TargetAppDec / kDegPerRad;
    t.haltJD = s.GotoJD;
  } else if (s.AlignmentMode == 2) {
    if (!ValidStarRow(s, s.FirstStar) || s.AlignJD == 0) {
      t.why = "No alignment star has been computed.";
      return t;
    }
    const Place p = ToApparent(s, s.StarTable[s.FirstStar][app::kStarRA], s.StarTable[s.FirstStar][app::kStarDec], s.EventJD);
    raRad = p.ra;
    decRad = p.dec;
    t.haltJD = s.AlignJD;
  } else {
    t.why = "The mount is driven in the Goto and Equatorial modes.";
    return t;
  }
  t.altitudeAtHalt = astro::HorizonAt(astro::ObserverOf(s), t.haltJD, raRad, decRad).alt;
  t.raHours = astro::Mod24(raRad * kHoursPerRad);
  t.decDeg = decRad * kDegPerRad;
  t.valid = true;
  return t;
}

std::string SlewRefusal(const MountTarget& target, const platform::MountStatus& mount) {
  if (!mount.connected) return "The mount is not connected.";
  if (mount.fault) return "The mount reports a fault: " + (mount.message.empty() ? std::string("check it before a slew.") : mount.message);
  if (!target.valid) return target.why;
  if (!(target.altitudeAtHalt >= kLowestSlewAltitude))
    // Cut, not rounded, so that 9.96 degrees never reads as the limit itself.
    return "The position is " + Fixed("%.1f", std::floor(target.altitudeAtHalt * 10) / 10) + "\xB0 high at the halt time, below " +
           Fixed("%.0f", kLowestSlewAltitude) + "\xB0: no slew.";
  return "";
}

std::string ArmRefusal(double haltJD, double nowJD) {
  if (haltJD <= nowJD) return "The halt time has passed.";
  return "";
}

std::string CountdownClock(double nowJD, double atJD) {
  const double left = std::max(0.0, std::ceil((atJD - nowJD) * 86400 - 1e-3));
  const long long seconds = static_cast<long long>(std::min(left, 359999.0 * 100));
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

std::string HaltedText(double jd) {
  // Tenths of a second of the day, rounded, so that 59.95 s becomes the next minute.
  const double day = jd + 0.5 - std::floor(jd + 0.5);
  long long tenths = std::llround(day * 864000) % 864000;
  char text[64];
  std::snprintf(text, sizeof text, "Tracking halted at %02lld:%02lld:%02lld.%lld UTC", tenths / 36000,
                tenths / 600 % 60, tenths / 10 % 60, tenths % 10);
  return text;
}

std::vector<CountdownStep> Countdowns(const app::MainState& s, double nowJD) {
  std::vector<CountdownStep> steps;
  if (events::NoMonthShown(s) || s.EventCount <= 0 || s.EventJD == 0) return steps;
  auto add = [&](double jd, const char* lead) {
    if (jd > nowJD) steps.push_back({jd, std::string(lead) + " " + CountdownClock(nowJD, jd)});
  };
  if (s.AlignmentMode == 1 && s.AlignJD != 0) add(s.AlignJD, "Centre star in");
  if (s.AlignmentMode == 2 && s.AlignJD != 0) add(s.AlignJD, "Halt in");
  if (s.AlignmentMode == 3 && s.GotoJD != 0) add(s.GotoJD, "Halt in");
  if (s.ExposureLength > 0) {
    add(s.EventJD - s.ExposureLength / 2.0 / 86400, "Open shutter in");
    add(s.EventJD + s.ExposureLength / 2.0 / 86400, "Close shutter in");
  }
  std::stable_sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.jd < b.jd; });
  return steps;
}

bool CountdownSoundDue(const app::MainState& s, double previousJD, double nowJD) {
  if (nowJD <= previousJD) return false;
  for (const CountdownStep& step : Countdowns(s, previousJD)) {
    for (double mark : {step.jd - 10.0 / 86400, step.jd})
      if (previousJD < mark && mark <= nowJD) return true;
  }
  return false;
}

}  // namespace pointing
