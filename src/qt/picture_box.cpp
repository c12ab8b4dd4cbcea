#include "qt/picture_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "qt/night.h"
#include "qt/qt_events.h"

namespace platform {

namespace {

// The scale of the screen the program starts on: 2 on a screen at 200 %.
double ScreenPixelRatio() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

}  // namespace

PictureBox::PictureBox(int widthTwips, int heightTwips, core::Rgb back, QWidget* parent)
    : QWidget(parent),
      // The picture is drawn at its design size, whatever the layout scale; the widget
      // shows it scaled to its place.
      surface_(static_cast<int>(std::lround(widthTwips / 15.0)), static_cast<int>(std::lround(heightTwips / 15.0)),
               back, ScreenPixelRatio()) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(sizeHint());
  surface_.SetChangedHandler([this] { update(); });
}

QSize PictureBox::sizeHint() const {
  const double r = surface_.PixelRatio();
  return {static_cast<int>(std::lround(surface_.DeviceWidth() / r)), static_cast<int>(std::lround(surface_.DeviceHeight() / r))};
}

QPointF PictureBox::ToUser(QPointF widgetPoint) const {
  // The widget may be shown larger or smaller than its picture.
  const double sx = width() > 0 ? static_cast<double>(surface_.DeviceWidth()) / width() : 1;
  const double sy = height() > 0 ? static_cast<double>(surface_.DeviceHeight()) / height() : 1;
  return surface_.ToUser(QPointF(widgetPoint.x() * sx, widgetPoint.y() * sy));
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!NightMode()) {
    surface_.PaintPicture(painter, QRectF(rect()));
    return;
  }
  // At night the picture is drawn at the device's resolution and shown in its red light.
  const qreal ratio = devicePixelRatioF();
  QImage image((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32);
  image.setDevicePixelRatio(ratio);
  {
    QPainter off(&image);
    surface_.PaintPicture(off, QRectF(rect()));
  }
  const core::Rgb back = surface_.BackColour();
  ToNightLight(image, QColor(back.r, back.g, back.b));
  painter.drawImage(QPointF(0, 0), image);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  const QPointF p = ToUser(event->position());
  emit mouseDown(MouseButtonCode(event->button()), ShiftState(event->modifiers()), p.x(), p.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = ToUser(event->position());
  emit mouseMove(MouseButtonsCode(event->buttons()), ShiftState(event->modifiers()), p.x(), p.y());
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
  const int code = VirtualKeyCode(*event);
  if (code == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  emit keyDown(code, ShiftState(event->modifiers()));
}

}  // namespace platform
