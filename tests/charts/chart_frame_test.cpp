// The frame of the chart on screen worked out without changing the state, as the mount
// window asks for it between drawings, against the frame a drawing sets up.
#include <gtest/gtest.h>

#include <tuple>

#include "../pointing/pointing_fixture.h"
#include "charts/projection.h"

namespace {

class ChartFrameTest : public pointing_test::PointingFixture {};

// Everything a frame holds but its cached rotation.
auto Fields(const charts::ChartFrame& f) {
  return std::tuple{f.altaz,   f.ra0,     f.dec0,    f.eqDec0,  f.referenceAz, f.radius,         f.centreX,
                    f.centreY, f.xShift,  f.mirrorX, f.mirrorY, f.boxWidth,    f.siderealRad,    f.site.sinLat,
                    f.site.cosLat, f.site.pole, f.site.refraction};
}

TEST_F(ChartFrameTest, CurrentFrameIsTheDrawingsAndLeavesTheState) {
  for (core::Alignment mode : {core::Alignment::Altazimuth, core::Alignment::Equatorial, core::Alignment::Goto})
    for (int centre : {1, -1}) {
      SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)) + " centre " + std::to_string(centre));
      Start(mode);
      s.ChartCentre = centre;
      for (auto& p : s.form1.Picture2) p.width = p.height = 8400;
      s.PanX = 130;
      s.PanY = -75;
      s.workDate.JD = s.AlignJD;  // the alignment time, an hour before the event
      const double sidereal = s.LocalSidereal;
      const float alt = s.ResultAlt, az = s.ResultAz;

      const charts::ChartFrame current = charts::CurrentChartFrame(s);
      EXPECT_EQ(s.workDate.JD, s.AlignJD);
      EXPECT_EQ(s.LocalSidereal, sidereal);
      EXPECT_EQ(s.ResultAlt, alt);
      EXPECT_EQ(s.ResultAz, az);

      const charts::ChartFrame drawn = charts::MainChartFrame(s);
      // A target-centred altazimuth drawing works at the event time throughout.
      EXPECT_EQ(s.workDate.JD, mode == core::Alignment::Altazimuth && centre == 1 ? s.EventJD : s.AlignJD);
      EXPECT_EQ(Fields(current), Fields(drawn));
      if (mode == core::Alignment::Altazimuth && centre == 1) {
        EXPECT_NE(current.xShift, 0);  // the target's own azimuth differs
      }
    }
}

}  // namespace
