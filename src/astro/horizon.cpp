#include "astro/horizon.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/sun.h"
#include "astro/time.h"

namespace astro {

double Refraction(double altitudeRad) {
  if (!(altitudeRad > -0.02)) return 0;
  double h = altitudeRad + 0.00294 / (altitudeRad + 0.086);
  return (std::cos(h) / std::sin(h)) / 60;  // the cotangent is the refraction in arcminutes
}

void HorizonCoords(AstroState& s, double& ra, double dec) {
  double phi = s.SiteLatitude / kDegPerRad;
  SiderealTime(s);
  double H = Mod2Pi(s.LocalSidereal / kHoursPerRad - ra);
  ra = H;

  double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
  double sinDec = std::sin(dec), cosDec = std::cos(dec);
  double sinAlt = cosDec * std::cos(H) * cosPhi + sinDec * sinPhi;
  double h = std::atan(sinAlt / std::sqrt(kGuard + 1 - sinAlt * sinAlt));

  double A = 0;  // at a pole of the Earth every direction is south (or north): azimuth 0
  if (std::fabs(s.SiteLatitude) < 90) {
    double cosA = (sinDec - sinAlt * sinPhi) / (std::cos(h) * cosPhi + kGuard);
    double sinA = std::sqrt(kGuard + std::fabs(1 - cosA * cosA));
    A = kHalfPi - std::atan(cosA / sinA);  // [0, pi], from north through east
    if (std::sin(H) > 0) A = kTwoPi - A;   // west of the meridian
  }

  double R = s.RefractionOn ? Refraction(h) : 0;
  s.ResultAz = static_cast<float>(kDegPerRad * A);
  s.ResultAlt = static_cast<float>(R + kDegPerRad * h);
}

float SunAltitude(AstroState& s, double jd) {
  double lambda = SunLongitude(s, jd);
  EclipticToEquatorial(s, lambda, 0);
  HorizonCoords(s, s.ResultRA, s.ResultDec);
  return s.ResultAlt;
}

void Topocentric(AstroState& s, double jd, double& ra, double& dec, double parallax) {
  double phi = s.SiteLatitude / kDegPerRad;
  s.workDate.JD = jd;
  SiderealTime(s);
  double lst = s.LocalSidereal / kHoursPerRad;
  double H = Mod2Pi(lst - ra);
  ra = H;

  // Geocentric place of the site at sea level, in Earth radii.
  const double kAxisRatio = 0.996647;  // polar to equatorial
  double u = std::atan(kAxisRatio * std::sin(phi) / std::cos(phi));
  double rhoSinPhi = kAxisRatio * std::sin(u);
  double rhoCosPhi = std::cos(u);

  double r = 1 / std::sin(parallax);  // distance of the body in Earth radii
  double cosDec = std::cos(dec), sinDec = std::sin(dec);
  double dH = std::atan(rhoCosPhi * std::sin(H) / (r * cosDec - rhoCosPhi * std::cos(H)));
  double Ht = Mod2Pi(H + dH);
  double dect = std::atan((r * sinDec - rhoSinPhi) * std::cos(Ht) / (r * cosDec * std::cos(H) - rhoCosPhi));

  s.ResultRA = Mod2Pi(lst - Ht);
  s.ResultDec = dect;
}

double ExtinctionDelta(double altitudeDeg) {
  // A star at or below the horizon takes the allowance of half a degree, so that the
  // allowance is never negative or infinite.
  double h = std::max(altitudeDeg, kExtinctionFloorDeg) / kDegPerRad;
  return 0.15 * (1 / std::sin(h) - 1);
}

}  // namespace astro
