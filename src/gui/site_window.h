// The site selection window (Form4, "Select  Site "): Occult's site files over the real
// file system. Drives (where the platform has more than one) and directories are shown
// by Qt's own file-system view; the site files of the directory, the sites of the chosen
// file and the chosen site's details are the window's models.
#pragma once

#include <QWidget>

#include "gui/binder.h"

class QComboBox;
class QFileSystemModel;
class QListWidget;
class QTreeView;

namespace gui {

class WindowHost;

class SiteWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SiteWindow(WindowHost& program);
  void Refresh();

  QTreeView* Directories() const { return dir1_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Escape closes the window as its close button does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowDirectory(const QString& path);
  // The current folder scrolled into view, its name in sight.
  void ScrollToCurrent();

  WindowHost& program_;
  Binder binder_;
  QComboBox* drive1_ = nullptr;
  QTreeView* dir1_ = nullptr;
  QFileSystemModel* directories_ = nullptr;
  QListWidget* file1_ = nullptr;
  QListWidget* list1_ = nullptr;
  QString shownDirectory_;
};

}  // namespace gui
