/*
 * Loads a frame as a picture and marks it for checking. When the solver gives the frame's pixels
 * they are stretched to grey; otherwise the image file is loaded as it stands, and an empty image
 * comes back if that fails too. A cross is then drawn at the picture's centre, the minute ticks as
 * dots, and a red ring at the target's place at the event.
 */
#include "qt/frame_check_picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace platform {
namespace {

// The frame stretched for the eye: black at the median, white at the 99.5th percentile,
// with a square root between; row y = 1 at the top.
QImage Stretched(const FramePixels& px) {
  std::vector<float> sorted(px.values);
  std::sort(sorted.begin(), sorted.end());
  // For 1000 values, low is sorted[500] and high is sorted[995]; the min keeps high's index inside
  // a small frame.
  const float low = sorted[sorted.size() / 2], high = sorted[std::min(sorted.size() - 1, sorted.size() * 995 / 1000)];
  // A flat frame would make the span zero; the floor turns it black instead of dividing by zero.
  const float span = std::max(1e-6f, high - low);
  QImage image(px.width, px.height, QImage::Format_RGB32);
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x) {
      const float v = std::clamp((px.values[static_cast<std::size_t>(y) * px.width + x] - low) / span, 0.0f, 1.0f);
      const int g = static_cast<int>(std::sqrt(v) * 255 + 0.5f);
      image.setPixel(x, y, qRgb(g, g, g));
    }
  return image;
}

}  // namespace

QImage FrameCheckPicture(FrameSolver& solver, const std::filesystem::path& frame, const pointing::FrameCheck& c) {
  QImage image;
  std::string why;
  if (auto px = solver.Pixels(frame, why)) {
    image = Stretched(*px);
  } else if (!image.load(QString::fromStdString(frame.string()))) {
    return {};
  } else {
    image = image.convertToFormat(QImage::Format_RGB32);
  }
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Pens and marks grow with the frame, one pixel per 300 of its shorter side and never under 1: a
  // 1200 by 900 frame gives 3.
  const double unit = std::max(1.0, std::min(image.width(), image.height()) / 300.0);
  // Frame pixels count from 1, image points from 0.
  auto at = [](FramePixel q) { return QPointF(q.x - 1, q.y - 1); };
  const QPointF mid((image.width() - 1) / 2.0, (image.height() - 1) / 2.0);
  p.setPen(QPen(QColor(90, 200, 255), unit));
  p.drawLine(mid - QPointF(8 * unit, 0), mid + QPointF(8 * unit, 0));
  p.drawLine(mid - QPointF(0, 8 * unit), mid + QPointF(0, 8 * unit));
  p.setPen(QPen(QColor(255, 200, 0), unit));
  const FramePixel* last = nullptr;
  for (const auto& t : c.minuteTicks) {
    if (!t.valid) {
      // An invalid tick breaks the track, so no line joins the ticks on either side of it.
      last = nullptr;
      continue;
    }
    if (last) p.drawLine(at(*last), at(t.pixel));
    p.drawEllipse(at(t.pixel), 2 * unit, 2 * unit);
    last = &t.pixel;
  }
  if (c.targetValid) {
    p.setPen(QPen(QColor(255, 60, 60), 1.5 * unit));
    p.drawEllipse(at(c.targetAtEvent), 7 * unit, 7 * unit);
  }
  p.end();
  return image;
}

}  // namespace platform
