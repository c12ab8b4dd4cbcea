// The pointing solved as a value: every site of an event of ten sites, one solve each, in
// each alignment mode; and one site alone. The working directory is the demonstration
// set-up with one event of ten stations along the Rhine, loaded once as a command does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "handlers/pointing_solve.h"
#include "ten_stations.h"

namespace {

namespace fs = std::filesystem;

struct TenStations {
  fs::path dir;
  pointing::WorkingFiles files;

  TenStations() {
    dir = fs::temp_directory_path() / ("starwick-bench-solve-" + std::to_string(::getpid()));
    bench_support::WriteTenStations(dir);
    files = pointing::LoadWorkingFiles(dir, {STARWICK_DATA_DIR}, platform::CivilTime{2025, 1, 6, 12, 0, 0});
  }
  ~TenStations() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

TenStations& Stations() {
  static TenStations stations;
  return stations;
}

pointing::SolveInput SiteInput(int site, core::Alignment mode) {
  pointing::SolveInput in;
  in.files = &Stations().files;
  in.event = 1;
  in.site = site;
  in.mode = mode;
  return in;
}

// All ten sites of the event, the event chosen once; the target is 30 ms of CPU for the ten.
void BM_SolveAllTenSites(benchmark::State& state) {
  const auto mode = static_cast<core::Alignment>(state.range(0));
  if (!Stations().files.loaded) {
    state.SkipWithError("the bench's working directory did not load");
    return;
  }
  for (auto _ : state) {
    const pointing::EventChoice chosen = pointing::ChooseEventToSolve(Stations().files, 1, mode);
    int solved = 0;
    for (int site = 0; site < 10; ++site) solved += pointing::Solve(chosen, SiteInput(site, mode)).solved();
    if (solved != 10) {
      state.SkipWithError("a site has no solution");
      break;
    }
    benchmark::DoNotOptimize(solved);
  }
}
BENCHMARK(BM_SolveAllTenSites)
    ->Arg(static_cast<int>(core::Alignment::Altazimuth))
    ->Arg(static_cast<int>(core::Alignment::Equatorial))
    ->Arg(static_cast<int>(core::Alignment::Goto))
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// One site, as `starwick-cli solve` computes it once the files are loaded, in altazimuth
// and Goto mode.
void BM_SolveOneSite(benchmark::State& state) {
  const auto mode = static_cast<core::Alignment>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(pointing::Solve(SiteInput(4, mode)));
}
BENCHMARK(BM_SolveOneSite)
    ->Arg(static_cast<int>(core::Alignment::Altazimuth))
    ->Arg(static_cast<int>(core::Alignment::Goto))
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace
