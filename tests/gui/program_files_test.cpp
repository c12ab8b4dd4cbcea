// Where the program works and finds its files, as the windows see it, and its --help and
// --version.
#include <QCoreApplication>
#include <QStandardPaths>
#include <filesystem>
#include <string>

#include "app/program_files.h"
#include "../cli/cli_runner.h"
#include "gui_fixture.h"

namespace {

using testing_support::ScopedEnv;
using gui_test::GuiHarness;

// starwick-cli, which has no Qt, must work in the directory the program works in.
#ifdef _WIN32
// On Windows the files stay on this computer: %LOCALAPPDATA%\Starwick, Qt's local application
// data of Starwick, never the roaming folder.
TEST(WorkDirectory, TheDefaultIsQtsLocalAppDataLocationOfStarwick) {
  const QString name = QCoreApplication::applicationName();
  QCoreApplication::setApplicationName("Starwick");
  const std::filesystem::path qt =
      QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).toStdWString();
  EXPECT_EQ(app::DefaultWorkDirectory().make_preferred(), std::filesystem::path(qt).make_preferred());
  EXPECT_EQ(app::DefaultWorkDirectory().filename(), "Starwick");
  QCoreApplication::setApplicationName(name);
}
#else
TEST(WorkDirectory, TheDefaultIsQtsAppDataLocationOfStarwick) {
  const QString name = QCoreApplication::applicationName();
  QCoreApplication::setApplicationName("Starwick");
  auto qt = [] { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString(); };
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/srv/observer/data");
    EXPECT_EQ(app::DefaultWorkDirectory().string(), qt());
  }
  for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
    ScopedEnv xdg("XDG_DATA_HOME", unset);
    ScopedEnv home("HOME", "/home/observer");
    EXPECT_EQ(app::DefaultWorkDirectory().string(), qt());
    EXPECT_EQ(qt(), "/home/observer/.local/share/Starwick");
  }
  QCoreApplication::setApplicationName(name);
}
#endif

TEST(FirstStart, TheDataFilesComeFromTheDataDirectory) {
  GuiHarness h(false);
  h.dataDirs = {STARWICK_DATA_DIR};
  ASSERT_EQ(h.Start(), app::StartUpResult::SetupShown);
  EXPECT_TRUE(h.dialogs.messages.empty());
  EXPECT_FALSE(h.Setup().windowIcon().isNull());
  EXPECT_FALSE(h.Exists("Starwick.ico"));
}

// The program is started through the POSIX shell, with its platform set on the command line.
#ifndef _WIN32
TEST(ProgramOptions, HelpAndVersionAnswerWithoutADisplay) {
  const std::string program = std::string("QT_QPA_PLATFORM=none \"") + STARWICK_GUI + "\" ";
  cli_test::CliResult version = cli_test::RunShell(program + "--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("starwick ") + STARWICK_VERSION + "\n");

  cli_test::CliResult help = cli_test::RunShell(program + "--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("usage: starwick [--dir DIR]", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("--version"), std::string::npos);
  EXPECT_NE(help.out.find(std::string(STARWICK_DATA_DIR) + "."), std::string::npos) << help.out;

  cli_test::CliResult wrong =
      cli_test::RunShell(std::string("QT_QPA_PLATFORM=offscreen \"") + STARWICK_GUI + "\" --colour red");
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_NE(wrong.err.find("usage: starwick [--dir DIR]"), std::string::npos) << wrong.err;
}
#endif

}  // namespace
