#include "platform/qt/night.h"

#include <algorithm>

namespace platform {
namespace {

bool night = false;

// The brightest red of the night: bright enough to read, dim enough to keep dark adaptation.
constexpr int kRedest = 190;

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
  // Greys and white: the brighter by day, the darker by night.
  return QColor(8 + (255 - Brightness(day)) * 30 / 255, 0, 0);
}

QColor NightFore(const QColor& dayBack) {
  return IsStateColour(dayBack) && Brightness(dayBack) > 60 ? QColor(0, 0, 0) : QColor(kRedest, 0, 0);
}

QColor NightText(const QColor& day) {
  if (Brightness(day) < 128) return QColor(kRedest, 0, 0);
  return QColor(std::max(110, Brightness(day) * kRedest / 255), 0, 0);
}

QColor NightLight(const QColor& day) { return QColor(Brightness(day) * kRedest / 255, 0, 0, day.alpha()); }

void ToNightLight(QImage& image) {
  if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
    image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = row[x];
      const int b = (299 * qRed(p) + 587 * qGreen(p) + 114 * qBlue(p)) / 1000;
      row[x] = qRgba(b * kRedest / 255, 0, 0, qAlpha(p));
    }
  }
}

QPalette NightPalette() {
  const QColor face(14, 0, 0), box(6, 0, 0), text(kRedest, 0, 0), dim(110, 0, 0);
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
    p.setColor(g, QPalette::Highlight, QColor(120, 0, 0));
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
