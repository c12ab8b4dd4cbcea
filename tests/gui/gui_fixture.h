// The program in a working directory of its own, with the shipped data files, scripted
// message boxes and a fixed clock; and helpers that find and work the widgets as a user
// does.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>

#include "app/settings.h"
#include "core/textio.h"
#include "gui/help_window.h"
#include "gui/main_window.h"
#include "gui/program.h"
#include "gui/setup_window.h"
#include "gui/site_window.h"
#include "handlers/settings_handlers.h"
#include "support/harness.h"

// Qt strings in the tests' failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace gui_test {

class GuiHarness : public testing_support::WorkDirFiles {
 public:
  // The program's own data files are copied in unless told otherwise.
  explicit GuiHarness(bool dataFiles = true) {
    if (!dataFiles) return;
    for (const char* name : {"Planet.dat", "Star.dat", "StarNames.dat", "Starwick.ico"})
      std::filesystem::copy_file(std::filesystem::path(STARWICK_DATA_DIR) / name, dir.path() / name);
  }

  // A "Starwick.ini" of these settings.
  void WriteSettings(const app::Settings& settings) const {
    Write("Starwick.ini", core::JoinLinesCrlf(app::SettingsLines(settings)));
  }

  // The demonstration set-up as stored (events of January and February 2025), with its
  // Occult directory made absolute so that the site window finds its sites here.
  void CopyDemo() {
    const std::filesystem::path demo = std::filesystem::path(STARWICK_DATA_DIR) / "demo";
    for (const char* name : {"Events.dat", "OW.dat"}) std::filesystem::copy_file(demo / name, dir.path() / name);
    std::filesystem::create_directories(dir.path() / "Occult 4" / "sites");
    std::filesystem::copy_file(demo / "sites" / "Demo.site", dir.path() / "Occult 4" / "sites" / "Demo.site");
    std::filesystem::create_directories(dir.path() / "Occult 4" / "Resource Files");
    for (const char* name : {"Tycho2.inx", "Tycho2.bin"})
      std::filesystem::copy_file(demo / "catalog" / name, dir.path() / "Occult 4" / "Resource Files" / name);
    std::ifstream in(demo / "Starwick.ini", std::ios::binary);
    std::ostringstream settings;
    settings << in.rdbuf();
    const std::string text = settings.str();
    Write("Starwick.ini", (dir.path() / "Occult 4").string() + "/" + text.substr(text.find("\r\n")));
    clock.Set(platform::CivilTime{2025, 1, 6, 18, 0, 0});
  }

  app::StartUpResult Start() {
    program = std::make_unique<gui::Program>(dir.path(), dialogs, clock);
    program->State().dataDirs = dataDirs;
    program->SetEndHandler([this] { ++ends; });
    return program->Start();
  }

  gui::MainWindow& Main() { return program->Main(); }
  QWidget& Setup() { return program->Setup(); }
  QWidget& Sites() { return program->Sites(); }
  QWidget& Help() { return program->Help(); }

  // A widget of a window by its control name; the test fails when there is none.
  template <class T = QWidget>
  T* Find(QWidget& window, const char* name) {
    T* widget = window.findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  void Click(QWidget& window, const char* name) {
    auto* button = Find<QAbstractButton>(window, name);
    if (button == nullptr) return;
    EXPECT_TRUE(button->isVisible() && button->isEnabled()) << name << " cannot be clicked";
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Types into a text box as the user does: click into it, then the keys.
  void Type(QWidget& window, const char* name, const QString& text) {
    auto* edit = Find<QLineEdit>(window, name);
    if (edit == nullptr) return;
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, text);
  }
  // Empties a text box from its end with Backspace, then types `text`: every key meets
  // the box's key filter, as the user's would.
  void Retype(QWidget& window, const char* name, const QString& text) {
    auto* edit = Find<QLineEdit>(window, name);
    if (edit == nullptr) return;
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_End);
    for (qsizetype k = edit->text().size(); k > 0; --k) QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  }
  // The back colour a button or label shows.
  QColor Back(QWidget& window, const char* name) {
    QWidget* w = Find(window, name);
    if (w == nullptr) return {};
    return w->palette().color(qobject_cast<QAbstractButton*>(w) ? QPalette::Button : QPalette::Window);
  }
  QString Text(QWidget& window, const char* name) {
    QWidget* w = Find(window, name);
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* frame = qobject_cast<QGroupBox*>(w)) return frame->title();
    return {};
  }

  platform::ScriptedDialogs dialogs;
  platform::FixedClock clock{platform::CivilTime{2024, 3, 10, 12, 0, 0}};
  std::vector<std::filesystem::path> dataDirs;  // the program's data directories: none
  std::unique_ptr<gui::Program> program;
  int ends = 0;
};

// The demonstration set-up started, its main window shown and active.
class DemoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.CopyDemo();
    ASSERT_EQ(h.Start(), app::StartUpResult::MainWindowShown);
    h.Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.Main()));
  }
  QWidget& M() { return h.Main(); }
  GuiHarness h;
};

// Settings with a home site, one telescope and one camera.
inline app::Settings HomeSettings() {
  app::Settings st;
  st.SiteName = "Canberra";
  st.SiteLat = "-35.2809";
  st.SiteLong = "149.1300";
  st.SiteZone = "10";
  st.Telescopes[0] = {"C8", "1", "20", "200", "30", "10", "5", "50", "1", "0.5", "0"};
  st.Cameras[0] = {"Watec", "4.8", "3.6"};
  return st;
}

}  // namespace gui_test
