// Horizon coordinates at the current site: altitude and azimuth with refraction, the
// Sun's altitude, the topocentric place of a near body and the extinction allowance.
#pragma once

#include "astro/astro_state.h"

namespace astro {

// Atmospheric refraction, degrees, at true altitude `altitudeRad` (radians):
// cot(h + 0.00294 / (h + 0.086)) arcminutes above -0.02 radian, 0 at or below it.
double Refraction(double altitudeRad);

// (ra, dec) apparent of date, radians, at s.workDate.JD and s.SiteLatitude: sets
// s.ResultAlt (refracted), s.ResultAz (degrees, from north through east, [0, 360)) and
// s.LocalSidereal, and replaces ra with the hour angle in [0, 2 pi). Refraction is added
// when s.RefractionOn is set. At a pole of the Earth the azimuth is 0.
void HorizonCoords(AstroState& s, double& ra, double dec);

// The Sun's refracted altitude in degrees at the current site; the caller has set
// s.workDate.JD to the same instant. Leaves the Sun's hour angle in s.ResultRA.
float SunAltitude(AstroState& s, double jd);

// Geocentric apparent (ra, dec) of a body with horizontal parallax `parallax` (radians)
// to topocentric at instant jd: sets s.workDate.JD = jd, s.ResultRA and s.ResultDec, and
// replaces ra with the geocentric hour angle.
void Topocentric(AstroState& s, double jd, double& ra, double& dec, double parallax);

// Magnitudes a star at altitude `altitudeDeg` is dimmed: 0.15 (1 / sin h - 1). Altitudes
// below kExtinctionFloorDeg (at or under the horizon) are taken as that floor.
constexpr double kExtinctionFloorDeg = 0.5;
double ExtinctionDelta(double altitudeDeg);

}  // namespace astro
