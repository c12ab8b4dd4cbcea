// starwick: the program with its windows.
//
//   starwick [--dir DIR] [--help] [--version]
//
// DIR is the working directory that holds the user's files ("Starwick.ini", "Events.dat",
// "SiteGroups.dat", "OW.dat", ...); without it, the user's data directory of the platform
// (Qt's AppDataLocation, ~/.local/share/Starwick on Linux), made on the first start. The
// program's data files ("Planet.dat", "Star.dat", "StarNames.dat", "Starwick.ico") are
// taken from DIR when it holds them, else from the program's data directory. The process
// also moves to DIR, so that a relative Occult directory in the settings is found from it.
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStyleFactory>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "app/program_files.h"
#include "gui/main_window.h"
#include "gui/program.h"
#include "gui/widgets.h"
#include "platform/clock.h"
#include "platform/qt/qt_dialogs.h"

namespace {

constexpr const char* kUsage = "usage: starwick [--dir DIR] [--help] [--version]";

// The user's data directory of the platform, as Qt's standard paths give it.
std::filesystem::path DefaultWorkDirectory() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
}

// --help and --version answer before the windows are set up, so that they work without
// a display.
bool AnswerHelpOrVersion(int argc, char** argv) {
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "--version") == 0) {
      std::printf("starwick %s\n", app::ProgramVersion());
      return true;
    }
    if (std::strcmp(argv[k], "--help") == 0) {
      std::printf(
          "%s\n\n"
          "Starwick plans the observation of an asteroid occultation with a telescope that\n"
          "stands still: where to point, when, and how to get there from a bright star.\n\n"
          "%s"
          "  --help       show this text\n"
          "  --version    show the program's version\n\n"
          "%s",
          kUsage, app::DirOptionHelp(DefaultWorkDirectory()).c_str(),
          app::DataFilesHelp(app::DataDirectories(app::ProgramDirectory())).c_str());
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication::setApplicationName("Starwick");
  if (AnswerHelpOrVersion(argc, argv)) return 0;
  QApplication application(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setFont(gui::WindowFont());
  // The program ends when its main window closes, not when its last window does (at the
  // first start the setup window hides before the main window appears).
  QApplication::setQuitOnLastWindowClosed(false);

  std::optional<std::string> givenDir;
  const QStringList args = QApplication::arguments();
  for (int k = 1; k < args.size(); ++k) {
    if (args[k] == "--dir" && k + 1 < args.size()) {
      givenDir = args[++k].toStdString();
    } else {
      std::fprintf(stderr, "%s\n", kUsage);
      return 2;
    }
  }
  std::string error;
  const auto dir = app::OpenWorkDirectory(givenDir, DefaultWorkDirectory(), &error);
  if (!dir) {
    std::fprintf(stderr, "starwick: %s\n", error.c_str());
    return 2;
  }
  QDir::setCurrent(QString::fromStdString(dir->string()));

  platform::QtDialogs dialogs;
  platform::SystemClock clock;
  gui::Program program(*dir, dialogs, clock);
  program.State().dataDirs = app::DataDirectories(app::ProgramDirectory());
  dialogs.SetParent(&program.Main());
  program.SetEndHandler([] { QCoreApplication::exit(0); });
  if (program.Start() == app::StartUpResult::Stopped) return 1;
  return QApplication::exec();
}
