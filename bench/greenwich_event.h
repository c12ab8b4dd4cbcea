// The event the pointing benchmarks plan for: at Greenwich (latitude 51, longitude 0) on
// 2024-02-10 at 18:30:00 UTC, the target at 05h 30m +22° (J2000).
#pragma once

#include "app/main_state.h"
#include "astro/time.h"

namespace bench {

inline void SetGreenwichEvent(app::MainState& s) {
  s.DeltaT = astro::DeltaTForYear(2024);
  s.SiteLatitude = 51;
  s.SiteLongitude = 0;
  s.TargetRA = 5.5;
  s.TargetDec = 22;
  astro::WorkDate& w = s.workDate;
  w.Year = 2024, w.Month = 2, w.Day = 10, w.Hour = 18, w.Minute = 30, w.Second = 0;
  astro::CALJUL(w);
  s.EventJD = w.JD;
}

}  // namespace bench
