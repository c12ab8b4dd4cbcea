#include "astro/horizon.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/sun.h"
#include "astro/time.h"
#include "core/vector_state.h"

namespace astro {

double Refraction(double altitudeRad) {
  if (!(altitudeRad > -0.02)) return 0;
  double h = altitudeRad + 0.00294 / (altitudeRad + 0.086);
  return (std::cos(h) / std::sin(h)) / 60;  // the cotangent is the refraction in arcminutes
}

HorizonSite SiteAt(double latitudeDeg, bool refraction) {
  const double phi = latitudeDeg / kDegPerRad;
  HorizonSite site;
  site.sinLat = std::sin(phi);
  site.cosLat = std::cos(phi);
  site.pole = !(std::fabs(latitudeDeg) < 90);
  site.refraction = refraction;
  return site;
}

namespace {

// 1 + kGuard under the roots: the altitude formula's h = arctan(s / sqrt(kGuard + 1 - s^2))
// has the sine s / sqrt(1 + kGuard) and the cosine sqrt(kGuard + 1 - s^2) / sqrt(1 + kGuard).
const double kInverseRootOnePlusGuard = 1 / std::sqrt(1 + kGuard);

}  // namespace

HorizonPlace Horizon(const HorizonSite& site, double cosDecCosH, double cosDecSinH, double sinDec) {
  HorizonPlace p;
  const double sinAlt = cosDecCosH * site.cosLat + sinDec * site.sinLat;
  const double root = std::sqrt(kGuard + 1 - sinAlt * sinAlt);
  p.trueAlt = std::atan(sinAlt / root);
  const double sinH = sinAlt * kInverseRootOnePlusGuard, cosH = root * kInverseRootOnePlusGuard;

  if (!site.pole) {
    p.azCos = (sinDec - sinAlt * site.sinLat) / (cosH * site.cosLat + kGuard);
    p.azSin = std::sqrt(kGuard + std::fabs(1 - p.azCos * p.azCos));
    p.west = cosDecSinH > 0;
    // The direction of A = pi/2 - arctan(azCos / azSin), or 2 pi less that west of the meridian.
    const double inverseNorm = 1 / std::sqrt(p.azCos * p.azCos + p.azSin * p.azSin);
    p.cosAz = p.azCos * inverseNorm;
    p.sinAz = (p.west ? -p.azSin : p.azSin) * inverseNorm;
  }

  p.refractionDeg = site.refraction ? Refraction(p.trueAlt) : 0;
  if (p.refractionDeg == 0) {
    p.sinAlt = sinH;
    p.cosAlt = cosH;
  } else {
    // h turned up by the refraction (under 0.012 radian): its sine and cosine by their series,
    // exact to the last bit at that size.
    const double r = p.refractionDeg * (1 / kDegPerRad), r2 = r * r;
    const double sinR = r * (1 - r2 / 6 * (1 - r2 / 20 * (1 - r2 / 42)));
    const double cosR = 1 - r2 / 2 * (1 - r2 / 12 * (1 - r2 / 30));
    p.sinAlt = sinH * cosR + cosH * sinR;
    p.cosAlt = cosH * cosR - sinH * sinR;
  }
  return p;
}

double HorizonPlace::AltitudeDeg() const { return refractionDeg + kDegPerRad * trueAlt; }

double HorizonPlace::AzimuthDeg() const {
  if (azSin == 0) return 0;  // at a pole of the Earth
  double A = kHalfPi - std::atan(azCos / azSin);  // [0, pi], from north through east
  if (west) A = kTwoPi - A;
  return kDegPerRad * A;
}

Observer ObserverOf(const AstroState& s) { return {s.SiteLatitude, s.SiteLongitude, s.RefractionOn}; }

AltAz HorizonAt(const Observer& site, double jd, double ra, double dec) {
  core::ClearVectorState();  // the pointing solution's loops run on this routine
  AltAz a;
  a.localSidereal = LocalSiderealTime(jd, site.longitude);
  a.hourAngle = Mod2Pi(a.localSidereal / kHoursPerRad - ra);
  const double cosDec = std::cos(dec);
  const HorizonPlace p = Horizon(SiteAt(site.latitude, site.refraction), cosDec * std::cos(a.hourAngle),
                                 cosDec * std::sin(a.hourAngle), std::sin(dec));
  a.az = static_cast<float>(p.AzimuthDeg());
  a.alt = static_cast<float>(p.AltitudeDeg());
  return a;
}

void HorizonCoords(AstroState& s, double& ra, double dec) {
  const AltAz a = HorizonAt(ObserverOf(s), s.workDate.JD, ra, dec);
  s.LocalSidereal = a.localSidereal;
  ra = a.hourAngle;
  s.ResultAz = a.az;
  s.ResultAlt = a.alt;
}

namespace {

// The Sun of the series at jd on the equator of date, with the powers of tau above the first
// as `powers` holds them.
Equatorial SunOfDate(const SunPosition& sun, const WorkDate& powers) {
  return EquatorialOf(sun.longitude, 0, MeanObliquity(sun.tau, powers));
}

}  // namespace

float SunAltitudeAt(const AstroState& s, const Observer& site, double jd) {
  const Equatorial sun = SunOfDate(SunAt(s.PlanetTable, jd), s.workDate);
  return HorizonAt(site, jd, sun.ra, sun.dec).alt;
}

float SunAltitude(AstroState& s, double jd) {
  const SunPosition sun = SunAt(s.PlanetTable, jd);
  s.workDate.Tau = sun.tau;
  s.SunDistance = sun.distance;
  const Equatorial e = SunOfDate(sun, s.workDate);
  s.ResultRA = e.ra;
  s.ResultDec = e.dec;
  HorizonCoords(s, s.ResultRA, s.ResultDec);
  return s.ResultAlt;
}

TopocentricPlace TopocentricAt(const Observer& site, double jd, double ra, double dec, double parallax) {
  TopocentricPlace t;
  double phi = site.latitude / kDegPerRad;
  t.localSidereal = LocalSiderealTime(jd, site.longitude);
  double lst = t.localSidereal / kHoursPerRad;
  double H = Mod2Pi(lst - ra);
  t.hourAngle = H;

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

  t.ra = Mod2Pi(lst - Ht);
  t.dec = dect;
  return t;
}

void Topocentric(AstroState& s, double jd, double& ra, double& dec, double parallax) {
  s.workDate.JD = jd;
  const TopocentricPlace t = TopocentricAt(ObserverOf(s), jd, ra, dec, parallax);
  s.LocalSidereal = t.localSidereal;
  ra = t.hourAngle;
  s.ResultRA = t.ra;
  s.ResultDec = t.dec;
}

double ExtinctionDelta(double altitudeDeg) {
  // A star at or below the horizon takes the allowance of half a degree, so that the
  // allowance is never negative or infinite.
  double h = std::max(altitudeDeg, kExtinctionFloorDeg) / kDegPerRad;
  return 0.15 * (1 / std::sin(h) - 1);
}

}  // namespace astro
