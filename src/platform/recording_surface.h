// A drawing surface that keeps every primitive drawn on it, with the pen, fill and mode in
// force, in drawing order. The tests of every picture draw on it and then look for what
// they expect ("a line from (x1, y1) to (x2, y2) in this colour").
//
// It follows the same rules as the screen and printer surfaces (draw_surface.h): the user
// scale, the current position and its movement by text and tabs. Text is measured by a
// plain model in place of real fonts: every character is half an em wide and a line is
// 1.2 em high (an em being the font size in points, 20 twips a point), converted to user
// units through the scale.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/draw_surface.h"

namespace platform {

enum class DrawnKind { Clear, Scale, BackColour, Line, Box, FilledBox, Circle, Point, Text, EndPage };

// The pen, fill and modes in force when a primitive was drawn.
struct DrawState {
  int penWidth = 1;
  LineStyle lineStyle = LineStyle::Solid;
  DrawMode drawMode = DrawMode::Copy;
  bool fillSolid = false;
  core::Rgb fillColour{0, 0, 0};
  core::Rgb backColour{255, 255, 255};
  bool persistent = true;
  friend bool operator==(const DrawState&, const DrawState&) = default;
};

struct Drawn {
  DrawnKind kind = DrawnKind::Line;
  // Line, Box, FilledBox: from (x1, y1) to (x2, y2). Circle: centre (x1, y1). Point: (x1, y1).
  // Text: its position (x1, y1). Scale: left x1, top y1, width x2, height y2.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double radius = 0;            // Circle
  core::Rgb colour{0, 0, 0};    // the primitive's colour; BackColour: the new back colour
  DrawState state;
  // Text only.
  std::string text, font;
  double size = 0;
  bool bold = false, opaque = false;
};

std::ostream& operator<<(std::ostream& out, const Drawn& item);

class RecordingSurface : public DrawSurface {
 public:
  // A picture of the given size in twips (a chart box is 8400 square).
  explicit RecordingSurface(double widthTwips = 8400, double heightTwips = 8400);

  void Clear() override;
  void SetScale(double left, double top, double width, double height) override;
  void SetPenWidth(int pixels) override { state_.penWidth = pixels; }
  void SetLineStyle(LineStyle style) override { state_.lineStyle = style; }
  void SetDrawMode(DrawMode mode) override { state_.drawMode = mode; }
  void SetFill(bool solid, core::Rgb colour) override;
  void SetBackColour(core::Rgb colour) override;
  void SetPersistent(bool on) override { state_.persistent = on; }

  void Line(double x1, double y1, double x2, double y2, core::Rgb colour) override;
  void Box(double x1, double y1, double x2, double y2, core::Rgb colour) override;
  void FilledBox(double x1, double y1, double x2, double y2, core::Rgb colour) override;
  void Circle(double x, double y, double radius, core::Rgb colour) override;
  void Point(double x, double y, core::Rgb colour) override;

  void SetCurrentPosition(double x, double y) override;
  void Text(const std::string& text, const std::string& font, double size, bool bold, core::Rgb colour,
            bool opaque) override;
  double CurrentX() const override { return currentX_; }
  double CurrentY() const override { return currentY_; }
  double TextWidth(const std::string& text, const std::string& font, double size, bool bold) const override;
  double TextHeight(const std::string& font, double size, bool bold) const override;
  void Tab(int column, const std::string& font, double size, bool bold) override;
  double ColumnWidth(const std::string& font, double size, bool bold) const override;

  double Width() const override { return width_; }
  double Height() const override { return height_; }
  void EndPage() override;

  // What was drawn, in order.
  const std::vector<Drawn>& Items() const { return items_; }
  std::vector<Drawn> Items(DrawnKind kind) const;
  // Forgets what was drawn (the pen, scale and position stay).
  void Forget() { items_.clear(); }
  const DrawState& State() const { return state_; }

  // The first line from (x1, y1) to (x2, y2) in that colour, ends within `tolerance`
  // (in either direction when `eitherWay`); null when there is none.
  const Drawn* FindLine(double x1, double y1, double x2, double y2, core::Rgb colour, double tolerance = 1e-6,
                        bool eitherWay = false) const;
  // The first text item with exactly that text; null when there is none.
  const Drawn* FindText(const std::string& text) const;

 private:
  Drawn& Add(DrawnKind kind, double x1, double y1, double x2, double y2, core::Rgb colour);
  // User units per twip of the picture, across and down.
  double UnitsPerTwipX() const { return width_ / widthTwips_; }
  double UnitsPerTwipY() const { return height_ / heightTwips_; }

  double widthTwips_, heightTwips_;
  double left_ = 0, top_ = 0, width_, height_;
  double currentX_ = 0, currentY_ = 0;
  DrawState state_;
  std::vector<Drawn> items_;
};

}  // namespace platform
