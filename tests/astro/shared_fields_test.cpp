// The astronomy routines that leave their results in the shared fields, against the value
// forms that compute without writing: every field a routine is said to leave holds, to the
// bit, what the value form returns, whatever the work date's other quantities happen to hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astro/apparent_place.h"
#include "astro/constants.h"
#include "astro/horizon.h"
#include "astro/moon.h"
#include "astro/moonlight.h"
#include "astro/planets.h"
#include "astro/series_file.h"
#include "astro/sun.h"
#include "astro/time.h"
#include "core/numeric.h"

namespace {

using namespace astro;

struct Site {
  float latitude, longitude;
};

class SharedFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(LoadSeries(base, STARWICK_DATA_DIR "/Planet.dat", &error)) << error;
  }

  // The state of one case: the site, and a work date whose calendar quantities (T, Tau ..
  // Tau7) are those of another day, as they stand between computations in the program.
  AstroState At(const Site& site, int year) const {
    AstroState s = base;
    s.SiteLatitude = site.latitude;
    s.SiteLongitude = site.longitude;
    s.workDate.Year = year - 7;
    s.workDate.Month = 3;
    s.workDate.Day = 14;
    CALJUL(s.workDate);
    return s;
  }

  AstroState base;
  const std::vector<double> instants{2451545.25, 2455000.61, 2460310.93, 2462503.5, 2465000.07};
  const std::vector<Site> sites{{52.4f, -1.9f}, {-33.9f, 151.2f}, {0.0f, 0.0f}, {78.2f, 15.6f}};
};

TEST_F(SharedFieldsTest, ConvertPlaceLeavesWhatItsValueFormGives) {
  for (double jd : instants)
    for (PlaceConversion mode :
         {PlaceConversion::MeanToApparent, PlaceConversion::ApparentToMean, PlaceConversion::MeanToMean})
      for (double dec : {-1.2, 0.1, 1.5}) {
        AstroState s = At(sites[0], 2020);
        const bool back = mode == PlaceConversion::ApparentToMean;
        const double from = back ? jd : kJ2000, to = back ? kJ2000 : jd;
        const ConvertedPlace value = ConvertPlace(s, mode, from, to, 6.27, dec);
        const double tauBefore = s.workDate.Tau, distanceBefore = s.SunDistance;
        s.PlaceMode = mode;
        s.EpochFrom = from;
        s.EpochTo = to;
        double ra = 6.27, d = dec;
        ConvertPlace(s, ra, d);
        SCOPED_TRACE(std::to_string(static_cast<int>(mode)) + " " + std::to_string(jd) + " " + std::to_string(dec));
        EXPECT_EQ(s.ResultRA, value.ra);
        EXPECT_EQ(s.ResultDec, value.dec);
        EXPECT_EQ(ra, value.rawRA);  // unreduced after a nutation step
        EXPECT_EQ(d, value.dec);
        // A nutation step leaves the tau and the distance of the Sun it ran; precession alone
        // leaves them alone.
        const bool nutation = mode != PlaceConversion::MeanToMean;
        ASSERT_EQ(value.sun.has_value(), nutation);
        EXPECT_EQ(s.workDate.Tau, nutation ? value.sun->tau : tauBefore);
        EXPECT_EQ(s.SunDistance, nutation ? value.sun->distance : distanceBefore);
      }
}

TEST_F(SharedFieldsTest, HorizonSunAndTopocentricLeaveWhatTheirValueFormsGive) {
  for (double jd : instants)
    for (const Site& site : sites) {
      SCOPED_TRACE(std::to_string(jd) + " " + std::to_string(site.latitude));
      AstroState s = At(site, 2020);
      s.workDate.JD = jd;
      const Observer observer = ObserverOf(s);

      const AltAz value = HorizonAt(observer, jd, 2.0, -0.3);
      double ra = 2.0;
      HorizonCoords(s, ra, -0.3);
      EXPECT_EQ(s.ResultAlt, value.alt);
      EXPECT_EQ(s.ResultAz, value.az);
      EXPECT_EQ(s.LocalSidereal, value.localSidereal);
      EXPECT_EQ(ra, value.hourAngle);

      const float sun = SunAltitudeAt(s, observer, jd);
      EXPECT_EQ(SunAltitude(s, jd), sun);
      EXPECT_EQ(s.ResultAlt, sun);
      EXPECT_EQ(s.workDate.Tau, SunAt(s.PlanetTable, jd).tau);

      const TopocentricPlace topocentric = TopocentricAt(observer, jd + 0.3, 4.0, 0.2, 0.0166);
      double tra = 4.0, tdec = 0.2;
      Topocentric(s, jd + 0.3, tra, tdec, 0.0166);
      EXPECT_EQ(s.workDate.JD, jd + 0.3);
      EXPECT_EQ(s.ResultRA, topocentric.ra);
      EXPECT_EQ(s.ResultDec, topocentric.dec);
      EXPECT_EQ(tra, topocentric.hourAngle);
      EXPECT_EQ(s.LocalSidereal, topocentric.localSidereal);
    }
}

// MoonPlace leaves, besides the Moon, the instant's centuries T and T2 (which the planets'
// nutation reads next), its powers of tau, the Sun's distance and its place of date, and the
// inputs of its precession; PlanetPlace leaves the same but T.
TEST_F(SharedFieldsTest, MoonAndPlanetsLeaveWhatTheirValueFormsGive) {
  for (double jd : instants)
    for (const Site& site : sites) {
      SCOPED_TRACE(std::to_string(jd) + " " + std::to_string(site.latitude));
      AstroState s = At(site, 2020);
      const std::optional<MoonResults> moon = MoonAt(s, ObserverOf(s), jd);
      ASSERT_TRUE(moon);
      ASSERT_TRUE(MoonPlace(s, jd));
      EXPECT_EQ(s.MoonRA, moon->ra);
      EXPECT_EQ(s.MoonDec, moon->dec);
      EXPECT_EQ(s.MoonSemiDiameter, moon->semiDiameter);
      EXPECT_EQ(s.MoonIllum, moon->illum);
      EXPECT_EQ(s.MoonDark, moon->dark);
      EXPECT_EQ(s.MoonLimbAngle, moon->limbAngle);
      EXPECT_EQ(s.MoonMag, moon->mag);
      EXPECT_EQ(s.ResultRA, moon->sunOfDate.ra);
      EXPECT_EQ(s.ResultDec, moon->sunOfDate.dec);
      EXPECT_EQ(s.SunDistance, moon->sun.distance);
      EXPECT_EQ(s.LocalSidereal, moon->localSidereal);
      EXPECT_EQ(s.workDate.JD, jd);
      EXPECT_EQ(s.workDate.T, core::Int(jd - 2415020) / 36525);
      const double tau = (jd - kJ2000) / 3652500;
      EXPECT_EQ(s.workDate.Tau, tau);
      EXPECT_DOUBLE_EQ(s.workDate.Tau7, tau * tau * tau * tau * tau * tau * tau);
      EXPECT_EQ(s.PlaceMode, PlaceConversion::MeanToMean);
      EXPECT_EQ(s.EpochFrom, jd);
      EXPECT_EQ(s.EpochTo, kJ2000);

      for (int n = 2; n <= 7; ++n) {
        const std::optional<PlanetResults> planet = PlanetAt(s, jd, n, 2020);
        ASSERT_TRUE(planet);
        ASSERT_TRUE(PlanetPlace(s, jd, n, 2020));
        EXPECT_EQ(s.ResultRA, planet->ra) << n;
        EXPECT_EQ(s.ResultDec, planet->dec) << n;
        EXPECT_EQ(s.PlanetMag, planet->mag) << n;
        EXPECT_EQ(s.SunDistance, planet->sun.distance) << n;
      }
    }
}

TEST_F(SharedFieldsTest, MoonlightRatingLeavesWhatItsValueFormGives) {
  const std::vector<SitePosition> eventSites{{40.0f, 20.0f}, {-40.0f, -160.0f}, {10.0f, 100.0f}};
  for (double jd : instants) {
    AstroState s = At(sites[1], 2020);
    s.TargetRA = 6.5;
    s.TargetDec = 20;
    s.StarMagnitude = 11.5f;
    const std::optional<MoonResults> moon = MoonAt(s, ObserverOf(s), jd + 0.0008);
    ASSERT_TRUE(moon);
    const MoonlightAtSites value = RateMoonlight(s, *moon, jd, eventSites);
    ASSERT_TRUE(MoonPlace(s, jd + 0.0008));
    s.EventMoonRA = s.MoonRA;
    s.EventMoonDec = s.MoonDec;
    const MoonlightCaption rating = MoonlightRating(s, jd, eventSites);
    EXPECT_EQ(rating.caption, value.rating.caption) << jd;
    EXPECT_EQ(rating.colour, value.rating.colour) << jd;
    EXPECT_EQ(s.MoonAltText, value.moonAltText) << jd;
    EXPECT_EQ(s.ResultAlt, value.lastSite.alt) << jd;
    EXPECT_EQ(s.ResultAz, value.lastSite.az) << jd;
    EXPECT_EQ(s.workDate.JD, jd);
    // The site of the state is the one it was before the rating.
    EXPECT_EQ(s.SiteLatitude, sites[1].latitude);
    EXPECT_EQ(s.SiteLongitude, sites[1].longitude);
  }
}

}  // namespace
