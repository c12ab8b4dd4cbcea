#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <string>

#include "astro/constants.h"
#include "astro/moon.h"
#include "astro/series_file.h"
#include "astro/time.h"

namespace {

using namespace astro;

constexpr double kKmPerAu = 149597870.7;

double AngleDiff(double a, double b) { return std::remainder(a - b, 2 * 3.14159265358979323846); }

double JulianDate(int year, int month, int day, int hour = 0) {
  WorkDate w;
  w.Year = year;
  w.Month = month;
  w.Day = day;
  w.Hour = hour;
  CALJUL(w);
  return w.JD;
}

class MoonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(LoadSeries(s, STARWICK_DATA_DIR "/Planet.dat", &error)) << error;
  }
  AstroState s;
};

TEST_F(MoonTest, SeriesGiveMeeusWorkedExample) {
  // Meeus, Astronomical Algorithms, example 47.a: 1992 April 12, 0 h TD.
  MoonEclipticPlace m = MoonEcliptic(*s.series, 2448724.5);
  EXPECT_NEAR(m.lambda * kDegPerRad, 133.162655, 0.00001);
  EXPECT_NEAR(m.beta * kDegPerRad, -3.229126, 0.00001);
  EXPECT_NEAR(m.distance, 368409.7, 0.5);
}

TEST_F(MoonTest, SeriesFollowErfaMoonOverThreeDecades) {
  // ERFA's Moon (GCRS) on the mean ecliptic and equinox of date. The 60 + 60 terms are
  // good to about 10" in longitude and 4" in latitude.
  for (double jd = JulianDate(2000, 1, 1); jd < JulianDate(2030, 1, 1); jd += 7.3) {
    MoonEclipticPlace m = MoonEcliptic(*s.series, jd);
    double pv[2][3], pb[3][3], ofDate[3];
    eraMoon98(jd, 0, pv);
    eraPmat06(jd, 0, pb);
    eraRxp(pb, pv[0], ofDate);
    double eps = eraObl06(jd, 0);
    double ecl[3] = {ofDate[0], ofDate[1] * std::cos(eps) + ofDate[2] * std::sin(eps),
                     -ofDate[1] * std::sin(eps) + ofDate[2] * std::cos(eps)};
    double lambda, beta;
    eraC2s(ecl, &lambda, &beta);
    double dist = std::sqrt(ecl[0] * ecl[0] + ecl[1] * ecl[1] + ecl[2] * ecl[2]) * kKmPerAu;
    ASSERT_LT(std::fabs(AngleDiff(m.lambda, lambda)) * kArcsecPerRad, 20) << "JD " << jd;
    ASSERT_LT(std::fabs(m.beta - beta) * kArcsecPerRad, 10) << "JD " << jd;
    ASSERT_NEAR(m.distance, dist, 20) << "JD " << jd;
  }
}

// The Moon's topocentric place for a site at sea level, on the mean equator and equinox
// of J2000 with the nutation of date kept, as the program refers it: from ERFA's Moon,
// its nutation-precession matrix and the site rotated by the apparent sidereal time.
void ErfaTopocentric(double jdTT, double deltaT, double latDeg, double lonDeg, double& ra, double& dec) {
  double pv[2][3], npb[3][3], pb[3][3], geo[3];
  eraMoon98(jdTT, 0, pv);
  eraPnm06a(jdTT, 0, npb);
  eraRxp(npb, pv[0], geo);
  double site[3];
  eraGd2gc(1, lonDeg / kDegPerRad, latDeg / kDegPerRad, 0, site);  // metres, terrestrial
  double gst = eraGst06a(jdTT - deltaT, 0, jdTT, 0);
  double c = std::cos(gst), sn = std::sin(gst);
  double siteOfDate[3] = {(c * site[0] - sn * site[1]) / 1000 / kKmPerAu,
                          (sn * site[0] + c * site[1]) / 1000 / kKmPerAu, site[2] / 1000 / kKmPerAu};
  double topo[3] = {geo[0] - siteOfDate[0], geo[1] - siteOfDate[1], geo[2] - siteOfDate[2]};
  double j2000Axes[3];
  eraPmat06(jdTT, 0, pb);
  eraTrxp(pb, topo, j2000Axes);
  eraC2s(j2000Axes, &ra, &dec);
  ra = eraAnp(ra);
}

TEST_F(MoonTest, TopocentricPlaceAgreesWithErfa) {
  // The program takes the sidereal time of the dynamical instant and leaves the nutation
  // in obliquity out, together some 20"; the parallax itself is up to a degree.
  struct Site {
    float lat, lon;
  };
  const double deltaT = DeltaTForYear(2024);
  for (Site site : {Site{52.5f, 13.4f}, Site{-33.9f, 151.2f}, Site{19.8f, -155.5f}}) {
    for (double jd = JulianDate(2024, 1, 1); jd < JulianDate(2025, 1, 1); jd += 3.37) {
      s.SiteLatitude = site.lat;
      s.SiteLongitude = site.lon;
      ASSERT_TRUE(MoonPlace(s, jd + deltaT));
      double ra, dec;
      ErfaTopocentric(jd + deltaT, deltaT, site.lat, site.lon, ra, dec);
      double sep = std::hypot(AngleDiff(s.MoonRA, ra) * std::cos(dec), s.MoonDec - dec) * kArcsecPerRad;
      ASSERT_LT(sep, 60) << "site " << site.lat << " " << site.lon << " JD " << jd;
    }
  }
}

TEST_F(MoonTest, PhaseAndMagnitudeThroughALunation) {
  // 2024 April: new Moon on the 8th (the total solar eclipse), full Moon on the 23rd/24th.
  float maxIllum = 0, minIllum = 1;
  double fullJd = 0, newJd = 0;
  for (double jd = JulianDate(2024, 4, 1); jd < JulianDate(2024, 4, 30); jd += 0.02) {
    ASSERT_TRUE(MoonPlace(s, jd));
    EXPECT_NEAR(s.MoonIllum + s.MoonDark, 1.0f, 1e-6f);
    // Geocentric semidiameter between perigee and apogee: 14.7' to 16.8'.
    EXPECT_GT(s.MoonSemiDiameter, 0.244f);
    EXPECT_LT(s.MoonSemiDiameter, 0.28f);
    if (s.MoonIllum > maxIllum) {
      maxIllum = s.MoonIllum;
      fullJd = jd;
    }
    if (s.MoonIllum < minIllum) {
      minIllum = s.MoonIllum;
      newJd = jd;
    }
  }
  EXPECT_GT(maxIllum, 0.998f);
  EXPECT_NEAR(fullJd, JulianDate(2024, 4, 23, 24), 0.5);
  EXPECT_LT(minIllum, 0.001f);
  EXPECT_NEAR(newJd, JulianDate(2024, 4, 8, 18), 0.5);

  // First quarter (April 15): half lit, bright limb towards the Sun in the west.
  ASSERT_TRUE(MoonPlace(s, JulianDate(2024, 4, 15, 19)));
  EXPECT_NEAR(s.MoonIllum, 0.5f, 0.03f);
  EXPECT_GT(s.MoonLimbAngle, 3 * kPi / 2 - 0.5);  // position angle near 270 degrees
  EXPECT_LT(s.MoonLimbAngle, 3 * kPi / 2 + 0.5);
  EXPECT_GT(s.MoonMag, -11);  // a half Moon is over two magnitudes fainter than a full one
}

TEST_F(MoonTest, FullMoonAtMeanDistanceShinesAtMagnitudeMinus12Point9) {
  // The total lunar eclipses of 2025 March 14 (Moon 401,500 km away) and September 7
  // (369,600 km): the Moon opposite the Sun, phase angle near 0.
  struct Case {
    double jd;
    double mag;  // -12.9 at the mean distance of 384,400 km, 5 log10 of the distance ratio
  };
  for (Case c : {Case{JulianDate(2025, 3, 14, 7), -12.80}, Case{JulianDate(2025, 9, 7, 18), -12.98}}) {
    float best = 0, mag = 0;
    for (double jd = c.jd - 0.5; jd < c.jd + 0.5; jd += 0.01) {
      ASSERT_TRUE(MoonPlace(s, jd));
      if (s.MoonIllum > best) best = s.MoonIllum, mag = s.MoonMag;
    }
    EXPECT_GT(best, 0.9999f);
    EXPECT_NEAR(mag, c.mag, 0.1);
  }
}

TEST(MoonPlace, WithoutSeriesFileLeavesTheMoonUnset) {
  AstroState s;
  s.MoonRA = 1.5;
  s.MoonMag = -3;
  EXPECT_FALSE(MoonPlace(s, 2451545));
  EXPECT_EQ(s.MoonRA, 1.5);
  EXPECT_EQ(s.MoonMag, -3);
}

}  // namespace
