#include "qt/qt_draw_surface.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <limits>

#include "qt_test_app.h"

namespace {

using core::Rgb;
using platform::DrawMode;
using platform::LineStyle;
using platform::QtDrawSurface;
using qt_test::At;

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kMagenta{255, 0, 255}, kYellow{255, 255, 0};
constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255};

int CountColour(const QImage& image, Rgb colour, QRect area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (At(image, x, y) == colour) ++n;
  return n;
}

TEST(QtDrawSurface, NewPictureIsScaledInTwipsFromItsCorner) {
  QtDrawSurface s(560, 400, kBlack);
  EXPECT_DOUBLE_EQ(s.Width(), 8400);
  EXPECT_DOUBLE_EQ(s.Height(), 6000);
  EXPECT_EQ(At(s.Picture(), 300, 200), kBlack);
  s.SetScale(-390, -390, 1000, 500);
  EXPECT_DOUBLE_EQ(s.Width(), 1000);
  EXPECT_DOUBLE_EQ(s.Height(), 500);
  const QPointF d = s.ToDevice(-390 + 500, -390 + 250);
  EXPECT_DOUBLE_EQ(d.x(), 280);
  EXPECT_DOUBLE_EQ(d.y(), 200);
  s.SetScale(0, 0, 0, 100);  // refused: the old scale stays
  EXPECT_DOUBLE_EQ(s.Width(), 1000);
}

TEST(QtDrawSurface, LineInTwipsLandsOnItsPixels) {
  QtDrawSurface s(40, 30, kBlack);
  s.Line(150, 300, 450, 300, kRed);  // pixels (10, 20) to (30, 20)
  s.Line(525, 0, 525, 150, kBlue);   // pixels (35, 0) to (35, 10)
  const QImage p = s.Picture();
  for (int x = 10; x <= 30; ++x) EXPECT_EQ(At(p, x, 20), kRed) << x;
  EXPECT_EQ(At(p, 9, 20), kBlack);
  EXPECT_EQ(At(p, 31, 20), kBlack);
  EXPECT_EQ(At(p, 20, 19), kBlack);
  EXPECT_EQ(At(p, 20, 21), kBlack);
  EXPECT_EQ(CountColour(p, kRed, p.rect()), 21);
  EXPECT_EQ(At(p, 35, 0), kBlue);
  EXPECT_EQ(At(p, 35, 10), kBlue);
  EXPECT_EQ(At(p, 35, 11), kBlack);
  EXPECT_DOUBLE_EQ(s.CurrentX(), 525);
  EXPECT_DOUBLE_EQ(s.CurrentY(), 150);
}

TEST(QtDrawSurface, UserScaleMapsOntoTheWholePicture) {
  QtDrawSurface s(200, 100, kBlack);
  s.SetScale(-10, -10, 20, 20);  // x and y each from -10 to 10
  s.Line(-5, 0, 5, 0, kRed);     // pixels (50, 50) to (150, 50)
  const QImage p = s.Picture();
  EXPECT_EQ(At(p, 50, 50), kRed);
  EXPECT_EQ(At(p, 150, 50), kRed);
  EXPECT_EQ(At(p, 49, 50), kBlack);
  EXPECT_EQ(At(p, 151, 50), kBlack);
  const QPointF back = s.ToUser(QPointF(150, 25));
  EXPECT_DOUBLE_EQ(back.x(), 5);
  EXPECT_DOUBLE_EQ(back.y(), -5);
}

TEST(QtDrawSurface, MergeModeOrsThePenIntoThePicture) {
  QtDrawSurface s(40, 40, kBlack);
  s.SetScale(0, 0, 40, 40);
  s.FilledBox(0, 0, 19, 39, kBlue);
  s.SetDrawMode(DrawMode::Merge);
  s.FilledBox(10, 10, 29, 29, kRed);
  s.Line(0, 35, 39, 35, kRed);
  QImage p = s.Picture();
  EXPECT_EQ(At(p, 15, 15), kMagenta);  // red over blue
  EXPECT_EQ(At(p, 25, 15), kRed);      // red over black
  EXPECT_EQ(At(p, 5, 5), kBlue);       // untouched
  EXPECT_EQ(At(p, 5, 35), kMagenta);
  EXPECT_EQ(At(p, 30, 35), kRed);
  // Copy mode replaces.
  s.SetDrawMode(DrawMode::Copy);
  s.FilledBox(0, 0, 4, 4, kRed);
  p = s.Picture();
  EXPECT_EQ(At(p, 2, 2), kRed);
}

TEST(QtDrawSurface, PersistentDrawingStaysAndTransientDrawingIsWipedByClear) {
  QtDrawSurface s(30, 30, kBlack);
  s.SetScale(0, 0, 30, 30);
  s.Line(0, 5, 29, 5, kRed);
  s.Line(0, 10, 29, 10, kBlue);
  QImage p = s.Picture();
  EXPECT_EQ(At(p, 15, 5), kRed);  // the earlier drawing stays
  EXPECT_EQ(At(p, 15, 10), kBlue);

  s.SetPersistent(false);
  s.Line(0, 20, 29, 20, kYellow);
  p = s.Picture();
  EXPECT_EQ(At(p, 15, 5), kRed);
  EXPECT_EQ(At(p, 15, 20), kYellow);
  s.Clear();  // wipes only what was drawn while persistent drawing was off
  p = s.Picture();
  EXPECT_EQ(At(p, 15, 5), kRed);
  EXPECT_EQ(At(p, 15, 20), kBlack);

  s.SetPersistent(true);
  s.Clear();
  p = s.Picture();
  EXPECT_EQ(CountColour(p, kBlack, p.rect()), 30 * 30);
}

TEST(QtDrawSurface, BackColourClearsThePicture) {
  QtDrawSurface s(20, 20, kBlack);
  s.Line(0, 150, 300, 150, kRed);
  s.SetCurrentPosition(100, 100);
  s.SetBackColour(Rgb{6, 10, 16});
  QImage p = s.Picture();
  EXPECT_EQ(CountColour(p, Rgb{6, 10, 16}, p.rect()), 400);
  s.FilledBox(0, 0, 30, 30, kWhite);
  s.Clear();
  EXPECT_EQ(CountColour(s.Picture(), Rgb{6, 10, 16}, p.rect()), 400);
  EXPECT_DOUBLE_EQ(s.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(s.CurrentY(), 0);
}

// A clear takes effect wherever the picture is next read or drawn on: in a copy handed
// out after it, under a line merged straight into the pixels, in a widget's painting and
// in a resized picture, and a copy handed out before it keeps the drawing.
TEST(QtDrawSurface, AClearShowsWhereverThePictureIsReadNext) {
  constexpr Rgb kSky{6, 10, 16};
  QtDrawSurface s(20, 20, kBlack);
  s.SetScale(0, 0, 20, 20);
  s.Line(0, 5, 19, 5, kRed);
  const QImage before = s.Picture();
  s.SetBackColour(kSky);
  s.SetDrawMode(DrawMode::Merge);
  s.Line(0, 10, 19, 10, kBlue);  // written straight into the pixels
  QImage p = s.Picture();
  EXPECT_EQ(CountColour(before, kRed, before.rect()), 20);
  EXPECT_EQ(CountColour(p, kRed, p.rect()), 0);
  EXPECT_EQ(At(p, 3, 10), (Rgb{6, 10, 255}));
  EXPECT_EQ(CountColour(p, kSky, p.rect()), 380);

  s.Clear();
  QImage painted(20, 20, QImage::Format_ARGB32);
  painted.fill(Qt::white);
  {
    QPainter painter(&painted);
    s.PaintPicture(painter, QRectF(0, 0, 20, 20));
  }
  EXPECT_EQ(CountColour(painted, kSky, painted.rect()), 400);

  s.Line(0, 15, 19, 15, kRed);
  s.Clear();
  s.SetBackColour(kBlue);  // the last clear's colour is the one filled in
  s.Resize(30, 25);
  p = s.Picture();
  EXPECT_EQ(CountColour(p, kBlue, p.rect()), 30 * 25);
}

// The picture's box is asked to repaint once for all the drawing done before it paints,
// and again for drawing after it painted.
TEST(QtDrawSurface, AsksForOneRepaintUntilPainted) {
  QtDrawSurface s(20, 20, kBlack);
  s.SetScale(0, 0, 20, 20);
  int asked = 0;
  s.SetChangedHandler([&asked] { ++asked; });
  s.SetDrawMode(DrawMode::Merge);
  for (int y = 0; y < 10; ++y) s.Line(0, y, 19, y, kRed);
  s.FilledBox(2, 12, 5, 15, kBlue);
  s.Clear();
  EXPECT_EQ(asked, 1);
  QImage shown(20, 20, QImage::Format_RGB32);
  {
    QPainter painter(&shown);
    s.PaintPicture(painter, QRectF(0, 0, 20, 20));
  }
  EXPECT_EQ(asked, 1);
  s.Point(3, 3, kRed);
  s.Line(0, 19, 19, 19, kRed);
  EXPECT_EQ(asked, 2);
}

TEST(QtDrawSurface, BoxesFillAsTheFillSays) {
  QtDrawSurface s(40, 40, kBlack);
  s.SetScale(0, 0, 40, 40);
  s.FilledBox(2, 2, 7, 5, kRed);  // both corners belong to the box
  s.Box(10, 10, 20, 20, kBlue);   // transparent fill: the inside stays
  s.SetFill(true, kYellow);
  s.Box(25, 25, 35, 35, kBlue);
  s.FilledBox(25, 2, 30, 4, kRed);  // a filled box takes the line colour, not the fill's
  const QImage p = s.Picture();
  EXPECT_EQ(CountColour(p, kRed, QRect(0, 0, 20, 10)), 6 * 4);
  EXPECT_EQ(At(p, 7, 5), kRed);
  EXPECT_EQ(At(p, 8, 5), kBlack);
  EXPECT_EQ(At(p, 10, 15), kBlue);
  EXPECT_EQ(At(p, 20, 15), kBlue);
  EXPECT_EQ(At(p, 15, 15), kBlack);
  EXPECT_EQ(At(p, 25, 30), kBlue);
  EXPECT_EQ(At(p, 30, 30), kYellow);
  EXPECT_EQ(At(p, 27, 3), kRed);
}

TEST(QtDrawSurface, PenWidthStyleAndPoints) {
  QtDrawSurface s(60, 60, kBlack);
  s.SetScale(0, 0, 60, 60);
  s.SetPenWidth(5);
  s.Line(5, 10, 50, 10, kRed);
  QImage p = s.Picture();
  EXPECT_EQ(At(p, 25, 8), kRed);
  EXPECT_EQ(At(p, 25, 12), kRed);
  EXPECT_EQ(At(p, 25, 14), kBlack);

  s.SetPenWidth(1);
  s.SetLineStyle(LineStyle::Dotted);
  s.Line(5, 20, 50, 20, kRed);
  s.SetPenWidth(2);
  s.Line(5, 30, 50, 30, kRed);  // too wide to dot: solid
  s.SetPenWidth(1);
  s.SetLineStyle(LineStyle::Invisible);
  s.Line(5, 40, 50, 40, kRed);
  s.Point(30, 45, kRed);
  p = s.Picture();
  const int dotted = CountColour(p, kRed, QRect(5, 20, 46, 1));
  EXPECT_GT(dotted, 5);
  EXPECT_LT(dotted, 40);
  EXPECT_EQ(CountColour(p, kRed, QRect(5, 30, 46, 1)), 46);
  EXPECT_EQ(CountColour(p, kRed, QRect(0, 35, 60, 15)), 0);

  s.SetLineStyle(LineStyle::Solid);
  s.Point(10, 50, kBlue);
  s.SetPenWidth(5);
  s.Point(30, 50, kBlue);
  p = s.Picture();
  EXPECT_EQ(CountColour(p, kBlue, QRect(5, 45, 10, 10)), 1);
  EXPECT_EQ(At(p, 30, 50), kBlue);
  EXPECT_EQ(At(p, 32, 50), kBlue);
  EXPECT_EQ(At(p, 30, 48), kBlue);
  EXPECT_EQ(At(p, 34, 50), kBlack);
  EXPECT_EQ(CountColour(p, kBlue, QRect(25, 45, 11, 11)), 21);  // a round dot: 5 by 5 less the corners
  EXPECT_DOUBLE_EQ(s.CurrentX(), 30);
  EXPECT_DOUBLE_EQ(s.CurrentY(), 50);
}

TEST(QtDrawSurface, CircleRadiusCountsInTheXScale) {
  QtDrawSurface s(100, 100, kBlack);
  s.SetScale(0, 0, 100, 200);  // a y unit is half a pixel
  s.Circle(50, 100, 20, kRed);  // centre pixel (50, 50), radius 20 pixels
  QImage p = s.Picture();
  EXPECT_EQ(At(p, 70, 50), kRed);
  EXPECT_EQ(At(p, 30, 50), kRed);
  EXPECT_EQ(At(p, 50, 30), kRed);
  EXPECT_EQ(At(p, 50, 70), kRed);
  EXPECT_EQ(At(p, 50, 50), kBlack);  // no fill
  EXPECT_EQ(At(p, 50, 75), kBlack);

  s.SetFill(true, kBlue);
  s.SetLineStyle(LineStyle::Invisible);  // no outline, solid fill
  s.Circle(50, 100, 10, kRed);
  p = s.Picture();
  EXPECT_EQ(At(p, 50, 50), kBlue);
  EXPECT_EQ(At(p, 58, 50), kBlue);
  EXPECT_EQ(At(p, 63, 50), kBlack);
  EXPECT_EQ(CountColour(p, kRed, QRect(38, 38, 25, 25)), 0);
}

TEST(QtDrawSurface, FarAndUndefinedCoordinatesNeverBreakTheDrawing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  QtDrawSurface s(50, 50, kBlack);
  s.SetScale(0, 0, 50, 50);
  s.Line(-1e12, 25, 1e12, 25, kRed);  // the visible part is drawn
  s.Line(nan, 0, 10, 10, kBlue);
  s.Line(0, 0, inf, 10, kBlue);
  s.Point(nan, 3, kBlue);
  s.Box(-1e15, -1e15, 1e15, 5, kBlue);
  s.FilledBox(nan, 0, 10, 10, kBlue);
  s.Circle(1e9, 1e9, 5, kBlue);  // far away
  s.SetCurrentPosition(nan, nan);
  s.Text("x", "MS Sans Serif", 8, false, kBlue, false);
  QImage p = s.Picture();
  EXPECT_EQ(CountColour(p, kRed, QRect(0, 25, 50, 1)), 50);
  EXPECT_EQ(At(p, 25, 5), kBlue);  // the bottom edge of the huge box
  EXPECT_EQ(CountColour(p, kBlue, QRect(0, 6, 50, 44)), 0);

  // A huge disc that covers the picture fills it; its outline lies far outside.
  s.SetFill(true, kYellow);
  s.Circle(25, 1e9, 2e9, kRed);
  p = s.Picture();
  EXPECT_EQ(CountColour(p, kYellow, p.rect()), 2500);
}

TEST(QtDrawSurface, TextRendersAtTheCurrentPositionAndMovesIt) {
  QtDrawSurface s(200, 60, kWhite);
  s.SetCurrentPosition(150, 150);  // pixel (10, 10)
  const double width = s.TextWidth("Zenith", "MS Sans Serif", 8, false);
  EXPECT_GT(width, 0);
  s.Text("Zenith", "MS Sans Serif", 8, false, kBlack, false);
  EXPECT_DOUBLE_EQ(s.CurrentX(), 150 + width);
  EXPECT_DOUBLE_EQ(s.CurrentY(), 150);
  const QImage p = s.Picture();
  int dark = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      if (qGray(p.pixel(x, y)) < 128) {
        ++dark;
        EXPECT_GE(x, 10);
        EXPECT_GE(y, 10);
        EXPECT_LE(x, 10 + width / 15 + 1);
      }
  EXPECT_GT(dark, 20);

  // Opaque text paints the back colour behind it.
  s.SetFill(false, kBlack);
  s.FilledBox(0, 450, 2985, 885, kBlue);
  s.SetCurrentPosition(150, 450);
  s.Text("MMM", "MS Sans Serif", 8, false, kBlack, true);
  EXPECT_GT(CountColour(s.Picture(), kWhite, QRect(10, 30, 20, 10)), 20);
}

TEST(QtDrawSurface, FontsMeasureAsTheirKind) {
  QtDrawSurface s(100, 100, kWhite);
  // Terminal is fixed pitch, as the site list's columns need.
  EXPECT_DOUBLE_EQ(s.TextWidth("iiii", "Terminal", 9, false), s.TextWidth("WWWW", "Terminal", 9, false));
  EXPECT_LT(s.TextWidth("iiii", "MS Sans Serif", 8, false), s.TextWidth("WWWW", "MS Sans Serif", 8, false));
  EXPECT_LT(s.TextWidth("Alt", "Small Fonts", 5.25, false), s.TextWidth("Alt", "Small Fonts", 7, false));
  EXPECT_GT(s.TextWidth("Alt", "Times New Roman", 10, true), 0);
  // A twips picture holds an 8-point line in about 13 pixels (195 twips).
  const double h = s.TextHeight("MS Sans Serif", 8, false);
  EXPECT_GT(h, 150);
  EXPECT_LT(h, 260);
}

TEST(QtDrawSurface, TabGoesToItsColumnOrToTheNextLine) {
  QtDrawSurface s(400, 100, kWhite);
  s.SetScale(-390, -390, 6000, 1500);
  const double column = s.TextWidth("0123456789", "Terminal", 9, false) / 10;  // fixed pitch
  const double line = s.TextHeight("Terminal", 9, false);
  s.SetCurrentPosition(180, 100);
  s.Tab(28, "Terminal", 9, false);
  EXPECT_NEAR(s.CurrentX(), -390 + 27 * column, 1e-6);
  EXPECT_DOUBLE_EQ(s.CurrentY(), 100);
  s.Tab(4, "Terminal", 9, false);  // already past column 4
  EXPECT_NEAR(s.CurrentX(), -390 + 3 * column, 1e-6);
  EXPECT_NEAR(s.CurrentY(), 100 + line, 1e-6);
}

TEST(QtDrawSurface, ResizeKeepsTheDrawing) {
  QtDrawSurface s(20, 20, kBlack);
  s.Line(0, 150, 285, 150, kRed);
  s.Resize(40, 30);
  EXPECT_DOUBLE_EQ(s.Width(), 600);
  EXPECT_DOUBLE_EQ(s.Height(), 450);
  const QImage p = s.Picture();
  EXPECT_EQ(p.size(), QSize(40, 30));
  EXPECT_EQ(At(p, 5, 10), kRed);
  EXPECT_EQ(At(p, 30, 25), kBlack);
}

}  // namespace

namespace {

// The stars' thin crosses and dots are ORed into the picture pixel by pixel; they must set
// exactly the pixels the painter sets for the same line or dot.
TEST(QtDrawSurface, MergedCrossesAndDotsSetThePaintersPixels) {
  QtDrawSurface fast(60, 60, kBlack);
  fast.SetScale(0, 0, 60, 60);
  fast.SetDrawMode(DrawMode::Merge);
  QImage reference(60, 60, QImage::Format_RGB32);
  reference.fill(Qt::black);
  QPainter painter(&reference);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
  const struct {
    int x1, y1, x2, y2;
    Rgb colour;
  } lines[] = {{-5, 10, 70, 10, kRed}, {40, 2, 3, 2, {0, 40, 0}}, {12, -3, 12, 55, kBlue}, {20, 50, 20, 30, {9, 9, 9}},
               {0, 59, 59, 59, kYellow}, {30, 30, 30, 30, kWhite}};
  for (const auto& l : lines) {
    fast.Line(l.x1, l.y1, l.x2, l.y2, l.colour);
    painter.setPen(QPen(QColor(l.colour.r, l.colour.g, l.colour.b), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPoint(l.x1, l.y1), QPoint(l.x2, l.y2));
  }
  painter.end();
  for (int width : {1, 2, 3, 6, 7}) {
    const int x = 8 * width, y = 44;
    fast.SetPenWidth(width);
    fast.Point(x, y, {0, 0, 200});
    QtDrawSurface painted(60, 60, kBlack);  // a dot in copy mode goes through the painter
    painted.SetScale(0, 0, 60, 60);
    painted.SetPenWidth(width);
    painted.Point(x, y, {0, 0, 200});
    const QImage dot = painted.Picture();
    QPainter merge(&reference);
    merge.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    merge.drawImage(0, 0, dot);
  }
  const QImage got = fast.Picture();
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(At(got, x, y), At(reference, x, y)) << x << "," << y;
}

// Merged lines write the picture's pixels directly: a picture handed out keeps what it showed,
// and a picture grown takes the lines at its new scale.
TEST(QtDrawSurface, MergedLinesLeaveAPictureHandedOutAsItWasAndFollowAResize) {
  QtDrawSurface s(20, 20, kBlack);
  s.SetScale(0, 0, 20, 20);
  s.SetDrawMode(DrawMode::Merge);
  s.Line(2, 5, 12, 5, kRed);
  const QImage before = s.Picture();
  s.Line(2, 5, 12, 5, kBlue);
  s.Line(4, 0, 4, 19, kBlue);
  const QImage after = s.Picture();
  EXPECT_EQ(At(before, 7, 5), kRed);
  EXPECT_EQ(At(before, 4, 10), kBlack);
  EXPECT_EQ(At(after, 7, 5), kMagenta);
  EXPECT_EQ(At(after, 4, 10), kBlue);
  s.Resize(30, 30);  // the scale stays: a user unit is now 1.5 pixels
  s.Line(2, 15, 12, 15, kYellow);
  const QImage grown = s.Picture();
  EXPECT_EQ(At(grown, 10, 23), kYellow);
  EXPECT_EQ(At(grown, 10, 22), kBlack);
  EXPECT_EQ(At(grown, 7, 5), kMagenta);
}

}  // namespace

namespace {

// On a screen at 200 % a picture is held at twice its pixels: the same twips, pens twice as
// wide in device pixels, so that a star keeps its size and gains sharpness.
TEST(QtDrawSurface, PictureAtTwiceTheResolutionKeepsItsTwipsAndSizes) {
  QtDrawSurface normal(40, 40, kBlack), sharp(40, 40, kBlack, 2);
  EXPECT_DOUBLE_EQ(sharp.Width(), normal.Width());
  EXPECT_EQ(sharp.DeviceWidth(), 80);
  for (QtDrawSurface* s : {&normal, &sharp}) {
    s->SetPenWidth(3);
    s->Point(300, 300, kWhite);  // the centre of pixel (20, 20)
  }
  const QRect all(0, 0, 80, 80);
  QtDrawSurface wide(80, 80, kBlack);  // the same dot drawn with a pen of 6 pixels
  wide.SetScale(0, 0, 80, 80);
  wide.SetPenWidth(6);
  wide.Point(40, 40, kWhite);
  EXPECT_EQ(CountColour(sharp.Picture(), kWhite, all), CountColour(wide.Picture(), kWhite, all));
  EXPECT_GT(CountColour(sharp.Picture(), kWhite, all), 3 * CountColour(normal.Picture(), kWhite, QRect(0, 0, 40, 40)));
  EXPECT_EQ(At(sharp.Picture(), 40, 40), kWhite);
}

}  // namespace

#include "charts/chart.h"

namespace {

// The headless picture carries the chart's labels: their text stands in the picture at the
// label's place, in the label's colour.
TEST(QtDrawSurface, ChartLabelsAreWrittenIntoThePictureAtTheirPlaces) {
  const charts::ChartLabel name{charts::LabelKind::StarName, 0, "Vega", 1500, 3000, 1200, 210, kYellow};
  QtDrawSurface picture(560, 560, kBlack);
  charts::DrawChartLabels({name}, picture);
  const QImage image = picture.Picture();
  auto yellowish = [&](QRect area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) {
        const Rgb c = At(image, x, y);
        n += c.r > 100 && c.g > 100 && c.b < 60;
      }
    return n;
  };
  EXPECT_GT(yellowish(QRect(100, 200, 80, 14)), 10);  // 1500, 3000 twips: pixel 100, 200
  EXPECT_EQ(yellowish(QRect(0, 0, 560, 190)), 0);
  EXPECT_EQ(yellowish(QRect(0, 0, 95, 560)), 0);
}

}  // namespace
