// The Sun's geometric ecliptic longitude from the 50-term series, and ecliptic to
// equatorial coordinates of date with the mean obliquity.
#pragma once

#include "astro/astro_state.h"

namespace astro {

// Geometric longitude, radians in [0, 2 pi), at Julian date jd, from s.PlanetTable.
// Sets s.SunDistance (AU) and s.workDate.Tau (not its powers).
double SunLongitude(AstroState& s, double jd);

// Mean obliquity of the ecliptic, radians, from s.workDate.Tau .. Tau5.
double MeanObliquity(const WorkDate& w);

// Ecliptic longitude and latitude of date (radians) to s.ResultRA ([0, 2 pi)) and
// s.ResultDec, with the mean obliquity of s.workDate's Tau.
void EclipticToEquatorial(AstroState& s, double lambda, double beta);

// The same with a given obliquity `eps` (radians): the planets use the true obliquity.
void EclipticToEquatorial(AstroState& s, double lambda, double beta, double eps);

}  // namespace astro
