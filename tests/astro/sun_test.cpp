// The Sun's longitude from its 50-term series, the mean obliquity and the ecliptic to
// equatorial conversion, checked against ERFA and Meeus.
#include "astro/sun.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "astro/constants.h"
#include "gtest/gtest.h"
#include "sun_table.h"

namespace astro {
namespace {

double Rad(double degrees) { return degrees / kDegPerRad; }

void SetTau(WorkDate& w, double jd) {
  w.Tau = (jd - kJ2000) / 3652500;
  w.Tau2 = w.Tau * w.Tau;
  w.Tau3 = w.Tau2 * w.Tau;
  w.Tau4 = w.Tau3 * w.Tau;
  w.Tau5 = w.Tau4 * w.Tau;
}

// The series gives the geometric longitude referred to the mean ecliptic and equinox of
// date. ERFA's reference: the Sun's geocentric place as the negative of the Earth's
// heliocentric position (eraEpv00), rotated into the ecliptic of date (eraEcm06). Over
// 2000-2050 the series stays within 3" in longitude (1.9" measured) and 1e-5 AU in
// distance (6.5e-6 AU measured).
TEST(SunTest, LongitudeAndDistanceAgreeWithErfa) {
  AstroState s = test_support::StateWithSunTable();
  double worstLongitude = 0, worstDistance = 0;
  for (double jd = kJ2000; jd <= kJ2000 + 50 * 365.25; jd += 11.3) {
    double lambda = SunLongitude(s, jd);
    ASSERT_GE(lambda, 0);
    ASSERT_LT(lambda, kTwoPi);

    double pvh[2][3], pvb[2][3], rm[3][3], sun[3], ecliptic[3];
    eraEpv00(jd, 0, pvh, pvb);
    eraEcm06(jd, 0, rm);
    eraSxp(-1, pvh[0], sun);
    eraRxp(rm, sun, ecliptic);
    double reference = std::atan2(ecliptic[1], ecliptic[0]);
    worstLongitude = std::max(worstLongitude, std::fabs(eraAnpm(lambda - reference)) * ERFA_DR2AS);
    worstDistance = std::max(worstDistance, std::fabs(s.SunDistance - eraPm(sun)));
  }
  std::cout << "[ measured ] Sun against ERFA: " << worstLongitude << "\" in longitude, " << worstDistance
            << " AU in distance\n";
  EXPECT_LT(worstLongitude, 3.0);
  EXPECT_LT(worstDistance, 1e-5);
}

// SunLongitude sets Tau for its Julian date and leaves the higher powers as they stand,
// which the mean obliquity then reads.
TEST(SunTest, SetsTauOnly) {
  AstroState s = test_support::StateWithSunTable();
  s.workDate.Tau2 = 0.25;
  SunLongitude(s, 2460000.5);
  EXPECT_DOUBLE_EQ(s.workDate.Tau, (2460000.5 - kJ2000) / 3652500);
  EXPECT_EQ(s.workDate.Tau2, 0.25);
}

// The mean obliquity polynomial against ERFA's IAU 1980 and IAU 2006 values, 1900-2100.
TEST(SunTest, MeanObliquityAgreesWithErfa) {
  WorkDate w;
  double worst = 0;
  for (double jd = 2415020.5; jd <= 2488070.5; jd += 365.25) {
    SetTau(w, jd);
    worst = std::max(worst, std::fabs(MeanObliquity(w) - eraObl06(jd, 0)) * ERFA_DR2AS);
    EXPECT_NEAR(MeanObliquity(w), eraObl80(jd, 0), 0.1 / ERFA_DR2AS) << jd;
  }
  std::cout << "[ measured ] mean obliquity against IAU 2006: " << worst << "\"\n";
  EXPECT_LT(worst, 0.1);
}

// Ecliptic to equatorial at J2000 for a table of places: Meeus's example 13.a (Pollux,
// worked the other way), the solstice point, the equinox and the north pole of the
// ecliptic (right ascension 18 h, declination 90 degrees less the obliquity).
TEST(SunTest, EclipticToEquatorial) {
  AstroState s;
  SetTau(s.workDate, kJ2000);
  const double eps = Rad(23.4392911);
  struct Case {
    double lambda, beta, ra, dec;  // radians
    double toleranceArcsec;
  };
  const Case cases[] = {
      {Rad(113.215630), Rad(6.684170), Rad(116.328942), Rad(28.026183), 0.1},
      {Rad(90), 0, Rad(90), eps, 0.1},
      {Rad(270), 0, Rad(270), -eps, 0.1},
      {0, 0, 0, 0, 0.01},
      {Rad(200), Rad(90), Rad(270), Rad(90) - eps, 1.0},
  };
  for (const Case& c : cases) {
    EclipticToEquatorial(s, c.lambda, c.beta);
    EXPECT_GE(s.ResultRA, 0);
    EXPECT_LT(s.ResultRA, kTwoPi);
    EXPECT_LT(eraSeps(s.ResultRA, s.ResultDec, c.ra, c.dec) * ERFA_DR2AS, c.toleranceArcsec)
        << c.lambda << " " << c.beta;
  }
}

}  // namespace
}  // namespace astro
