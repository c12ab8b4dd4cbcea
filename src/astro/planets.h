// Geocentric J2000 places and magnitudes of the planets Mercury (2) to Uranus (7).
#pragma once

#include "astro/astro_state.h"

namespace astro {

// Place of planet n (2..7) at Julian date jd (dynamical time) into s.ResultRA,
// s.ResultDec (J2000 frame) and s.PlanetMag. `eventYear` is the event's year, which
// chooses the five-year record of the outer planets (held to the 20 records of
// 1950..2049). Returns false, leaving the results of the previous call, when no series
// file is loaded.
bool PlanetPlace(AstroState& s, double jd, int n, int eventYear);

}  // namespace astro
