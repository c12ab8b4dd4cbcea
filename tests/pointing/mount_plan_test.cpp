// What the mount is sent to and when it halts, the refusals, and the countdowns.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/angles.h"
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
  Start(3);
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

TEST_F(MountPlanTest, EquatorialTargetIsTheFirstStarHaltedAtTheAlignmentTime) {
  Start(2);
  pointing::MountTarget t = pointing::MountTargetOf(s);
  ASSERT_TRUE(t.valid) << t.why;
  EXPECT_DOUBLE_EQ(t.haltJD, s.AlignJD);
  pointing::ApplyPointingTime(s, io, false);  // Coords3: the star's place of the event's date
  EXPECT_EQ(pointing::PositionText(t.raHours, t.decDeg, true) + pointing::kFrameOfDate, s.form1.Coords3.caption);

  Start(1);
  EXPECT_FALSE(pointing::MountTargetOf(s).valid);
}

TEST_F(MountPlanTest, SlewAndArmRefusals) {
  platform::MountStatus mount;
  pointing::MountTarget high{true, "", 5, 20, 2460000.5, 35};
  EXPECT_EQ(pointing::SlewRefusal(high, mount), "The mount is not connected.");
  mount.connected = true;
  EXPECT_EQ(pointing::SlewRefusal(high, mount), "");
  pointing::MountTarget low = high;
  low.altitudeAtHalt = 9.96;
  EXPECT_EQ(pointing::SlewRefusal(low, mount), "The position is 9.9\xB0 high at the halt time, below 10\xB0: no slew.");
  mount.fault = true;
  mount.message = "Slew failed.";
  EXPECT_EQ(pointing::SlewRefusal(high, mount), "The mount reports a fault: Slew failed.");

  EXPECT_EQ(pointing::ArmRefusal(2460000.5, 2460000.5 + kSecond), "The halt time has passed.");
  EXPECT_EQ(pointing::ArmRefusal(2460000.5, 2460000.5), "The halt time has passed.");
  EXPECT_EQ(pointing::ArmRefusal(2460000.5 + kSecond, 2460000.5), "");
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
  Start(3);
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

  Start(1);
  s.ExposureLength = 0;
  steps = pointing::Countdowns(s, s.AlignJD - 250 * kSecond);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].text, "Centre star in 00:04:10");
  // The sound: as a step comes within 10 s, and at its instant; not in between.
  EXPECT_TRUE(pointing::CountdownSoundDue(s, s.AlignJD - 10.5 * kSecond, s.AlignJD - 9.5 * kSecond));
  EXPECT_FALSE(pointing::CountdownSoundDue(s, s.AlignJD - 9.5 * kSecond, s.AlignJD - 0.5 * kSecond));
  EXPECT_TRUE(pointing::CountdownSoundDue(s, s.AlignJD - 0.5 * kSecond, s.AlignJD + 0.5 * kSecond));
}

}  // namespace
}  // namespace pointing_test
