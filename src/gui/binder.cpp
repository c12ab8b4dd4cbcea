/*
 * Keeps one entry per bound widget, pairing it with the model it shows and its design place, and
 * on Refresh pushes each model's state into its widget. Bind, BindList and BindScroll name the
 * widget, place it at once and record an entry; Place only names and places. Refresh walks the
 * entries in binding order and chooses by which model pointer is set: control, list or scroll bar.
 * Only control entries are re-placed by Refresh, so a list, scroll bar or Place'd widget keeps the
 * place it got at binding, at the scale set before then.
 */
#include "gui/binder.h"

#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWidget>
#include <cmath>

#include "qt/qt_events.h"
#include "qt/qt_text.h"

namespace gui {
namespace {

// Each nonzero part of the model's place replaces that part of the design place: design
// {120,240,600,300} with a model left of 900 and the rest 0 gives {900,240,600,300}.
Twips Effective(const Twips& design, const core::Control& model, bool modelPlace) {
  if (!modelPlace) return design;
  return {model.left != 0 ? model.left : design.left, model.top != 0 ? model.top : design.top,
          model.width != 0 ? model.width : design.width, model.height != 0 ? model.height : design.height};
}

}  // namespace

// Any negative index gives the name alone.
QString ControlName(const char* name, int index) {
  return index < 0 ? QString::fromLatin1(name) : QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

// Every '(' becomes '_' and every ')' is dropped, so "A(1)(2)" gives "A_1_2" and a name without
// parentheses passes unchanged.
QString ObjectNameOf(const std::string& controlName) {
  QString name = QString::fromStdString(controlName);
  name.replace('(', '_');
  name.remove(')');
  return name;
}

void PlaceWidget(QWidget* widget, Twips place, double scale) {
  // Twips are scaled and rounded to whole twips before conversion: 1000 twips at scale 0.8 become
  // 800 twips, then pixels.
  auto px = [scale](int twips) { return platform::TwipsToPixels(static_cast<int>(std::lround(twips * scale))); };
  const QRect rect(px(place.left), px(place.top), px(place.width), px(place.height));
  // Only a changed rectangle is set, so a Refresh that moves nothing sends no move or resize
  // events.
  if (widget->geometry() != rect) widget->setGeometry(rect);
}

void Binder::Register(QWidget* widget, const QString& name) {
  // An unnamed widget is neither renamed nor findable, though callers still place it.
  if (name.isEmpty()) return;
  widget->setObjectName(name);
  // QHash::insert replaces an earlier widget under the same name, so Find gives the last one
  // registered.
  byName_.insert(name, widget);
}

void Binder::Bind(QWidget* widget, const core::Control* model, const QString& name, Twips design, Look look) {
  look.bind.geometry = false;  // places are this binder's
  Register(widget, name);
  PlaceWidget(widget, design, scale_);
  // `kept` starts empty and is handed to ApplyControl on every Refresh of this entry.
  entries_.push_back({widget, model, nullptr, nullptr, design, look, {}});
}

void Binder::BindList(QListWidget* list, const core::ListBox* model, const QString& name, Twips design,
                      platform::BindOptions options) {
  Register(list, name);
  PlaceWidget(list, design, scale_);
  Look look;
  // Unlike Bind, the geometry option is left as the caller passed it.
  look.bind = options;
  entries_.push_back({list, nullptr, model, nullptr, design, look, {}});
}

void Binder::BindScroll(QScrollBar* bar, const core::ScrollBar* model, const QString& name, Twips design) {
  Register(bar, name);
  PlaceWidget(bar, design, scale_);
  entries_.push_back({bar, nullptr, nullptr, model, design, {}, {}});
}

void Binder::Place(QWidget* widget, Twips design, const QString& name) {
  Register(widget, name);
  PlaceWidget(widget, design, scale_);
}

void Binder::Refresh() {
  for (Entry& e : entries_) {
    if (e.control != nullptr) {
      PlaceWidget(e.widget, Effective(e.design, *e.control, e.look.modelPlace), scale_);
      // The design caption shows only while the model's caption is empty; once a model caption is
      // set it wins.
      const bool caption = !e.look.designCaption.isEmpty() && e.control->caption.empty();
      const bool tooltip = !e.look.designTooltip.isEmpty() && e.control->tooltip.empty();
      const bool fore = e.look.designFore.isValid();
      if (caption || tooltip || fore) {
        // A copy is changed, so the model itself never receives the design texts or colour.
        core::Control shown = *e.control;
        if (caption) shown.caption = platform::FromQString(e.look.designCaption);
        if (tooltip) shown.tooltip = platform::FromQString(e.look.designTooltip);
        if (fore) shown.fore = core::Rgb{e.look.designFore.red(), e.look.designFore.green(), e.look.designFore.blue()};
        platform::ApplyControl(e.widget, shown, e.look.bind, e.kept);
      } else {
        platform::ApplyControl(e.widget, *e.control, e.look.bind, e.kept);
      }
    } else if (e.list != nullptr) {
      platform::ApplyListBox(static_cast<QListWidget*>(e.widget), *e.list, e.look.bind);
    } else if (e.scroll != nullptr) {
      auto* bar = static_cast<QScrollBar*>(e.widget);
      // Signals are blocked so that setting the range or value here does not emit valueChanged
      // into handlers.
      const QSignalBlocker block(bar);
      // The minimum is always 0; only the maximum comes from the model.
      if (bar->maximum() != e.scroll->max) bar->setRange(0, e.scroll->max);
      if (bar->value() != e.scroll->value) bar->setValue(e.scroll->value);
      bar->setEnabled(e.scroll->enabled);
      // isHidden equal to visible means the bar is in the wrong state, so setVisible is called
      // only then.
      if (bar->isHidden() == e.scroll->visible) bar->setVisible(e.scroll->visible);
    }
  }
}

}  // namespace gui
