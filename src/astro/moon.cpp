#include "astro/moon.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/apparent_place.h"
#include "astro/constants.h"
#include "astro/horizon.h"
#include "astro/series_file.h"
#include "astro/sun.h"

namespace astro {
namespace {

constexpr std::size_t kLongitudeDistanceTable = 7565;  // 60 records of 6 int32
constexpr std::size_t kLatitudeTable = 9005;           // 60 records of 5 int32
constexpr int kTerms = 60;
constexpr double kAstronomicalUnitKm = 149597870.66;

// A term amplitude scaled by E^|m| for the terms that hold the Sun's mean anomaly, rounded
// to a whole number as the tables' own units keep it (halves to even).
double Scaled(int32_t amplitude, int32_t m, double E) {
  if (m == 0) return amplitude;
  return std::nearbyint(std::pow(E, std::abs(m)) * amplitude);
}

}  // namespace

MoonEclipticPlace MoonEcliptic(const SeriesFile& file, double jde) {
  const double t = (jde - 2451545) / 3652500;
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;

  // Fundamental arguments, radians: the Moon's mean longitude, the mean elongation, the
  // Sun's and the Moon's mean anomalies, the argument of latitude; the eccentricity factor
  // of the Earth's orbit; three further arguments (Venus, Jupiter, flattening).
  const double Lp = 3.810341023 + 839970.91135216 * t - t2 / 431.83 + t3 / 94.045 - t4 / 11379;
  const double D = 5.19846674 + 777137.714681 * t - t2 / 352 + t3 / 95.27 - t4 / 19733;
  const double M = 6.2400601 + 62830.195517 * t - t2 / 3844 + t3 / 4274;
  const double Mp = 2.3555559 + 832869.142695 * t + t2 / 63.682 + t3 / 12.1648 - t4 / 2568;
  const double F = 1.6279052 + 843346.615813 * t - t2 / 168.4 - t3 / 615.4 + t4 / 150676;
  const double E = 1 - 0.2516 * t - t2 / 1351;
  const double A1 = 2.09 + 230.12 * t;
  const double A2 = 0.9266 + 836473.98 * t;
  const double A3 = 5.4707 + 839968.473 * t;

  // Longitude (1e-6 degree) and distance (1e-3 km).
  double sl = 0, sr = 0;
  for (int k = 0; k < kTerms; ++k) {
    const std::size_t p = kLongitudeDistanceTable + 24 * k;
    const int32_t m = file.Int32At(p + 4);
    const double arg = file.Int32At(p) * D + m * M + file.Int32At(p + 8) * Mp + file.Int32At(p + 12) * F;
    sl += Scaled(file.Int32At(p + 16), m, E) * std::sin(arg);
    sr += Scaled(file.Int32At(p + 20), m, E) * std::cos(arg);
  }
  sl += 3958 * std::sin(A1) + 1962 * std::sin(Lp - F) + 318 * std::sin(A2);

  // Latitude (1e-6 degree).
  double sb = 0;
  for (int k = 0; k < kTerms; ++k) {
    const std::size_t p = kLatitudeTable + 20 * k;
    const int32_t m = file.Int32At(p + 4);
    const double arg = file.Int32At(p) * D + m * M + file.Int32At(p + 8) * Mp + file.Int32At(p + 12) * F;
    sb += Scaled(file.Int32At(p + 16), m, E) * std::sin(arg);
  }
  sb += -2235 * std::sin(Lp) + 382 * std::sin(A3) + 175 * std::sin(A1 - F) + 175 * std::sin(A1 + F) +
        127 * std::sin(Lp - Mp) - 115 * std::sin(Lp + Mp);

  MoonEclipticPlace place;
  place.lambda = Mod2Pi(Lp + sl / 1000000 / kDegPerRad);
  place.beta = sb / 1000000 / kDegPerRad;
  place.distance = 385000.56 + sr / 1000;
  return place;
}

std::optional<MoonResults> MoonAt(const AstroState& s, const Observer& site, double jde) {
  if (!s.series) return std::nullopt;
  MoonResults m;
  const double tau = (jde - 2451545) / 3652500;
  const double tau2 = tau * tau, tau3 = tau2 * tau, tau4 = tau3 * tau, tau5 = tau4 * tau;

  const MoonEclipticPlace moon = MoonEcliptic(*s.series, jde);
  double lambda = moon.lambda;
  const double beta = moon.beta;
  const double delta = moon.distance;

  const double parallax = ArcSin(6378.14 / delta);
  m.semiDiameter = static_cast<float>(0.25905 * 384401 / delta);

  m.sun = SunAt(s.PlanetTable, jde);
  const double sun = m.sun.longitude;
  const double eps = MeanObliquity(m.sun.tau, tau2, tau3, tau4, tau5);

  // Nutation in longitude for the noon before jde; the nutation in obliquity is not applied.
  const double T = CenturiesToNoonBefore(jde);
  lambda = Mod2Pi(lambda + NutationAt(T, T * T).dpsi / 3600 / kDegPerRad);

  // Equatorial place of date, topocentric at the site, referred to J2000.
  const Equatorial ofDate = EquatorialOf(lambda, beta, eps);
  const TopocentricPlace topocentric = TopocentricAt(site, jde, ofDate.ra, ofDate.dec, parallax);
  m.localSidereal = topocentric.localSidereal;
  const ConvertedPlace j2000 = ConvertPlace(s, PlaceConversion::MeanToMean, jde, 2451545, topocentric.ra, topocentric.dec);
  m.ra = j2000.ra;
  m.dec = j2000.dec;

  // Phase angle i from the elongation psi, with the Sun at 1 AU.
  const double psi = ArcCos(std::cos(beta) * std::cos(lambda - sun));
  const double i = Mod2Pi(ArcTanQ(kAstronomicalUnitKm * std::sin(psi), delta - kAstronomicalUnitKm * std::cos(psi)));
  m.illum = static_cast<float>((1 + std::cos(i)) / 2);
  m.dark = static_cast<float>((1 - std::cos(i)) / 2);

  // Position angle of the bright limb from the Sun's place of date.
  m.sunOfDate = EquatorialOf(sun, 0, eps);
  const double a0 = m.sunOfDate.ra, d0 = m.sunOfDate.dec;
  m.limbAngle = static_cast<float>(
      Mod2Pi(ArcTanQ(std::cos(d0) * std::sin(a0 - m.ra),
                     std::sin(d0) * std::cos(m.dec) - std::cos(d0) * std::sin(m.dec) * std::cos(a0 - m.ra))));

  const double id = kDegPerRad * i;
  m.mag = static_cast<float>(0.06 + 5 * std::log10(m.sun.distance * delta / kAstronomicalUnitKm) + 0.038 * id -
                             0.000273 * id * id + 0.000002 * id * id * id);
  return m;
}

bool MoonPlace(AstroState& s, double jde) {
  const std::optional<MoonResults> m = MoonAt(s, ObserverOf(s), jde);
  if (!m) return false;
  LeaveBodyInstant(s, jde, m->sun);
  s.workDate.T = CenturiesToNoonBefore(jde);
  s.workDate.T2 = s.workDate.T * s.workDate.T;
  s.workDate.JD = jde;
  s.LocalSidereal = m->localSidereal;
  s.MoonRA = m->ra;
  s.MoonDec = m->dec;
  s.MoonSemiDiameter = m->semiDiameter;
  s.MoonIllum = m->illum;
  s.MoonDark = m->dark;
  s.MoonLimbAngle = m->limbAngle;
  s.MoonMag = m->mag;
  s.ResultRA = m->sunOfDate.ra;
  s.ResultDec = m->sunOfDate.dec;
  return true;
}

}  // namespace astro
