#include "astro/angles.h"

#include <cmath>
#include <limits>

#include "astro/constants.h"
#include "core/numeric.h"

namespace astro {
namespace {

// sqrt(1 - x^2), held at 0 where rounding pushes |x| past 1, so that the arctangent
// forms below reach their limiting values there.
double Cofactor(double x) {
  double v = 1 - x * x;
  return v > 0 ? std::sqrt(v) : 0.0;
}

}  // namespace

double FracTimes(double x, double k) { return (x - core::Int(x)) * k; }

double Mod24(double hours) { return hours - 24 * core::Int(hours / 24); }

double ArcSin(double x) {
  if (std::isnan(x)) return x;
  return std::atan(x / Cofactor(x));  // x / 0 is +-infinity: +-pi/2
}

double ArcCos(double x) {
  if (std::isnan(x)) return x;
  return std::atan(-x / Cofactor(x)) + 2 * std::atan(1.0);
}

double ArcTanQ(double y, double x) {
  if (x == 0) return std::copysign(2 * std::atan(1.0), y == 0 ? 1.0 : y);
  double a = std::atan(y / x);
  return x < 0 ? a - kPi : a;
}

double AngSep(double ra1, double dec1, double ra2, double dec2) {
  double dra = ra1 - ra2;
  double c = std::sin(dec1) * std::sin(dec2) + std::cos(dra) * std::cos(dec1) * std::cos(dec2);
  double s = Cofactor(c);
  double d = 90 - std::atan(c / s) * kDegPerRad;
  if (!(d > 0.1)) {
    double ddec = dec1 - dec2;
    double dx = std::cos(dec1) * dra;
    d = std::sqrt(ddec * ddec + dx * dx) * kDegPerRad;
  }
  return d;
}

}  // namespace astro
