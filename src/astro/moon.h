// The Moon: topocentric place at the current site referred to J2000, semidiameter,
// phase, bright limb and magnitude, from the lunar series of the series file.
#pragma once

#include "astro/astro_state.h"

namespace astro {

// Moon results at instant jde (dynamical time: UT + DeltaT) into s.MoonRA .. s.MoonMag.
// Leaves the Sun's place of date in s.ResultRA, s.ResultDec. Returns false, leaving the
// Moon results unset, when no series file is loaded.
bool MoonPlace(AstroState& s, double jde);

}  // namespace astro
