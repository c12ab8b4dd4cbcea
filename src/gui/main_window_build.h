// What the builders of the main window's frames share: the columns of the layout in twips,
// the alignments of value fields and the font fitting of the fixed-pitch rows. Only the main
// window's own sources include it.
#pragma once

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QSize>
#include <algorithm>
#include <cmath>

#include "qt/qt_events.h"


namespace gui {

// The columns of the left-hand frames.
inline constexpr int kLeft = 90;
inline constexpr int kFrameWidth = 5775;
// The editor's and the chart's region starts here.
inline constexpr int kRightLeft = 6000;
inline constexpr int kEditorFrameWidth = 7800;

inline constexpr Qt::Alignment kCentre = Qt::AlignCenter;
inline constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// A button's picture of `design` pixels, at the layout's scale as the button is.
inline QSize IconSize(int design) {
  const int side = std::max(4, static_cast<int>(std::lround(design * platform::LayoutScale())));
  return {side, side};
}

// `font` at the largest size (in quarter points, at most `largest`) at which `columns`
// characters fit into `pixels`, but never below the smallest size that reads comfortably:
// there the font is narrowed instead, so that the rows keep their columns and places.
inline QFont FitFont(QFont font, int columns, double pixels, double largest) {
  constexpr int kSmallestPixels = 10;
  const QString row(columns, '0');
  for (double size = largest; size > 4; size -= 0.25) {
    font.setPointSizeF(size);
    if (QFontInfo(font).pixelSize() < kSmallestPixels) break;
    if (QFontMetricsF(font).horizontalAdvance(row) <= pixels) return font;
  }
  font.setPixelSize(kSmallestPixels);
  const double width = QFontMetricsF(font).horizontalAdvance(row);
  if (width > pixels) font.setStretch(std::max(50, static_cast<int>(100 * pixels / width)));
  return font;
}

}  // namespace gui
