// Directions on the sky as unit vectors: x towards right ascension 0 on the equator, y towards
// 6 hours, z towards the north pole. A star's vector is made once from its right ascension and
// declination; rotations and angular distances then cost multiplications only.
#pragma once

#include <cmath>

namespace astro {

struct UnitVector {
  double x = 1, y = 0, z = 0;
  double Dot(const UnitVector& o) const { return x * o.x + y * o.y + z * o.z; }
};

// The direction of (ra, dec), radians.
inline UnitVector UnitVectorOf(double ra, double dec) {
  const double cosDec = std::cos(dec);
  return {cosDec * std::cos(ra), cosDec * std::sin(ra), std::sin(dec)};
}

}  // namespace astro
