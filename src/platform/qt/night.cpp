#include "platform/qt/night.h"

#include <algorithm>

namespace platform {
namespace {

bool night = false;

// The brightest red of the night: bright enough to read, dim enough to keep dark adaptation.
constexpr int kRedest = 190;
// The back of text boxes, lists and option indicators: a little lighter than the face.
const QColor kBox(30, 0, 0);

int Brightness(const QColor& c) { return (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000; }

bool IsStateColour(const QColor& c) {
  const int high = std::max({c.red(), c.green(), c.blue()});
  const int low = std::min({c.red(), c.green(), c.blue()});
  return high > 0 && (high - low) * 100 / high >= 30;
}

}  // namespace

void SetNightMode(bool on) { night = on; }
bool NightMode() { return night; }

QColor NightBack(const QColor& day) {
  if (IsStateColour(day)) return QColor(std::clamp(30 + Brightness(day) * 110 / 255, 30, 140), 0, 0);
  // White (the text boxes) a little lighter than the face, so that boxes stand out; the
  // greys of the face near black, the darker by day the lighter by night.
  if (Brightness(day) >= 240) return kBox;
  return QColor(12 + (255 - Brightness(day)) * 20 / 255, 0, 0);
}

QColor NightFore(const QColor& dayBack) {
  return IsStateColour(dayBack) && Brightness(dayBack) > 60 ? QColor(0, 0, 0) : QColor(kRedest, 0, 0);
}

QColor NightText(const QColor& day) {
  if (Brightness(day) < 128) return QColor(kRedest, 0, 0);
  return QColor(std::max(110, Brightness(day) * kRedest / 255), 0, 0);
}

QColor NightLight(const QColor& day) { return QColor(Brightness(day) * kRedest / 255, 0, 0, day.alpha()); }

namespace {

template <class Recolour>
void EveryPixel(QImage& image, Recolour recolour) {
  if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
    image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = recolour(QColor(qRed(row[x]), qGreen(row[x]), qBlue(row[x])));
      row[x] = qRgba(c.red(), c.green(), c.blue(), qAlpha(row[x]));
    }
  }
}

}  // namespace

void ToNightLight(QImage& image) { EveryPixel(image, NightLight); }

void ToNightInk(QImage& image) { EveryPixel(image, NightText); }

QPalette NightPalette() {
  const QColor face(14, 0, 0), box = kBox, text(kRedest, 0, 0), dim(110, 0, 0);
  QPalette p;
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool off = g == QPalette::Disabled;
    p.setColor(g, QPalette::Window, face);
    p.setColor(g, QPalette::WindowText, off ? dim : text);
    p.setColor(g, QPalette::Base, box);
    p.setColor(g, QPalette::AlternateBase, face);
    p.setColor(g, QPalette::Text, off ? dim : text);
    p.setColor(g, QPalette::Button, QColor(24, 0, 0));
    p.setColor(g, QPalette::ButtonText, off ? dim : text);
    p.setColor(g, QPalette::BrightText, text);
    p.setColor(g, QPalette::Highlight, QColor(150, 0, 0));
    p.setColor(g, QPalette::HighlightedText, QColor(0, 0, 0));
    p.setColor(g, QPalette::ToolTipBase, face);
    p.setColor(g, QPalette::ToolTipText, text);
    p.setColor(g, QPalette::PlaceholderText, dim);
    for (QPalette::ColorRole r : {QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Shadow})
      p.setColor(g, r, QColor(r == QPalette::Light ? 70 : r == QPalette::Midlight ? 50 : r == QPalette::Mid ? 35 : 10, 0, 0));
    p.setColor(g, QPalette::Link, text);
  }
  return p;
}

}  // namespace platform
