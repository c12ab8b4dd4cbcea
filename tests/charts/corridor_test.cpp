// The drift corridor chart drawn on recording pictures and a recording printer: where its
// rows start, their labels, the occultation field, the stars near 0 h and the printed sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../pointing/pointing_fixture.h"
#include "astro/constants.h"
#include "catalog/tycho_writer.h"
#include "charts/corridor.h"
#include "handlers/corridor_handlers.h"
#include "platform/recording_surface.h"

namespace {

using platform::DrawnKind;
using platform::RecordingSurface;

constexpr double W = app::kCorridorPictureWidth, H = app::kCorridorPictureHeight;
constexpr core::Rgb kFieldFrame{0, 160, 160};
constexpr core::Rgb kBandLine{80, 64, 128};

// The centre line of row i.
double RowCentre(int i) { return std::round(H / 6 * i + H / 12); }

class CorridorChart : public pointing_test::PointingFixture {
 protected:
  // An event of target (ra, dec) at the given time from Greenwich, with a 10 x 7.5 arcminute
  // camera frame and Tycho-2 `stars` in the catalogue.
  void Prepare(pointing_test::EventSetting e, std::vector<catalog::CatalogueStar> stars = {}) {
    SelectEvent(e);
    s.AlignmentMode = core::Alignment::Altazimuth;
    s.AlignJD = s.EventJD - 0.04;
    s.FrameWidth = 10;
    s.FrameHeight = 7.5f;
    s.FieldHigh = 15;
    s.form1.Nav[0].caption = "(433) Eros";
    const auto dir = s.workDir / "Tycho";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(catalog::WriteTychoCatalogue(dir, stars));
    s.CatalogPath = dir.string();
    io.corridorPictures = {&pictures[0], &pictures[1]};
  }

  // The circles of radius 78 that mark the event, on the picture just drawn.
  std::vector<platform::Drawn> EventCircles() const {
    std::vector<platform::Drawn> circles;
    for (const auto& d : Shown().Items(DrawnKind::Circle))
      if (d.radius == 78) circles.push_back(d);
    return circles;
  }
  const RecordingSurface& Shown() const { return pictures[s.CorridorPicture]; }
  // Scale values of the one-hour chart: twips a degree and a minute of drift, and the x of
  // minute 0 of each row (later minutes to the left).
  double Twips() const { return W / 3 / std::cos(s.TargetAppDec / astro::kDegPerRad); }
  double Minute() const { return W / 3 / 4 * 1.0022; }
  double MinuteX(double k) const { return W - (W - Minute() * 10) / 2 - Minute() * k; }

  RecordingSurface pictures[2] = {RecordingSurface(W, H), RecordingSurface(W, H)};
};

constexpr pointing_test::EventSetting kEvening{5.5, 22.0, 51.0f, 0.0f, 2024, 2, 10, 18, 34, 0};

TEST_F(CorridorChart, WithAutoTheRowsEndWithTheEventsRowAndItsFieldIsInTheBottomRow) {
  Prepare(kEvening);
  charts::DrawCorridorChart(s, io);
  const app::Form2& w = s.form2;
  EXPECT_EQ(s.CorridorPicture, 0);
  EXPECT_TRUE(w.Picture1[0].visible);
  EXPECT_FALSE(w.Picture1[1].visible);
  // Ten-minute rows from 17:40 to 18:30, the event's (18:34) last.
  EXPECT_EQ(w.Label3[0].caption, "2024-02-10   17h UT");
  EXPECT_EQ(w.Label4[5].caption, "2024-02-10   18h UT");
  EXPECT_EQ(w.Label3[5].top, static_cast<int>(20 + H / 6 * 5));
  EXPECT_EQ(w.RowA[0][0].caption, "40");
  EXPECT_EQ(w.RowB[5][0].caption, "30");
  EXPECT_EQ(w.RowA[5][10].caption, "40");
  EXPECT_TRUE(w.RowA[5][10].visible && w.RowB[5][10].visible);
  EXPECT_NEAR(w.RowA[5][4].left + w.RowA[5][4].width / 2.0, MinuteX(4), 1);  // centred under its mark
  EXPECT_EQ(w.RowA[5][11].visible, false);  // a row of ten minutes has eleven marks

  const auto circles = EventCircles();
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_NEAR(circles[0].x1, MinuteX(4), 1e-2);
  EXPECT_DOUBLE_EQ(circles[0].y1, RowCentre(5));
  EXPECT_EQ(circles[0].colour, (core::Rgb{0, 128, 128}));
  // The camera frame about it: sides 5 arcminutes either way, the band's height.
  const double half = 5.0 / 60 * Twips(), band = 3.75 / 60 * Twips();
  EXPECT_TRUE(Shown().FindLine(MinuteX(4) - half, RowCentre(5) - band, MinuteX(4) - half, RowCentre(5) + band,
                               kFieldFrame, 1e-3));
  EXPECT_TRUE(Shown().FindLine(0, RowCentre(2) - band, W, RowCentre(2) - band, kBandLine, 1e-3));
  EXPECT_TRUE(Shown().FindLine(0, H / 6 * 3, W, H / 6 * 3, core::kWhite));
}

TEST_F(CorridorChart, FromTheAlignmentTheRowsBeginWithTheAlignmentsRow) {
  Prepare(kEvening);
  s.AutoCorridor = false;
  s.AlignJD = s.EventJD - 29.0 / 1440;  // 18:05
  charts::DrawCorridorChart(s, io);
  EXPECT_EQ(s.form2.Label3[0].caption, "2024-02-10   18h UT");
  EXPECT_EQ(s.form2.RowA[0][0].caption, "00");
  const auto circles = EventCircles();
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_DOUBLE_EQ(circles[0].y1, RowCentre(3));  // 18:30 - 18:40

  // An alignment more than an hour before the event: the chart does not reach it.
  s.AlignJD = s.EventJD - 0.2;
  charts::DrawCorridorChart(s, io);
  EXPECT_TRUE(EventCircles().empty());
}

TEST_F(CorridorChart, ARowAfterMidnightShowsTheNextDate) {
  Prepare({5.5, 22.0, 51.0f, 0.0f, 2024, 2, 11, 0, 4, 0});
  s.CorridorHours = 2;  // 15-minute rows: 22:45 .. 00:00
  charts::DrawCorridorChart(s, io);
  EXPECT_EQ(s.form2.Label3[4].caption, "2024-02-10   23h UT");
  EXPECT_EQ(s.form2.Label3[5].caption, "2024-02-11   00h UT");
  EXPECT_EQ(s.form2.RowA[4][15].caption, "00");
  EXPECT_EQ(s.form1.TimeLine.caption, "1.5 Hour Chart");
}

TEST_F(CorridorChart, ACameraFrameTallerThanARowSpansTheRowWithoutBand) {
  Prepare(kEvening);
  s.FrameHeight = 120;
  charts::DrawCorridorChart(s, io);
  for (const auto& d : Shown().Items(DrawnKind::Line))
    EXPECT_FALSE(d.colour == kBandLine && d.y1 == d.y2) << "a band line at y " << d.y1;
  const double x = MinuteX(4) - 5.0 / 60 * Twips();
  EXPECT_TRUE(Shown().FindLine(x, RowCentre(5) - H / 12, x, RowCentre(5) + H / 12, kFieldFrame, 1e-3));
}

// Stars on both sides of 0 h stay in a row that crosses it; every star is drawn with its
// crosses and dots in merge mode, dim ones too.
TEST_F(CorridorChart, StarsOnBothSidesOfZeroHoursAreDrawn) {
  auto star = [](double raDeg, double decDeg, double mag) {
    return catalog::CatalogueStar{static_cast<std::int32_t>(std::lround((raDeg - 180) * 1e7)),
                                 static_cast<std::int32_t>(std::lround(decDeg * 1e7)),
                                 static_cast<std::int16_t>(mag * 100), static_cast<std::int16_t>(mag * 100 + 65)};
  };
  // The target at 0.1 degree; the event ten seconds into its row, so that the row's
  // reference lies just after 0 h.
  Prepare({0.1 / 15, 10.0, 51.0f, 0.0f, 2024, 9, 10, 0, 30, 10}, {star(359.92, 10.0, 9), star(0.5, 10.0, 12.9)});
  charts::DrawCorridorChart(s, io);
  std::vector<double> xs;
  for (const auto& d : Shown().Items(DrawnKind::Point)) {
    EXPECT_EQ(d.state.drawMode, platform::DrawMode::Merge);
    if (std::fabs(d.y1 - RowCentre(5)) < 200) xs.push_back(d.x1);
  }
  ASSERT_EQ(xs.size(), 4u);  // a halo and a core each
  const double reference = MinuteX(0);
  EXPECT_EQ(std::count_if(xs.begin(), xs.end(), [&](double x) { return x > reference; }), 2);  // west of 0 h
  EXPECT_EQ(std::count_if(xs.begin(), xs.end(), [&](double x) { return x < reference; }), 2);
}

TEST_F(CorridorChart, PrintedSheetIsBlackWithItsCaptionFrameAndTimes) {
  Prepare({5.5, 60.0, 51.0f, 0.0f, 2024, 2, 10, 18, 34, 0});
  s.ShowCameraFrame = true;
  s.form1.Nav[8].caption = "1999-01-01  00:00:00";  // the time comes from the event's instant, not the caption
  charts::TimeLine_Click(s, io);
  ASSERT_TRUE(s.form2.window.visible);
  RecordingSurface printer(11184, 16116);
  charts::PrintChart2_Click(s, io, printer);
  EXPECT_FALSE(s.PrintCorridor);

  const auto scales = printer.Items(DrawnKind::Scale);
  ASSERT_FALSE(scales.empty());
  EXPECT_EQ(scales[0].x1, -390);
  EXPECT_EQ(scales[0].x2, W + 780);
  EXPECT_EQ(scales[0].y2, H + 780);
  const platform::Drawn* caption = printer.FindText(s.form2.window.caption);
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->y1, -210);
  EXPECT_EQ(caption->font, "Times New Roman");
  const auto boxes = printer.Items(DrawnKind::Box);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].x2, W);
  EXPECT_EQ(boxes[0].state.penWidth, 5);
  for (const auto& d : printer.Items())
    if (d.kind != DrawnKind::Scale && d.kind != DrawnKind::BackColour) { EXPECT_EQ(d.colour, core::kBlack) << d; }
  // A 10-arcminute frame at declination 60 takes 80 seconds to cross.
  const platform::Drawn* times = printer.FindText(
      "Predicted event time: 2024-02-10 at 18:34:00UT.   Passage through field of view occurs 18:33:20 - 18:34:40");
  ASSERT_TRUE(times);
  EXPECT_EQ(times->y1, H + 30);
  EXPECT_TRUE(printer.FindText("2024-02-10   18h UT"));
  // The picture on screen was drawn again with the printed sheet.
  EXPECT_EQ(EventCircles().size(), 1u);
}

}  // namespace
