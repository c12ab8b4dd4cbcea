/*
 * Carries out a drawing surface that draws nothing but records each call as a Drawn item. Add
 * stamps each item with a copy of the current drawing state and a clamped colour; the drawing
 * calls move a current position, from which Text places its words and which Text then advances.
 * Width and height start as the page's size in twips until SetScale replaces them, and text is
 * measured as a fixed width per character, not by its font. Items, FindLine and FindText search
 * the record afterwards.
 */
#include "platform/recording_surface.h"

#include <cmath>
#include <ostream>

namespace platform {
namespace {

constexpr double kTwipsPerPoint = 20;
constexpr double kCharWidthEm = 0.5;
constexpr double kLineHeightEm = 1.2;

// Each channel is clamped by RgbClamped, so recorded and searched colours compare in the same
// range.
core::Rgb Limited(core::Rgb c) { return core::RgbClamped(c.r, c.g, c.b); }

const char* KindName(DrawnKind kind) {
  switch (kind) {
    case DrawnKind::Clear: return "Clear";
    case DrawnKind::Scale: return "Scale";
    case DrawnKind::BackColour: return "BackColour";
    case DrawnKind::Line: return "Line";
    case DrawnKind::Box: return "Box";
    case DrawnKind::FilledBox: return "FilledBox";
    case DrawnKind::Circle: return "Circle";
    case DrawnKind::Point: return "Point";
    case DrawnKind::Text: return "Text";
    case DrawnKind::EndPage: return "EndPage";
  }
  return "?";
}

bool Near(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }

}  // namespace

std::ostream& operator<<(std::ostream& out, const Drawn& item) {
  auto rgb = [&](core::Rgb c) -> std::ostream& { return out << "RGB(" << c.r << ", " << c.g << ", " << c.b << ")"; };
  // Each item prints as its kind and first point, then the fields its kind uses, its colour and
  // the state it was drawn with.
  out << KindName(item.kind) << " (" << item.x1 << ", " << item.y1 << ")";
  switch (item.kind) {
    case DrawnKind::Line:
    case DrawnKind::Box:
    case DrawnKind::FilledBox:
    case DrawnKind::Scale: out << "-(" << item.x2 << ", " << item.y2 << ")"; break;
    case DrawnKind::Circle: out << " r " << item.radius; break;
    case DrawnKind::Text: out << " \"" << item.text << "\" " << item.font << " " << item.size; break;
    default: break;
  }
  out << " ";
  rgb(item.colour);
  out << " pen " << item.state.penWidth << (item.state.drawMode == DrawMode::Merge ? " merge" : " copy");
  if (item.state.lineStyle == LineStyle::Dotted) out << " dotted";
  if (item.state.lineStyle == LineStyle::Invisible) out << " invisible";
  if (item.state.fillSolid) {
    out << " fill ";
    rgb(item.state.fillColour);
  }
  return out;
}

RecordingSurface::RecordingSurface(double widthTwips, double heightTwips)
    : widthTwips_(widthTwips), heightTwips_(heightTwips), width_(widthTwips), height_(heightTwips) {}

Drawn& RecordingSurface::Add(DrawnKind kind, double x1, double y1, double x2, double y2, core::Rgb colour) {
  Drawn& item = items_.emplace_back();
  item.kind = kind;
  item.x1 = x1;
  item.y1 = y1;
  item.x2 = x2;
  item.y2 = y2;
  item.colour = Limited(colour);
  // The state is copied at the call, so a later SetFill or SetBackColour leaves earlier items as
  // they were.
  item.state = state_;
  return item;
}

void RecordingSurface::Clear() {
  Add(DrawnKind::Clear, 0, 0, 0, 0, state_.backColour);
  // Clearing returns the current position to the origin, where the next Text starts.
  currentX_ = currentY_ = 0;
}

void RecordingSurface::SetScale(double left, double top, double width, double height) {
  // A scale without extent maps nothing; the toolkit refuses it, and so does this surface.
  if (width == 0 || height == 0 || !std::isfinite(left + top + width + height)) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Add(DrawnKind::Scale, left, top, width, height, state_.backColour);
}

void RecordingSurface::SetFill(bool solid, core::Rgb colour) {
  state_.fillSolid = solid;
  state_.fillColour = Limited(colour);
}

void RecordingSurface::SetBackColour(core::Rgb colour) {
  state_.backColour = Limited(colour);
  Add(DrawnKind::BackColour, 0, 0, 0, 0, colour);
}

void RecordingSurface::Line(double x1, double y1, double x2, double y2, core::Rgb colour) {
  Add(DrawnKind::Line, x1, y1, x2, y2, colour);
  currentX_ = x2;
  currentY_ = y2;
}

void RecordingSurface::Box(double x1, double y1, double x2, double y2, core::Rgb colour) {
  Add(DrawnKind::Box, x1, y1, x2, y2, colour);
  currentX_ = x2;
  currentY_ = y2;
}

void RecordingSurface::FilledBox(double x1, double y1, double x2, double y2, core::Rgb colour) {
  Add(DrawnKind::FilledBox, x1, y1, x2, y2, colour);
  currentX_ = x2;
  currentY_ = y2;
}

void RecordingSurface::Circle(double x, double y, double radius, core::Rgb colour) {
  // The radius has its own field; x2 and y2 stay zero.
  Add(DrawnKind::Circle, x, y, 0, 0, colour).radius = radius;
  currentX_ = x;
  currentY_ = y;
}

void RecordingSurface::Point(double x, double y, core::Rgb colour) {
  Add(DrawnKind::Point, x, y, 0, 0, colour);
  currentX_ = x;
  currentY_ = y;
}

void RecordingSurface::SetCurrentPosition(double x, double y) {
  currentX_ = x;
  currentY_ = y;
}

void RecordingSurface::Text(const std::string& text, const std::string& font, double size, bool bold,
                            core::Rgb colour, bool opaque) {
  Drawn& item = Add(DrawnKind::Text, currentX_, currentY_, 0, 0, colour);
  item.text = text;
  item.font = font;
  item.size = size;
  item.bold = bold;
  item.opaque = opaque;
  // The next Text follows on the same line, one measured width to the right.
  currentX_ += TextWidth(text, font, size, bold);
}

double RecordingSurface::TextWidth(const std::string& text, const std::string&, double size, bool) const {
  // Four characters at 10 points are 4 × 0.5 × 10 × 20 = 400 twips, then converted by
  // UnitsPerTwipX into the scale's units.
  return static_cast<double>(text.size()) * kCharWidthEm * size * kTwipsPerPoint * UnitsPerTwipX();
}

double RecordingSurface::TextHeight(const std::string&, double size, bool) const {
  return kLineHeightEm * size * kTwipsPerPoint * UnitsPerTwipY();
}

void RecordingSurface::Tab(int column, const std::string& font, double size, bool bold) {
  // Columns are one "x" wide and rows one text height; TabPosition writes the new current position
  // from these and the scale's left edge.
  TabPosition(column, left_, ColumnWidth(font, size, bold), TextHeight(font, size, bold), currentX_, currentY_);
}

double RecordingSurface::ColumnWidth(const std::string& font, double size, bool bold) const {
  // One character's width, since every character measures the same on this surface.
  return TextWidth("x", font, size, bold);
}

void RecordingSurface::EndPage() { Add(DrawnKind::EndPage, 0, 0, 0, 0, state_.backColour); }

std::vector<Drawn> RecordingSurface::Items(DrawnKind kind) const {
  std::vector<Drawn> out;
  for (const Drawn& item : items_)
    if (item.kind == kind) out.push_back(item);
  return out;
}

const Drawn* RecordingSurface::FindLine(double x1, double y1, double x2, double y2, core::Rgb colour,
                                        double tolerance, bool eitherWay) const {
  auto ends = [&](const Drawn& d, double ax, double ay, double bx, double by) {
    return Near(d.x1, ax, tolerance) && Near(d.y1, ay, tolerance) && Near(d.x2, bx, tolerance) &&
           Near(d.y2, by, tolerance);
  };
  for (const Drawn& item : items_) {
    // The wanted colour is clamped like the recorded ones, so a colour out of range still matches
    // its clamped record.
    if (item.kind != DrawnKind::Line || !(item.colour == Limited(colour))) continue;
    // With eitherWay, a line drawn from the other end also matches; the first match in drawing
    // order is returned.
    if (ends(item, x1, y1, x2, y2) || (eitherWay && ends(item, x2, y2, x1, y1))) return &item;
  }
  return nullptr;
}

const Drawn* RecordingSurface::FindText(const std::string& text) const {
  for (const Drawn& item : items_)
    if (item.kind == DrawnKind::Text && item.text == text) return &item;
  return nullptr;
}

}  // namespace platform
