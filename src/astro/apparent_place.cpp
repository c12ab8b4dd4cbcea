#include "astro/apparent_place.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/sincos.h"
#include "astro/sun.h"
#include "core/numeric.h"

namespace astro {
namespace {

// Precesses (ra, dec), radians, from the mean equator and equinox of Julian date e0 to
// those of e1 with Newcomb's angles; ra comes back in [0, 2 pi).
void Precess(double e0, double e1, double& ra, double& dec) {
  double T0 = (e0 - 2415020 + 0.313) / 36524.2199;  // tropical centuries from B1900.0
  double t = (e1 - e0) / 36524.2199;
  double t2 = t * t, t3 = t2 * t;
  double zeta = (2304.25 + 1.396 * T0) * t + 0.302 * t2 + 0.018 * t3;
  double z = zeta + 0.791 * t2 + 0.001 * t3;
  double theta = (2004.682 - 0.853 * T0) * t - 0.426 * t2 - 0.042 * t3;
  zeta /= kArcsecPerRad;
  z /= kArcsecPerRad;
  theta /= kArcsecPerRad;

  double sinDec, cosDec, sinTheta, cosTheta, sinA, cosA;
  SinCos(dec, sinDec, cosDec);
  SinCos(theta, sinTheta, cosTheta);
  SinCos(ra + zeta, sinA, cosA);
  double A = cosDec * sinA;
  double B = cosTheta * cosDec * cosA - sinTheta * sinDec;
  double C = sinTheta * cosDec * cosA + cosTheta * sinDec;

  double alpha = std::atan(A / B) + z;
  if (B < 0) alpha += kPi;
  ra = Mod2Pi(alpha);
  dec = std::atan(C / std::sqrt(std::max(0.0, 1 - C * C)));  // +-pi/2 at a pole
}

struct Correction {
  double ra = 0, dec = 0;  // radians
};

// Nutation and annual aberration at Julian date `epoch` for the place (ra, dec) as it
// stands, with the Sun at that epoch and the higher powers of tau that `powers` holds.
Correction NutationAndAberration(const SunPosition& sunAtEpoch, const WorkDate& powers, double epoch, double ra, double dec) {
  // The arguments hold for the noon that precedes the epoch.
  double T = CenturiesToNoonBefore(epoch);
  Nutation n = NutationAt(T, T * T);

  double sun = sunAtEpoch.longitude;
  double tau = sunAtEpoch.tau;
  double eps = MeanObliquity(tau, powers);
  const double kappa = 20.49552;  // constant of aberration, arcseconds
  double e = 0.016708617 - 0.0042037 * tau - 0.00001236 * powers.Tau2;  // Earth's orbit
  double perihelion = 1.7965957 + 1.25582 * tau + tau / 1246;

  double sinEps, cosEps, sinRa, cosRa, sinDec, cosDec, sinSun, cosSun, sinPer, cosPer;
  SinCos(eps, sinEps, cosEps);
  SinCos(ra, sinRa, cosRa);
  SinCos(dec, sinDec, cosDec);
  SinCos(sun, sinSun, cosSun);
  SinCos(perihelion, sinPer, cosPer);
  double tanEps = std::tan(eps);

  Correction c;
  // At a celestial pole the right ascension is undefined and tan(dec), 1 / cos(dec) are
  // infinite: there the right ascension is left alone and only the declination moves.
  if (std::fabs(cosDec) > 1e-12) {
    double tanDec = sinDec / cosDec;
    c.ra = n.dpsi * (cosEps + sinEps * sinRa * tanDec) - n.deps * cosRa * tanDec -
           kappa * (cosRa * cosSun * cosEps + sinRa * sinSun) / cosDec +
           e * kappa * (cosRa * cosPer * cosEps + sinRa * sinPer) / cosDec;
  }
  c.dec = n.dpsi * sinEps * cosRa + n.deps * sinRa -
          kappa * (cosSun * cosEps * (tanEps * cosDec - sinRa * sinDec) + cosRa * sinDec * sinSun) +
          e * kappa * (cosPer * cosEps * (tanEps * cosDec - sinRa * sinDec) + cosRa * sinDec * sinPer);
  c.ra /= kArcsecPerRad;
  c.dec /= kArcsecPerRad;
  return c;
}

// A declination carried past a pole by a correction comes back on the far side.
void FoldOverPole(double& ra, double& dec) {
  if (dec > kHalfPi) {
    dec = kPi - dec;
    ra += kPi;
  } else if (dec < -kHalfPi) {
    dec = -kPi - dec;
    ra += kPi;
  }
}

}  // namespace

Nutation NutationAt(double T, double T2) {
  // T counts whole days, so every computation of one night asks for the same values:
  // the last answer is kept.
  thread_local double lastT = std::nan(""), lastT2 = std::nan("");
  thread_local Nutation last;
  if (T == lastT && T2 == lastT2) return last;
  // Arguments, radians: twice the Sun's and the Moon's mean longitudes, the mean
  // anomalies of the Sun and the Moon, and the longitude of the Moon's ascending node.
  double L2 = 9.7632566 + 0.00001058 * T2 + FracTimes(100.0021358 * T, kFourPi);
  double Lm2 = 9.4399344 - 0.00003954 * T2 + FracTimes(1336.855231 * T, kFourPi);
  double M = 6.256583 - 0.0000262 * T2 + FracTimes(99.99736056 * T, kTwoPi);
  double Mm = 5.168 + 0.00016043 * T2 + FracTimes(1325.552359 * T, kTwoPi);
  double Om = 4.523602 + 0.000036268 * T2 - FracTimes(5.372616667 * T, kTwoPi);
  double Om2 = 2 * Om;

  Nutation n;
  // The 0.0342" term takes 2L - node as its argument, as the 0.0124" term does.
  n.dpsi = (-17.2327 - 0.01737 * T) * std::sin(Om) + (-1.2729 - 0.00013 * T) * std::sin(L2) +
           0.2088 * std::sin(Om2) - 0.2037 * std::sin(Lm2) + (0.1261 - 0.00031 * T) * std::sin(M) +
           0.0675 * std::sin(Mm) - (0.0497 - 0.00012 * T) * std::sin(L2 + M) - 0.0342 * std::sin(L2 - Om) -
           0.0261 * std::sin(Lm2 + Mm) + 0.0214 * std::sin(L2 - M) - 0.0149 * std::sin(L2 - Lm2 + Mm) +
           0.0124 * std::sin(L2 - Om) + 0.0114 * std::sin(Lm2 - Mm);
  // The 0.0093" term has the argument of the classical series: twice the Sun's mean
  // longitude less the Sun's mean anomaly.
  n.deps = (9.21 + 0.00091 * T) * std::cos(Om) + (0.5522 - 0.00029 * T) * std::cos(L2) - 0.0904 * std::cos(Om2) +
           0.0884 * std::cos(Lm2) + 0.0216 * std::cos(L2 + M) + 0.0183 * std::cos(Lm2 - Om) +
           0.0113 * std::cos(Lm2 + Mm) - 0.0066 * std::cos(L2 - Om) - 0.0093 * std::cos(L2 - M);
  lastT = T;
  lastT2 = T2;
  last = n;
  return n;
}

double CenturiesToNoonBefore(double jd) { return core::Int(jd - 2415020) / 36525; }

ConvertedPlace ConvertPlace(const AstroState& s, PlaceConversion mode, double from, double to, double ra, double dec) {
  ConvertedPlace place;
  auto correction = [&](double epoch) {
    place.sun = SunAt(s.PlanetTable, epoch);
    return NutationAndAberration(*place.sun, s.workDate, epoch, ra, dec);
  };
  if (mode == PlaceConversion::MeanToApparent) {
    Precess(from, to, ra, dec);
    Correction c = correction(to);
    ra += c.ra;
    dec += c.dec;
    FoldOverPole(ra, dec);
  } else if (mode == PlaceConversion::ApparentToMean) {
    Correction c = correction(from);
    ra -= c.ra;
    dec -= c.dec;
    FoldOverPole(ra, dec);
    Precess(from, to, ra, dec);
  } else {
    Precess(from, to, ra, dec);
  }
  place.rawRA = ra;
  place.ra = Mod2Pi(ra);
  place.dec = dec;
  return place;
}

void LeaveBodyInstant(AstroState& s, double jd, const SunPosition& sun) {
  WorkDate& w = s.workDate;
  const double tau = (jd - kJ2000) / 3652500;
  w.Tau = tau;
  w.Tau2 = w.Tau * tau;
  w.Tau3 = w.Tau2 * tau;
  w.Tau4 = w.Tau3 * tau;
  w.Tau5 = w.Tau4 * tau;
  w.Tau6 = w.Tau5 * tau;
  w.Tau7 = w.Tau6 * tau;
  s.SunDistance = sun.distance;
  s.EpochFrom = jd;
  s.EpochTo = kJ2000;
  s.PlaceMode = PlaceConversion::MeanToMean;
}

void ConvertPlace(AstroState& s, double& ra, double& dec) {
  const ConvertedPlace place = ConvertPlace(s, s.PlaceMode, s.EpochFrom, s.EpochTo, ra, dec);
  if (place.sun) {
    s.workDate.Tau = place.sun->tau;
    s.SunDistance = place.sun->distance;
  }
  ra = place.rawRA;
  dec = place.dec;
  s.ResultRA = place.ra;
  s.ResultDec = place.dec;
}

}  // namespace astro
