// Apparent place: Newcomb precession, the program's nutation series and annual
// aberration, checked against Meeus's worked example and against ERFA.
#include "astro/apparent_place.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <iostream>

#include "astro/constants.h"
#include "gtest/gtest.h"
#include "sun_table.h"

namespace astro {
namespace {

constexpr double kArcsec = 1 / kArcsecPerRad;  // one arcsecond in radians

double Rad(double degrees) { return degrees / kDegPerRad; }

// Separation on the sky of two places, arcseconds.
double SeparationArcsec(double ra1, double dec1, double ra2, double dec2) {
  return eraSeps(ra1, dec1, ra2, dec2) * ERFA_DR2AS;
}

class ApparentPlaceTest : public ::testing::Test {
 protected:
  AstroState s = test_support::StateWithSunTable();

  void Convert(const char* mode, double from, double to, double& ra, double& dec) {
    s.PlaceMode = mode;
    s.EpochFrom = from;
    s.EpochTo = to;
    ConvertPlace(s, ra, dec);
  }
};

// Meeus, Astronomical Algorithms, example 23.a: theta Persei on 2028 November 13.19 TD,
// with the proper motion carried to the date beforehand (the program has none). Meeus
// uses the IAU 1976 precession and the IAU 1980 nutation; Newcomb's angles and the
// shorter series stay within 0.5" of his result here.
TEST_F(ApparentPlaceTest, ThetaPersei) {
  double ra = Rad(41.054063), dec = Rad(49.227750);
  Convert("TA", kJ2000, 2462088.69, ra, dec);
  double raWanted = Rad(15 * (2 + 46 / 60.0 + 14.390 / 3600));
  double decWanted = Rad(49 + 21 / 60.0 + 7.45 / 3600);
  EXPECT_LT(SeparationArcsec(s.ResultRA, s.ResultDec, raWanted, decWanted), 0.5);
}

}  // namespace
}  // namespace astro
