// Apparent place: precession (Newcomb), nutation and annual aberration between a mean
// place of one epoch and the apparent place of another.
#pragma once

#include "astro/astro_state.h"

namespace astro {

// Nutation in longitude and obliquity, arcseconds, from T (Julian centuries since 1900
// January 0.5) and its square, with the arguments formed by FracTimes.
struct Nutation {
  double dpsi = 0;  // arcseconds
  double deps = 0;  // arcseconds
};
Nutation NutationAt(double T, double T2);

// Converts (ra, dec) in place, radians, from s.EpochFrom to s.EpochTo as s.PlaceMode
// says: mean to apparent, apparent to mean, or precession only.
// Sets s.ResultRA (reduced to [0, 2 pi)) and s.ResultDec; ra keeps the unreduced value
// after a nutation step. Calls SunLongitude for the aberration, which sets s.workDate.Tau;
// the mean obliquity reads s.workDate.Tau2 .. Tau5 as they stand. The corrections are
// computed once from the place as it stands (no iteration). At a celestial pole only the
// declination is corrected, and a declination carried past a pole is folded back.
void ConvertPlace(AstroState& s, double& ra, double& dec);

}  // namespace astro
