// The controls around the charts: the Star Chart buttons and the layouts they choose, the
// zoom buttons and keys, the display toggles, the print options and the drift corridor
// window's buttons.
#include <gtest/gtest.h>

#include "../pointing/pointing_fixture.h"
#include "events/editor.h"
#include "handlers/chart_handlers.h"
#include "handlers/corridor_handlers.h"
#include "handlers/editor_handlers.h"
#include "handlers/modes_handlers.h"
#include "handlers/pointing_handlers.h"
#include "platform/recording_surface.h"
#include "pointing/modes.h"
#include "pointing/pointing.h"

namespace {

using core::kButtonGrey;
using core::kRegisteredGreen;
using core::kToggleOff;

// Each test starts on the southern target in altazimuth mode, with the chart box and both pictures
// 8400 units wide and the time taken from the site's event.
class ChartControls : public pointing_test::PointingFixture {
 protected:
  void SetUp() override {
    SelectEvent(pointing_test::kSouthernTarget);
    s.AlignmentMode = core::Alignment::Altazimuth;
    s.ChartBoxWidth = 8400;
    for (auto& p : s.form1.Picture2) p.width = 8400;
    s.TimeSource = app::TimeFrom::SiteEvent;
    // Order matters here: the pointing time and first star come first, then the alignment time is
    // set 0.04 day (about 58 minutes) before the event, and only then is the pointing recomputed
    // with it.
    pointing::ApplyPointingTime(s, io, false);
    pointing::SelectFirstStar(s, 0);
    s.AlignJD = s.EventJD - 0.04;
    pointing::RecomputePointing(s, io);
    // The chart layout opens only for a target above the horizon, so every test below depends on
    // this.
    ASSERT_GT(s.TargetAlt, 0);
  }
  app::Form1& f = s.form1;
};

TEST_F(ChartControls, StarChartOpensTheChartLayoutOverTheEditorAndClosesIt) {
  // The editor is opened first so the test can check that the chart layout hides the editor's
  // frames and turns its button off.
  events::Editor_Click(s, io);  // the editor open: its frames shown
  ASSERT_EQ(f.window.width, app::kEditorWidth);

  // The third argument picks which Star Chart button was pressed; all of them turn green together.
  charts::Showchart_Click(s, io, 1);
  EXPECT_EQ(s.ChartOn, 1);
  EXPECT_EQ(f.window.width, app::kChartWidth);
  EXPECT_FALSE(f.Frame7.visible || f.Frame8.visible || f.SiteGroups.visible);
  EXPECT_EQ(s.EditorOpen, -1);
  EXPECT_EQ(f.Editor.back, kToggleOff);
  EXPECT_TRUE(f.Picture2[s.ActivePicture].visible);
  for (const core::Control* c : {&f.Zoom32, &f.Zoom0, &f.CCDFrame, &f.Mlight, &f.Prepoint, &f.List, &f.PrintChart1})
    EXPECT_TRUE(c->visible);
  for (const auto& c : f.Showchart) EXPECT_EQ(c.back, kRegisteredGreen);
  EXPECT_TRUE(f.PrintChart1.enabled && f.TimeLine.enabled);
  EXPECT_EQ(f.focus, "Picture2(" + std::to_string(s.ActivePicture) + ")");

  // The corridor window is opened here so that closing the chart layout can be seen to close it as
  // well.
  charts::TimeLine_Click(s, io);  // the corridor window open
  ASSERT_TRUE(s.form2.window.visible);
  charts::Showchart_Click(s, io, 0);
  EXPECT_EQ(s.ChartOn, -1);
  EXPECT_EQ(f.window.width, app::kNarrowWidth);
  EXPECT_FALSE(s.form2.window.visible);
  for (const core::Control* c : {&f.PrintChart1, &f.TimeLine, &f.Auto, &f.Extend, &f.PrintChart2})
    EXPECT_FALSE(c->enabled);
  EXPECT_EQ(f.TimeLine.back, kButtonGrey);
  for (const auto& c : f.Showchart) {
    EXPECT_EQ(c.back, kButtonGrey);
    EXPECT_EQ(c.caption, "Star Chart");
  }
}

TEST_F(ChartControls, StarChartWithoutEventsOrBelowTheHorizon) {
  // With no month laid out the press is ignored and the chart stays off.
  s.ShownMonthEventCount = -1;  // no month laid out
  charts::Showchart_Click(s, io, 0);
  EXPECT_EQ(s.ChartOn, -1);

  // Below the horizon the print buttons are enabled but no chart is shown; the next press
  // returns to the narrow layout.
  s.ShownMonthEventCount = 1;
  // A target below the horizon turns the chart flag on and enables the print buttons, but keeps
  // the narrow layout and leaves the buttons ungreen.
  s.TargetAlt = -5;
  charts::Showchart_Click(s, io, 0);
  EXPECT_EQ(s.ChartOn, 1);
  EXPECT_TRUE(f.PrintChart1.enabled && f.TimeLine.enabled);
  EXPECT_EQ(f.window.width, app::kNarrowWidth);
  EXPECT_NE(f.Showchart[0].back, kRegisteredGreen);
  charts::Showchart_Click(s, io, 0);
  EXPECT_EQ(s.ChartOn, -1);
  EXPECT_FALSE(f.PrintChart1.enabled);
}

// Starting at 32 degrees, key 106 zooms in through 8, 2 and 0.5, and a fourth press stays at 0.5;
// key 40 on the picture zooms out through 2, 8 and 32 and then stops.
TEST_F(ChartControls, ZoomStepsThroughTheFourScalesAndStopsAtTheEnds) {
  charts::Showchart_Click(s, io, 0);
  s.ChartScale = 32;
  const struct {
    bool in;
    float scale;
    const core::Control* green;
  } steps[] = {{true, 8, &f.Zoom8},   {true, 2, &f.Zoom2},    {true, 0.5f, &f.Zoom0}, {true, 0.5f, &f.Zoom0},
               {false, 2, &f.Zoom2},  {false, 8, &f.Zoom8},   {false, 32, &f.Zoom32}, {false, 32, &f.Zoom32}};
  for (const auto& step : steps) {
    if (step.in)
      EXPECT_TRUE(charts::Form1_KeyDown(s, io, 106));
    else
      charts::Picture2_KeyDown(s, io, 40);
    EXPECT_EQ(s.ChartScale, step.scale);
    EXPECT_EQ(s.ZoomScale, step.scale);  // altazimuth mode keeps the zoom
    // The scale is in pixels per degree, for example 8400 / 0.5 = 16800 on the finest chart.
    EXPECT_FLOAT_EQ(s.ChartPixelsPerDegree, 8400 / step.scale);
    for (const core::Control* z : {&f.Zoom32, &f.Zoom8, &f.Zoom2, &f.Zoom0})
      EXPECT_EQ(z->back, z == step.green ? kRegisteredGreen : kToggleOff);
  }
  // The key handler returns false for keys it does not handle, so other controls still get them.
  EXPECT_FALSE(charts::Form1_KeyDown(s, io, 65));  // other keys go to the controls
}

// CCDFrame and TelFrame are partners, and so are Algrid and Eqgrid: turning one on turns the other
// off, while a second click turns it off and leaves both off.
TEST_F(ChartControls, TogglesInvertTheirFlagAndTurnTheirPartnerOff) {
  charts::Toggle_Click(s, io, charts::ChartToggle::CCDFrame);
  EXPECT_TRUE(s.ShowCameraFrame);
  EXPECT_EQ(f.CCDFrame.value, 1);
  charts::Toggle_Click(s, io, charts::ChartToggle::TelFrame);
  EXPECT_TRUE(s.ShowEyepieceFields);
  EXPECT_FALSE(s.ShowCameraFrame);
  EXPECT_EQ(f.CCDFrame.value, 0);
  charts::Toggle_Click(s, io, charts::ChartToggle::TelFrame);  // both may be off
  EXPECT_FALSE(s.ShowEyepieceFields || s.ShowCameraFrame);

  charts::Toggle_Click(s, io, charts::ChartToggle::Mlight);
  charts::Toggle_Click(s, io, charts::ChartToggle::Tlight);
  EXPECT_TRUE(s.MoonlightOn && s.TwilightOn);  // no partners
  charts::Toggle_Click(s, io, charts::ChartToggle::Algrid);
  charts::Toggle_Click(s, io, charts::ChartToggle::Eqgrid);
  EXPECT_TRUE(s.EquatorialGrid);
  EXPECT_FALSE(s.AltazGrid);
}

// Option2 selects colour printing, and one press of PrintOptions prints and closes the options
// frame.
TEST_F(ChartControls, PrintOptionsPrintOnceAndClose) {
  charts::PrintChart1_Click(s);
  EXPECT_TRUE(f.Frame6.visible);
  EXPECT_EQ(f.PrintChart1.back, kRegisteredGreen);
  charts::Option2_Click(s);
  EXPECT_TRUE(s.PrintInColour);
  platform::RecordingSurface sheet;
  charts::PrintOptions_Click(s, io, sheet);
  EXPECT_EQ(s.PrintOptionsState, -1);
  EXPECT_FALSE(f.Frame6.visible);
  EXPECT_EQ(f.PrintChart1.back, kToggleOff);
}

TEST_F(ChartControls, CorridorButtons) {
  // With no events the corridor button does nothing.
  s.EventCount = 0;  // nothing without events
  charts::TimeLine_Click(s, io);
  EXPECT_FALSE(s.form2.window.visible);
  s.EventCount = 1;

  charts::Showchart_Click(s, io, 0);
  // The event's record and the saved settings name the event, the site and the instrument.
  s.EventList = {"1", "(41) Daphne", "12.0", "3.1", "", "", "", "45", "0.5", "1",
                 "Heidelberg DE", "49.40", "8.72", "12.3", "45", "2024-02-10", "18:30:00"};
  s.SelectedBlock = 1;
  s.SiteCount = 1;
  s.CurrentSite = 0;
  s.form3.saved.Telescopes[0].Name = "C8";
  s.form3.saved.Cameras[0].Name = "Watec";
  s.ScopeIndex = s.CameraIndex = 0;
  charts::TimeLine_Click(s, io);
  ASSERT_TRUE(s.form2.window.visible);
  EXPECT_EQ(s.form2.window.caption, "(41) Daphne drift corridor for Heidelberg DE with C8 and Watec");
  EXPECT_EQ(f.TimeLine.back, kRegisteredGreen);
  EXPECT_EQ(f.Auto.back, kRegisteredGreen);
  EXPECT_TRUE(f.Auto.enabled && f.Extend.enabled && f.PrintChart2.enabled);
  EXPECT_EQ(f.TimeLine.caption, "1 - Hour Chart");

  // Extend cycles the corridor through 1.5, 2 and 3 hours and back to 1, and each drawing goes to
  // the other of the two corridor pictures.
  const char* captions[] = {"1.5 Hour Chart", "2 - Hour Chart", "3 - Hour Chart", "1 - Hour Chart"};
  for (const char* caption : captions) {
    const int shown = s.CorridorPicture;
    charts::Extend_Click(s, io);
    EXPECT_EQ(f.TimeLine.caption, caption);
    EXPECT_NE(s.CorridorPicture, shown);  // each drawing takes the other picture
    EXPECT_TRUE(s.form2.Picture1[s.CorridorPicture].visible);
    EXPECT_FALSE(s.form2.Picture1[1 - s.CorridorPicture].visible);
  }
  EXPECT_EQ(s.CorridorHours, 1);

  charts::Auto_Click(s, io);
  EXPECT_FALSE(s.AutoCorridor);
  EXPECT_EQ(f.Auto.back, kButtonGrey);

  platform::RecordingSurface sheet;
  charts::PrintChart2_Click(s, io, sheet);
  EXPECT_FALSE(s.PrintCorridor);

  // Closing the corridor window disables its own buttons, but TimeLine stays enabled while the
  // chart layout is open.
  charts::Form2_QueryUnload(s);
  EXPECT_FALSE(s.form2.window.visible);
  EXPECT_EQ(f.TimeLine.back, kButtonGrey);
  EXPECT_TRUE(f.TimeLine.enabled);  // the chart layout is open
  for (const core::Control* c : {&f.Auto, &f.Extend, &f.PrintChart2}) {
    EXPECT_FALSE(c->enabled);
    EXPECT_EQ(c->back, kButtonGrey);
  }
  // Extend is ignored while the window is closed, so the hours stay at 1.
  charts::Extend_Click(s, io);  // nothing while the window is closed
  EXPECT_EQ(s.CorridorHours, 1);

  // Closed with the chart layout closed, TimeLine is disabled too.
  charts::TimeLine_Click(s, io);
  // With the window open again, this press turns the chart layout off, so the later close also
  // disables TimeLine.
  charts::Showchart_Click(s, io, 0);
  charts::Form2_QueryUnload(s);
  EXPECT_FALSE(f.TimeLine.enabled);
}

}  // namespace
