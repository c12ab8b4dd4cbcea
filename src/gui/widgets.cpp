#include "gui/widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QHash>
#include <algorithm>
#include <cmath>

#include "qt/night.h"
#include "qt/qt_events.h"
#include "qt/qt_fonts.h"

namespace gui {

void SetWindowFace(QWidget* window) {
  window->setAutoFillBackground(true);
  if (platform::NightMode()) {
    window->setPalette(platform::NightPalette());
    return;
  }
  QPalette palette = QApplication::style()->standardPalette();
  const QColor face(192, 192, 192);
  palette.setColor(QPalette::Window, face);
  palette.setColor(QPalette::Button, face);
  // Disabled texts read at 5:1 on the face; a dashed frame says that a control is disabled.
  const QColor disabled(70, 70, 70);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
  palette.setColor(QPalette::Disabled, QPalette::Text, disabled);
  palette.setColor(QPalette::Disabled, QPalette::Base, QColor(227, 227, 227));
  window->setPalette(palette);
  window->setAutoFillBackground(true);
}

namespace {

// The style of the windows: Fusion, with option buttons and check boxes ringed in the text
// colour at night, where Fusion's own ring (a shade of the face) would vanish into the dark.
//
// A disabled control keeps text as legible as an enabled one; a dashed frame inside its
// edge (a dashed ring at night for option buttons and check boxes) says that it is
// disabled. At night the buttons are flat, in their own back colour with a frame of their
// text's red (Fusion's shading would turn a lit red back pink), a selected row of a list
// is framed rather than filled, so that no large area lights up, and the style's icons (of
// message boxes, file and print dialogs) show in red.
//
// Fusion shades some of its elements with greys and white of its own, whatever the palette
// (the group boxes' frames, the scroll bars' handles, the frames' inner lines): at night
// each element is drawn aside and brought to pure red, each pixel keeping its brightness,
// before it reaches the window.
// The caret of a text box at night. A text box draws its caret by inverting the pixels under
// it, which turns its dark red back a bright cyan white; at night a steady caret of the
// text's red is drawn over it instead.
class NightCaret : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !platform::NightMode()) return false;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == nullptr || !edit->hasFocus() || edit->isReadOnly()) return false;
    // The box paints itself (the event goes to it, past this filter), then the caret.
    static_cast<QObject*>(edit)->event(event);
    // The box's caret rectangle reaches 5 pixels left of the caret and 4 right of it.
    const QRect around = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QRect caret(around.left() + 5, around.top(), std::max(1, around.width() - 9), around.height());
    QPainter painter(edit);
    painter.fillRect(caret, edit->palette().color(QPalette::Text));
    return true;
  }
};

class WindowStyle : public QProxyStyle {
 public:
  WindowStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

  void polish(QWidget* widget) override {
    QProxyStyle::polish(widget);
    if (qobject_cast<QLineEdit*>(widget)) widget->installEventFilter(&caret_);
  }
  void unpolish(QWidget* widget) override {
    widget->removeEventFilter(&caret_);
    QProxyStyle::unpolish(widget);
  }
  using QProxyStyle::polish;
  using QProxyStyle::unpolish;

  // The marks of option buttons and check boxes shrink with a layout shrunk to fit the
  // screen, as their buttons do: a mark stays round and inside its button.
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    const int size = QProxyStyle::pixelMetric(metric, option, widget);
    const bool mark = metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight ||
                      metric == PM_IndicatorWidth || metric == PM_IndicatorHeight;
    if (!mark || platform::LayoutScale() >= 1) return size;
    return std::max(6, static_cast<int>(std::lround(size * platform::LayoutScale())));
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    InRed(painter, option->rect, [&](QPainter* p) { DrawPrimitive(element, option, p, widget); });
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    InRed(painter, option->rect, [&](QPainter* p) { DrawControl(element, option, p, widget); });
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    InRed(painter, option->rect, [&](QPainter* p) { QProxyStyle::drawComplexControl(control, option, p, widget); });
  }

 private:
  // Draws by `draw` on `painter`; at night through a picture of the element's rectangle
  // (with a margin for what a style draws just outside it) whose pixels turn pure red. A
  // style element drawing further elements is drawn aside once, as a whole.
  template <class Draw>
  void InRed(QPainter* painter, const QRect& rect, Draw draw) const {
    if (!platform::NightMode() || drawingAside_ || rect.isEmpty() || painter->device() == nullptr) {
      draw(painter);
      return;
    }
    const QRect area = rect.adjusted(-kAsideMargin, -kAsideMargin, kAsideMargin, kAsideMargin);
    const qreal ratio = painter->device()->devicePixelRatioF();
    QImage aside((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (aside.isNull()) {
      draw(painter);
      return;
    }
    aside.setDevicePixelRatio(ratio);
    aside.fill(Qt::transparent);
    {
      QPainter p(&aside);
      p.setRenderHints(painter->renderHints());
      p.setFont(painter->font());
      p.setPen(painter->pen());
      p.setBrush(painter->brush());
      p.translate(-area.topLeft());
      drawingAside_ = true;
      draw(&p);
      drawingAside_ = false;
    }
    platform::ToPureRed(aside);
    painter->drawImage(area.topLeft(), aside);
  }
  static constexpr int kAsideMargin = 2;
  mutable bool drawingAside_ = false;
  NightCaret caret_;

  void DrawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const {
    const bool enabled = option->state & State_Enabled;
    if (element == PE_PanelButtonCommand) {
      if (platform::NightMode()) {
        painter->save();
        painter->setPen(QPen(option->palette.color(QPalette::Active, QPalette::ButtonText), 1));
        painter->setBrush(option->palette.color(QPalette::Button));
        painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
        painter->restore();
      } else {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
      }
      if (!enabled) DisabledFrame(option->rect.adjusted(2, 2, -3, -3), option->palette, painter);
      return;
    }
    if (element == PE_PanelItemViewItem && platform::NightMode() && (option->state & State_Selected)) {
      painter->save();
      painter->setPen(QPen(option->palette.color(QPalette::Active, QPalette::Text), 1));
      painter->setBrush(Qt::NoBrush);
      painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
      painter->restore();
      return;
    }
    const bool radio = element == PE_IndicatorRadioButton;
    if (!platform::NightMode() || (!radio && element != PE_IndicatorCheckBox)) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      if ((radio || element == PE_IndicatorCheckBox) && !enabled)
        DisabledFrame(option->rect.adjusted(-1, -1, 0, 0), option->palette, painter);
      return;
    }
    const QColor ink = option->palette.color(QPalette::Active, QPalette::Text);
    const QRectF box = QRectF(option->rect).adjusted(1, 1, -1, -1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPen ring(ink, 1.5);
    if (!enabled) ring.setStyle(Qt::DashLine);
    painter->setPen(ring);
    painter->setBrush(option->palette.color(QPalette::Base));
    radio ? painter->drawEllipse(box) : painter->drawRect(box);
    if (option->state & (State_On | State_NoChange)) {
      painter->setPen(Qt::NoPen);
      painter->setBrush(ink);
      const QRectF mark = box.adjusted(box.width() * 0.28, box.height() * 0.28, -box.width() * 0.28, -box.height() * 0.28);
      radio ? painter->drawEllipse(mark) : painter->drawRect(mark);
    }
    painter->restore();
  }

  // A selected row of a list at night: the text keeps its red on the dark back, in a frame.
  void DrawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const {
    if (element == CE_ItemViewItem && platform::NightMode() && (option->state & State_Selected)) {
      if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option)) {
        QStyleOptionViewItem plain(*item);
        plain.state &= ~State_Selected;
        QProxyStyle::drawControl(element, &plain, painter, widget);
        DrawPrimitive(PE_PanelItemViewItem, option, painter, widget);
        return;
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
    const QIcon day = QProxyStyle::standardIcon(icon, option, widget);
    if (!platform::NightMode() || day.isNull()) return day;
    QIcon night;
    for (const QSize& size : day.availableSizes()) night.addPixmap(NightPixmap(day.pixmap(size)));
    if (night.isNull()) night.addPixmap(NightPixmap(day.pixmap(32)));
    return night;
  }

  QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const override {
    const QPixmap day = QProxyStyle::standardPixmap(pixmap, option, widget);
    return platform::NightMode() && !day.isNull() ? NightPixmap(day) : day;
  }

  static void DisabledFrame(const QRect& rect, const QPalette& palette, QPainter* painter) {
    painter->save();
    QPen dashes(palette.color(QPalette::Disabled, QPalette::ButtonText), 1, Qt::DashLine);
    painter->setPen(dashes);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect);
    painter->restore();
  }

  static QPixmap NightPixmap(const QPixmap& day) {
    QImage image = day.toImage();
    platform::ToNightInk(image);
    QPixmap night = QPixmap::fromImage(image);
    night.setDevicePixelRatio(day.devicePixelRatio());
    return night;
  }
};

}  // namespace

QStyle* MakeWindowStyle() { return new WindowStyle; }

// Fonts shrink with the layout when the screen is too small for the design.
QFont WindowFont(double pointSize, bool bold) {
  QFont font = platform::MapFont("MS Sans Serif", pointSize * platform::LayoutScale(), bold);
  platform::SetNightFont(font);
  return font;
}

QFont TerminalFont(double pointSize) {
  QFont font = platform::MapFont("Terminal", pointSize * platform::LayoutScale());
  platform::SetNightFont(font);
  return font;
}

namespace {

// The buttons of the program take the focus by Tab only, and Enter never presses one.
QPushButton* Prepared(QPushButton* button) {
  button->setFocusPolicy(Qt::TabFocus);
  button->setAutoDefault(false);
  return button;
}

// An option button whose chosen state cannot be missed: while it is down a dark double
// frame (its text colour outside, white inside) rings it, whatever colour its state gives it.
class OptionButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPushButton::paintEvent(event);
    QPainter p(this);
    // Marks under the caption that repeat what the colour tells (the brightness of an
    // event's star), for the night and for eyes that do not tell the colours apart.
    const int marks = property(kMarksProperty).toInt();
    if (marks > 0) {
      p.setPen(Qt::NoPen);
      p.setBrush(palette().color(QPalette::ButtonText));
      const qreal size = 2.5, gap = 2.0, width = marks * size + (marks - 1) * gap;
      qreal x = (this->width() - width) / 2;
      for (int k = 0; k < marks; ++k, x += size + gap) p.drawRect(QRectF(x, height() - 2 * size, size, size));
    }
    if (!isChecked()) return;
    const QColor ink = palette().color(QPalette::ButtonText);
    p.setPen(QPen(ink, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    // The inner ring white by day; at night white would break the red, and black rings
    // the lit back of a chosen button as clearly.
    p.setPen(QPen(platform::NightMode() ? QColor(0, 0, 0) : QColor(255, 255, 255), 1));
    p.drawRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
  }
};

}  // namespace

QPushButton* MakeButton(QWidget* parent, const QString& caption) { return Prepared(new QPushButton(caption, parent)); }

QPushButton* MakeOptionButton(QWidget* parent) {
  QPushButton* button = Prepared(new OptionButton(parent));
  button->setCheckable(true);
  button->setAutoExclusive(false);
  return button;
}

QLabel* MakeLabel(QWidget* parent, const QString& caption, bool framed, Qt::Alignment align) {
  auto* label = new QLabel(caption, parent);
  label->setAlignment(align);
  label->setTextFormat(Qt::PlainText);
  if (framed) label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  return label;
}

QuestionMark::QuestionMark(QWidget* parent) : QLabel("?", parent) {
  setAlignment(Qt::AlignCenter);
  setFont(WindowFont(9, true));
  setCursor(Qt::PointingHandCursor);
}

void QuestionMark::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicked();
}

void PressLabel::mousePressEvent(QMouseEvent* event) {
  emit mouseDown(platform::MouseButtonCode(event->button()), platform::ShiftState(event->modifiers()));
}

namespace {

// The focus came or went by the user's doing within the window (a click, Tab, a handler
// naming the control), not because another window (a message box, the site window) was
// activated or closed: returning to the window is not entering the box.
bool WithinWindow(const QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
}

}  // namespace

void TextBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // A click's own press would put the caret where the mouse is and undo the selection the
  // GotFocus handler makes: that press is taken as the focus click only.
  pressForFocus_ = event->reason() == Qt::MouseFocusReason;
  if (WithinWindow(event)) emit gotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  pressForFocus_ = false;
  if (WithinWindow(event)) emit lostFocus();
}

void TextBox::mousePressEvent(QMouseEvent* event) {
  if (pressForFocus_ && event->button() == Qt::LeftButton) {
    swallowing_ = true;
    pressForFocus_ = false;
    event->accept();
    return;
  }
  pressForFocus_ = false;
  QLineEdit::mousePressEvent(event);
}

void TextBox::mouseMoveEvent(QMouseEvent* event) {
  if (swallowing_) return event->accept();
  QLineEdit::mouseMoveEvent(event);
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
  if (swallowing_) {
    swallowing_ = false;
    return event->accept();
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  const int key = platform::KeyAsciiCode(*event);
  // Keys that type nothing (the caret keys, Delete) and shortcuts (pasting) are the box's
  // own; typed characters, Backspace and Enter meet the filter.
  const bool typed = key != 0 && key != 127 && (key >= 32 || key == 8 || key == 13) &&
                     !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (typed && keyFilter && keyFilter(key)) return;
  QLineEdit::keyPressEvent(event);
}

namespace {

const QColor kInk(20, 20, 40);
const QColor kLit(0, 150, 60);

void Triangle(QPainter& p, double cx, double cy, double size, int dx, int dy, const QColor& colour) {
  QPolygonF t;
  if (dx != 0)
    t << QPointF(cx + dx * size / 2, cy) << QPointF(cx - dx * size / 2, cy - size / 2)
      << QPointF(cx - dx * size / 2, cy + size / 2);
  else
    t << QPointF(cx, cy + dy * size / 2) << QPointF(cx - size / 2, cy - dy * size / 2)
      << QPointF(cx + size / 2, cy - dy * size / 2);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(t);
}

// A thick arrow pointing by (dx, dy), filling the picture.
void BigArrow(QPainter& p, double s, int dx, int dy, const QColor& colour) {
  p.save();
  p.translate(s / 2, s / 2);
  p.rotate(dx > 0 ? 90 : dx < 0 ? -90 : dy > 0 ? 180 : 0);
  QPolygonF a;
  a << QPointF(0, -s * 0.45) << QPointF(s * 0.4, -s * 0.05) << QPointF(s * 0.14, -s * 0.05)
    << QPointF(s * 0.14, s * 0.45) << QPointF(-s * 0.14, s * 0.45) << QPointF(-s * 0.14, -s * 0.05)
    << QPointF(-s * 0.4, -s * 0.05);
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(colour);
  p.drawPolygon(a);
  p.restore();
}

// The chart toggles: a sign of what the layer shows, grey when off, lit when on.
void Toggle(QPainter& p, double s, int kind, bool on) {
  const QColor c = on ? kLit : QColor(110, 110, 120);
  p.setPen(QPen(c, std::max(1.0, s / 12)));
  p.setBrush(Qt::NoBrush);
  const double m = s * 0.18;
  const QRectF box(m, m, s - 2 * m, s - 2 * m);
  switch (kind) {
    case 0: {  // visual finder: a circle with cross hairs
      p.drawEllipse(box);
      p.drawLine(QPointF(s / 2, m), QPointF(s / 2, s - m));
      p.drawLine(QPointF(m, s / 2), QPointF(s - m, s / 2));
      break;
    }
    case 1: {  // eyepiece fields: two circles
      p.drawEllipse(box);
      p.drawEllipse(box.adjusted(s * 0.16, s * 0.16, -s * 0.16, -s * 0.16));
      break;
    }
    case 2: {  // video finder: a wide frame with a dot
      p.drawRect(QRectF(m, s * 0.3, s - 2 * m, s * 0.4));
      p.setBrush(c);
      p.drawEllipse(QPointF(s / 2, s / 2), s * 0.06, s * 0.06);
      break;
    }
    case 3: {  // camera frame: a frame
      p.drawRect(QRectF(m, s * 0.26, s - 2 * m, s * 0.48));
      break;
    }
    case 4: {  // altazimuth grid: straight lines
      for (int i = 1; i <= 3; ++i) {
        p.drawLine(QPointF(m, s * i / 4), QPointF(s - m, s * i / 4));
        p.drawLine(QPointF(s * i / 4, m), QPointF(s * i / 4, s - m));
      }
      break;
    }
    case 5: {  // equatorial grid: curved lines
      for (int i = 1; i <= 3; ++i) {
        QPainterPath path;
        path.moveTo(m, s * i / 4 + s * 0.08);
        path.quadTo(s / 2, s * i / 4 - s * 0.1, s - m, s * i / 4 + s * 0.08);
        p.drawPath(path);
      }
      p.drawLine(QPointF(s / 2, m), QPointF(s / 2, s - m));
      break;
    }
    case 6: {  // moonlight: a crescent
      QPainterPath moon;
      moon.addEllipse(box);
      QPainterPath bite;
      bite.addEllipse(box.translated(s * 0.22, -s * 0.08));
      p.setBrush(on ? QColor(230, 220, 120) : QColor(150, 150, 150));
      p.drawPath(moon.subtracted(bite));
      break;
    }
    case 7: {  // twilight: a sun on the horizon
      p.drawLine(QPointF(m * 0.5, s * 0.65), QPointF(s - m * 0.5, s * 0.65));
      p.setBrush(on ? QColor(240, 150, 60) : QColor(150, 150, 150));
      p.drawChord(QRectF(s * 0.28, s * 0.43, s * 0.44, s * 0.44), 0, 180 * 16);
      break;
    }
    default: break;
  }
}

}  // namespace

QIcon Picture(const QString& rawName, int size) {
  QString name = rawName;
  name.remove('(').remove(')');
  if (name.isEmpty() || size <= 0) return {};
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size;
  const QColor magenta(200, 0, 200);
  bool drawn = true;
  if (name == "Arrow0" || name == "Arrow1") {  // hour steps: one triangle
    Triangle(p, s / 2, s / 2, s * 0.55, name == "Arrow0" ? -1 : 1, 0, kInk);
  } else if (name == "Arrow2" || name == "Arrow3") {  // day steps: two triangles
    int d = name == "Arrow2" ? -1 : 1;
    Triangle(p, s / 2 - d * s * 0.16, s / 2, s * 0.45, d, 0, kInk);
    Triangle(p, s / 2 + d * s * 0.16, s / 2, s * 0.45, d, 0, kInk);
  } else if (name == "CopyDown") {  // the editor's copy of row 1's date and time downwards
    Triangle(p, s * 0.32, s / 2, s * 0.45, 0, 1, kInk);
    Triangle(p, s * 0.68, s / 2, s * 0.45, 0, 1, kInk);
  } else if (name == "EventPrev" || name == "EventNext") {  // the navigator's magenta arrows
    Triangle(p, s / 2, s / 2, s * 0.7, name == "EventPrev" ? -1 : 1, 0, magenta);
  } else if (name == "Up" || name == "Dn" || name == "Lt" || name == "Rt") {
    BigArrow(p, s, name == "Lt" ? -1 : name == "Rt" ? 1 : 0, name == "Up" ? -1 : name == "Dn" ? 1 : 0,
             QColor(230, 40, 40));
  } else if (name == "Image1" || name == "Image2") {  // offsets in altitude
    const QColor c = name == "Image2" ? QColor(0, 90, 0) : kInk;
    Triangle(p, s / 2, s * 0.3, s * 0.42, 0, -1, c);
    Triangle(p, s / 2, s * 0.7, s * 0.42, 0, 1, c);
  } else if (name == "Image3" || name == "Image4") {  // offsets in azimuth
    const QColor c = name == "Image4" ? QColor(0, 90, 0) : kInk;
    Triangle(p, s * 0.3, s / 2, s * 0.42, -1, 0, c);
    Triangle(p, s * 0.7, s / 2, s * 0.42, 1, 0, c);
  } else if (name == "Image13" || name == "Image14") {  // move the star list left or right
    Triangle(p, s / 2, s / 2, s * 0.5, name == "Image13" ? 1 : -1, 0, kInk);
  } else {
    // The chart toggles, off and on: Image5/6 finder, 7/8 eyepieces, 9/10 video finder,
    // 11/12 camera frame, 15/16 altazimuth grid, 17/18 equatorial grid, 19/20 moonlight,
    // 21/22 twilight.
    static const QHash<QString, std::pair<int, bool>> toggles = {
        {"Image5", {0, false}},  {"Image6", {0, true}},  {"Image7", {1, false}},  {"Image8", {1, true}},
        {"Image9", {2, false}},  {"Image10", {2, true}}, {"Image11", {3, false}}, {"Image12", {3, true}},
        {"Image15", {4, false}}, {"Image16", {4, true}}, {"Image17", {5, false}}, {"Image18", {5, true}},
        {"Image19", {6, false}}, {"Image20", {6, true}}, {"Image21", {7, false}}, {"Image22", {7, true}},
    };
    auto it = toggles.find(name);
    if (it == toggles.end())
      drawn = false;
    else
      Toggle(p, s, it->first, it->second);
  }
  p.end();
  if (!drawn) return {};
  if (platform::NightMode()) {
    QImage night = pixmap.toImage();
    platform::ToNightInk(night);
    return QIcon(QPixmap::fromImage(night));
  }
  return QIcon(pixmap);
}

}  // namespace gui
