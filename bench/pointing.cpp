// Cost of one pointing recompute without the chart: the candidate walk, the solves of
// every candidate, the passes, the Moon, planets and moonlight, and the texts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/main_state.h"
#include "greenwich_event.h"
#include "app/services.h"
#include "astro/constants.h"
#include "astro/series_file.h"
#include "astro/time.h"
#include "handlers/modes_handlers.h"
#include "handlers/pointing_handlers.h"
#include "platform/clock.h"
#include "platform/scripted_dialogs.h"
#include "pointing/modes.h"
#include "pointing/pointing.h"

namespace {

// An event with a dense field of bright stars near the target's declination: more than
// 150 of them within the walk's 0.3 radian of right ascension, so that the walk fills
// every candidate row. The Moon and the planets have rows of their own.
struct Bench {
  std::filesystem::path dir;
  app::MainState s;
  platform::ScriptedDialogs dialogs;
  platform::FixedClock clock{{2024, 2, 10, 12, 0, 0}};
  app::Services io{dialogs, clock};

  explicit Bench(core::Alignment mode) {
    dir = std::filesystem::temp_directory_path() / ("starwick-bench-pointing-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Events.dat") << "1\r\n";
    s.workDir = dir;
    std::string error;
    astro::LoadSeries(s, std::filesystem::path(STARWICK_DATA_DIR) / "Planet.dat", &error);
    s.EventCount = 1;
    s.ShownMonthEventCount = 1;  // a month with the event is laid out
    bench::SetGreenwichEvent(s);
    astro::WorkDate& w = s.workDate;
    astro::JULCAL(w);
    s.form1.Nav[8].caption = w.DateText + "  " + w.TimeText;
    s.form1.UTdate.caption = w.DateText;
    s.form1.UTtime.caption = w.TimeText;

    const double dec0 = 22 / astro::kDegPerRad;
    for (int k = 0; k < 600; ++k) {
      float ra = static_cast<float>(k * astro::kTwoPi / 600 * 0.1 + 4.0 / astro::kHoursPerRad);
      float dec = static_cast<float>(dec0 + ((k * 7) % 41 - 20) / 10.0 / astro::kDegPerRad);
      s.StarTable.push_back({ra, dec, static_cast<float>(2 + (k % 40) / 10.0), 50, 0, 0, 0});
    }
    s.StarCount = static_cast<int>(s.StarTable.size()) - 1;
    for (int i = 1; i <= 7; ++i) s.ObjectRow[i] = s.StarCount - 10 * i;

    s.AlignmentMode = mode;
    s.TimeSource = app::TimeFrom::SiteEvent;
    pointing::ApplyPointingTime(s, io, false);
    pointing::SelectFirstStar(s, 0);
    s.AlignJD = s.EventJD - 0.04;
    pointing::RecomputePointing(s, io);
  }
  ~Bench() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

int FilledRows(const app::MainState& s) {
  int n = 0;
  for (const auto& row : s.CandidateTable) n += row.star >= 0;
  return n;
}

void BM_RecomputeAltazimuth(benchmark::State& state) {
  Bench b(core::Alignment::Altazimuth);
  b.s.ChartCentre = static_cast<int>(state.range(0));  // -1 pre-point view (two passes), 1 target
  for (auto _ : state) {
    b.s.AlignJD = b.s.EventJD - 0.04;
    pointing::RecomputePointing(b.s, b.io);
    benchmark::DoNotOptimize(b.s.AlignOffset);
  }
  state.counters["candidates"] = FilledRows(b.s);
}
BENCHMARK(BM_RecomputeAltazimuth)->Arg(-1)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RecomputeEquatorial(benchmark::State& state) {
  Bench b(core::Alignment::Equatorial);
  for (auto _ : state) {
    b.s.AlignJD = b.s.EventJD - 0.04;
    pointing::RecomputePointing(b.s, b.io);
    benchmark::DoNotOptimize(b.s.PrepointRA);
  }
  state.counters["candidates"] = FilledRows(b.s);
}
BENCHMARK(BM_RecomputeEquatorial)->Unit(benchmark::kMillisecond);

}  // namespace
