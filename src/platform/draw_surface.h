// A picture the program draws on: a chart box, a corridor box, the exposure trail, or the
// printer. Coordinates are in the surface's user scale (twips for the pictures of the
// windows, as their layout is), colours RGB.
//
// The rules follow the picture boxes and the printer of the original toolkit:
// - A new surface is scaled in twips from its top-left corner; SetScale maps the rectangle
//   (left, top, width, height) onto the whole drawing area, x and y separately; a scale
//   without width or height is refused.
// - Pen widths are in device pixels (screen pixels, printer dots). Dotted lines are dotted
//   only with pen width 1; a wider pen draws them solid.
// - Line, Box, Circle and Point draw in the pen's colour and style; an invisible line
//   style draws no line, outline or point. Box and Circle fill their inside when the fill
//   is solid, in the fill colour; FilledBox fills in the line colour whatever the fill.
// - Merge mode ORs the pen's colour into the picture (red over blue gives magenta); text
//   is always drawn in copy mode, and a printer draws everything in copy mode.
// - Clear fills the picture with the back colour and puts the current position at (0, 0).
//   Setting the back colour of a picture clears it to that colour at once; a printer keeps
//   the colour for opaque text only.
// - Persistent drawing (on for a new surface) keeps what is drawn in the picture. Drawing
//   while it is off is shown over the kept picture, and a Clear while it is off wipes only
//   that drawing.
// - Coordinates that are not finite draw nothing; what lies outside the picture is cut off.
// - Line and the boxes leave the current position at their second corner, Circle and Point
//   at their centre.
// - Text is placed with the top-left corner of its first character at the current
//   position, which then moves to the end of the text on the same line. In the OEM font
//   "Terminal" character 241 is the plus-minus sign.
#pragma once

#include <string>

#include "core/colour.h"

namespace platform {

enum class LineStyle { Solid, Dotted, Invisible };
enum class DrawMode { Copy, Merge };  // Merge: pen OR surface

class DrawSurface {
 public:
  virtual ~DrawSurface() = default;

  virtual void Clear() = 0;
  virtual void SetScale(double left, double top, double width, double height) = 0;
  virtual void SetPenWidth(int pixels) = 0;
  virtual void SetLineStyle(LineStyle style) = 0;
  virtual void SetDrawMode(DrawMode mode) = 0;
  virtual void SetFill(bool solid, core::Rgb colour) = 0;
  virtual void SetBackColour(core::Rgb colour) = 0;
  virtual void SetPersistent(bool on) = 0;

  virtual void Line(double x1, double y1, double x2, double y2, core::Rgb colour) = 0;
  virtual void Box(double x1, double y1, double x2, double y2, core::Rgb colour) = 0;
  virtual void FilledBox(double x1, double y1, double x2, double y2, core::Rgb colour) = 0;
  // Radius in units of the x scale.
  virtual void Circle(double x, double y, double radius, core::Rgb colour) = 0;
  virtual void Point(double x, double y, core::Rgb colour) = 0;

  // Text at the current position, in a named font and size (points); `opaque` paints
  // the back colour behind it. `text` is Windows-1252.
  virtual void SetCurrentPosition(double x, double y) = 0;
  virtual void Text(const std::string& text, const std::string& font, double size, bool bold, core::Rgb colour,
                    bool opaque) = 0;
  virtual double CurrentX() const = 0;
  virtual double CurrentY() const = 0;
  // The size a text takes in user units: its advance width, and the height of one line.
  virtual double TextWidth(const std::string& text, const std::string& font, double size, bool bold) const = 0;
  virtual double TextHeight(const std::string& font, double size, bool bold) const = 0;
  // The print tab: moves the current position to character column `column` (1 is the left
  // edge of the scale) of the font, a column being the font's average character width.
  // When the position is already past that column it goes to that column of the next line.
  virtual void Tab(int column, const std::string& font, double size, bool bold) = 0;
  // The width of one print-tab column of the font in user units: its average character width.
  virtual double ColumnWidth(const std::string& font, double size, bool bold) const = 0;

  // The user scale's width and height.
  virtual double Width() const = 0;
  virtual double Height() const = 0;

  // Printer only: ends the page, which prints it.
  virtual void EndPage() {}
};

// Where the print tab to `column` takes the current position (x, y), given the scale's
// left edge, the font's average character width and line height in user units.
inline void TabPosition(int column, double scaleLeft, double averageCharWidth, double lineHeight, double& x,
                        double& y) {
  const double stop = scaleLeft + (column - 1) * averageCharWidth;
  if (x > stop + 1e-9 * (1 + averageCharWidth)) y += lineHeight;
  x = stop;
}

}  // namespace platform
