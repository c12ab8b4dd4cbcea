#include "qt/control_binding.h"

#include "qt/night.h"
#include "qt/picture_box.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QStyle>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

#include "qt/qt_events.h"
#include "qt/qt_text.h"

namespace platform {
namespace {

QColor ToQColor(core::Rgb c) {
  const core::Rgb l = core::RgbClamped(c.r, c.g, c.b);
  return QColor(l.r, l.g, l.b);
}

QString ModelText(const std::string& text, const BindOptions& options) {
  return options.oemText ? OemToQString(text) : ToQString(text);
}

void ApplyText(QWidget* widget, const QString& text) {
  if (auto* box = qobject_cast<QGroupBox*>(widget)) {
    if (box->title() != text) box->setTitle(text);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (label->textFormat() != Qt::PlainText) label->setTextFormat(Qt::PlainText);
    if (label->text() != text) label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    if (button->text() != text) button->setText(text);
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    if (edit->text() != text) edit->setText(text);
  }
}

void ApplySelection(QLineEdit* edit, const core::Control& control) {
  const int length = static_cast<int>(edit->text().size());
  const int start = std::clamp(control.selStart, 0, length);
  const int count = std::clamp(control.selLength, 0, length - start);
  const int shownStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  const int shownCount = static_cast<int>(edit->selectedText().size());
  if (shownStart == start && shownCount == count) return;
  if (count > 0)
    edit->setSelection(start, count);
  else
    edit->setCursorPosition(start);
}

void ApplyValue(QWidget* widget, int value) {
  if (auto* check = qobject_cast<QCheckBox*>(widget)) {
    const Qt::CheckState state = value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
    if (state == Qt::PartiallyChecked) check->setTristate(true);
    if (check->checkState() != state) check->setCheckState(state);
  } else if (auto* option = qobject_cast<QRadioButton*>(widget)) {
    const bool on = value != 0;
    if (option->isChecked() == on) return;
    // An option button of a group may be cleared from code while none of the group is set.
    const bool exclusive = option->autoExclusive();
    if (!on) option->setAutoExclusive(false);
    option->setChecked(on);
    option->setAutoExclusive(exclusive);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isCheckable()) {
    if (button->isChecked() != (value != 0)) button->setChecked(value != 0);
  }
}

// The day frame of a label framed as a lit bar at night, kept to be given back by day.
constexpr const char* kNightFrameProperty = "starwickDayFrame";

void ApplyColours(QWidget* widget, const core::Control& control, const BindOptions& options) {
  QPalette::ColorRole backRole = QPalette::Window, foreRole = QPalette::WindowText;
  if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QListWidget*>(widget)) {
    backRole = QPalette::Base;
    foreRole = QPalette::Text;
  } else if (qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QCheckBox*>(widget) &&
             !qobject_cast<QRadioButton*>(widget)) {
    backRole = QPalette::Button;
    foreRole = QPalette::ButtonText;
  }
  QColor back = ToQColor(control.back), fore = ToQColor(control.fore);
  if (NightMode() && options.colourIsKey) {
    back = control.value != 0 ? NightBack(QColor(80, 255, 148)) : NightBack(QColor(224, 224, 224));
    fore = control.value != 0 ? NightFore(QColor(80, 255, 148)) : NightFore(QColor(224, 224, 224));
  } else if (NightMode()) {
    fore = options.transparentBack ? NightText(fore) : NightFore(back);
    back = NightBack(back);
  } else if (!options.transparentBack) {
    // By day too a text stands 4.5:1 against its back: a colour too light or too dark for it
    // is shaded as little as needed.
    fore = Legible(fore, back);
  } else if (widget->parentWidget() != nullptr && qobject_cast<PictureBox*>(widget->parentWidget()) == nullptr) {
    fore = Legible(fore, widget->parentWidget()->palette().color(QPalette::Window));
  }
  // A label lit by its state (a bar: the Moon's rating, the alignment date) would be the
  // brightest area of the screen at night: it keeps the dark back of a box and the text's
  // red, framed in that red instead.
  auto* label = qobject_cast<QLabel*>(widget);
  const bool framedBar = label != nullptr && !options.transparentBack && NightMode() && back == NightBack(QColor(0, 255, 0));
  if (framedBar) {
    back = NightBack(QColor(255, 255, 255));
    fore = NightText(fore);
  }
  if (label != nullptr && framedBar != label->property(kNightFrameProperty).isValid()) {
    if (framedBar) {
      label->setProperty(kNightFrameProperty, label->frameStyle());
      label->setFrameStyle(QFrame::Box | QFrame::Plain);
    } else {
      label->setFrameStyle(label->property(kNightFrameProperty).toInt());
      label->setProperty(kNightFrameProperty, QVariant());
    }
  }
  // The back colour holds in every state; a disabled control keeps the style's grey text.
  // Most refreshes find the colours as they are, and leave the palette alone.
  const QBrush backBrush(back), foreBrush(fore);
  const QPalette& shown = widget->palette();
  const bool backShown = options.transparentBack || (shown.brush(QPalette::Active, backRole) == backBrush &&
                                                     shown.brush(QPalette::Inactive, backRole) == backBrush &&
                                                     shown.brush(QPalette::Disabled, backRole) == backBrush);
  const bool foreShown =
      shown.brush(QPalette::Active, foreRole) == foreBrush && shown.brush(QPalette::Inactive, foreRole) == foreBrush;
  if (!backShown || !foreShown) {
    QPalette palette = shown;
    if (!options.transparentBack) palette.setColor(backRole, back);
    palette.setColor(QPalette::Active, foreRole, fore);
    palette.setColor(QPalette::Inactive, foreRole, fore);
    if (palette != shown) widget->setPalette(palette);
  }
  const bool fill = !options.transparentBack && backRole == QPalette::Window;
  if (widget->autoFillBackground() != fill) widget->setAutoFillBackground(fill);
}

void ApplyFont(QWidget* widget, const core::Control& control, AppliedLook& kept) {
  if (!kept.windowPointSize) kept.windowPointSize = widget->font().pointSizeF();
  if (!kept.windowStretch) {
    const int stretch = widget->font().stretch();
    kept.windowStretch = stretch == QFont::AnyStretch ? 100 : stretch;
  }
  QFont font = widget->font();
  font.setBold(control.bold);
  font.setUnderline(control.underline);
  // A model's font size is of the design; the layout scale shrinks it with the window.
  const double size = control.fontSize > 0 ? control.fontSize * LayoutScale() : *kept.windowPointSize;
  if (size > 0) font.setPointSizeF(size);
  SetNightFont(font);
  if (font != widget->font() || font.styleStrategy() != widget->font().styleStrategy() ||
      font.hintingPreference() != widget->font().hintingPreference())
    widget->setFont(font);
}

void ApplyGeometry(QWidget* widget, const core::Control& control) {
  if (control.width > 0 && control.height > 0) {
    const QRect place(TwipsToPixels(control.left), TwipsToPixels(control.top), TwipsToPixels(control.width),
                      TwipsToPixels(control.height));
    if (widget->geometry() != place) widget->setGeometry(place);
  } else if (control.left != 0 || control.top != 0) {
    const QPoint at(TwipsToPixels(control.left), TwipsToPixels(control.top));
    if (widget->pos() != at) widget->move(at);
  }
}

void ApplyVisibleEnabled(QWidget* widget, bool visible, bool enabled) {
  // A control that is disabled or hidden while it (or a control in it) holds the focus
  // gives the focus up, rather than the toolkit passing it on to the next control: a text
  // box must not take the focus unasked, which would also run its GotFocus handler.
  if (!enabled || !visible) {
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && (focus == widget || widget->isAncestorOf(focus))) focus->clearFocus();
  }
  widget->setEnabled(enabled);
  if (widget->isHidden() == visible) widget->setVisible(visible);
}

// The width of a caption in a font, measured once: every refresh fits every caption
// again, and most captions and fonts are as they were. The widths measured are kept
// until there are many, then measured afresh.
double CaptionWidth(const QFont& font, const QString& text) {
  static QHash<std::pair<QFont, QString>, double> widths;
  constexpr qsizetype kMostKept = 4096;
  std::pair<QFont, QString> key{font, text};
  if (const auto found = widths.constFind(key); found != widths.constEnd()) return *found;
  if (widths.size() >= kMostKept) widths.clear();
  const double width = QFontMetricsF(font).horizontalAdvance(text);
  widths.insert(std::move(key), width);
  return width;
}

}  // namespace

void FitCaption(QWidget* widget, int fullStretch) {
  QString text;
  int room = widget->width();
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    if (!button->icon().isNull()) return;
    text = button->text();
    // The button's frame and the style's margin inside it, and the ring a chosen option
    // button wears.
    const QStyle* style = button->style();
    room -= style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
            2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) + 1;
    if (button->isCheckable()) room -= 4;
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (label->wordWrap() || !label->pixmap().isNull()) return;
    text = label->text();
    room -= 2 * label->frameWidth() + 2 * label->margin() + 1;
  } else {
    return;
  }
  QFont font = widget->font();
  const int shown = font.stretch() == QFont::AnyStretch ? 100 : font.stretch();
  int wanted = fullStretch;
  if (!text.isEmpty() && room > 0) {
    font.setStretch(fullStretch);
    // A caption of several lines (the columns of the star list) fits by its widest line.
    double width = 0;
    for (const QString& line : text.split('\n')) width = std::max(width, CaptionWidth(font, line));
    if (width > room) wanted = std::max(std::min(55, fullStretch), static_cast<int>(fullStretch * room / width));
  }
  if (wanted == shown) return;
  font.setStretch(wanted);
  widget->setFont(font);
}

void ApplyControl(QWidget* widget, const core::Control& control, const BindOptions& options, AppliedLook& kept) {
  if (widget == nullptr) return;
  const QSignalBlocker block(widget);
  ApplyText(widget, ModelText(control.caption, options));
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) ApplySelection(edit, control);
  ApplyValue(widget, control.value);
  ApplyColours(widget, control, options);
  ApplyFont(widget, control, kept);
  const QString tip = ToQString(control.tooltip);
  if (widget->toolTip() != tip) widget->setToolTip(tip);
  if (options.geometry) ApplyGeometry(widget, control);
  ApplyVisibleEnabled(widget, control.visible, control.enabled);
  FitCaption(widget, kept.windowStretch.value_or(100));
}

void ApplyControl(QWidget* widget, const core::Control& control, const BindOptions& options) {
  AppliedLook once;
  ApplyControl(widget, control, options, once);
}

void ApplyListBox(QListWidget* list, const core::ListBox& model, const BindOptions& options) {
  if (list == nullptr) return;
  const QSignalBlocker block(list);
  bool same = list->count() == static_cast<int>(model.items.size());
  for (int k = 0; same && k < list->count(); ++k)
    same = list->item(k)->text() == ModelText(model.items[static_cast<std::size_t>(k)], options);
  if (!same) {
    list->clear();
    for (const std::string& item : model.items) list->addItem(ModelText(item, options));
  }
  const int row = model.listIndex >= 0 && model.listIndex < list->count() ? model.listIndex : -1;
  if (list->currentRow() != row || (row >= 0 && !list->item(row)->isSelected())) {
    if (row < 0) {
      list->setCurrentRow(-1);
      list->clearSelection();
    } else {
      list->setCurrentRow(row);
      list->scrollToItem(list->item(row));
    }
  }
  ApplyVisibleEnabled(list, model.visible, model.enabled);
}

void TakeText(const QLineEdit* edit, core::Control& control) {
  if (edit == nullptr) return;
  control.caption = FromQString(edit->text());
  control.selStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  control.selLength = static_cast<int>(edit->selectedText().size());
}

void TakeListIndex(const QListWidget* list, core::ListBox& model) {
  if (list == nullptr) return;
  const QListWidgetItem* item = list->currentItem();
  model.listIndex = item != nullptr && item->isSelected() ? list->row(item) : -1;
}

}  // namespace platform
