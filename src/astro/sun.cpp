#include "astro/sun.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/sincos.h"

namespace astro {

double SunLongitude(AstroState& s, double jd) {
  double tau = (jd - kJ2000) / 3652500;
  s.workDate.Tau = tau;
  double sumL = 0, sumR = 0;
  for (const auto& row : s.PlanetTable) {  // l, r, alpha, nu
    double sinA, cosA;
    SinCos(Mod2Pi(row[3] * tau + row[2]), sinA, cosA);
    sumL += row[0] * sinA;
    sumR += row[1] * cosA;
  }
  s.SunDistance = 1.0001026 + 0.0000001 * sumR;
  return Mod2Pi(4.9353929 + 62833.196168 * tau + 0.0000001 * sumL);
}

double MeanObliquity(const WorkDate& w) {
  return (4090928 - 226938 * w.Tau - 75 * w.Tau2 + 96926 * w.Tau3 - 2491 * w.Tau4 - 12104 * w.Tau5) * 0.0000001;
}

void EclipticToEquatorial(AstroState& s, double lambda, double beta) {
  EclipticToEquatorial(s, lambda, beta, MeanObliquity(s.workDate));
}

void EclipticToEquatorial(AstroState& s, double lambda, double beta, double eps) {
  double cosEps = std::cos(eps), sinEps = std::sin(eps);
  double cosBeta = std::cos(beta) + kGuard;  // keeps tan(beta) finite at the ecliptic poles
  double sinBeta = std::sin(beta);
  double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);

  double sinDec = cosEps * sinBeta + sinEps * cosBeta * sinLambda;
  double dec = std::atan(sinDec / std::sqrt(1 - sinDec * sinDec + kGuard));

  double y = cosEps * sinLambda - sinEps * sinBeta / cosBeta;
  double ra = std::atan(y / cosLambda);
  if (cosLambda < 0) ra += kPi;
  s.ResultRA = Mod2Pi(ra);
  s.ResultDec = dec;
}

}  // namespace astro
