// Reading Tycho-2 cells as a chart pass does: open both files, read a window of one-degree
// cells around the chart centre (declination outer, right ascension inner), decode every
// star, close. Target: an 8-degree window (9 x 9 cells) well under a millisecond.
//
// Two catalogues: the demonstration catalogue (118,216 Hipparcos stars, about 2 a cell)
// and a synthetic one of Tycho-2 size (2.5 million stars, 40% spread evenly and 60% in a
// band about the galactic plane), so that a Milky Way field holds about as many stars as
// the real catalogue gives there.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "catalog/catalogues.h"
#include "catalog/tycho_writer.h"

namespace {

namespace fs = std::filesystem;

const std::string kDemo = std::string(STARWICK_DATA_DIR) + "/demo/catalog/";

// The synthetic catalogue, built once into a temporary directory and removed at exit.
class SyntheticCatalogue {
 public:
  SyntheticCatalogue() {
    dir_ = fs::temp_directory_path() / ("starwick-bench-tycho-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    constexpr double kRad = 0.017453292519943295;
    // Galactic to equatorial (J2000) rotation: column i is galactic axis i in equatorial
    // coordinates (the first is the direction of the galactic centre).
    constexpr double m[3][3] = {{-0.0548755604, 0.4941094279, -0.8676661490},
                                {-0.8734370902, -0.4448296300, -0.1980763734},
                                {-0.4838350155, 0.7469822445, 0.4559837762}};
    std::mt19937_64 random(20000101);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> band(0.0, 8.0);
    std::vector<catalog::CatalogueStar> stars;
    stars.reserve(kStars);
    for (int i = 0; i < kStars; ++i) {
      double ra, dec;
      if (i % 5 < 2) {  // evenly over the sphere
        ra = 360 * unit(random);
        dec = std::asin(2 * unit(random) - 1) / kRad;
      } else {  // about the galactic plane
        double l = 360 * unit(random) * kRad, b = std::clamp(band(random), -89.9, 89.9) * kRad;
        double g[3] = {std::cos(b) * std::cos(l), std::cos(b) * std::sin(l), std::sin(b)};
        double x = m[0][0] * g[0] + m[0][1] * g[1] + m[0][2] * g[2];
        double y = m[1][0] * g[0] + m[1][1] * g[1] + m[1][2] * g[2];
        double z = m[2][0] * g[0] + m[2][1] * g[1] + m[2][2] * g[2];
        ra = std::atan2(y, x) / kRad;
        dec = std::asin(std::clamp(z, -1.0, 1.0)) / kRad;
      }
      auto mag = static_cast<std::int16_t>(700 + 550 * unit(random));
      stars.push_back({catalog::RaFieldFromUnits(std::llround(ra * 1e7)),
                       catalog::DecFieldFromUnits(std::llround(dec * 1e7)), mag, static_cast<std::int16_t>(mag + 60)});
    }
    catalog::WriteTychoCatalogue(dir_, stars);
  }
  ~SyntheticCatalogue() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Directory() const { return dir_.string() + "/"; }

  static constexpr int kStars = 2'500'000;

 private:
  fs::path dir_;
};

const SyntheticCatalogue& Synthetic() {
  static SyntheticCatalogue catalogue;
  return catalogue;
}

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
