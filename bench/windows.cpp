// Speed of the windows on the demonstration set-up: the start of the program (the windows
// built, start-up run, every window refreshed and shown), and a click on an event's date
// button with everything it recomputes and the refresh of every window. Offscreen, so the
// figures leave out the drawing of the screen itself.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QStyleFactory>
#include <QTest>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "events/navigator.h"
#include "gui/main_window.h"
#include "gui/program.h"
#include "gui/widgets.h"
#include "handlers/navigator_handlers.h"
#include "platform/clock.h"
#include "platform/scripted_dialogs.h"

namespace {

namespace fs = std::filesystem;

// The application lives to the end of the process: destroying it among the static
// destructors, after Qt's own, crashes at exit.
void EnsureApplication() {
  static QApplication* app = nullptr;
  if (app) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_windows";
  static char* argv[] = {name, nullptr};
  app = new QApplication(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setFont(gui::WindowFont());
  QApplication::setQuitOnLastWindowClosed(false);
}

// The demonstration set-up in a directory of its own (its stored dates: a clock early in
// 2025 sees most of its events still to come).
class DemoDir {
 public:
  DemoDir() {
    path_ = fs::temp_directory_path() / ("starwick-bench-" + std::to_string(::getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_ / "Occult 4" / "sites");
    const fs::path data = STARWICK_DATA_DIR;
    for (const char* name : {"Planet.dat", "Star.dat", "StarNames.dat", "Starwick.ico"})
      fs::copy_file(data / name, path_ / name);
    for (const char* name : {"Starwick.ini", "Events.dat", "OW.dat"}) fs::copy_file(data / "demo" / name, path_ / name);
    fs::copy_file(data / "demo" / "sites" / "Demo.site", path_ / "Occult 4" / "sites" / "Demo.site");
  }
  ~DemoDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const platform::FixedClock kClock{platform::CivilTime{2025, 1, 6, 18, 0, 0}};

// The program started on the demonstration set-up, its first events processed.
struct StartedDemo {
  StartedDemo() : program((EnsureApplication(), dir.path()), dialogs, kClock) {
    program.Start();
    QApplication::processEvents();
  }
  DemoDir dir;
  platform::ScriptedDialogs dialogs;
  gui::Program program;
};

void BM_StartUp(benchmark::State& state) {
  EnsureApplication();
  DemoDir dir;
  platform::ScriptedDialogs dialogs;
  for (auto _ : state) {
    gui::Program program(dir.path(), dialogs, kClock);
    benchmark::DoNotOptimize(program.Start());
    QApplication::processEvents();
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

void BM_EventClick(benchmark::State& state) {
  StartedDemo demo;
  gui::Program& program = demo.program;
  auto* first = program.Main().findChild<QAbstractButton*>("EventDate_0");
  auto* second = program.Main().findChild<QAbstractButton*>("EventDate_1");
  if (first == nullptr || second == nullptr) {
    state.SkipWithError("no date buttons");
    return;
  }
  int k = 0;
  for (auto _ : state) {
    QTest::mouseClick(k++ % 2 ? first : second, Qt::LeftButton);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_EventClick)->Unit(benchmark::kMillisecond);

// The same click with the star chart open: the chart of the newly chosen event is drawn
// and shown as well.
void BM_EventClickWithChart(benchmark::State& state) {
  StartedDemo demo;
  gui::Program& program = demo.program;
  auto* chart = program.Main().findChild<QAbstractButton*>("Showchart_0");
  auto* first = program.Main().findChild<QAbstractButton*>("EventDate_0");
  auto* second = program.Main().findChild<QAbstractButton*>("EventDate_1");
  if (chart == nullptr || first == nullptr || second == nullptr) {
    state.SkipWithError("no chart or date buttons");
    return;
  }
  QTest::mouseClick(chart, Qt::LeftButton);
  QApplication::processEvents();
  if (program.State().ChartOn != 1) {
    state.SkipWithError("the chart did not open");
    return;
  }
  int k = 0;
  for (auto _ : state) {
    QTest::mouseClick(k++ % 2 ? first : second, Qt::LeftButton);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_EventClickWithChart)->Unit(benchmark::kMillisecond);

// The refresh alone: every widget of every window brought in line with its model.
void BM_Refresh(benchmark::State& state) {
  StartedDemo demo;
  gui::Program& program = demo.program;
  for (auto _ : state) program.Refresh();
}
BENCHMARK(BM_Refresh)->Unit(benchmark::kMillisecond);

// The core's part of the click, without the windows.
void BM_EventClickHandler(benchmark::State& state) {
  StartedDemo demo;
  gui::Program& program = demo.program;
  int k = 0;
  for (auto _ : state) events::EventDate_Click(program.State(), program.Io(), k++ % 2);
}
BENCHMARK(BM_EventClickHandler)->Unit(benchmark::kMillisecond);

}  // namespace
