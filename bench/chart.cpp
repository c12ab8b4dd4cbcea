// Speed of the main star chart: one drawing at 8 degrees in altazimuth mode into a 560 by
// 560 picture of the windows' renderer, on the demonstration set-up's catalogue and on a
// synthetic catalogue in the Tycho-2 layout at Milky-Way density (300 stars a square
// degree down to magnitude 12 in each one-degree cell the chart reads); the 2 and 0.5 degree
// charts on the same catalogue; and the projection of one star against the floor of a plain
// rotation and stereographic division.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "astro/constants.h"
#include "catalog/tycho_writer.h"
#include "charts/chart.h"
#include "charts/projection.h"
#include "handlers/chart_handlers.h"
#include "handlers/modes_handlers.h"
#include "handlers/navigator_handlers.h"
#include "handlers/startup.h"
#include "platform/clock.h"
#include "platform/scripted_dialogs.h"
#include "qt/qt_draw_surface.h"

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

  void Zoom(float scale) { charts::Zoom_Click(s, io, scale); }

  void Draw() {
    s.ActivePicture = 1 - s.ActivePicture;
    charts::ClearChart(s, io);
    s.workDate.JD = s.AlignJD;
    charts::PlotChart(s, io);
  }
};

void Measure(benchmark::State& state, OpenChart& chart, float scale = 8) {
  for (auto _ : state) chart.Draw();
  int filled = 0;
  for (const auto& row : chart.s.FieldStarTable) filled += row[0] != -1;
  state.counters["field_stars"] = filled;
  state.counters["target_alt"] = chart.s.TargetAlt;
  if (chart.s.ChartScale != scale || chart.s.AlignmentMode != 1) state.SkipWithError("the chart did not open at its scale");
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

// The finer charts on the same catalogue.
void BM_PlotChartAltazMilkyWay(benchmark::State& state, float scale) {
  OpenChart chart;
  chart.WriteMilkyWay();
  chart.Zoom(scale);
  Measure(state, chart, scale);
}
BENCHMARK_CAPTURE(BM_PlotChartAltazMilkyWay, 2_degrees, 2.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlotChartAltazMilkyWay, half_degree, 0.5f)->Unit(benchmark::kMillisecond);

// 4096 stars within three degrees of the centre of an 8 degree chart, as unit vectors.
struct StarsAboutCentre {
  charts::ChartFrame frame;
  std::vector<astro::UnitVector> stars;

  explicit StarsAboutCentre(bool altaz) {
    frame.altaz = altaz;
    frame.boxWidth = 8400;
    frame.centreX = frame.centreY = 4200;
    frame.radius = 8400 / 8.0 * 2 * astro::kDegPerRad;
    frame.site = astro::SiteAt(48, true);
    frame.siderealRad = 1.2;
    frame.ra0 = 1.0;
    frame.dec0 = frame.eqDec0 = 0.5;
    if (altaz) {
      frame.dec0 = 0.9;
      frame.referenceAz = 200;
    }
    const charts::ChartCap cap = charts::CapOf(frame);
    std::mt19937 random(8);
    std::uniform_real_distribution<double> offset(-3 / astro::kDegPerRad, 3 / astro::kDegPerRad);
    for (int k = 0; k < 4096; ++k) stars.push_back(astro::UnitVectorOf(cap.ra + offset(random), cap.dec + offset(random)));
  }
};

void ProjectEach(benchmark::State& state, bool altaz) {
  StarsAboutCentre field(altaz);
  for (auto _ : state)
    for (const astro::UnitVector& u : field.stars) benchmark::DoNotOptimize(charts::Project(field.frame, u));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(field.stars.size()));
}

// One star through the chart's projector: on an equatorial chart a rotation and the
// stereographic step with the chart's guards; on an altazimuth chart also the altitude's
// arctangent and the refraction.
void BM_ProjectStarEquatorial(benchmark::State& state) { ProjectEach(state, false); }
BENCHMARK(BM_ProjectStarEquatorial)->Unit(benchmark::kMicrosecond);
void BM_ProjectStarAltaz(benchmark::State& state) { ProjectEach(state, true); }
BENCHMARK(BM_ProjectStarAltaz)->Unit(benchmark::kMicrosecond);

// The floor: a 3 x 3 rotation and x = R X / (1 + Z), y = R Y / (1 + Z), nothing else.
void BM_ProjectStarMatrixVectorFloor(benchmark::State& state) {
  StarsAboutCentre field(false);
  const double a = 0.3, b = 1.1;
  const double m[3][3] = {{std::cos(a), std::sin(a), 0},
                          {-std::sin(a) * std::cos(b), std::cos(a) * std::cos(b), std::sin(b)},
                          {std::sin(a) * std::sin(b), -std::cos(a) * std::sin(b), std::cos(b)}};
  const double R = field.frame.radius;
  for (auto _ : state)
    for (const astro::UnitVector& u : field.stars) {
      const double X = m[0][0] * u.x + m[0][1] * u.y + m[0][2] * u.z;
      const double Y = m[1][0] * u.x + m[1][1] * u.y + m[1][2] * u.z;
      const double Z = m[2][0] * u.x + m[2][1] * u.y + m[2][2] * u.z;
      const double k = R / (1 + Z);
      charts::ChartPoint p{4200 + k * X, 4200 - k * Y};
      benchmark::DoNotOptimize(p);
    }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(field.stars.size()));
}
BENCHMARK(BM_ProjectStarMatrixVectorFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
