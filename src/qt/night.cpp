#include "qt/night.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

bool night = false;

// The red of pictures at night: their brightest white shows this bright, dim enough to keep
// the eyes adapted to the dark.
constexpr int kRedest = 190;
// Text at night: the full red, which is what reaches 4.5:1 against the near-black faces (a
// pure red can reach no more than 5.25:1 against black); the monitor's own brightness sets
// how bright it looks.
const QColor kText(255, 0, 0);
// A control in a state colour (a chosen button, a registered row, a rating): lit red with
// black text, the reverse of the face, so that it stands out at the same contrast.
const QColor kLit(240, 0, 0);
// The back of text boxes, lists and option indicators: a little lighter than the face,
// dark enough for the text.
const QColor kBox(36, 0, 0);

int Brightness(const QColor& c) { return (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000; }

bool IsStateColour(const QColor& c) {
  const int high = std::max({c.red(), c.green(), c.blue()});
  const int low = std::min({c.red(), c.green(), c.blue()});
  return high > 0 && (high - low) * 100 / high >= 30;
}

}  // namespace

void SetNightMode(bool on) { night = on; }

void SetNightFont(QFont& font) {
  font.setStyleStrategy(night ? QFont::NoAntialias : QFont::PreferDefault);
  // Unhinted, so that the glyphs keep their size rather than snap to fewer pixels.
  font.setHintingPreference(night ? QFont::PreferNoHinting : QFont::PreferDefaultHinting);
}

void ApplyNightFonts() {
  QFont application = QApplication::font();
  SetNightFont(application);
  QApplication::setFont(application);
  for (QWidget* w : QApplication::allWidgets()) {
    QFont font = w->font();
    SetNightFont(font);
    if (font.styleStrategy() != w->font().styleStrategy() || font.hintingPreference() != w->font().hintingPreference())
      w->setFont(font);
  }
}
bool NightMode() { return night; }

QColor NightBack(const QColor& day) {
  if (IsStateColour(day)) return Brightness(day) > 60 ? kLit : kBox;
  // White (the text boxes) a little lighter than the face, so that boxes stand out; the
  // greys of the face near black, the darker by day the lighter by night.
  if (Brightness(day) >= 240) return kBox;
  return QColor(12 + (255 - Brightness(day)) * 20 / 255, 0, 0);
}

QColor NightFore(const QColor& dayBack) {
  return IsStateColour(dayBack) && Brightness(dayBack) > 60 ? QColor(0, 0, 0) : kText;
}

QColor NightText(const QColor&) { return kText; }

namespace {

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
  return 0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) + 0.0722 * Linear(c.blue());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Legible(const QColor& text, const QColor& back, double ratio) {
  if (ContrastRatio(text, back) >= ratio) return text;
  // Toward white on a dark back, toward black on a light one, in small steps, so that the
  // colour keeps as much of its own hue as the contrast allows. At night white is the
  // full red.
  const bool dark = ContrastRatio(QColor(0, 0, 0), back) < ContrastRatio(NightMode() ? kText : QColor(255, 255, 255), back);
  const QColor end = dark ? (NightMode() ? kText : QColor(255, 255, 255)) : QColor(0, 0, 0);
  for (int step = 1; step <= 20; ++step) {
    const double t = step / 20.0;
    const QColor mixed(static_cast<int>(std::lround(text.red() + (end.red() - text.red()) * t)),
                       static_cast<int>(std::lround(text.green() + (end.green() - text.green()) * t)),
                       static_cast<int>(std::lround(text.blue() + (end.blue() - text.blue()) * t)));
    if (ContrastRatio(mixed, back) >= ratio) return mixed;
  }
  return end;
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

namespace {

// How quickly a pixel brighter than its back is lifted toward the full red: a line of the
// chart's key colours reaches 3:1 or more against its sky, on the dark sky (some 65 brighter)
// as on a sky lit by the full Moon (some 30 brighter); the faint grid stays dimmer.
constexpr double kLift = 22;

// The red each brightness takes on a back of brightness `back`.
int PictureRed(int brightness, int back) {
  const int floor = back * kRedest / 255;
  if (brightness <= back) return brightness * kRedest / 255;
  const double lifted = floor + (255 - floor) * (1 - std::exp(-(brightness - back) / kLift));
  return std::clamp(static_cast<int>(std::lround(lifted)), 0, 255);
}

}  // namespace

QColor NightPictureLight(const QColor& day, const QColor& back) {
  return QColor(PictureRed(Brightness(day), Brightness(back)), 0, 0, day.alpha());
}

void ToNightLight(QImage& image, const QColor& back) {
  int red[256];
  for (int b = 0; b < 256; ++b) red[b] = PictureRed(b, Brightness(back));
  EveryPixel(image, [&red](const QColor& day) { return QColor(red[std::clamp(Brightness(day), 0, 255)], 0, 0); });
}

void ToPureRed(QImage& image) {
  if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_ARGB32 &&
      image.format() != QImage::Format_RGB32)
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Premultiplied or not, the largest part is at most the alpha: the red stays valid.
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      row[x] = qRgba(std::max({qRed(row[x]), qGreen(row[x]), qBlue(row[x])}), 0, 0, qAlpha(row[x]));
  }
}

// A button's picture: its dark ink in the text's red, its light parts in their brightness.
void ToNightInk(QImage& image) {
  EveryPixel(image, [](const QColor& day) {
    return Brightness(day) < 128 ? kText : QColor(std::max(110, Brightness(day) * kText.red() / 255), 0, 0);
  });
}

QPalette NightPalette() {
  // A disabled control keeps the text's red, for a dim text would not read at 4.5:1; it
  // shows as disabled by its dashed frame (the window style draws it) and, for a text box,
  // by a back no lighter than the face.
  const QColor face(14, 0, 0), box = kBox, text = kText;
  QPalette p;
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool off = g == QPalette::Disabled;
    p.setColor(g, QPalette::Window, face);
    p.setColor(g, QPalette::WindowText, text);
    p.setColor(g, QPalette::Base, off ? face : box);
    p.setColor(g, QPalette::AlternateBase, face);
    p.setColor(g, QPalette::Text, text);
    p.setColor(g, QPalette::Button, QColor(24, 0, 0));
    p.setColor(g, QPalette::ButtonText, text);
    p.setColor(g, QPalette::BrightText, text);
    p.setColor(g, QPalette::Highlight, kLit);
    p.setColor(g, QPalette::HighlightedText, QColor(0, 0, 0));
    p.setColor(g, QPalette::ToolTipBase, face);
    p.setColor(g, QPalette::ToolTipText, text);
    p.setColor(g, QPalette::PlaceholderText, text);
    for (QPalette::ColorRole r : {QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Shadow})
      p.setColor(g, r, QColor(r == QPalette::Light ? 70 : r == QPalette::Midlight ? 50 : r == QPalette::Mid ? 35 : 10, 0, 0));
    p.setColor(g, QPalette::Link, text);
  }
  return p;
}

}  // namespace platform
