// A picture box of a window: shows a QtDrawSurface picture and reports the mouse and keys
// in the program's terms (positions in the surface's user scale).
#pragma once

#include <QWidget>
#include <memory>

#include "qt/qt_draw_surface.h"

namespace platform {

class PictureBox : public QWidget {
  Q_OBJECT

 public:
  // A picture of the given size in twips (15 a pixel), cleared to `back`.
  PictureBox(int widthTwips, int heightTwips, core::Rgb back, QWidget* parent = nullptr);

  QtDrawSurface& Surface() { return surface_; }
  QSize sizeHint() const override;
  // A point of the widget in the surface's user scale.
  QPointF ToUser(QPointF widgetPoint) const;

 signals:
  // Buttons and shift state as the program's handlers take them (qt_events.h).
  void mouseDown(int button, int shift, double x, double y);
  void mouseMove(int button, int shift, double x, double y);
  void keyDown(int keyCode, int shift);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QtDrawSurface surface_;
};

}  // namespace platform
