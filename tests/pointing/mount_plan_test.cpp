// What the mount is sent to and when it halts, the refusals, and the countdowns.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/horizon.h"
#include "astro/time.h"
#include "pointing/exposure.h"
#include "pointing/place.h"
#include "handlers/modes_handlers.h"
#include "handlers/pointing_handlers.h"
#include "pointing/modes.h"
#include "pointing/mount_plan.h"
#include "pointing/pointing.h"
#include "pointing_fixture.h"

namespace pointing_test {
namespace {

class MountPlanTest : public PointingFixture {
 protected:
  static constexpr double kSecond = 1.0 / 86400;
};

TEST_F(MountPlanTest, GotoTargetIsTheCoords3PositionForTheHaltTime) {
  Start(Alignment::Goto);
  s.form1.UTtime.caption = "17:30:00";
  pointing::UTset_Click(s, io);
  const double jdBefore = s.workDate.JD;
  pointing::MountTarget t = pointing::MountTargetOf(s);
  ASSERT_TRUE(t.valid) << t.why;
  EXPECT_EQ(s.workDate.JD, jdBefore);  // the state is left as it was
  EXPECT_NEAR(t.raHours, astro::Mod24(s.TargetAppRA - 1 / 0.9972695677), 1e-7);  // the halt time to the millisecond
  EXPECT_NEAR(t.decDeg, s.TargetAppDec, 1e-9);
  EXPECT_EQ(pointing::PositionText(t.raHours, t.decDeg, true) + pointing::kFrameOfDate, s.form1.Coords3.caption);
  EXPECT_DOUBLE_EQ(t.haltJD, s.GotoJD);
  // Halted an hour early, the tube points where the target stands at the event: the same
  // hour angle, so the same altitude.
  EXPECT_NEAR(t.altitudeAtHalt, s.TargetAlt, 0.05);
}

TEST_F(MountPlanTest, EquatorialTargetIsThePrePointHaltedAtTheAlignmentTime) {
  Start(Alignment::Equatorial);
  pointing::MountTarget t = pointing::MountTargetOf(s);
  ASSERT_TRUE(t.valid) << t.why;
  EXPECT_DOUBLE_EQ(t.haltJD, s.AlignJD);
  // The alignment time is when the star stands at the hour angle the target has at the
  // event: the mount goes to the star's right ascension with the target's declination, so
  // the declination offset is made by the slew.
  const pointing::Place star =
      pointing::ToApparent(s, s.StarTable[s.FirstStar][app::kStarRA], s.StarTable[s.FirstStar][app::kStarDec], s.EventJD);
  EXPECT_NEAR(t.raHours * 3600, astro::Mod24(star.ra * astro::kHoursPerRad) * 3600, 1.0) << "seconds of time";
  EXPECT_NEAR(t.decDeg, s.TargetAppDec, 1e-9);

  Start(Alignment::Altazimuth);
  EXPECT_FALSE(pointing::MountTargetOf(s).valid);
}

// A Goto target placed by its hour angle at the event (the mount's hour angle at the halt)
// and declination, seen from the fixture's site, latitude 51.
class SlewRefusalTest : public MountPlanTest {
 protected:
  static constexpr double kHour = 1.0 / 24 * astro::kSiderealFactor;  // one sidereal hour, days

  // The target at hour angle `hours` (west positive) at the event, halted `haltBefore` days
  // earlier.
  void Place(double hourAngleHours, double decDeg, double haltBefore) {
    Start(Alignment::Goto);
    s.TargetAppRA = astro::Mod24(astro::LocalSiderealTime(s.EventJD, s.SiteLongitude) - hourAngleHours);
    s.TargetAppDec = decDeg;
    s.GotoJD = s.EventJD - haltBefore;
  }
  std::string Refusal(double nowJD) {
    platform::MountStatus mount;
    mount.connected = true;
    return pointing::SlewRefusal(pointing::MountTargetOf(s), mount, nowJD);
  }
};

TEST_F(SlewRefusalTest, APlaceBelowTheLimitNowOnTheWayOrAtTheHaltAndAHaltOutOfTimeAreRefused) {
  struct Case {
    const char* what;
    double hourAngle, dec, haltBefore, nowBeforeHalt;  // hours, degrees, days, days
    const char* refusal;  // what the refusal says; empty when the slew may go
  } cases[] = {
      {"on the meridian, 30 degrees up", 0, -9, 1 * kHour, 1 * kHour, ""},
      {"5 hours east of it now", 0, -9, 1 * kHour, 5 * kHour, "\xB0 high now, below 10\xB0: no slew."},
      {"sets before the halt", 7, 20, 1 * kHour, 1 * kHour, "\xB0 high at the halt time, below 10\xB0: no slew."},
      {"under the pole on the way", -9, 45, 1 * kHour, 6 * kHour, "The position would sink below 10\xB0 at "},
      {"halt after the event", 0, -9, -7.0 / 1440, 1 * kHour, " is after the event at "},
  };
  for (const Case& c : cases) {
    Place(c.hourAngle, c.dec, c.haltBefore);
    const double now = s.GotoJD - c.nowBeforeHalt;
    const std::string refused = Refusal(now);
    if (*c.refusal == 0) {
      EXPECT_EQ(refused, "") << c.what;
      continue;
    }
    EXPECT_NE(refused.find(c.refusal), std::string::npos) << c.what << ": " << refused;
  }

  // The instant named is the first second below the limit, between now and the halt.
  Place(-9, 45, kHour);
  const double now = s.GotoJD - 6 * kHour;
  const std::string refused = Refusal(now);
  const std::string named = refused.substr(std::string("The position would sink below 10\xB0 at ").size(), 8);
  const pointing::SlewPath path = pointing::PathToHalt(pointing::MountTargetOf(s), now, 10);
  ASSERT_GT(path.firstBelowJD, now);
  ASSERT_LT(path.firstBelowJD, s.GotoJD);
  EXPECT_EQ(named, pointing::UtcClock(path.firstBelowJD));
  const pointing::MountTarget t = pointing::MountTargetOf(s);
  const auto altitude = [&](double jd) {
    return astro::HorizonAt(astro::ObserverOf(s), jd, t.raHours / astro::kHoursPerRad, t.decDeg / astro::kDegPerRad).alt;
  };
  EXPECT_GE(altitude(path.firstBelowJD - kSecond), 10);
  EXPECT_LT(altitude(path.firstBelowJD + kSecond), 10);

  // A halt after the drift-scan exposure's Initiate time, while an exposure is timed.
  Place(0, -9, 90.0 / 86400);  // ninety seconds before the event
  s.ShowCameraFrame = true;
  s.ExposureLength = 60;
  s.FrameDriftTime = 100;
  s.FrameWidth = 10;
  ASSERT_TRUE(pointing::DriftScanTimed(s));
  EXPECT_EQ(Refusal(s.GotoJD - kHour), pointing::HaltTimingProblem(s, s.GotoJD));
  EXPECT_NE(Refusal(s.GotoJD - kHour).find(" is after the drift-scan Initiate time "), std::string::npos);
}

TEST_F(MountPlanTest, ArmingNeedsAFutureHaltInTimeAndATrackingMount) {
  Start(Alignment::Goto);
  s.GotoJD = s.EventJD - 600 * kSecond;
  const pointing::MountTarget t = pointing::MountTargetOf(s);
  platform::MountStatus mount;
  EXPECT_EQ(pointing::ArmRefusal(t, mount, s.GotoJD - kSecond), "The mount is not connected.");
  mount.connected = true;
  EXPECT_EQ(pointing::ArmRefusal(t, mount, s.GotoJD - kSecond),
            "The mount is not tracking: a halt would do nothing. Slew to the position first.");
  mount.tracking = true;
  EXPECT_EQ(pointing::ArmRefusal(t, mount, s.GotoJD - kSecond), "");
  EXPECT_EQ(pointing::ArmRefusal(t, mount, s.GotoJD), "The halt time has passed.");
  EXPECT_EQ(pointing::ArmRefusal(t, mount, s.GotoJD + kSecond), "The halt time has passed.");
  mount.fault = true;
  mount.message = "Slew failed.";
  EXPECT_EQ(pointing::SlewRefusal(t, mount, s.GotoJD - 60 * kSecond), "The mount reports a fault: Slew failed.");
}

TEST(MountTexts, CountdownClockAndHaltedText) {
  const double now = 2460000.5;
  const double second = 1.0 / 86400;
  struct Case {
    double left;  // seconds
    const char* text;
  } cases[] = {{133, "00:02:13"}, {132.2, "00:02:13"}, {0, "00:00:00"}, {-5, "00:00:00"}, {36000 + 61, "10:01:01"}};
  for (const Case& c : cases) EXPECT_EQ(pointing::CountdownClock(now, now + c.left * second), c.text) << c.left;

  const double midnight = 2460000.5;
  EXPECT_EQ(pointing::HaltedText(midnight + (3600 + 7 * 60 + 59.8) * second), "Tracking halted at 01:07:59.8 UTC");
  EXPECT_EQ(pointing::HaltedText(midnight + (59.96) * second), "Tracking halted at 00:01:00.0 UTC");
}

TEST_F(MountPlanTest, CountdownsOfTheModeAndTheExposureInTimeOrder) {
  Start(Alignment::Goto);
  s.form1.UTtime.caption = "18:27:47";
  pointing::UTset_Click(s, io);
  s.ExposureLength = 60;
  const double now = s.EventJD - 300 * kSecond;  // 18:25:00
  auto steps = pointing::Countdowns(s, now);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].text, "Halt in 00:02:47");
  EXPECT_EQ(steps[1].text, "Open shutter in 00:04:30");
  EXPECT_EQ(steps[2].text, "Close shutter in 00:05:30");
  // Past steps drop out.
  EXPECT_EQ(pointing::Countdowns(s, s.EventJD).size(), 1u);

  Start(Alignment::Altazimuth);
  s.ExposureLength = 0;
  const double stated = s.CandidateTable[s.ChosenRows[0]].jd;  // the frame's alignment time
  steps = pointing::Countdowns(s, stated - 250 * kSecond);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].text, "Centre star in 00:04:10");
  // The sound: as a step comes within 10 s, and at its instant; not in between.
  EXPECT_TRUE(pointing::CountdownSoundDue(s, stated - 10.5 * kSecond, stated - 9.5 * kSecond));
  EXPECT_FALSE(pointing::CountdownSoundDue(s, stated - 9.5 * kSecond, stated - 0.5 * kSecond));
  EXPECT_TRUE(pointing::CountdownSoundDue(s, stated - 0.5 * kSecond, stated + 0.5 * kSecond));
}

}  // namespace
}  // namespace pointing_test
