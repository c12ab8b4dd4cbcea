// Apparent place: Newcomb precession, the program's nutation series and annual
// aberration, checked against Meeus's worked example and against ERFA.
#include "astro/apparent_place.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

#include "astro/angles.h"
#include "astro/constants.h"
#include "gtest/gtest.h"
#include "sun_table.h"

namespace astro {
namespace {

double Rad(double degrees) { return degrees / kDegPerRad; }

// Separation on the sky of two places, arcseconds.
double SeparationArcsec(double ra1, double dec1, double ra2, double dec2) {
  return eraSeps(ra1, dec1, ra2, dec2) * ERFA_DR2AS;
}

// ERFA's geocentric apparent place of a J2000 (ICRS) catalogue place at Julian date tt,
// referred to the true equator and equinox of date: annual aberration from the Earth's
// barycentric velocity (eraEpv00, eraAb), then the IAU 2006/2000A bias, precession and
// nutation matrix (eraPnm06a). Light deflection by the Sun is left out, as the program
// leaves it out.
class ErfaApparent {
 public:
  explicit ErfaApparent(double tt) {
    double pvh[2][3], pvb[2][3];
    eraEpv00(tt, 0, pvh, pvb);
    for (int i = 0; i < 3; ++i) v_[i] = pvb[1][i] * ERFA_AULT / ERFA_DAYSEC;  // velocity / c
    bm1_ = std::sqrt(1 - eraPdp(v_, v_));
    sunDistance_ = eraPm(pvh[0]);
    eraPnm06a(tt, 0, rbpn_);
  }

  void Place(double ra0, double dec0, double& ra, double& dec) {
    double p[3], aberrated[3], ofDate[3];
    eraS2c(ra0, dec0, p);
    eraAb(p, v_, sunDistance_, bm1_, aberrated);
    eraRxp(rbpn_, aberrated, ofDate);
    eraC2s(ofDate, &ra, &dec);
    ra = eraAnp(ra);
  }

 private:
  double v_[3], bm1_, sunDistance_, rbpn_[3][3];
};

class ApparentPlaceTest : public ::testing::Test {
 protected:
  AstroState s = test_support::StateWithSunTable();

  void Convert(PlaceConversion mode, double from, double to, double& ra, double& dec) {
    s.PlaceMode = mode;
    s.EpochFrom = from;
    s.EpochTo = to;
    ConvertPlace(s, ra, dec);
  }
};

// Meeus, Astronomical Algorithms, example 23.a: theta Persei on 2028 November 13.19 TD,
// with the proper motion carried to the date beforehand (the program has none). Meeus
// uses the IAU 1976 precession and the IAU 1980 nutation; Newcomb's angles and the
// shorter series stay within 0.3" of his result here (0.12" measured).
TEST_F(ApparentPlaceTest, ThetaPersei) {
  double ra = Rad(41.054063), dec = Rad(49.227750);
  Convert(PlaceConversion::MeanToApparent, kJ2000, 2462088.69, ra, dec);
  double raWanted = Rad(15 * (2 + 46 / 60.0 + 14.390 / 3600));
  double decWanted = Rad(49 + 21 / 60.0 + 7.45 / 3600);
  EXPECT_LT(SeparationArcsec(s.ResultRA, s.ResultDec, raWanted, decWanted), 0.3);
}

// Catalogue place to apparent place over 2000-2050 for declinations within 80 degrees:
// within 2" of ERFA (about 0.5" expected from the shorter nutation series, Newcomb's
// precession constant and the frame bias).
TEST_F(ApparentPlaceTest, MeanToApparentAgreesWithErfa) {
  double worst = 0;
  for (double jd = kJ2000; jd <= kJ2000 + 50 * 365.25; jd += 97.3) {
    ErfaApparent erfa(jd);
    for (double raDeg = 5; raDeg < 360; raDeg += 35) {
      for (double decDeg = -80; decDeg <= 80; decDeg += 20) {
        double ra = Rad(raDeg), dec = Rad(decDeg);
        Convert(PlaceConversion::MeanToApparent, kJ2000, jd, ra, dec);
        double raRef, decRef;
        erfa.Place(Rad(raDeg), Rad(decDeg), raRef, decRef);
        worst = std::max(worst, SeparationArcsec(s.ResultRA, s.ResultDec, raRef, decRef));
      }
    }
  }
  std::cout << "[ measured ] TA against ERFA, largest difference " << worst << " arcsec\n";
  EXPECT_LT(worst, 2.0);
}

// "AT" removes what "TA" added: the one-step inverse leaves only second-order terms,
// well below 0.1".
TEST_F(ApparentPlaceTest, ApparentToMeanUndoesMeanToApparent) {
  struct Case {
    double raDeg, decDeg, jd;
  };
  const Case cases[] = {{0, 0, 2456293.5},      {101.3, -16.7, 2457000.2}, {279.2, 38.8, 2460000.8},
                        {37.9, 79.3, 2465000.5}, {200, -70, 2469000.1},  {359.99, 5, 2451545.0}};
  for (const Case& c : cases) {
    double ra = Rad(c.raDeg), dec = Rad(c.decDeg);
    Convert(PlaceConversion::MeanToApparent, kJ2000, c.jd, ra, dec);
    double moved = SeparationArcsec(s.ResultRA, s.ResultDec, Rad(c.raDeg), Rad(c.decDeg));
    Convert(PlaceConversion::ApparentToMean, c.jd, kJ2000, ra, dec);
    EXPECT_GT(moved, 5.0) << c.raDeg << " " << c.decDeg;  // the place did move
    EXPECT_LT(SeparationArcsec(s.ResultRA, s.ResultDec, Rad(c.raDeg), Rad(c.decDeg)), 0.1)
        << c.raDeg << " " << c.decDeg << " " << c.jd;
  }
}

// Precession alone between equal epochs changes nothing (beyond the 8e-13 and 1.6e-12
// radian by which the program's pi and 2 pi fall short, used in the quadrant and range
// steps); "TA" between equal epochs adds
// only nutation and aberration (at most about 20" + 17" + 9").
TEST_F(ApparentPlaceTest, EqualEpochs) {
  const double places[][2] = {{0.3, 0.2}, {3.0, -1.2}, {5.9, 1.4}};
  for (const auto& p : places) {
    double ra = p[0], dec = p[1];
    Convert(PlaceConversion::MeanToMean, 2458000.5, 2458000.5, ra, dec);
    EXPECT_NEAR(s.ResultRA, p[0], 2e-12);
    EXPECT_NEAR(s.ResultDec, p[1], 1e-14);

    ra = p[0], dec = p[1];
    Convert(PlaceConversion::MeanToApparent, kJ2000, kJ2000, ra, dec);
    double moved = SeparationArcsec(s.ResultRA, s.ResultDec, p[0], p[1]);
    EXPECT_GT(moved, 1.0);
    EXPECT_LT(moved, 50.0);
  }
}

// Precession by ten years carries a right ascension just below 2 pi past it (about
// 460" at the equator); the result comes back near 0, and the value left in the
// argument reduces to the same place.
TEST_F(ApparentPlaceTest, RightAscensionWrapsIntoRange) {
  for (auto [name, mode] : {std::pair{"TT", PlaceConversion::MeanToMean}, std::pair{"TA", PlaceConversion::MeanToApparent}}) {
    double ra = kTwoPi - 1e-6, dec = 0.01;
    Convert(mode, kJ2000, kJ2000 + 3652.5, ra, dec);
    EXPECT_GE(s.ResultRA, 0) << name;
    EXPECT_LT(s.ResultRA, 0.01) << name;
    EXPECT_GT(s.ResultRA, 0.001) << name;
    EXPECT_NEAR(Mod2Pi(ra), s.ResultRA, 1e-15) << name;
  }
}

// A place at a celestial pole stays finite in both directions: the declination is
// carried back over the pole rather than beyond it, and moves by no more than the
// corrections (under 50").
TEST_F(ApparentPlaceTest, PoleStaysOnTheSphere) {
  for (auto [name, mode] : {std::pair{"TA", PlaceConversion::MeanToApparent}, std::pair{"AT", PlaceConversion::ApparentToMean}}) {
    for (double decDeg : {90.0, -90.0}) {
      double ra = 1.0, dec = decDeg > 0 ? kHalfPi : -kHalfPi;
      Convert(mode, 2460000.5, 2460000.5, ra, dec);
      EXPECT_TRUE(std::isfinite(s.ResultRA)) << name << decDeg;
      EXPECT_LE(std::fabs(s.ResultDec), kHalfPi + 1e-12) << name << decDeg;
      EXPECT_GT(std::fabs(s.ResultDec), kHalfPi - 50 / kArcsecPerRad) << name << decDeg;
    }
  }
}

// The program's nutation series against ERFA's IAU 1980 theory. The shorter series
// has the older (Woolard) coefficients, leaves out terms below 0.01" and takes 2L - node
// for the argument of its 0.0342" term; together they stay within 0.25" in longitude and
// 0.07" in obliquity over 1950-2050 (0.18" and 0.05" measured). A mistyped coefficient or
// argument of any of the larger terms shows as a larger difference.
TEST(NutationTest, AgreesWithIau1980) {
  double worstPsi = 0, worstEps = 0;
  for (double jd = 2433282.0; jd <= 2469807.0; jd += 11) {  // noons, 1950 to 2050
    double T = (jd - 2415020) / 36525;
    Nutation n = NutationAt(T, T * T);
    double dpsi, deps;
    eraNut80(jd, 0, &dpsi, &deps);
    worstPsi = std::max(worstPsi, std::fabs(n.dpsi - dpsi * ERFA_DR2AS));
    worstEps = std::max(worstEps, std::fabs(n.deps - deps * ERFA_DR2AS));
  }
  std::cout << "[ measured ] nutation against IAU 1980: " << worstPsi << "\" in longitude, " << worstEps
            << "\" in obliquity\n";
  EXPECT_LT(worstPsi, 0.25);
  EXPECT_LT(worstEps, 0.07);
}

}  // namespace
}  // namespace astro
