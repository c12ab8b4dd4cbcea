/*
 * Sizes captions, tests line segments against boxes, and places labels in the first free spot
 * around their marks. TextBox gives a caption's size. ClipSegment, by Liang-Barsky clipping,
 * decides whether a line crosses a box. LabelLayout::Free combines three tests: the box lies in
 * the frame, keeps the gap from every occupied box, and crosses no occupied line. Place occupies
 * whatever it returns, so what a later call finds depends on every Occupy and Place call made
 * before it.
 */
#include "charts/label_layout.h"

#include <algorithm>

namespace charts {

// For example, "Vega" at 8 points, not bold: em 160, character 99.2, so the box is 396.8 by 208.
// An empty caption still gets one character's width.
LabelBox TextBox(const std::string& caption, double points, bool bold) {
  const double em = 20 * points;
  const double character = (bold ? 0.68 : 0.62) * em;
  return {0, 0, std::max<std::size_t>(caption.size(), 1) * character, 1.3 * em};
}

// The four p/q pairs test the left, right, top and bottom edges. A zero p means the segment runs
// parallel to that edge, so it misses when q shows it starting outside. A negative p means the
// segment enters through that edge and raises t0; a positive p means it leaves there and lowers
// t1.
std::optional<LabelSegment> ClipSegment(const LabelSegment& s, const LabelBox& b) {
  // Liang-Barsky clipping of the segment against the box.
  double t0 = 0, t1 = 1;
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.x1 - b.left, b.Right() - s.x1, s.y1 - b.top, b.Bottom() - s.y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return std::nullopt;
  }
  // An end inside the box stays exactly where it was.
  return t0 == 0 && t1 == 1 ? s
         : LabelSegment{s.x1 + t0 * dx, s.y1 + t0 * dy, t1 == 1 ? s.x2 : s.x1 + t1 * dx, t1 == 1 ? s.y2 : s.y1 + t1 * dy};
}

// The frame test uses the box as it is; only the gap test grows it. Overlaps is strict, so an
// occupied box exactly kLabelGap away is accepted.
bool LabelLayout::KeepsGap(const LabelBox& b) const {
  if (!b.Inside(frame_)) return false;
  const LabelBox spaced = b.Grown(kLabelGap);
  for (const LabelBox& o : boxes_)
    if (spaced.Overlaps(o)) return false;
  return true;
}

// The cheaper box tests run before the segment clipping.
bool LabelLayout::Free(const LabelBox& b) const {
  if (!KeepsGap(b)) return false;
  for (const LabelSegment& s : lines_)
    if (SegmentCrosses(s, b)) return false;
  return true;
}

// That gives 24 ring candidates, 8 at each of the distances 40, 120 and 240. For a mark at (1000,
// 1000) and a 400 x 200 text, the first candidate is left 1040, top 900. The box returned is
// pushed to boxes_, so later labels keep the gap from it.
std::optional<LabelBox> LabelLayout::Place(double x, double y, double width, double height,
                                           const std::optional<LabelBox>& preferred) {
  auto take = [&](const LabelBox& b) {
    boxes_.push_back(b);
    return std::optional<LabelBox>(b);
  };
  if (preferred && Free(*preferred)) return take(*preferred);
  for (const double gap : {40.0, 120.0, 240.0}) {
    const double right = x + gap, left = x - gap - width;
    const double above = y - gap - height, below = y + gap;
    const LabelBox ring[8] = {{right, y - height / 2, width, height},  {left, y - height / 2, width, height},
                              {x - width / 2, above, width, height},  {x - width / 2, below, width, height},
                              {right, above, width, height},          {right, below, width, height},
                              {left, above, width, height},           {left, below, width, height}};
    for (const LabelBox& b : ring)
      if (Free(b)) return take(b);
  }
  return std::nullopt;
}

}  // namespace charts
