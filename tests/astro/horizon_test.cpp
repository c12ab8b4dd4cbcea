// Horizon coordinates, refraction, the Sun's altitude, the topocentric place and the
// extinction allowance.
#include "astro/horizon.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "astro/apparent_place.h"
#include "astro/constants.h"
#include "astro/time.h"
#include "gtest/gtest.h"
#include "sun_table.h"

namespace astro {
namespace {

double Rad(double degrees) { return degrees / kDegPerRad; }

// Refraction in arcminutes, as the formula's own figures give it.
TEST(RefractionTest, FiguresOfTheFormula) {
  struct Case {
    double altitudeRad, arcmin;
  };
  const Case cases[] = {{0, 29.24},         {-0.02 + 1e-12, 40.73}, {Rad(10), 5.32},
                        {Rad(45), 0.99},    {Rad(90), -0.002},      {-0.02, 0},
                        {-0.03, 0},         {-1.0, 0}};
  for (const Case& c : cases) EXPECT_NEAR(Refraction(c.altitudeRad) * 60, c.arcmin, 0.005) << c.altitudeRad;
}

// A site and an instant, with helpers that put an object at a chosen hour angle.
class HorizonTest : public ::testing::Test {
 protected:
  AstroState s;

  void SetUp() override {
    s.SiteLatitude = 52.0f;
    s.SiteLongitude = -1.5f;
    s.workDate.JD = 2460000.3;
  }

  // Right ascension that stands at hour angle H (radians) at the state's instant and site.
  double RaAtHourAngle(double H) {
    SiderealTime(s);
    return s.LocalSidereal / kHoursPerRad - H;
  }
};

// On the meridian south of a northern site the azimuth is 180 degrees (within the 5"
// that the guards of the azimuth formula leave) and the altitude is 90 - (latitude - dec) plus
// refraction; just west of it the azimuth is above 180, just east below, and the hour
// angle replaces the right ascension.
TEST_F(HorizonTest, Meridian) {
  double dec = Rad(10);
  double ra = RaAtHourAngle(0);
  HorizonCoords(s, ra, dec);
  EXPECT_NEAR(ra, 0, 1e-12);
  EXPECT_NEAR(s.ResultAz, 180, 0.002);
  double trueAlt = 90 - (52 - 10);
  EXPECT_NEAR(s.ResultAlt, trueAlt + Refraction(Rad(trueAlt)), 1e-4);

  ra = RaAtHourAngle(0.001);
  HorizonCoords(s, ra, dec);
  EXPECT_NEAR(ra, 0.001, 1e-12);
  EXPECT_GT(s.ResultAz, 180);
  EXPECT_LT(s.ResultAz, 180.2);

  ra = RaAtHourAngle(-0.001);
  HorizonCoords(s, ra, dec);
  EXPECT_NEAR(ra, kTwoPi - 0.001, 1e-12);
  EXPECT_LT(s.ResultAz, 180);
  EXPECT_GT(s.ResultAz, 179.8);
}

// At the celestial pole the altitude is the latitude (no refraction here) and the
// azimuth north, 0 or 360 within rounding.
TEST_F(HorizonTest, CelestialPole) {
  s.RefractionOn = false;
  for (double H : {0.3, 2.0, 4.5}) {
    double ra = RaAtHourAngle(H);
    HorizonCoords(s, ra, kHalfPi);
    EXPECT_NEAR(s.ResultAlt, 52, 1e-4);
    EXPECT_NEAR(std::min<double>(s.ResultAz, 360 - s.ResultAz), 0, 0.01) << H;
  }
}

// Below -0.02 radian no refraction is added; with refraction off none is added anywhere.
TEST_F(HorizonTest, RefractionOnlyAboveTheLimit) {
  double dec = Rad(52 - 90) - 0.03;  // on the meridian, 0.03 radian below the horizon
  double ra = RaAtHourAngle(0);
  HorizonCoords(s, ra, dec);
  EXPECT_NEAR(s.ResultAlt, -0.03 * kDegPerRad, 1e-4);

  dec = Rad(52 - 90 + 10);
  ra = RaAtHourAngle(0);
  s.RefractionOn = false;
  HorizonCoords(s, ra, dec);
  EXPECT_NEAR(s.ResultAlt, 10, 1e-4);
  s.RefractionOn = true;
  ra = RaAtHourAngle(0);
  HorizonCoords(s, ra, dec);
  EXPECT_NEAR(s.ResultAlt, 10 + 5.32 / 60, 1e-4);
}

// At a pole of the Earth the azimuth is defined as 0; the altitude is the declination.
TEST_F(HorizonTest, PoleOfTheEarth) {
  s.RefractionOn = false;
  for (float latitude : {90.0f, -90.0f}) {
    s.SiteLatitude = latitude;
    double ra = RaAtHourAngle(1.0);
    HorizonCoords(s, ra, Rad(40));
    EXPECT_EQ(s.ResultAz, 0);
    EXPECT_NEAR(s.ResultAlt, latitude > 0 ? 40 : -40, 1e-4);
  }
}

// Meeus, Astronomical Algorithms, example 13.b: Venus from Washington on 1987 April 10
// at 19:21 UT, azimuth 68.0337 degrees from the south (248.0337 from the north), altitude
// 15.1249 degrees, unrefracted. Meeus takes the apparent sidereal time, the program the
// mean one: the 0.24 s between them moves the place by up to 3.6".
TEST_F(HorizonTest, VenusFromWashington) {
  s.RefractionOn = false;
  s.SiteLatitude = static_cast<float>(38 + 55 / 60.0 + 17 / 3600.0);
  s.SiteLongitude = static_cast<float>(-(77 + 3 / 60.0 + 56 / 3600.0));
  s.workDate.JD = 2446896.30625;
  double ra = Rad(15 * (23 + 9 / 60.0 + 16.641 / 3600));
  double dec = Rad(-(6 + 43 / 60.0 + 11.61 / 3600));
  HorizonCoords(s, ra, dec);
  EXPECT_LT(eraSeps(Rad(s.ResultAz), Rad(s.ResultAlt), Rad(248.0337), Rad(15.1249)) * ERFA_DR2AS, 5.0);
}

// Catalogue place to unrefracted altitude and azimuth through ConvertPlace and
// HorizonCoords, against ERFA's observed place (eraApco13 once for each instant and
// site, then eraAtciq and eraAtioq, as eraAtco13 does; no refraction, UT1 = UTC) over 2000-2050 and a spread of sites: within 20" on the sky. The program
// uses the mean sidereal time with an apparent place, so the equation of the equinoxes
// (up to 16") stays in the difference.
TEST(HorizonErfaTest, UnrefractedPlaceAgreesWithErfa) {
  AstroState s = test_support::StateWithSunTable();
  s.RefractionOn = false;
  const float sites[][2] = {{52.2f, 0.1f}, {-33.9f, 151.2f}, {0.5f, -78.5f}, {64.8f, -147.7f}};
  double worst = 0;
  for (double jd = kJ2000 + 0.37; jd <= kJ2000 + 50 * 365.25; jd += 97.7) {
    for (const auto& site : sites) {
      s.SiteLatitude = site[0];
      s.SiteLongitude = site[1];
      eraASTROM astrom;
      double eo;
      ASSERT_GE(eraApco13(jd, 0, 0, site[1] * ERFA_DD2R, site[0] * ERFA_DD2R, 0, 0, 0, 0, 0, 0, 0.55, &astrom, &eo), 0);
      for (double raDeg = 10; raDeg < 360; raDeg += 40) {
        for (double decDeg = -75; decDeg <= 75; decDeg += 25) {
          double ra = Rad(raDeg), dec = Rad(decDeg);
          s.PlaceMode = astro::PlaceConversion::MeanToApparent;
          s.EpochFrom = kJ2000;
          s.EpochTo = jd;
          ConvertPlace(s, ra, dec);
          s.workDate.JD = jd;
          HorizonCoords(s, s.ResultRA, s.ResultDec);

          double ri, di, az, zd, ha, decObs, raObs;
          eraAtciq(Rad(raDeg), Rad(decDeg), 0, 0, 0, 0, &astrom, &ri, &di);
          eraAtioq(ri, di, &astrom, &az, &zd, &ha, &decObs, &raObs);
          double sep = eraSeps(Rad(s.ResultAz), Rad(s.ResultAlt), az, ERFA_DPI / 2 - zd) * ERFA_DR2AS;
          worst = std::max(worst, sep);
        }
      }
    }
  }
  std::cout << "[ measured ] unrefracted altitude and azimuth against ERFA, largest difference " << worst
            << " arcsec\n";
  EXPECT_LT(worst, 20.0);
}

// The Sun's altitude: the geometric place of the series through HorizonCoords, against
// ERFA's Sun (the negative of the Earth's heliocentric position, eraEpv00) taken through
// eraAtco13 without refraction. ERFA adds the annual aberration (20.5") that the program
// leaves out for this purpose; with the equation of the equinoxes the two stay within 1'.
// The Sun's hour angle is left in ResultRA.
TEST(HorizonErfaTest, SunAltitudeAgreesWithErfa) {
  AstroState s = test_support::StateWithSunTable();
  s.RefractionOn = false;
  s.SiteLatitude = 51.48f;
  s.SiteLongitude = -0.0015f;
  for (double jd = 2451545.1; jd < 2469807.5; jd += 403.17) {
    s.workDate.JD = jd;
    float alt = SunAltitude(s, jd);
    double hourAngle = s.ResultRA;
    EXPECT_EQ(alt, s.ResultAlt);

    double pvh[2][3], pvb[2][3], sun[3], ra0, dec0;
    eraEpv00(jd, 0, pvh, pvb);
    eraSxp(-1, pvh[0], sun);
    eraC2s(sun, &ra0, &dec0);
    double az, zd, ha, decObs, raObs, eo;
    eraAtco13(ra0, dec0, 0, 0, 0, 0, jd, 0, 0, s.SiteLongitude * ERFA_DD2R, s.SiteLatitude * ERFA_DD2R, 0, 0, 0, 0,
              0, 0, 0.55, &az, &zd, &ha, &decObs, &raObs, &eo);
    EXPECT_NEAR(alt, 90 - zd * ERFA_DR2D, 1 / 60.0) << jd;
    EXPECT_LT(std::fabs(eraAnpm(hourAngle - ha)) * ERFA_DR2AS, 60) << jd;
  }
}

// Topocentric place of a body at the Moon's distance, against the direct difference of
// the body's and the site's geocentric vectors (the site on ERFA's WGS84 ellipsoid,
// whose axis ratio agrees with the program's 0.996647 to 2e-7), at hour angles round
// the sky and where the body rises and sets (the denominators of the formulas pass
// through 0 near 6 h): within 1".
TEST_F(HorizonTest, TopocentricAgreesWithVectorDifference) {
  const double parallax = Rad(0.95);
  const double hourAngles[] = {0.05, 0.8, 1.5, 1.5606, 1.5708, 1.58, 2.4, 3.1, 3.9, 4.7, 4.7226, 5.5, 6.2};
  for (double H : hourAngles) {
    for (double decDeg : {-25.0, 5.0, 28.0}) {
      double ra = RaAtHourAngle(H);
      double geocentricRa = eraAnp(ra);
      double dec = Rad(decDeg);
      Topocentric(s, s.workDate.JD, ra, dec, parallax);
      double lst = s.LocalSidereal / kHoursPerRad;

      double body[3], site[3], topo[3], siteMetres[3];
      eraS2p(geocentricRa, Rad(decDeg), 1 / std::sin(parallax), body);
      eraGd2gc(ERFA_WGS84, lst, Rad(s.SiteLatitude), 0, siteMetres);
      eraSxp(1 / 6378137.0, siteMetres, site);
      eraPmp(body, site, topo);
      double raRef, decRef;
      eraC2s(topo, &raRef, &decRef);
      EXPECT_LT(eraSeps(s.ResultRA, s.ResultDec, raRef, decRef) * ERFA_DR2AS, 1.0) << H << " " << decDeg;
      EXPECT_NEAR(ra, H, 1e-9);  // the geocentric hour angle is left in ra
    }
  }
}

// On the meridian the parallax leaves the right ascension alone and lowers the
// declination for a site north of the body.
TEST_F(HorizonTest, TopocentricOnTheMeridian) {
  double ra = RaAtHourAngle(0);
  double geocentricRa = ra;
  double dec = Rad(10);
  Topocentric(s, s.workDate.JD, ra, dec, Rad(0.95));
  EXPECT_NEAR(s.ResultRA, eraAnp(geocentricRa), 1e-9);
  EXPECT_LT(s.ResultDec, Rad(10) - Rad(0.5));
}

// Extinction: 0 at the zenith, 0.15 magnitude at 30 degrees, 0.71 at 10; at or below the
// horizon the allowance of the floor altitude, never negative or infinite.
TEST(ExtinctionTest, Allowance) {
  EXPECT_NEAR(ExtinctionDelta(90), 0, 1e-12);
  EXPECT_NEAR(ExtinctionDelta(30), 0.15, 1e-9);
  EXPECT_NEAR(ExtinctionDelta(10), 0.71, 0.005);
  double floor = ExtinctionDelta(kExtinctionFloorDeg);
  EXPECT_GT(floor, 10);
  EXPECT_EQ(ExtinctionDelta(0), floor);
  EXPECT_EQ(ExtinctionDelta(-5), floor);
}

}  // namespace
}  // namespace astro
