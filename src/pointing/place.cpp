#include "pointing/place.h"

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

}  // namespace pointing
