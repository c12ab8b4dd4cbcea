// Sine and cosine together, for the long periodic series (the Sun's 50 terms): the
// classical fdlibm kernels on [-pi/4, pi/4] after a two-part reduction by pi/2. Within one
// unit in the last place of the library's functions for |x| below 1e5 radians, and cheaper
// than two library calls, which matters where a series is summed thousands of times per
// click.
#pragma once

#include <cmath>

namespace astro {

inline void SinCos(double x, double& s, double& c) {
  // Beyond the reduction's range (and for infinities and NaN) the library's functions
  // answer: the quadrant count below must stay a representable integer.
  if (!(std::fabs(x) < 1e9)) {
    s = std::sin(x);
    c = std::cos(x);
    return;
  }
  constexpr double kInvHalfPi = 6.36619772367581382433e-01;
  constexpr double kHalfPiHigh = 1.57079632673412561417e+00;  // first 33 bits of pi/2
  constexpr double kHalfPiLow = 6.07710050650619224932e-11;   // pi/2 - kHalfPiHigh
  constexpr double kRound = 6755399441055744.0;               // 1.5 * 2^52: rounds to an integer
  double n = (x * kInvHalfPi + kRound) - kRound;
  double y = (x - n * kHalfPiHigh) - n * kHalfPiLow;
  double z = y * y;

  double sy = y + z * y *
                      (-1.66666666666666324348e-01 +
                       z * (8.33333333332248946124e-03 +
                            z * (-1.98412698298579493134e-04 +
                                 z * (2.75573137070700676789e-06 +
                                      z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)))));
  double r = z * (4.16666666666666019037e-02 +
                  z * (-1.38888888888741095749e-03 +
                       z * (2.48015872894767294178e-05 +
                            z * (-2.75573143513906633035e-07 +
                                 z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
  double hz = 0.5 * z, w = 1.0 - hz;
  double cy = w + (((1.0 - w) - hz) + z * r);

  switch (static_cast<long long>(n) & 3) {
    case 0: s = sy; c = cy; break;
    case 1: s = cy; c = -sy; break;
    case 2: s = -sy; c = -cy; break;
    default: s = -cy; c = sy; break;
  }
}

}  // namespace astro
