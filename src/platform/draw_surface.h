// A picture the program draws on: a chart box, a corridor box, the exposure trail, or the
// printer. Coordinates are in the surface's user scale (twips for the pictures of the
// windows, as their layout is), colours RGB.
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
  virtual void Circle(double x, double y, double radius, core::Rgb colour) = 0;
  virtual void Point(double x, double y, core::Rgb colour) = 0;

  // Text at the current position, in a named font and size (points); `opaque` paints
  // the back colour behind it. `text` is Windows-1252.
  virtual void SetCurrentPosition(double x, double y) = 0;
  virtual void Text(const std::string& text, const std::string& font, double size, bool bold, core::Rgb colour,
                    bool opaque) = 0;

  virtual double Width() const = 0;
  virtual double Height() const = 0;

  // Printer only: ends the page, which prints it.
  virtual void EndPage() {}
};

}  // namespace platform
