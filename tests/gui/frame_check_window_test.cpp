// The frame check window on a frame the test renders from the solver's own index stars,
// solved by the real solve-field: the check's text, the frame's picture, and the frame's
// footprint on the star chart until another event is chosen.
#include <QPlainTextEdit>
#include <QPolygonF>

#include "astro/constants.h"
#include "astrometry/solve_field.h"
#include "charts/projection.h"
#include "gui/frame_check_window.h"
#include "gui_fixture.h"
#include "pointing/frame_check_run.h"
#include "support/rendered_frame.h"

namespace {

using gui_test::GuiHarness;

// One event at Greenwich on 2024-02-10 at 18:30:00 UTC and the same a day later, the target
// at 05h 30m +22 (J2000); a telescope of 36 cm focal length with a 4.8 mm chip (45.8').
void WriteGreenwich(GuiHarness& h) {
  app::Settings st = gui_test::HomeSettings();
  st.SiteName = "Greenwich";
  st.SiteLat = "51.0";
  st.SiteLong = "0.0";
  st.SiteZone = "0";
  st.Telescopes[0] = {"C8", "1", "20", "36", "30", "10", "5", "50", "1", "2.5", "3.1"};
  h.WriteSettings(st);
  std::string events;
  for (const char* date : {"2024-02-10", "2024-02-11"})
    for (const std::string& line : std::vector<std::string>{"1", "(433) Eros", "11.5", "6.2", "05 30 00.0", "+22 00 00", "10.8", "80", "2.1",
                                   "1", "Greenwich", "51.0000", "0.0000", "-5.2", "75", std::string(date), "18:30:00"})
      events += line + "\r\n";
  h.Write("Events.dat", events);
  h.clock.Set(platform::CivilTime{2024, 2, 10, 18, 0, 0});
}

TEST(FrameCheckWindow, ShowsTheCheckAndTheFootprintOnTheChart) {
#ifdef _WIN32
  GTEST_SKIP() << "the check solves the frame with astrometry.net's solve-field, which Windows does not have";
#endif
  GuiHarness h;
  WriteGreenwich(h);
  ASSERT_EQ(h.Start(), app::StartUpResult::MainWindowShown);
  app::MainState& s = h.program->State();
  h.Click(h.Main(), "EventDate_0");
  h.Click(h.Main(), "Showchart_0");
  h.Click(h.Main(), "Zoom8");
  ASSERT_EQ(s.ChartOn, 1);

  // The frame points 6' north of the plan's centre at the capture time (the middle of a
  // 20 s exposure from 18:14:50).
  const double capture = *pointing::ParseUtcInstant("2024-02-10T18:15:00");
  pointing::FrameCheckBasis basis = pointing::FrameCheckBasisOf(s);
  const platform::SkyPlace planned = pointing::PlannedCentre(basis.astro, basis.target, capture);
  testing_support::FrameTruth truth;
  truth.raDeg = planned.raDeg;
  truth.decDeg = planned.decDeg + 0.1;
  truth.scaleArcsec = 45.8 * 60 / 480;
  truth.rotationDeg = 20;
  truth.width = 480;
  truth.height = 360;
  const auto stars = testing_support::IndexStars(truth.raDeg, truth.decDeg, 0.6, h.dir.path());
  ASSERT_GT(stars.size(), 20u);
  const auto frame = h.dir.path() / "frame one.fits";
  ASSERT_TRUE(testing_support::WriteFitsFrame(frame, truth, testing_support::RenderFrame(truth, stars), 16,
                                              {{"DATE-OBS", "2024-02-10T18:14:50", "UTC start of exposure"},
                                               {"EXPTIME", "20", "seconds"}}));

  gui::FrameCheckWindow window(*h.program, std::make_unique<astrometry::SolveField>());
  window.show();
  ASSERT_TRUE(window.CheckFile(QString::fromStdString(frame.string())))
      << h.Text(window, "FrameCheckMessage").toStdString();
  EXPECT_TRUE(h.Find(window, "FrameCheckCancel")->isEnabled());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Solving(); }, 120000));

  const QString text = h.Find<QPlainTextEdit>(window, "FrameCheckText")->toPlainText();
  EXPECT_TRUE(text.contains("At 18:30:00 the target will be")) << text.toStdString();
  EXPECT_TRUE(text.contains("from the frame centre (inside the frame")) << text.toStdString();
  // Pointed 6' north of the plan: the target passes 6' from the centre, below it.
  EXPECT_TRUE(text.contains("Closest to the centre: 6.00' at 18:30:00 UTC")) << text.toStdString();
  EXPECT_TRUE(text.contains("Correction  -0.2 camera fields down")) << text.toStdString();
  EXPECT_FALSE(h.Find<QLabel>(window, "FrameCheckPicture")->pixmap().isNull());
  EXPECT_FALSE(h.Find(window, "FrameCheckCancel")->isEnabled());

  // The footprint on the active chart picture holds the frame's centre and not a place a
  // degree away.
  QWidget* picture = h.Find(h.Main(), ("Picture2_" + std::to_string(s.ActivePicture == 0 ? 0 : 1)).c_str());
  ASSERT_NE(picture, nullptr);
  auto* overlay = picture->findChild<QWidget*>("FrameFootprint");
  ASSERT_NE(overlay, nullptr);
  const std::vector<QPointF> corners = gui::FootprintCorners(*overlay);
  ASSERT_EQ(corners.size(), 4u);
  const QPolygonF footprint(QList<QPointF>(corners.begin(), corners.end()));
  const charts::ChartFrame chart = charts::CurrentChartFrame(s);
  auto onPicture = [&](double raDeg, double decDeg) {
    const charts::Projected p = charts::Project(chart, raDeg / astro::kDegPerRad, decDeg / astro::kDegPerRad);
    return QPointF(p.x * picture->width() / chart.boxWidth, p.y * picture->height() / chart.boxWidth);
  };
  EXPECT_TRUE(footprint.containsPoint(onPicture(truth.raDeg, truth.decDeg), Qt::OddEvenFill));
  EXPECT_FALSE(footprint.containsPoint(onPicture(truth.raDeg, truth.decDeg + 1), Qt::OddEvenFill));
  // Its sides are the frame's, 45.8' by 34.4' on a chart 8 degrees wide.
  const double pixelsPerArcmin = picture->width() / (8 * 60.0);
  EXPECT_NEAR(QLineF(corners[0], corners[1]).length(), 45.8 * pixelsPerArcmin, 0.1 * 45.8 * pixelsPerArcmin);
  EXPECT_NEAR(QLineF(corners[1], corners[2]).length(), 34.35 * pixelsPerArcmin, 0.1 * 34.35 * pixelsPerArcmin);

  // Another event (the arrow key on the chart steps to it): the footprint is gone.
  const int event = s.SelectedEvent;
  QTest::keyClick(picture, Qt::Key_Right);
  ASSERT_NE(s.SelectedEvent, event);
  window.Tick();
  EXPECT_TRUE(gui::FootprintCorners(*overlay).empty());
}

}  // namespace
