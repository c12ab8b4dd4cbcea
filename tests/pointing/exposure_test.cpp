// Drift-scan exposure timing and the trail picture.
#include <gtest/gtest.h>

#include <vector>

#include "astro/time.h"
#include "events/site_list.h"
#include "handlers/exposure_handlers.h"
#include "platform/recording_surface.h"
#include "pointing/exposure.h"
#include "pointing_fixture.h"

namespace pointing_test {
namespace {

class ExposureTest : public PointingFixture {
 protected:
  ExposureTest() {
    io.scanSim = &picture;
    s.ShownMonthEventCount = 1;  // a month with the event is laid out
    astro::WorkDate w;
    w.Year = 2024, w.Month = 2, w.Day = 10, w.Hour = 3;
    astro::CALJUL(w);
    s.EventJD = w.JD;
    s.ExposureLength = 60;
    s.FrameDriftTime = 120;
    s.Aperture = 20;
  }
  // The trail drawn last: the picture is cleared at every update.
  std::vector<platform::Drawn> Lines() const { return picture.Items(platform::DrawnKind::Line); }
  platform::RecordingSurface picture{2000, 400};
};

TEST_F(ExposureTest, ExposureCentredOnAnEventAtThreeOClock) {
  pointing::UpdateExposureTiming(s, io);
  const auto& e = s.form1.Exposure;
  EXPECT_EQ(e[0].caption, "02:57:00");
  EXPECT_EQ(e[1].caption, "150");
  EXPECT_EQ(e[2].caption, "02:59:30");
  EXPECT_EQ(e[3].caption, "60");
  EXPECT_EQ(e[4].caption, "03:00:30");
  EXPECT_DOUBLE_EQ(s.workDate.JD, s.EventJD);

  // Ten minutes earlier: initiate 02:47:00 and a delay ten minutes longer.
  pointing::SetExposure_Click(s, io, 0);
  EXPECT_EQ(e[0].caption, "02:47:00");
  EXPECT_EQ(e[1].caption, "750");
}

// A camera without a field, or one the star crosses faster than the margins allow, leaves
// no exposure: the frame says why, and no time, length or limit stays from before.
TEST_F(ExposureTest, NoExposureIsNeverNegativeOrOutOfOrder) {
  pointing::UpdateExposureTiming(s, io);
  ASSERT_EQ(s.form1.Exposure[3].caption, "60");
  struct Case {
    float frameWidth, driftTime, length;
    const char* why;
  };
  for (Case c : {Case{0, 0, -8, "No exposure: the camera's field of view is zero."},
                 Case{1, 4, -4, "No exposure: the star crosses the camera's field in 4 s, too short for an exposure."}}) {
    SCOPED_TRACE(c.why);
    s.FrameWidth = c.frameWidth;
    s.FrameDriftTime = c.driftTime;
    s.ExposureLength = events::DriftScanDefaultsFor(c.frameWidth, 0, 4).exposureLength;
    EXPECT_EQ(s.ExposureLength, c.length);
    pointing::UpdateExposureTiming(s, io);
    EXPECT_EQ(pointing::NoExposureText(s).value_or(""), c.why);
    EXPECT_EQ(s.form1.Frame2.caption, std::string("Drift-Scan Exposure: ") + c.why);
    for (const auto& e : s.form1.Exposure) EXPECT_EQ(e.caption, "");
    EXPECT_EQ(s.form1.Magnitude.caption, "");
  }
  s.FrameWidth = 30;
  s.FrameDriftTime = 120;
  s.ExposureLength = 60;
  pointing::UpdateExposureTiming(s, io);
  EXPECT_EQ(s.form1.Frame2.caption, "Drift-Scan Exposure");
  EXPECT_EQ(s.form1.Exposure[2].caption, "02:59:30");
}

TEST_F(ExposureTest, StartShiftIsHeldWithinItsRange) {
  s.InitiateShift = -600;
  pointing::UpdateExposureTiming(s, io);
  EXPECT_EQ(s.InitiateShift, -540);
  EXPECT_LT(std::stoi(s.form1.Exposure[1].caption), 32767);
  s.InitiateShift = 2;
  pointing::SetExposure_Click(s, io, 3);
  EXPECT_EQ(s.InitiateShift, 2);
}

TEST_F(ExposureTest, LengthButtons) {
  struct Case {
    int button;
    float from, drift, expected;
  };
  const Case cases[] = {
      {4, 14, 120, 10}, {4, 10, 120, 10}, {4, 40, 120, 30}, {5, 12, 120, 10}, {5, 11, 120, 11},
      {6, 110, 120, 112}, {6, 111, 120, 111},  // 120 - 2 - 8 = 110 is the last length that grows
      {7, 100, 120, 110}, {7, 105, 120, 112}, {7, 112, 120, 112},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << c.button << " from " << c.from);
    s.ExposureLength = c.from;
    s.FrameDriftTime = c.drift;
    pointing::SetExposure_Click(s, io, c.button);
    EXPECT_EQ(s.ExposureLength, c.expected);
  }
  s.ShownMonthEventCount = -1;  // no month laid out
  s.ExposureLength = 40;
  pointing::SetExposure_Click(s, io, 4);
  EXPECT_EQ(s.ExposureLength, 40);
}

TEST_F(ExposureTest, LimitingMagnitude) {
  s.Aperture = 10;
  s.ExposureLength = 20;
  pointing::UpdateExposureTiming(s, io);
  EXPECT_EQ(s.form1.Magnitude.caption, "Mag Limit 12.6");
}

TEST_F(ExposureTest, TrailWithTheGapOfTheOccultation) {
  s.Aperture = 10;
  s.ExposureLength = 20;  // limit 12.6
  s.EventDuration = 12;
  s.CombinedMagnitude = 9.6;  // 1 magnitude fainter than 4 above the limit: level 205
  s.ObjectMagnitude = 14.6;   // the gap: 255 - 50 * 6 = -45, so black
  pointing::UpdateExposureTiming(s, io);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  // p = 20 / 120: the trail covers the middle sixth; the gap 12 / 120 of the width.
  const auto& trail = lines[2];
  EXPECT_NEAR(trail.x1, 2000 * (0.5 - 1.0 / 12), 1e-3);
  EXPECT_NEAR(trail.x2, 2000 * (0.5 + 1.0 / 12), 1e-3);
  EXPECT_EQ(trail.y1, 200);
  EXPECT_EQ(trail.colour, (core::Rgb{205, 205, 205}));
  EXPECT_NEAR(lines[0].x1, 900, 1e-3);
  EXPECT_NEAR(lines[1].x1, 1100, 1e-3);
  EXPECT_EQ(lines[0].colour, (core::Rgb{48, 48, 64}));
  // The gap's edges rise to the trail, never among the captions above it.
  for (const auto& edge : {lines[0], lines[1]}) {
    EXPECT_EQ(std::min(edge.y1, edge.y2), trail.y1);
    EXPECT_EQ(std::max(edge.y1, edge.y2), 400);
  }
  EXPECT_EQ(lines[3].colour, (core::Rgb{0, 0, 0}));

  // A bright star: full white, the gap scaled down with it and never above 230.
  s.CombinedMagnitude = 6;
  s.ObjectMagnitude = 6.5;
  s.EventDuration = 60;  // longer than the exposure: the gap fills the trail
  picture.Forget();
  pointing::UpdateExposureTiming(s, io);
  lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2].colour, (core::Rgb{255, 255, 255}));
  EXPECT_EQ(lines[3].colour, (core::Rgb{230, 230, 230}));
  EXPECT_NEAR(lines[3].x1, lines[2].x1, 1e-9);
  EXPECT_NEAR(lines[3].x2, lines[2].x2, 1e-9);
}

}  // namespace
}  // namespace pointing_test
