// Angle and spherical helpers: pure functions, double in and out, with the program's
// constants. Angles in radians unless said otherwise.
#pragma once

#include "astro/constants.h"
#include "core/numeric.h"

namespace astro {

double FracTimes(double x, double k);  // (x - Int(x)) * k
double Mod24(double hours);            // [0, 24)
// [0, 2 pi) with the program's 2 pi. Inline: the series of the ephemeris reduce every
// term's argument with it.
inline double Mod2Pi(double radians) { return radians - kTwoPi * core::Int(radians / kTwoPi); }
double ArcSin(double x);               // (-pi/2, pi/2); +-pi/2 at +-1
double ArcCos(double x);               // (0, pi); 0 at 1, pi at -1
double ArcTanQ(double y, double x);    // atan(y/x), less pi when x < 0; +-pi/2 for x = 0
double AngSep(double ra1, double dec1, double ra2, double dec2);  // degrees, [0, 180]

}  // namespace astro
