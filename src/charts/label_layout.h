// Where the chart's texts go: each label is tried at places around its mark until one is
// found that lies wholly inside the frame, clear of the lines that must stay readable (the
// drift line and its minute ticks), and at least a gap of 2 pixels away from every text
// already placed and every bright star's symbol, so that two texts never read as one.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace charts {

// A rectangle in chart units, y downwards.
struct LabelBox {
  double left = 0, top = 0, width = 0, height = 0;
  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
  bool Overlaps(const LabelBox& o) const {
    return left < o.Right() && o.left < Right() && top < o.Bottom() && o.top < Bottom();
  }
  // The box grown by `by` on every side.
  LabelBox Grown(double by) const { return {left - by, top - by, width + 2 * by, height + 2 * by}; }
  bool Inside(const LabelBox& frame) const {
    return left >= frame.left && top >= frame.top && Right() <= frame.Right() && Bottom() <= frame.Bottom();
  }
};

// A straight piece of a line that no text may cross.
struct LabelSegment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The size a caption takes on the chart in a font of `points`, in chart units: an
// average character of 0.62 em and a line of 1.3 em (20 units to the point).
LabelBox TextBox(const std::string& caption, double points, bool bold);

// The part of the segment inside the box (its edge counts as inside); none when the segment
// misses the box.
std::optional<LabelSegment> ClipSegment(const LabelSegment& s, const LabelBox& b);
// True when the segment passes through the box (touching its edge counts).
inline bool SegmentCrosses(const LabelSegment& s, const LabelBox& b) { return ClipSegment(s, b).has_value(); }

// The least room between a label and any other text or bright star symbol: 2 pixels of the
// screen, in chart units (15 to the pixel).
constexpr double kLabelGap = 30;

class LabelLayout {
 public:
  explicit LabelLayout(LabelBox frame) : frame_(frame) {}
  // Marks a text, a caption that stays where it is, or a bright star's symbol; later labels
  // keep the gap from it.
  void Occupy(const LabelBox& b) { boxes_.push_back(b); }
  void Occupy(const LabelSegment& s) { lines_.push_back(s); }
  // True when the box lies in the frame, crosses no line and keeps the gap from every box
  // occupied.
  bool Free(const LabelBox& b) const;
  // True when the box lies in the frame and keeps the gap from every box occupied, whatever
  // lines it crosses.
  bool KeepsGap(const LabelBox& b) const;
  // Places a text of the given size at its mark (x, y): at `preferred` when that is free,
  // else at the first free place of the rings around the mark (right, left, above, below
  // and the four corners, at growing distances). The place found is occupied; none is
  // returned when there is no room.
  std::optional<LabelBox> Place(double x, double y, double width, double height,
                                const std::optional<LabelBox>& preferred = std::nullopt);
  const std::vector<LabelBox>& Boxes() const { return boxes_; }

 private:
  LabelBox frame_;
  std::vector<LabelBox> boxes_;
  std::vector<LabelSegment> lines_;
};

}  // namespace charts
