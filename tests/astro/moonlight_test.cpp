// The moonlight rating: the limit, its colours and caption, and the Moon column of the
// site list.
#include "astro/moonlight.h"

#include <cmath>
#include <string>

#include "astro/constants.h"
#include "astro/horizon.h"
#include "astro/time.h"
#include "gtest/gtest.h"

namespace astro {
namespace {

double Rad(double degrees) { return degrees / kDegPerRad; }

TEST(MoonlightLimitTest, DistanceTerm) {
  EXPECT_NEAR(MoonlightLimit(-12.7, 90), 13.1, 1e-12);   // no distance term from 90 degrees on
  EXPECT_NEAR(MoonlightLimit(-12.7, 150), 13.1, 1e-12);
  EXPECT_NEAR(MoonlightLimit(-12.7, 10) - 13.1, -1.02, 0.005);  // 1 - 9^0.32
  EXPECT_LT(MoonlightLimit(-12.7, 89.9), 13.1);
  // A Moon on the target is rated as at the smallest distance: finite and far below any star.
  EXPECT_EQ(MoonlightLimit(-12.7, 0), MoonlightLimit(-12.7, kMoonlightMinDistanceDeg));
  EXPECT_LT(MoonlightLimit(-12.7, 0), 0);
}

TEST(MoonlightColourTest, Margins) {
  struct Case {
    double margin;
    core::Rgb colour;
  };
  const Case cases[] = {{1.1, kMoonlightGreen},  {0.7000001, kMoonlightGreen}, {0.7, kMoonlightAmber},
                        {0.6, kMoonlightAmber},  {-0.3, kMoonlightAmber},      {-0.3000001, kMoonlightRed},
                        {-0.4, kMoonlightRed}};
  for (const Case& c : cases) EXPECT_EQ(MoonlightColour(c.margin), c.colour) << c.margin;
  EXPECT_EQ(kMoonlightAmber, (core::Rgb{255, 128, 92}));
}

TEST(MoonAltitudeTextTest, Formats) {
  struct Case {
    float altitude;
    const char* text;
  };
  const Case cases[] = {{-5.1f, " ---"}, {-30, " ---"}, {-5.0f, "-5.0"}, {-4.96f, "-5.0"}, {0, "0.0"},
                        {9.99f, "10.0"}, {10.2f, "10"},  {45.5f, "46"}};
  for (const Case& c : cases) EXPECT_EQ(MoonAltitudeText(c.altitude), c.text) << c.altitude;
}

// The rating of one event: target and Moon at the event, two sites of which the first
// has the Moon on its meridian 30 degrees up and the second, half a turn of longitude
// away and in the south, has it 30 degrees down.
class MoonlightRatingTest : public ::testing::Test {
 protected:
  AstroState s;
  const double jd = 2460000.3;
  const std::vector<SitePosition> sites{{40.0f, 20.0f}, {-40.0f, -160.0f}};

  void SetUp() override {
    s.TargetRA = 6.0;  // hours
    s.TargetDec = 20;  // degrees
    s.StarMagnitude = 12.0f;
    s.MoonIllum = 1.0f;
    s.MoonMag = -12.7f;
    s.EventMoonRA = Rad(6 * 15 + 180);  // on the far hour circle: 160 degrees away
    s.EventMoonDec = 0;
    s.SiteLatitude = 51.5f;
    s.SiteLongitude = -0.1f;
    s.workDate.JD = 2400000.5;

    AstroState probe;
    probe.workDate.JD = jd;
    probe.SiteLongitude = sites[0].longitude;
    SiderealTime(probe);
    s.MoonRA = probe.LocalSidereal / kHoursPerRad;  // on the first site's meridian
    s.MoonDec = Rad(40 - 60);                      // 30 degrees up there
  }
};

TEST_F(MoonlightRatingTest, CaptionColourAndSites) {
  s.EventMoonRA = Rad(6 * 15);  // Moon on the target's hour circle, 90 degrees south of it
  s.EventMoonDec = Rad(20 - 90);
  MoonlightCaption r = MoonlightRating(s, jd, sites);
  EXPECT_EQ(r.caption, std::string(" 100%  90") + '\xB0');
  EXPECT_EQ(r.colour, kMoonlightGreen);  // limit 13.1, margin 1.1

  ASSERT_EQ(s.MoonAltText.size(), 2u);
  EXPECT_EQ(s.MoonAltText[0], "30");
  EXPECT_EQ(s.MoonAltText[1], " ---");
  EXPECT_NEAR(s.ResultAlt, -30, 0.01);  // the last site's altitude
  EXPECT_EQ(s.workDate.JD, jd);
  EXPECT_EQ(s.SiteLatitude, 51.5f);
  EXPECT_EQ(s.SiteLongitude, -0.1f);
}

// A full Moon of magnitude -12.7 at 90 degrees or more: a 12.0 target is green, 12.5
// amber, 13.5 red.
TEST_F(MoonlightRatingTest, FullMoonByStarMagnitude) {
  const std::pair<float, core::Rgb> cases[] = {
      {12.0f, kMoonlightGreen}, {12.5f, kMoonlightAmber}, {13.5f, kMoonlightRed}};
  for (const auto& [magnitude, colour] : cases) {
    s.StarMagnitude = magnitude;
    EXPECT_EQ(MoonlightRating(s, jd, sites).colour, colour) << magnitude;
  }
}

// The caption rounds the percentage half up and the distance to whole degrees; a Moon on the target
// reads 0 degrees and rates red rather than failing.
TEST_F(MoonlightRatingTest, CaptionRoundingAndMoonOnTarget) {
  s.MoonIllum = 0.555f;
  s.EventMoonRA = Rad(6 * 15);
  s.EventMoonDec = Rad(20 + 22.6);
  EXPECT_EQ(MoonlightRating(s, jd, sites).caption, std::string(" 56%  23") + '\xB0');
  s.EventMoonDec = Rad(20 + 22.4);
  s.MoonIllum = 0.554f;
  EXPECT_EQ(MoonlightRating(s, jd, sites).caption, std::string(" 55%  22") + '\xB0');

  s.EventMoonDec = Rad(20);
  s.StarMagnitude = 6.0f;
  MoonlightCaption r = MoonlightRating(s, jd, sites);
  EXPECT_EQ(r.caption, std::string(" 55%  0") + '\xB0');
  EXPECT_EQ(r.colour, kMoonlightRed);
}

// The site list shows refracted altitudes whatever the refraction setting, which comes
// back as it was: a Moon on the horizon reads 0.5 (29.24').
TEST_F(MoonlightRatingTest, SiteAltitudesAreRefracted) {
  s.MoonDec = Rad(40 - 90);
  s.RefractionOn = false;
  MoonlightRating(s, jd, sites);
  EXPECT_EQ(s.MoonAltText[0], "0.5");
  EXPECT_FALSE(s.RefractionOn);
}

// With no sites the caption is still given and the texts are empty.
TEST_F(MoonlightRatingTest, NoSites) {
  MoonlightCaption r = MoonlightRating(s, jd, {});
  EXPECT_FALSE(r.caption.empty());
  EXPECT_TRUE(s.MoonAltText.empty());
  EXPECT_EQ(s.workDate.JD, jd);
}

}  // namespace
}  // namespace astro
