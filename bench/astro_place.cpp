// Cost of the routines every chart star and every candidate alignment star goes
// through: the apparent place and the horizon coordinates.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "astro/apparent_place.h"
#include "astro/astro_state.h"
#include "astro/horizon.h"
#include "astro/sun.h"

namespace {

// A state with the Sun's 50 terms read from the source table (the aberration needs the
// Sun's longitude).
astro::AstroState StateWithSunTable() {
  astro::AstroState s;
  std::ifstream in(STARWICK_DATA_DIR "/source/ephemeris/sun_terms.csv");
  std::string line;
  bool header = false;
  int row = 0;
  while (row < 50 && std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (!header) {
      header = true;
      continue;
    }
    std::istringstream items(line);
    std::string item;
    for (int k = 0; k < 4 && std::getline(items, item, ','); ++k) s.PlanetTable[row][k] = std::stod(item);
    ++row;
  }
  return s;
}

void BM_ConvertPlace(benchmark::State& state, astro::PlaceConversion mode) {
  astro::AstroState s = StateWithSunTable();
  s.PlaceMode = mode;
  s.EpochFrom = 2451545;
  s.EpochTo = 2460000.3;
  double k = 0;
  for (auto _ : state) {
    double ra = 1.1 + k, dec = 0.4;
    astro::ConvertPlace(s, ra, dec);
    benchmark::DoNotOptimize(s.ResultRA);
    k += 1e-7;
  }
}
BENCHMARK_CAPTURE(BM_ConvertPlace, TA, astro::PlaceConversion::MeanToApparent);
BENCHMARK_CAPTURE(BM_ConvertPlace, AT, astro::PlaceConversion::ApparentToMean);
BENCHMARK_CAPTURE(BM_ConvertPlace, TT, astro::PlaceConversion::MeanToMean);

// The share of the aberration step spent on the Sun's 50-term series.
void BM_SunLongitude(benchmark::State& state) {
  astro::AstroState s = StateWithSunTable();
  double k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(astro::SunLongitude(s, 2460000.3 + k));
    k += 1e-7;
  }
}
BENCHMARK(BM_SunLongitude);

void BM_HorizonCoords(benchmark::State& state) {
  astro::AstroState s;
  s.SiteLatitude = 51.5f;
  s.SiteLongitude = -0.1f;
  s.workDate.JD = 2460000.3;
  double k = 0;
  for (auto _ : state) {
    double ra = 1.1 + k;
    astro::HorizonCoords(s, ra, 0.4);
    benchmark::DoNotOptimize(s.ResultAlt);
    k += 1e-7;
  }
}
BENCHMARK(BM_HorizonCoords);

void BM_Topocentric(benchmark::State& state) {
  astro::AstroState s;
  s.SiteLatitude = 51.5f;
  s.SiteLongitude = -0.1f;
  double k = 0;
  for (auto _ : state) {
    double ra = 1.1 + k, dec = 0.4;
    astro::Topocentric(s, 2460000.3, ra, dec, 0.0166);
    benchmark::DoNotOptimize(s.ResultDec);
    k += 1e-7;
  }
}
BENCHMARK(BM_Topocentric);

}  // namespace
