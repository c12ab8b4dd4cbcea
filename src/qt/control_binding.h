// Shows the program's control models in Qt widgets, and takes back what the user typed or
// chose. A window calls ApplyControl / ApplyListBox for each of its widgets after every
// handler; the widgets keep no state of their own. Applying never runs a handler: the
// widgets' signals are blocked meanwhile, so windows may connect to any signal.
#pragma once

#include <optional>

#include "core/control.h"

class QWidget;
class QLineEdit;
class QListWidget;

namespace platform {

struct BindOptions {
  // The control shows its text in the OEM "Terminal" font, where character 241 is the
  // plus-minus sign (the site list and its headings).
  bool oemText = false;
  // The control lets what lies behind it show (labels on a picture): no back colour.
  bool transparentBack = false;
  // Apply position and size from the model (when they are not 0).
  bool geometry = true;
  // The back colour is a key that a mark on the control repeats (the magnitude colours of
  // the event buttons): at night, where such hues all turn red, the control shows the plain
  // face, lit only while it is chosen.
  bool colourIsKey = false;
};

// What applying keeps of a widget from one call to the next: the window's own font size
// and width (stretch), taken the first time a model is applied, so that a model font size
// of 0 brings the size back and a caption is never shown wider than the window made it.
struct AppliedLook {
  std::optional<double> windowPointSize;
  std::optional<int> windowStretch;
};

// Caption or text, colours, visibility, enabled state, bold, underline, font size, tool
// tip, value (check boxes and option buttons), selection (text boxes) and, when the model
// gives them, position and size in twips. Push buttons, labels, frames (group boxes), text
// boxes, check boxes and option buttons are understood; any other widget takes the common
// parts. A window that applies models to its widgets again and again keeps each widget's
// AppliedLook; the form without it applies a model once.
void ApplyControl(QWidget* widget, const core::Control& control, const BindOptions& options, AppliedLook& kept);
void ApplyControl(QWidget* widget, const core::Control& control, const BindOptions& options = {});

// A button's or label's caption that is wider than the control is narrowed (the font's
// stretch) until it fits; one that fits shows at `fullStretch`, the width the window
// gave its font (a fixed-pitch font narrowed to keep its columns stays as narrow).
// ApplyControl does it; design captions that no model holds call it once placed.
void FitCaption(QWidget* widget, int fullStretch = 100);

// Items, selected row, visibility and enabled state. Items are rebuilt only when they
// changed, so the list keeps its scroll position.
void ApplyListBox(QListWidget* list, const core::ListBox& model, const BindOptions& options = {});

// What the user typed into a text box, and its selection, back into the model.
void TakeText(const QLineEdit* edit, core::Control& control);
// The row the user selected back into the model.
void TakeListIndex(const QListWidget* list, core::ListBox& model);

}  // namespace platform
