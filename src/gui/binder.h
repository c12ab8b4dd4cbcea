// The binding of a window's widgets to the control models of the program's state.
//
// Every widget of a window is entered here once, with the model it shows (or none, for a
// design label), the name of its control and its design place in twips. Refresh then
// brings every widget in line with its model; the widgets keep nothing of their own.
// Places: a model that gives a left, top, width or height (not 0) overrides that part of
// the design place, since handlers move some controls (the Pointing frame, the star list,
// the arrows).
#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "core/control.h"
#include "qt/control_binding.h"

class QWidget;
class QListWidget;
class QScrollBar;

namespace gui {

// A design place in twips within the parent widget.
struct Twips {
  int left = 0, top = 0, width = 0, height = 0;
};

// How a bound widget shows its model.
struct Look {
  platform::BindOptions bind;
  // A design caption, shown while the model's caption is empty (labels and headings that
  // no handler writes).
  QString designCaption;
  // A design tool tip, shown while the model's tool tip is empty.
  QString designTooltip;
  // A design text colour that no handler changes (labels on a dark picture); the model's
  // text colour is not shown.
  QColor designFore;
  // Show the model's place (left, top, width, height where not 0) over the design place.
  bool modelPlace = true;
};

// "EventDate", 3 gives "EventDate_3"; index -1 gives the name alone.
QString ControlName(const char* name, int index = -1);
// "SiteDist(3)", as handlers name the control that takes the focus, gives "SiteDist_3".
QString ObjectNameOf(const std::string& controlName);

class Binder {
 public:
  // A widget that shows `model`; its objectName becomes the control's name.
  void Bind(QWidget* widget, const core::Control* model, const QString& name, Twips design, Look look = {});
  void BindList(QListWidget* list, const core::ListBox* model, const QString& name, Twips design,
                platform::BindOptions options = {});
  void BindScroll(QScrollBar* bar, const core::ScrollBar* model, const QString& name, Twips design);
  // A widget with a design place only (headings, static procedure lines).
  void Place(QWidget* widget, Twips design, const QString& name = {});

  // Brings every widget in line with its model.
  void Refresh();

  // A window smaller than the layout scale makes it (the corridor window on a low screen):
  // every place of this binder is multiplied by `scale` as well.
  void SetScale(double scale) { scale_ = scale; }

  // The widget of a control name ("SiteDist_3"), or null.
  QWidget* Find(const QString& name) const { return byName_.value(name, nullptr); }

 private:
  struct Entry {
    QWidget* widget = nullptr;
    const core::Control* control = nullptr;
    const core::ListBox* list = nullptr;
    const core::ScrollBar* scroll = nullptr;
    Twips design;
    Look look;
    platform::AppliedLook kept;
  };
  void Register(QWidget* widget, const QString& name);
  std::vector<Entry> entries_;
  QHash<QString, QWidget*> byName_;
  double scale_ = 1;
};

// The pixel rectangle of a place in twips, at the layout scale times `scale`.
void PlaceWidget(QWidget* widget, Twips place, double scale = 1);

}  // namespace gui
