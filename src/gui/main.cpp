// starwick: the program with its windows.
//
//   starwick [--dir DIR] [--night] [--scale F]
//
// DIR is the working directory that holds the program's files ("Starwick.ini",
// "Events.dat", "Planet.dat", "Star.dat", "StarNames.dat", "Starwick.ico", ...); without
// it, the current directory. The process also moves there, so that a relative Occult
// directory in the settings is found from it. --night starts in night mode (dim red on
// black, remembered for the next start as the Night button is); --scale F (1 to 3)
// enlarges every window beyond the desktop's own scaling.
#include <QApplication>
#include <QDir>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "gui/main_window.h"
#include "gui/program.h"
#include "gui/widgets.h"
#include "platform/clock.h"
#include "platform/qt/qt_dialogs.h"

int main(int argc, char** argv) {
  // --scale enlarges everything (fonts, windows, pictures at the device's resolution); Qt
  // takes it before the application starts, on top of the desktop's own scaling.
  for (int k = 1; k + 1 < argc; ++k) {
    if (std::strcmp(argv[k], "--scale") != 0) continue;
    char* end = nullptr;
    const double factor = std::strtod(argv[k + 1], &end);
    if (end == argv[k + 1] || *end != '\0' || !(factor >= 1 && factor <= 3)) {
      std::fprintf(stderr, "starwick: --scale takes a factor from 1 to 3\n");
      return 2;
    }
    qputenv("QT_SCALE_FACTOR", QByteArray(argv[k + 1]));
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName("Starwick");
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setFont(gui::WindowFont());
  // The program ends when its main window closes, not when its last window does (at the
  // first start the setup window hides before the main window appears).
  QApplication::setQuitOnLastWindowClosed(false);

  QString dir = QDir::currentPath();
  bool night = false;
  const QStringList args = QApplication::arguments();
  for (int k = 1; k < args.size(); ++k) {
    if (args[k] == "--dir" && k + 1 < args.size()) {
      dir = args[++k];
    } else if (args[k] == "--scale" && k + 1 < args.size()) {
      ++k;  // taken above
    } else if (args[k] == "--night") {
      night = true;
    } else {
      std::fprintf(stderr, "usage: starwick [--dir DIR] [--night] [--scale F]\n");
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
  if (night) program.SetNight(true);
  if (program.Start() == app::StartUpResult::Stopped) return 1;
  return QApplication::exec();
}
