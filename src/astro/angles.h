// Angle and spherical helpers: pure functions, double in and out, with the program's
// constants. Angles in radians unless said otherwise.
#pragma once

namespace astro {

double FracTimes(double x, double k);  // (x - Int(x)) * k
double Mod24(double hours);            // [0, 24)
double Mod2Pi(double radians);         // [0, 2 pi) with the program's 2 pi
double ArcSin(double x);               // (-pi/2, pi/2); +-pi/2 at +-1
double ArcCos(double x);               // (0, pi); 0 at 1, pi at -1
double ArcTanQ(double y, double x);    // atan(y/x), less pi when x < 0; +-pi/2 for x = 0
double AngSep(double ra1, double dec1, double ra2, double dec2);  // degrees, [0, 180]

}  // namespace astro
