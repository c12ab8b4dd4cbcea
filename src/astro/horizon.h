// Horizon coordinates at the current site: altitude and azimuth with refraction, the
// Sun's altitude, the topocentric place of a near body and the extinction allowance.
#pragma once

#include "astro/astro_state.h"

namespace astro {

// (ra, dec) apparent of date, radians, at s.workDate.JD and s.SiteLatitude: sets
// s.ResultAlt (refracted), s.ResultAz (degrees, from north through east, [0, 360)) and
// s.LocalSidereal, and replaces ra with the hour angle in [0, 2 pi).
void HorizonCoords(AstroState& s, double& ra, double dec);

// The Sun's refracted altitude in degrees at the current site; the caller has set
// s.workDate.JD to the same instant. Leaves the Sun's hour angle in s.ResultRA.
float SunAltitude(AstroState& s, double jd);

// Geocentric apparent (ra, dec) of a body with horizontal parallax `parallax` (radians)
// to topocentric at instant jd: sets s.workDate.JD = jd, s.ResultRA and s.ResultDec, and
// replaces ra with the geocentric hour angle.
void Topocentric(AstroState& s, double jd, double& ra, double& dec, double parallax);

// Magnitudes a star at altitude `altitudeDeg` is dimmed: 0.15 (1 / sin h - 1).
double ExtinctionDelta(double altitudeDeg);

}  // namespace astro
