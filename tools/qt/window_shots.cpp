// window_shots DIR OUT [--night]
//
// Pictures of every window for a look at the layout: the program runs offscreen on the
// working directory DIR (the demonstration set-up, say), is driven through its windows as
// a user would, and each window is saved as a PNG in OUT: the main window in its narrow,
// equatorial, Goto, chart (with and without the star list) and editor layouts, the setup window, the site selection window and
// the help window with a narrow and a wide topic.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <string>

#include "gui/help_window.h"
#include "gui/main_window.h"
#include "gui/setup_window.h"
#include "gui/site_window.h"
#include "gui/corridor_window.h"
#include "gui/program.h"
#include "gui/widgets.h"
#include "platform/clock.h"
#include "platform/scripted_dialogs.h"

namespace {

QString outDir;

void Shot(QWidget& window, const char* name) {
  QApplication::processEvents();
  const QString file = QDir(outDir).filePath(QString(name) + ".png");
  if (!window.isVisible()) {
    std::fprintf(stderr, "window_shots: %s is not shown\n", name);
    return;
  }
  window.grab().save(file);
  std::printf("%s\n", qPrintable(file));
}

void Click(QWidget& window, const char* name) {
  if (auto* button = window.findChild<QAbstractButton*>(name)) {
    QTest::mouseClick(button, Qt::LeftButton);
  } else if (auto* label = window.findChild<QLabel*>(name)) {
    QTest::mouseClick(label, Qt::LeftButton);
  } else {
    std::fprintf(stderr, "window_shots: no %s\n", name);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool night = argc == 4 && std::string(argv[3]) == "--night";
  if (argc != 3 && !night) {
    std::fprintf(stderr, "usage: window_shots DIR OUT [--night]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setStyle(gui::MakeWindowStyle());
  QApplication::setFont(gui::WindowFont());
  outDir = QDir(argv[2]).absolutePath();
  QDir().mkpath(outDir);
  // As the program does: a relative Occult directory lies in the working directory.
  QDir::setCurrent(argv[1]);

  platform::ScriptedDialogs dialogs;
  platform::SystemClock clock;
  gui::Program program(std::filesystem::path(argv[1]), dialogs, clock);
  program.SetNight(night);
  if (program.Start() == app::StartUpResult::Stopped) return 1;
  gui::MainWindow& main = program.Main();
  if (!main.isVisible()) {
    Shot(program.Setup(), "setup_first_start");
    return 0;
  }
  Shot(main, "main_narrow");
  Click(main, "Eq2");
  Shot(main, "main_equatorial");
  Click(main, "EqCCD2");
  Shot(main, "main_goto");
  Click(main, "Az1");
  Click(main, "Question_10");
  Shot(program.Help(), "help_navigator");
  Click(main, "Help");
  Shot(program.Help(), "help_about");
  Click(main, "Showchart_0");
  Shot(main, "main_chart");
  Click(main, "List");
  Shot(main, "main_star_list");
  Click(main, "List");
  Click(main, "EqCCD2");
  Click(main, "TimeLine");
  Shot(program.Corridor(), "corridor");
  Click(main, "Az1");
  Click(main, "Showchart_0");
  Click(main, "Editor");
  Shot(main, "main_editor");
  Click(main, "Setup");
  Shot(program.Setup(), "setup");
  Click(program.Setup(), "Question_11");
  Shot(program.Help(), "help_setup_camera");
  Click(program.Setup(), "Homesite");
  Shot(program.Sites(), "sites");
  for (const std::string& message : dialogs.messages) std::printf("message: %s\n", message.c_str());
  return 0;
}
