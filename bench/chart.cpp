// Speed of the main star chart: one drawing at 8 degrees in altazimuth mode into a 560 by
// 560 picture of the windows' renderer, on the demonstration set-up's catalogue and on a
// synthetic catalogue in the Tycho-2 layout at Milky-Way density (300 stars a square
// degree down to magnitude 12 in each one-degree cell the chart reads).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/startup.h"
#include "astro/constants.h"
#include "charts/chart.h"
#include "charts/chart_handlers.h"
#include "charts/projection.h"
#include "catalog/tycho_writer.h"
#include "events/navigator_handlers.h"
#include "platform/clock.h"
#include "platform/qt/qt_draw_surface.h"
#include "platform/scripted_dialogs.h"
#include "pointing/modes_handlers.h"

namespace {

namespace fs = std::filesystem;

void EnsureApplication() {
  static QGuiApplication* app = nullptr;
  if (app) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_chart";
  static char* argv[] = {name, nullptr};
  app = new QGuiApplication(argc, argv);
}

// The demonstration set-up started in a directory of its own, its first event selected and
// the chart open at 8 degrees in altazimuth mode.
struct OpenChart {
  fs::path dir;
  app::MainState s;
  platform::ScriptedDialogs dialogs;
  platform::FixedClock clock{platform::CivilTime{2025, 1, 6, 18, 0, 0}};
  app::Services io{dialogs, clock};
  platform::QtDrawSurface pictures[2] = {{560, 560, core::Rgb{21, 18, 30}}, {560, 560, core::Rgb{21, 18, 30}}};

  OpenChart() {
    EnsureApplication();
    dir = fs::temp_directory_path() / ("starwick-bench-chart-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path catalogue = dir / "Occult 4" / "Resource Files";
    fs::create_directories(catalogue);
    fs::create_directories(dir / "Occult 4" / "sites");
    const fs::path data = STARWICK_DATA_DIR;
    for (const char* name : {"Planet.dat", "Star.dat", "StarNames.dat", "Starwick.ico"}) fs::copy_file(data / name, dir / name);
    for (const char* name : {"Starwick.ini", "Events.dat"}) fs::copy_file(data / "demo" / name, dir / name);
    for (const char* name : {"Tycho2.inx", "Tycho2.bin"}) fs::copy_file(data / "demo" / "catalog" / name, catalogue / name);
    s.workDir = dir;
    io.pictures = {&pictures[0], &pictures[1]};
    app::Form1_Load(s, io);
    events::EventDate_Click(s, io, 0);
    charts::Showchart_Click(s, io, 0);
    if (s.AlignmentMode != 1) pointing::Az2_Click(s, io);
    charts::Zoom_Click(s, io, 8);
  }
  ~OpenChart() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Replaces the catalogue with 300 stars in every one-degree cell the chart reads, their
  // magnitudes counted as field stars are (each magnitude fainter holds 2.5 times as many)
  // from 6 down to 12.
  void WriteMilkyWay() {
    const charts::ChartFrame f = charts::MainChartFrame(s);
    const double ra0 = f.ra0 * astro::kDegPerRad, dec0 = f.eqDec0 * astro::kDegPerRad;
    std::mt19937 random(2025);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<catalog::CatalogueStar> stars;
    for (int d = -8; d <= 8; ++d) {
      for (int r = -8; r <= 8; ++r) {
        const double decCell = std::floor(dec0 + d), raCell = std::floor(ra0 + r);
        for (int k = 0; k < 300; ++k) {
          const double dec = decCell + unit(random);
          const double ra = std::fmod(raCell + unit(random) + 360, 360);
          const double m = std::max(12 + 2.5 * std::log10(unit(random) + 1e-9), 6.0);
          const auto mag = static_cast<std::int16_t>(std::lround(m * 100));
          stars.push_back({catalog::RaFieldFromUnits(std::llround(ra * 1e7)), catalog::DecFieldFromUnits(std::llround(dec * 1e7)),
                           mag, static_cast<std::int16_t>(mag + std::lround(unit(random) * 150))});
        }
      }
    }
    catalog::WriteTychoCatalogue(dir / "Occult 4" / "Resource Files", stars);
  }

  void Draw() {
    s.ActivePicture = 1 - s.ActivePicture;
    charts::ClearChart(s, io);
    s.workDate.JD = s.AlignJD;
    charts::PlotChart(s, io);
  }
};

void Measure(benchmark::State& state, OpenChart& chart) {
  for (auto _ : state) chart.Draw();
  int filled = 0;
  for (const auto& row : chart.s.FieldStarTable) filled += row[0] != -1;
  state.counters["field_stars"] = filled;
  state.counters["target_alt"] = chart.s.TargetAlt;
  if (chart.s.ChartScale != 8 || chart.s.AlignmentMode != 1) state.SkipWithError("the chart did not open at 8 degrees");
}

void BM_PlotChart8AltazDemoCatalogue(benchmark::State& state) {
  OpenChart chart;
  Measure(state, chart);
}
BENCHMARK(BM_PlotChart8AltazDemoCatalogue)->Unit(benchmark::kMillisecond);

void BM_PlotChart8AltazMilkyWay(benchmark::State& state) {
  OpenChart chart;
  chart.WriteMilkyWay();
  Measure(state, chart);
}
BENCHMARK(BM_PlotChart8AltazMilkyWay)->Unit(benchmark::kMillisecond);

}  // namespace
