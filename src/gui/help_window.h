// The help window (Form5, "Starwick Help"): a title and a text on light yellow, sized by
// the topic shown; a text longer than the screen has room for scrolls. Closing it turns
// every question mark back to its normal colour.
#pragma once

#include <string>

#include <QWidget>

#include "gui/binder.h"

class QLabel;
class QScrollArea;

namespace gui {

class WindowHost;

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(WindowHost& program);
  void Refresh();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Escape closes the window as its close button does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  WindowHost& program_;
  Binder binder_;
  QLabel* title_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* text_ = nullptr;
  std::string shownTopic_;  // the topic last shown, to bring a new one to the front
};

}  // namespace gui
