// starwick: the program with its windows.
//
//   starwick [--dir DIR]
//
// DIR is the working directory that holds the program's files ("Starwick.ini",
// "Events.dat", "Planet.dat", "Star.dat", "StarNames.dat", "Starwick.ico", ...); without
// it, the current directory. The process also moves there, so that a relative Occult
// directory in the settings is found from it.
#include <QApplication>
#include <QDir>
#include <QStyleFactory>
#include <cstdio>
#include <filesystem>

#include "gui/main_window.h"
#include "gui/program.h"
#include "gui/widgets.h"
#include "platform/clock.h"
#include "platform/qt/qt_dialogs.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Starwick");
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setFont(gui::WindowFont());
  // The program ends when its main window closes, not when its last window does (at the
  // first start the setup window hides before the main window appears).
  QApplication::setQuitOnLastWindowClosed(false);

  QString dir = QDir::currentPath();
  const QStringList args = QApplication::arguments();
  for (int k = 1; k < args.size(); ++k) {
    if (args[k] == "--dir" && k + 1 < args.size()) {
      dir = args[++k];
    } else {
      std::fprintf(stderr, "usage: starwick [--dir DIR]\n");
      return 2;
    }
  }
  if (!QDir(dir).exists()) {
    std::fprintf(stderr, "starwick: %s is not a directory\n", qPrintable(dir));
    return 2;
  }
  dir = QDir(dir).absolutePath();
  QDir::setCurrent(dir);

  platform::QtDialogs dialogs;
  platform::SystemClock clock;
  gui::Program program(std::filesystem::path(dir.toStdString()), dialogs, clock);
  dialogs.SetParent(&program.Main());
  program.SetEndHandler([] { QCoreApplication::exit(0); });
  if (program.Start() == app::StartUpResult::Stopped) return 1;
  return QApplication::exec();
}
