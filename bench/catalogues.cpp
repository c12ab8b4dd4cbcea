// Reading Tycho-2 cells as a chart pass does: open both files, read a window of one-degree
// cells around the chart centre (declination outer, right ascension inner), decode every
// star, close. Target: an 8-degree window (9 x 9 cells) well under a millisecond.
//
// Two catalogues: the demonstration catalogue (118,216 Hipparcos stars, about 2 a cell)
// and a synthetic one of Tycho-2 size (2.5 million stars, 40% spread evenly and 60% in a
// band about the galactic plane), so that a Milky Way field holds about as many stars as
// the real catalogue gives there.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "catalog/catalogues.h"
#include "synthetic_catalogue.h"

namespace {

using bench_support::Synthetic;

const std::string kDemo = std::string(STARWICK_DATA_DIR) + "/demo/catalog/";

// One chart pass: cells Dec0 - n .. Dec0 + n (outer) by RA0 - n .. RA0 + k n (inner).
void ChartPass(benchmark::State& state, const std::string& directory, double ra0, double dec0, int n, int k) {
  std::int64_t stars = 0;
  for (auto _ : state) {
    catalog::TychoCatalogue catalogue(directory);
    double sum = 0;
    for (int d = -n; d <= n; ++d)
      for (int r = -n; r <= k * n; ++r)
        for (const catalog::CatalogueStar& s : catalogue.CellStars(dec0 + d, ra0 + r)) {
          sum += s.RaDegrees() + s.DecDegrees() + s.Magnitude() + s.ColourIndex();
          ++stars;
        }
    benchmark::DoNotOptimize(sum);
    if (!catalogue.Problem().empty()) state.SkipWithError(catalogue.Problem().c_str());
  }
  state.counters["stars_per_pass"] = static_cast<double>(stars) / state.iterations();
  state.counters["cells"] = (2 * n + 1) * ((k + 1) * n + 1);
}

// Cygnus, in the Milky Way; and a field across 0h, where the window wraps.
void BM_Demo_Window9x9_Cygnus(benchmark::State& s) { ChartPass(s, kDemo, 305, 40, 4, 1); }
void BM_Demo_Window9x9_Across0h(benchmark::State& s) { ChartPass(s, kDemo, 1.5, 10, 4, 1); }
void BM_Demo_Chart8deg_17x17(benchmark::State& s) { ChartPass(s, kDemo, 305, 40, 8, 1); }
void BM_Demo_Goto8deg_17x57(benchmark::State& s) { ChartPass(s, kDemo, 305, 40, 8, 6); }
void BM_TychoSize_Window9x9_Cygnus(benchmark::State& s) { ChartPass(s, Synthetic().Directory(), 305, 40, 4, 1); }
void BM_TychoSize_Window9x9_HighLatitude(benchmark::State& s) { ChartPass(s, Synthetic().Directory(), 180, 30, 4, 1); }
void BM_TychoSize_Chart8deg_17x17(benchmark::State& s) { ChartPass(s, Synthetic().Directory(), 305, 40, 8, 1); }
void BM_TychoSize_Goto8deg_17x57(benchmark::State& s) { ChartPass(s, Synthetic().Directory(), 305, 40, 8, 6); }

void BM_OpenAndClose(benchmark::State& state) {
  for (auto _ : state) {
    catalog::TychoCatalogue catalogue(kDemo);
    benchmark::DoNotOptimize(catalogue.IsOpen());
  }
}

BENCHMARK(BM_Demo_Window9x9_Cygnus)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Demo_Window9x9_Across0h)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Demo_Chart8deg_17x17)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Demo_Goto8deg_17x57)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TychoSize_Window9x9_Cygnus)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TychoSize_Window9x9_HighLatitude)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TychoSize_Chart8deg_17x17)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TychoSize_Goto8deg_17x57)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenAndClose)->Unit(benchmark::kMicrosecond);

}  // namespace
