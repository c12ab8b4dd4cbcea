/*
 * Sums the Sun's periodic series into its geometric longitude and distance, evaluates the mean
 * obliquity polynomial and rotates ecliptic places to the equator. The AstroState wrappers store
 * what the pure functions return in the shared fields.
 */
#include "astro/sun.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/sincos.h"

namespace astro {

SunPosition SunAt(const SunSeries& table, double jd) {
  SunPosition sun;
  const double tau = (jd - kJ2000) / 3652500;
  sun.tau = tau;
  double sumL = 0, sumR = 0;
  for (const auto& row : table) {  // l, r, alpha, nu
    double sinA, cosA;
    // Each angle is reduced to one turn before SinCos, which keeps its argument small however far
    // tau is from J2000.
    SinCos(Mod2Pi(row[3] * tau + row[2]), sinA, cosA);
    sumL += row[0] * sinA;
    sumR += row[1] * cosA;
  }
  // The row sums are in units of 1e-7 and are added to fixed mean values.
  sun.distance = 1.0001026 + 0.0000001 * sumR;
  sun.longitude = Mod2Pi(4.9353929 + 62833.196168 * tau + 0.0000001 * sumL);
  return sun;
}

double SunLongitude(AstroState& s, double jd) {
  const SunPosition sun = SunAt(s.PlanetTable, jd);
  s.workDate.Tau = sun.tau;
  s.SunDistance = sun.distance;
  return sun.longitude;
}

double MeanObliquity(double tau, double tau2, double tau3, double tau4, double tau5) {
  // The coefficients are in units of 1e-7 radian, so at tau = 0 this gives 0.4090928.
  return (4090928 - 226938 * tau - 75 * tau2 + 96926 * tau3 - 2491 * tau4 - 12104 * tau5) * 0.0000001;
}

double MeanObliquity(double tau, const WorkDate& powers) {
  return MeanObliquity(tau, powers.Tau2, powers.Tau3, powers.Tau4, powers.Tau5);
}

double MeanObliquity(const WorkDate& w) { return MeanObliquity(w.Tau, w); }

Equatorial EquatorialOf(double lambda, double beta, double eps) {
  double cosEps = std::cos(eps), sinEps = std::sin(eps);
  double cosBeta = std::cos(beta) + kGuard;  // keeps tan(beta) finite at the ecliptic poles
  double sinBeta = std::sin(beta);
  double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);

  double sinDec = cosEps * sinBeta + sinEps * cosBeta * sinLambda;
  // Taking the declination as atan of sin over cos keeps it within (-pi/2, pi/2).
  double dec = std::atan(sinDec / std::sqrt(1 - sinDec * sinDec + kGuard));

  double y = cosEps * sinLambda - sinEps * sinBeta / cosBeta;
  double ra = std::atan(y / cosLambda);
  // atan alone covers only half a turn: lambda = pi, beta = 0 gives y = 0 and atan 0, and adding
  // pi makes ra = pi.
  if (cosLambda < 0) ra += kPi;
  return {Mod2Pi(ra), dec};
}

void EclipticToEquatorial(AstroState& s, double lambda, double beta) {
  // Uses whatever Tau and powers s.workDate holds at the time; SunLongitude updates Tau but not
  // its powers.
  EclipticToEquatorial(s, lambda, beta, MeanObliquity(s.workDate));
}

void EclipticToEquatorial(AstroState& s, double lambda, double beta, double eps) {
  const Equatorial e = EquatorialOf(lambda, beta, eps);
  s.ResultRA = e.ra;
  s.ResultDec = e.dec;
}

}  // namespace astro
