// The offset instructions in their four forms, and the buttons that choose them.
#include <gtest/gtest.h>

#include "core/text1252.h"
#include "handlers/offsets_handlers.h"
#include "pointing/offsets.h"
#include "pointing/star_frame.h"
#include "pointing_fixture.h"

namespace pointing_test {
namespace {

// The degree sign as a one-character string, joined into the expected texts below.
const std::string deg(1, core::kDegreeSign);

// One offset text: form is the OffsetFormat chosen, axis is 1 for altitude and -1 for azimuth, v
// the offset in degrees.
struct TextCase {
  const char* name;
  int form, axis;
  double v;
  std::string expected;
};

class OffsetTextTest : public PointingFixture {
 protected:
  // Rates, frame and field sizes chosen so each form's count comes out whole; for example, an
  // altitude offset of 1 divided by AltRate -0.5 gives -2.00 turns, and 0.3 degrees is 18' over a
  // FrameHeight of 9, so 2.0 camera fields.
  OffsetTextTest() {
    s.TargetAlt = 40;
    s.TargetAz = 123.456f;
    s.AltRate = -0.5;
    s.AzRate = 0.25;
    s.FrameWidth = 12;
    s.FrameHeight = 9;
    s.FieldLow = 60;
    s.FieldHigh = 15;
  }
};

TEST_F(OffsetTextTest, AltazimuthTextsOfEveryForm) {
  // The absolute forms ignore v and print the target's own altitude or azimuth: 0.456 of a degree
  // is 27.36', and its 0.36' is 21.6", truncated to 21".
  const TextCase cases[] = {
      {"relative", 1, 1, -0.25, "-0.250" + deg + " : -00" + deg + " 15' 00\""},
      {"relative truncates", 1, -1, -0.2499999, "-0.250" + deg + " : -00" + deg + " 14' 59\""},
      {"relative positive", 1, 1, 1.5, "+1.500" + deg + " : +01" + deg + " 30' 00\""},
      {"absolute azimuth", 0, -1, 7, "123.456" + deg + " : 123" + deg + " 27' 21\""},
      {"absolute altitude", 0, 1, 7, "40.000" + deg + " : 40" + deg + " 00' 00\""},
      {"altitude knob turning down", 2, 1, 1, "-2.00 turns anticlockwise"},
      {"azimuth knob", 2, -1, 0.5, "+2.00 turns clockwise"},
      {"camera fields down", 3, 1, -0.3, "-2.0 camera fields down"},
      {"camera fields up", 3, 1, 0.3, "+2.0 camera fields up"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    s.OffsetFormat = c.form;
    s.ShowCameraFrame = true;
    // An empty optional here means the text could not be formed, so the ASSERT guards the
    // dereference.
    auto text = pointing::AltazOffsetText(s, c.axis, c.v);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, c.expected);
  }
}

TEST_F(OffsetTextTest, FieldCountsFollowTheToggleAndNarrowWithAltitudeInAzimuth) {
  s.OffsetFormat = 3;
  s.ShowEyepieceFields = true;
  s.TargetAlt = 0;
  // The two counts divide by FieldLow (60') and FieldHigh (15'): 2 degrees is 2.00 and 8.0 fields,
  // scaled by the cosine of altitude in azimuth.
  EXPECT_EQ(*pointing::AltazOffsetText(s, -1, -2), "-2.00 / 8.0 fields left");
  s.TargetAlt = 60;  // a field spans twice the azimuth at 60 degrees
  EXPECT_EQ(*pointing::AltazOffsetText(s, -1, -2), "-1.00 / 4.0 fields left");
  EXPECT_EQ(*pointing::AltazOffsetText(s, 1, 2), "+2.00 / 8.0 fields up");

  s.ShowEyepieceFields = false;  // nothing to count in: the bare sign
  EXPECT_EQ(*pointing::AltazOffsetText(s, 1, -2), "-");
  EXPECT_EQ(*pointing::EquatorialOffsetText(s, 2, 0, false), "+");
}

// Each zero divisor (knob rate, frame height, field size) makes the text function return an empty
// optional instead of a count.
TEST_F(OffsetTextTest, TextsThatWouldDivideByZeroSayWhy) {
  s.OffsetFormat = 2;
  s.AzRate = 0;
  EXPECT_FALSE(pointing::AltazOffsetText(s, -1, 1));
  s.AltRate = 0;
  EXPECT_FALSE(pointing::EquatorialOffsetText(s, 1, 20, true));
  s.OffsetFormat = 3;
  s.ShowCameraFrame = true;
  s.FrameHeight = 0;
  EXPECT_FALSE(pointing::AltazOffsetText(s, 1, 1));

  // The Pointing frame and the list say why, rather than keep a text of before.
  EXPECT_EQ(pointing::AltazOffsetOrWhy(s, 1, 1), "No offset: the camera's field of view is zero.");
  s.ShowCameraFrame = false;
  s.ShowEyepieceFields = true;
  s.FieldLow = 0;
  EXPECT_EQ(pointing::EquatorialOffsetOrWhy(s, 1, 20, true), "No offset: the eyepiece's field of view is zero.");
  s.OffsetFormat = 2;
  EXPECT_EQ(pointing::AltazOffsetOrWhy(s, -1, 1), "No offset: the telescope's knob rate is zero.");
  EXPECT_EQ(pointing::AltazProcedure4(2, -1), "4)  Adjust azimuth knob.");
}

TEST_F(OffsetTextTest, EquatorialTextsOnTheFrameAndInTheList) {
  s.SiteLatitude = 51;
  s.AltRate = 0.5;
  s.OffsetFormat = 0;
  // The third argument picks the list form, which drops the degree sign from the sexagesimal part
  // and the "(of date)" suffix.
  EXPECT_EQ(*pointing::EquatorialOffsetText(s, 1, -12.5, false), "-12.500" + deg + " : -12" + deg + " 30' 00\" (of date)");
  EXPECT_EQ(*pointing::EquatorialOffsetText(s, 1, -12.5, true), "-12.500" + deg + " : -12 30' 00\"");
  s.OffsetFormat = 1;
  EXPECT_EQ(*pointing::EquatorialOffsetText(s, 0.75, -12.5, true), "+0.750" + deg + " : +00 45' 00\"");
  s.OffsetFormat = 2;
  // An offset of 1 over AltRate 0.5 gives +2.00; at a southern latitude the same offset comes out
  // as -2.00.
  EXPECT_EQ(*pointing::EquatorialOffsetText(s, 1, 0, false), "+2.00 turns clockwise");
  s.SiteLatitude = -30;  // the knob's rate is positive toward the south pole there
  EXPECT_EQ(*pointing::EquatorialOffsetText(s, 1, 0, false), "-2.00 turns anticlockwise");
  s.OffsetFormat = 3;
  s.ShowCameraFrame = true;
  EXPECT_EQ(*pointing::EquatorialOffsetText(s, -0.3, 0, true), "-2.00 camera fields south");
  EXPECT_EQ(pointing::EquatorialProcedure3(0), "3)  Adjust absolute declination.");
  EXPECT_EQ(pointing::EquatorialProcedure3(2), "3)  Adjust declination knob.");
  EXPECT_EQ(pointing::EquatorialProcedure3(3), "3)  Adjust relative declination.");
}

TEST_F(OffsetTextTest, TheArrowPointsTheWayTheTelescopeMoves) {
  struct ArrowCase {
    core::Alignment mode;
    int axis;
    float offset;
    // shown is the single arrow expected visible, and left its expected horizontal position.
    core::Control app::Form1::*shown;
    int left;
  };
  using enum core::Alignment;
  const ArrowCase cases[] = {{Altazimuth, 1, 0.5f, &app::Form1::Up, 5100},
                             {Altazimuth, 1, -0.5f, &app::Form1::Dn, 5100},
                             {Altazimuth, -1, 0.0f, &app::Form1::Rt, 5100},
                             {Altazimuth, -1, -0.5f, &app::Form1::Lt, 5100},
                             {Equatorial, 1, 0.5f, &app::Form1::Up, 2400},
                             {Equatorial, 1, -0.5f, &app::Form1::Dn, 2400},
                             {Equatorial, 1, 0.0f, &app::Form1::Dn, 2400}};
  for (const auto& c : cases) {
    pointing::StarFrame frame;
    frame.arrow = c.mode == Altazimuth ? pointing::AltazArrow(c.axis, c.offset) : pointing::EquatorialArrow(c.offset);
    pointing::ShowStarFrame(s.form1, c.mode, frame);
    for (auto arrow : {&app::Form1::Up, &app::Form1::Dn, &app::Form1::Lt, &app::Form1::Rt}) {
      EXPECT_EQ((s.form1.*arrow).visible, arrow == c.shown);
      // In equatorial mode only the up and down arrows have their position checked.
      if (c.mode == Altazimuth || arrow == &app::Form1::Up || arrow == &app::Form1::Dn) {
        EXPECT_EQ((s.form1.*arrow).left, c.left);
      }
    }
  }
}

TEST_F(OffsetTextTest, ButtonsChooseTheFormAndTurnsNeedsAKnobRate) {
  s.ScopeIndex = 2;
  s.HasAltRate[2] = true;
  s.HasAzRate[2] = false;
  pointing::Info_Click(s, io, 2);
  EXPECT_EQ(s.OffsetFormat, 2);
  EXPECT_EQ(s.form1.Info[2].back, core::kRegisteredGreen);
  EXPECT_EQ(s.form1.Info[0].back, core::kButtonGrey);

  // Choosing azimuth on a telescope without an azimuth knob rate disables the turns button and
  // moves the form from 2 to 3.
  pointing::Direction_Click(s, io, 1);  // azimuth: this telescope has no azimuth knob rate
  EXPECT_EQ(s.PreferredAxis, -1);
  EXPECT_FALSE(s.form1.Info[2].enabled);
  EXPECT_EQ(s.OffsetFormat, 3);
  EXPECT_EQ(s.form1.Info[3].back, core::kRegisteredGreen);
  EXPECT_EQ(s.form1.Direction[1].back, core::kRegisteredGreen);
  EXPECT_EQ(s.form1.Direction[0].back, core::kButtonGrey);

  // Going back to altitude re-enables the turns button but leaves the form at 3 rather than
  // restoring 2.
  pointing::Direction_Click(s, io, 0);
  EXPECT_EQ(s.PreferredAxis, 1);
  EXPECT_TRUE(s.form1.Info[2].enabled);
  EXPECT_EQ(s.OffsetFormat, 3);
}

}  // namespace
}  // namespace pointing_test
