#include "pointing/place.h"

#include "astro/angles.h"
#include "astro/apparent_place.h"
#include "astro/constants.h"
#include "astro/horizon.h"

namespace pointing {

Place ToApparent(astro::AstroState& s, double ra, double dec, double jd) {
  s.PlaceMode = "TA";
  s.EpochFrom = astro::kJ2000;
  s.EpochTo = jd;
  astro::ConvertPlace(s, ra, dec);
  return {s.ResultRA, s.ResultDec};
}

Place ToJ2000(astro::AstroState& s, double ra, double dec, double jd) {
  s.PlaceMode = "AT";
  s.EpochFrom = jd;
  s.EpochTo = astro::kJ2000;
  astro::ConvertPlace(s, ra, dec);
  return {s.ResultRA, s.ResultDec};
}

Horizon HorizonAt(astro::AstroState& s, double jd, double ra, double dec) {
  s.workDate.JD = jd;
  astro::HorizonCoords(s, ra, dec);
  return {s.ResultAlt, s.ResultAz};
}

bool ValidStarRow(const app::MainState& s, int row) {
  return row >= 0 && row <= s.StarCount && row < static_cast<int>(s.StarTable.size());
}

Place DriftPointJ2000(app::MainState& s, double fromJD, double shiftHours) {
  Place target = ToApparent(s, s.TargetRA / astro::kHoursPerRad, s.TargetDec / astro::kDegPerRad, s.EventJD);
  s.EventAppRA = target.ra;
  s.EventAppDec = target.dec;
  return ToJ2000(s, astro::Mod2Pi(target.ra - shiftHours / astro::kHoursPerRad), target.dec, fromJD);
}

}  // namespace pointing
