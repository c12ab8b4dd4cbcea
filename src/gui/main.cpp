// starwick: the program with its windows.
//
//   starwick [--dir DIR] [--night] [--scale F] [--help] [--version]
//
// DIR is the working directory that holds the user's files ("Starwick.ini", "Events.dat",
// "SiteGroups.dat", "OW.dat", ...); without it, the user's data directory of the platform
// (Qt's AppDataLocation, ~/.local/share/Starwick on Linux), made on the first start. The
// program's data files ("Planet.dat", "Star.dat", "StarNames.dat", "Constellations.dat",
// "Starwick.ico") are taken from DIR when it holds them, else from the program's data
// directory. The process also moves to DIR, so that a relative Occult directory in the
// settings is found from it.
// --night starts in night mode (dim red on black, remembered for the next start as the
// Night button is); --scale F (1 to 3) enlarges every window beyond the desktop's scaling,
// as far as the screen has room for the main window (the user is told when it has less).
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/program_files.h"
#include "gui/main_window.h"
#include "gui/program.h"
#include "gui/widgets.h"
#include "platform/clock.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_fonts.h"

namespace {

constexpr const char* kUsage = "usage: starwick [--dir DIR] [--night] [--scale F] [--help] [--version]";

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
          "  --night      dim red on black, for the eyes at the telescope\n"
          "  --scale F    everything F times larger (1 to 3), beyond the desktop's scaling;\n"
          "               less where the screen has no room for the windows at F\n"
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
  // --scale enlarges everything (fonts, windows, pictures at the device's resolution); Qt
  // takes it before the application starts, on top of the desktop's own scaling. A scale
  // at which the main window would not fit the screen is lowered to the largest that fits.
  double requestedScale = 0, shownScale = 0;
  for (int k = 1; k + 1 < argc; ++k) {
    if (std::strcmp(argv[k], "--scale") != 0) continue;
    char* end = nullptr;
    const double factor = std::strtod(argv[k + 1], &end);
    if (end == argv[k + 1] || *end != '\0' || !(factor >= 1 && factor <= 3)) {
      std::fprintf(stderr, "starwick: --scale takes a factor from 1 to 3\n");
      return 2;
    }
    requestedScale = factor;
  }
  if (requestedScale > 0) shownScale = gui::SetWindowScale(requestedScale, argc, argv);
  QApplication application(argc, argv);
  const std::vector<std::filesystem::path> dataDirs = app::DataDirectories(app::ProgramDirectory());
  platform::AddShippedFonts(dataDirs);
  QApplication::setStyle(gui::MakeWindowStyle());
  QApplication::setFont(gui::WindowFont());
  // The program ends when its main window closes, not when its last window does (at the
  // first start the setup window hides before the main window appears).
  QApplication::setQuitOnLastWindowClosed(false);

  std::optional<std::string> givenDir;
  bool night = false;
  const QStringList args = QApplication::arguments();
  for (int k = 1; k < args.size(); ++k) {
    if (args[k] == "--dir" && k + 1 < args.size()) {
      givenDir = args[++k].toStdString();
    } else if (args[k] == "--scale" && k + 1 < args.size()) {
      ++k;  // taken above
    } else if (args[k] == "--night") {
      night = true;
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
  program.State().dataDirs = dataDirs;
  dialogs.SetParent(&program.Main());
  program.SetEndHandler([] { QCoreApplication::exit(0); });
  if (night) program.SetNight(true);
  if (program.Start() == app::StartUpResult::Stopped) return 1;
  if (const std::string capped = gui::ScaleCappedMessage(requestedScale, shownScale); !capped.empty())
    dialogs.Message(capped);
  return QApplication::exec();
}
