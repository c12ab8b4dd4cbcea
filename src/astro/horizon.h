// Horizon coordinates at the current site: altitude and azimuth with refraction, the
// Sun's altitude, the topocentric place of a near body and the extinction allowance.
#pragma once

#include "astro/astro_state.h"

namespace astro {

// Atmospheric refraction, degrees, at true altitude `altitudeRad` (radians):
// cot(h + 0.00294 / (h + 0.086)) arcminutes above -0.02 radian, 0 at or below it.
double Refraction(double altitudeRad);

// The site as the horizon conversion needs it: its latitude and whether refraction is added.
struct HorizonSite {
  double sinLat = 0, cosLat = 1;
  bool pole = false;       // at a pole of the Earth every azimuth is 0
  bool refraction = true;
};
HorizonSite SiteAt(double latitudeDeg, bool refraction);

// A place in the site's sky, with the guards of the horizon routine's formulas: the true
// altitude h, the refraction added to it and the direction of the azimuth. The sine and
// cosine of the refracted altitude and of the azimuth come without further trigonometry, so
// that the chart's projector can go on from them with multiplications.
struct HorizonPlace {
  double trueAlt = 0;        // h, radians, before refraction
  double refractionDeg = 0;  // degrees added to h
  double sinAlt = 0, cosAlt = 1;  // of the refracted altitude
  double cosAz = 1, sinAz = 0;    // the azimuth's direction: north (1, 0), east (0, 1)
  // The guarded cosine and sine the azimuth formula works with, and the side of the meridian.
  double azCos = 1, azSin = 0;
  bool west = false;

  // The refracted altitude in degrees.
  double AltitudeDeg() const;
  // The azimuth in degrees from north through east, [0, 360).
  double AzimuthDeg() const;
};

// The value kernel of the horizon routine: the place of a direction given in the hour-angle
// frame, (cos dec cos H, cos dec sin H, sin dec) with H the hour angle. Refraction is added
// when the site says so.
HorizonPlace Horizon(const HorizonSite& site, double cosDecCosH, double cosDecSinH, double sinDec);

// A place on the Earth as the horizon routines read it from SiteLatitude, SiteLongitude
// and RefractionOn.
struct Observer {
  float latitude = 0;   // degrees, north positive
  float longitude = 0;  // degrees, east positive
  bool refraction = true;
};

// The current site of the shared fields.
Observer ObserverOf(const AstroState& s);

// A place in the sky of a site at one instant, as HorizonCoords leaves it in the shared
// fields.
struct AltAz {
  float alt = 0;             // degrees, refracted when the site says so (single precision)
  float az = 0;              // degrees from north through east, [0, 360)
  double hourAngle = 0;      // radians, [0, 2 pi)
  double localSidereal = 0;  // hours, [0, 24)
};

// The value kernel of HorizonCoords: (ra, dec) apparent of date, radians, seen from `site`
// at instant jd (UT). Writes nothing.
AltAz HorizonAt(const Observer& site, double jd, double ra, double dec);

// (ra, dec) apparent of date, radians, at s.workDate.JD and s.SiteLatitude: sets
// s.ResultAlt (refracted), s.ResultAz (degrees, from north through east, [0, 360)) and
// s.LocalSidereal, and replaces ra with the hour angle in [0, 2 pi). Refraction is added
// when s.RefractionOn is set. At a pole of the Earth the azimuth is 0.
void HorizonCoords(AstroState& s, double& ra, double dec);

// The Sun's refracted altitude in degrees (single precision) at `site` at instant jd (UT):
// the geometric place of the series, with the mean obliquity of jd's tau and the higher
// powers s.workDate.Tau2 .. Tau5 as they stand. Reads the Sun table; writes nothing.
float SunAltitudeAt(const AstroState& s, const Observer& site, double jd);

// The Sun's refracted altitude in degrees at the current site; the caller has set
// s.workDate.JD to the same instant. Leaves the Sun's hour angle in s.ResultRA.
float SunAltitude(AstroState& s, double jd);

// A near body's place seen from a site: topocentric right ascension and declination
// (radians), the geocentric hour angle and the local sidereal time (hours) of the instant.
struct TopocentricPlace {
  double ra = 0, dec = 0;
  double hourAngle = 0;
  double localSidereal = 0;
};

// The value kernel of Topocentric for `site` at instant jd; writes nothing.
TopocentricPlace TopocentricAt(const Observer& site, double jd, double ra, double dec, double parallax);

// Geocentric apparent (ra, dec) of a body with horizontal parallax `parallax` (radians)
// to topocentric at instant jd: sets s.workDate.JD = jd, s.ResultRA and s.ResultDec, and
// replaces ra with the geocentric hour angle.
void Topocentric(AstroState& s, double jd, double& ra, double& dec, double parallax);

// Magnitudes a star at altitude `altitudeDeg` is dimmed: 0.15 (1 / sin h - 1). Altitudes
// below kExtinctionFloorDeg (at or under the horizon) are taken as that floor.
constexpr double kExtinctionFloorDeg = 0.5;
double ExtinctionDelta(double altitudeDeg);

}  // namespace astro
