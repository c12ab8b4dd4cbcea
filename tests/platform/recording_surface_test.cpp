/*
 * Tests a surface that records drawing calls instead of rendering them: each primitive becomes an
 * item in call order, carrying the pen width, draw mode, line style and fill in force when it was
 * drawn. Scale, back colour and page ends are recorded as items too, while the state setters add
 * none. Text and tabs move a current position worked out from the font size and the scale, and
 * FindLine and FindText look up a drawn item by what it shows.
 */
#include "platform/recording_surface.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using core::Rgb;
using platform::DrawMode;
using platform::DrawnKind;
using platform::LineStyle;
using platform::RecordingSurface;

constexpr Rgb kTeal{0, 128, 128}, kBlack{0, 0, 0}, kGrid{36, 36, 64};

TEST(RecordingSurface, KeepsPrimitivesInOrderWithTheirState) {
  RecordingSurface s;
  s.Clear();
  s.SetPenWidth(19);
  s.Line(10, 20, 30, 40, kBlack);
  s.SetDrawMode(DrawMode::Merge);
  s.SetPenWidth(1);
  s.SetLineStyle(LineStyle::Dotted);
  s.Line(-60, 5, 80, 5, kTeal);
  s.SetLineStyle(LineStyle::Invisible);
  s.SetFill(true, Rgb{12, 20, 32});
  s.Circle(100, 200, 50, Rgb{300, -4, 20});  // colours are limited to 0..255
  s.SetLineStyle(LineStyle::Solid);
  s.SetFill(false, kBlack);
  s.Box(0, 0, 8400, 8400, kGrid);
  s.FilledBox(1, 2, 3, 4, kGrid);
  s.Point(7, 8, kTeal);

  const auto& items = s.Items();
  // Seven items, the Clear and six shapes; the setters between them add none.
  ASSERT_EQ(items.size(), 7u);
  EXPECT_EQ(items[0].kind, DrawnKind::Clear);
  EXPECT_EQ(items[1].kind, DrawnKind::Line);
  EXPECT_EQ(items[1].state.penWidth, 19);
  // The first line, drawn before any SetDrawMode, carries the surface's starting Copy mode.
  EXPECT_EQ(items[1].state.drawMode, DrawMode::Copy);
  EXPECT_EQ(items[2].state.drawMode, DrawMode::Merge);
  EXPECT_EQ(items[2].state.lineStyle, LineStyle::Dotted);
  EXPECT_EQ(items[3].kind, DrawnKind::Circle);
  EXPECT_DOUBLE_EQ(items[3].radius, 50);
  // Limiting each channel, 300 becomes 255 and -4 becomes 0, giving {255, 0, 20}.
  EXPECT_EQ(items[3].colour, (Rgb{255, 0, 20}));
  EXPECT_TRUE(items[3].state.fillSolid);
  EXPECT_EQ(items[3].state.fillColour, (Rgb{12, 20, 32}));
  EXPECT_EQ(items[3].state.lineStyle, LineStyle::Invisible);
  EXPECT_EQ(items[4].kind, DrawnKind::Box);
  EXPECT_FALSE(items[4].state.fillSolid);
  EXPECT_EQ(items[5].kind, DrawnKind::FilledBox);
  EXPECT_EQ(items[6].kind, DrawnKind::Point);
  EXPECT_EQ(s.Items(DrawnKind::Line).size(), 2u);

  const auto* cross = s.FindLine(-60, 5, 80, 5, kTeal);
  ASSERT_NE(cross, nullptr);
  EXPECT_EQ(cross, &items[2]);
  // Endpoints match only in the order given unless the last argument allows them swapped.
  EXPECT_EQ(s.FindLine(80, 5, -60, 5, kTeal), nullptr);
  EXPECT_EQ(s.FindLine(80, 5, -60, 5, kTeal, 1e-6, true), &items[2]);
  EXPECT_EQ(s.FindLine(-60, 5, 80, 5, kBlack), nullptr);
  // The number after the colour is the tolerance: -60.4 and 5.4 lie within 0.5 of -60 and 5.
  EXPECT_NE(s.FindLine(-60.4, 5, 80, 5.4, kTeal, 0.5), nullptr);

  std::ostringstream shown;
  shown << items[2];
  EXPECT_EQ(shown.str(), "Line (-60, 5)-(80, 5) RGB(0, 128, 128) pen 1 merge dotted");
}

TEST(RecordingSurface, ScaleBackColourAndPagesAreRecorded) {
  RecordingSurface s(8400, 8400);
  EXPECT_DOUBLE_EQ(s.Width(), 8400);
  s.SetScale(-390, -390, 9180, 13111);
  // A scale of zero width is refused, so the first scale keeps the size at 9180 by 13111 and no
  // item is added.
  s.SetScale(0, 0, 0, 5);  // refused
  s.SetBackColour(Rgb{6, 10, 16});
  s.Clear();
  s.EndPage();
  EXPECT_DOUBLE_EQ(s.Width(), 9180);
  EXPECT_DOUBLE_EQ(s.Height(), 13111);
  ASSERT_EQ(s.Items().size(), 4u);
  EXPECT_EQ(s.Items()[0].kind, DrawnKind::Scale);
  EXPECT_DOUBLE_EQ(s.Items()[0].x1, -390);
  EXPECT_DOUBLE_EQ(s.Items()[0].y2, 13111);
  EXPECT_EQ(s.Items()[1].kind, DrawnKind::BackColour);
  EXPECT_EQ(s.Items()[1].colour, (Rgb{6, 10, 16}));
  EXPECT_EQ(s.Items()[2].colour, (Rgb{6, 10, 16}));  // cleared to the back colour
  EXPECT_EQ(s.Items()[3].kind, DrawnKind::EndPage);
  s.Forget();
  EXPECT_TRUE(s.Items().empty());
  // Forget drops the items but keeps the scale.
  EXPECT_DOUBLE_EQ(s.Width(), 9180);
}

TEST(RecordingSurface, TextMovesTheCurrentPositionAlongItsLine) {
  RecordingSurface s(8400, 8400);
  s.SetCurrentPosition(50, 30);
  s.Text("32\xB0 mag-8", "MS Sans Serif", 8, false, kBlack, false);
  // Nine characters of half an 8-point em (80 twips) each.
  EXPECT_DOUBLE_EQ(s.CurrentX(), 50 + 9 * 80);
  EXPECT_DOUBLE_EQ(s.CurrentY(), 30);
  s.Text(" alignment field", "MS Sans Serif", 8, true, kBlack, true);
  const auto* first = s.FindText("32\xB0 mag-8");
  const auto* second = s.FindText(" alignment field");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_DOUBLE_EQ(first->x1, 50);
  EXPECT_DOUBLE_EQ(second->x1, 50 + 9 * 80);
  EXPECT_EQ(second->font, "MS Sans Serif");
  EXPECT_TRUE(second->bold);
  EXPECT_TRUE(second->opaque);
  EXPECT_EQ(s.FindText("missing"), nullptr);

  // On a scale twice as fine the same text is twice as many units long.
  s.SetScale(0, 0, 16800, 16800);
  // "ab" is two characters of half a 10-point em, 100 twips each, doubled by the finer scale: 400.
  EXPECT_DOUBLE_EQ(s.TextWidth("ab", "Times New Roman", 10, false), 2 * 100 * 2);
  // Tabs count columns from the scale's left edge and wrap to the next line.
  s.SetCurrentPosition(0, 0);
  s.Tab(5, "Times New Roman", 10, false);
  // Column 5 lies four column widths of 200 units from the scale's left edge.
  EXPECT_DOUBLE_EQ(s.CurrentX(), 4 * 200);
  s.Tab(2, "Times New Roman", 10, false);
  // Already past column 2, the tab wraps: X goes to 200 and Y moves down one text height.
  EXPECT_DOUBLE_EQ(s.CurrentX(), 200);
  EXPECT_DOUBLE_EQ(s.CurrentY(), s.TextHeight("Times New Roman", 10, false));
}

TEST(RecordingSurface, ShapesLeaveTheCurrentPositionWhereTheToolkitDoes) {
  RecordingSurface s;
  s.Line(1, 2, 3, 4, kBlack);
  EXPECT_DOUBLE_EQ(s.CurrentX(), 3);
  EXPECT_DOUBLE_EQ(s.CurrentY(), 4);
  s.Circle(10, 20, 5, kBlack);
  // A circle leaves the position at its centre; Clear resets it to the origin.
  EXPECT_DOUBLE_EQ(s.CurrentX(), 10);
  EXPECT_DOUBLE_EQ(s.CurrentY(), 20);
  s.Clear();
  EXPECT_DOUBLE_EQ(s.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(s.CurrentY(), 0);
}

}  // namespace
