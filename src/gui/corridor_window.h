// The drift corridor window (Form2, "Drift Corridor"): two pictures of 8019 by 11430 twips
// in the same place, the one last drawn shown, each with its row and minute labels; on a
// screen too low for them they scroll, opened at the bottom row.
// Closing it runs its QueryUnload handler, which resets the corridor buttons.
#pragma once

#include <QWidget>

#include "gui/binder.h"

class QScrollArea;

namespace platform {
class PictureBox;
}

namespace gui {

class WindowHost;

class CorridorWindow : public QWidget {
  Q_OBJECT

 public:
  explicit CorridorWindow(WindowHost& program);
  void Refresh();
  platform::PictureBox& Picture1(int k) { return *picture1_[k]; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  WindowHost& program_;
  Binder binder_;
  QScrollArea* scroll_ = nullptr;  // the pictures, where the window is lower than they are
  platform::PictureBox* picture1_[2] = {nullptr, nullptr};
};

}  // namespace gui
