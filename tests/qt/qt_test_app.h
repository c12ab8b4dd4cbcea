// Shared by the Qt tests: the application they run in and a pixel reader.
#pragma once

#include <QImage>

#include "core/colour.h"

namespace qt_test {

// The colour of pixel (x, y) of a picture.
inline core::Rgb At(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return {qRed(p), qGreen(p), qBlue(p)};
}

}  // namespace qt_test
