// The drift corridor chart: six rows of Tycho-2 cells read and every star drawn with its
// crosses and dots, for a target in the Milky Way (Cygnus) on the dense synthetic
// catalogue. Target: under 40 ms on screen. Drawn on the Qt picture the window shows, and
// on a recording surface (the drawing's own cost, without pixels).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/main_state.h"
#include "app/services.h"
#include "astro/series_file.h"
#include "astro/time.h"
#include "charts/corridor.h"
#include "platform/clock.h"
#include "platform/recording_surface.h"
#include "platform/scripted_dialogs.h"
#include "pointing/place.h"
#include "qt/qt_draw_surface.h"
#include "synthetic_catalogue.h"

#include <QGuiApplication>

namespace {

// An event in Cygnus at 22:00 UT, the corridor of `hours` code, on the synthetic catalogue.
void Prepare(app::MainState& s, int code) {
  astro::LoadSeries(s, std::filesystem::path(STARWICK_DATA_DIR) / "Planet.dat", nullptr);
  s.DeltaT = astro::DeltaTForYear(2024);
  s.SiteLatitude = 50;
  s.SiteLongitude = 8;
  s.TargetRA = 20.4;
  s.TargetDec = 40.5;
  s.workDate.Year = 2024, s.workDate.Month = 8, s.workDate.Day = 10, s.workDate.Hour = 22;
  astro::CALJUL(s.workDate);
  s.EventJD = s.workDate.JD;
  const pointing::Place app = pointing::ToApparent(s, s.TargetRA / 3.8197186342064526, s.TargetDec / 57.29577951309679, s.EventJD);
  s.TargetAppRA = app.ra * 3.8197186342064526;
  s.TargetAppDec = app.dec * 57.29577951309679;
  s.AlignJD = s.EventJD - 0.04;
  s.AlignmentMode = 1;
  s.FrameWidth = 10;
  s.FrameHeight = 7.5f;
  s.CatalogPath = bench_support::Synthetic().Directory();
  s.CorridorHours = code;
}

template <typename Surface>
void Corridor(benchmark::State& state, Surface& picture) {
  app::MainState s;
  platform::ScriptedDialogs dialogs;
  platform::FixedClock clock({2024, 8, 10, 12, 0, 0});
  app::Services io{dialogs, clock};
  Prepare(s, static_cast<int>(state.range(0)));
  io.corridorPictures = {&picture, &picture};
  std::size_t drawn = 0;
  for (auto _ : state) {
    charts::DrawCorridorChart(s, io);
    if constexpr (std::is_same_v<Surface, platform::RecordingSurface>) {
      drawn = picture.Items().size();
      picture.Forget();
    }
  }
  if (drawn) state.counters["primitives"] = static_cast<double>(drawn);
}

void BM_Corridor_Recording(benchmark::State& state) {
  platform::RecordingSurface picture(app::kCorridorPictureWidth, app::kCorridorPictureHeight);
  Corridor(state, picture);
}

void BM_Corridor_QtPicture(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "bench_corridor";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
  }
  platform::QtDrawSurface picture(535, 762, core::kBlack);
  Corridor(state, picture);
}

BENCHMARK(BM_Corridor_Recording)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Corridor_QtPicture)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
