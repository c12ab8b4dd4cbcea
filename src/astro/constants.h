// The program's angle constants. They are not the exact mathematical values; every
// computation uses these so that results agree with the program's to the last digit.
#pragma once

namespace astro {

constexpr double kDegPerRad = 57.29577951309679;        // exact 180/pi is 57.29577951308232
constexpr double kHoursPerRad = 3.8197186342064526;     // kDegPerRad / 15
constexpr double kPi = 3.141592653589;
constexpr double kTwoPi = 6.283185307178;
constexpr double kHalfPi = 1.5707963267945;
constexpr double kFourPi = 12.566370614356;
constexpr double kArcsecPerRad = 3600 * kDegPerRad;
constexpr double kGuard = 0.0000000001;                 // under roots and in denominators that may vanish

// Solar days per sidereal day: turns every hour-angle difference into time.
constexpr double kSiderealFactor = 0.9972695677;

constexpr double kJ2000 = 2451545.0;

}  // namespace astro
