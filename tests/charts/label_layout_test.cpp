// The chart's label layout: a text goes to the free side of its mark, keeps off the lines
// that must stay readable and inside the frame, and is dropped when there is no room.
#include <gtest/gtest.h>

#include "charts/label_layout.h"

namespace {

using charts::LabelBox;
using charts::LabelLayout;
using charts::LabelSegment;

const LabelBox kFrame{0, 0, 8400, 8400};

TEST(LabelLayout, TextStaysWhereItWasWhenThatPlaceIsFree) {
  LabelLayout layout(kFrame);
  const auto placed = layout.Place(1000, 1000, 400, 200, LabelBox{1000, 1000, 400, 200});
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->left, 1000);
  EXPECT_EQ(placed->top, 1000);
}

// A second text at the same mark goes beside the first; one at the frame's right edge goes
// to the left of its mark; one crossed by a line moves off it.
TEST(LabelLayout, TextMovesToAFreeSideOfItsMark) {
  LabelLayout layout(kFrame);
  const auto first = layout.Place(2000, 2000, 400, 200, LabelBox{2000, 2000, 400, 200});
  const auto second = layout.Place(2000, 2000, 400, 200, LabelBox{2000, 2000, 400, 200});
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(first->Overlaps(*second));

  const auto edge = layout.Place(8300, 4000, 400, 200, LabelBox{8300, 4000, 400, 200});
  ASSERT_TRUE(edge);
  EXPECT_TRUE(edge->Inside(kFrame));
  EXPECT_LT(edge->Right(), 8300);

  LabelLayout lined(kFrame);
  const LabelSegment drift{0, 5100, 8400, 5100};  // a level line through the text's first place
  lined.Occupy(drift);
  const auto off = lined.Place(5000, 5000, 400, 200, LabelBox{5000, 5000, 400, 200});
  ASSERT_TRUE(off);
  EXPECT_FALSE(charts::SegmentCrosses(drift, *off));
}

TEST(LabelLayout, TextWithoutRoomIsDropped) {
  LabelLayout layout(kFrame);
  layout.Occupy(kFrame);
  EXPECT_FALSE(layout.Place(4000, 4000, 400, 200));
  LabelLayout tiny({0, 0, 300, 300});
  EXPECT_FALSE(tiny.Place(150, 150, 400, 200));
}

TEST(LabelLayout, SegmentCrossingCountsOnlyPiecesThatReachTheBox) {
  const LabelBox box{100, 100, 100, 50};
  struct Case {
    LabelSegment s;
    bool crosses;
  } cases[] = {
      {{0, 125, 300, 125}, true},    // straight through
      {{150, 0, 150, 400}, true},    // down through
      {{120, 110, 130, 120}, true},  // wholly inside
      {{0, 0, 90, 400}, false},      // left of it
      {{0, 0, 400, 20}, false},      // above it
      {{0, 300, 300, 200}, false},   // below it, slanting
      {{150, 0, 300, 140}, false},   // slanting past its upper right corner
      {{0, 0, 300, 300}, true},      // slanting through it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(charts::SegmentCrosses(c.s, box), c.crosses) << c.s.x1 << "," << c.s.y1 << " " << c.s.x2 << "," << c.s.y2;
  }
}

// The part of a line the box shows: its ends where they lie inside, else where it meets the
// box's edges.
TEST(LabelLayout, ClippingKeepsThePartOfASegmentInsideTheBox) {
  const LabelBox box{100, 100, 100, 50};
  const struct {
    LabelSegment s, inside;
  } cases[] = {
      {{120, 110, 130, 120}, {120, 110, 130, 120}},  // wholly inside: as it is
      {{0, 125, 300, 125}, {100, 125, 200, 125}},    // through both sides
      {{150, 125, 150, 400}, {150, 125, 150, 150}},  // from inside out through the bottom
      {{0, 0, 300, 300}, {100, 100, 150, 150}},      // slanting through a corner and the bottom
  };
  for (const auto& c : cases) {
    const std::optional<LabelSegment> clipped = charts::ClipSegment(c.s, box);
    ASSERT_TRUE(clipped) << c.s.x1 << "," << c.s.y1;
    EXPECT_DOUBLE_EQ(clipped->x1, c.inside.x1);
    EXPECT_DOUBLE_EQ(clipped->y1, c.inside.y1);
    EXPECT_DOUBLE_EQ(clipped->x2, c.inside.x2);
    EXPECT_DOUBLE_EQ(clipped->y2, c.inside.y2);
  }
  EXPECT_FALSE(charts::ClipSegment({0, 0, 90, 400}, box));
}

}  // namespace
