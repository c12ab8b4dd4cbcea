// Moon and planet places from the series held in memory: one call each.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "astro/moon.h"
#include "astro/planets.h"
#include "astro/series_file.h"
#include "astro/time.h"

namespace {

// Throws with the loader's message when the series cannot be read, so a benchmark never times an
// empty state; JULCAL then CALJUL fill the calendar fields from the JD and derive the JD back from
// them.
astro::AstroState LoadedState() {
  astro::AstroState s;
  std::string error;
  if (!astro::LoadSeries(s, STARWICK_DATA_DIR "/Planet.dat", &error)) throw std::runtime_error(error);
  s.SiteLatitude = 52.5f;
  s.SiteLongitude = 13.4f;
  s.workDate.JD = 2460424.5;
  astro::JULCAL(s.workDate);
  astro::CALJUL(s.workDate);
  return s;
}

void BM_MoonPlace(benchmark::State& state) {
  astro::AstroState s = LoadedState();
  double jde = 2460424.5;
  for (auto _ : state) {
    astro::MoonPlace(s, jde);
    benchmark::DoNotOptimize(s.MoonRA);
    // Each pass moves 0.001 day (86.4 s) later, so every call computes a fresh instant.
    jde += 0.001;
  }
}
BENCHMARK(BM_MoonPlace);

void BM_PlanetPlace(benchmark::State& state) {
  astro::AstroState s = LoadedState();
  const int n = static_cast<int>(state.range(0));
  double jd = 2460424.5;
  for (auto _ : state) {
    astro::PlanetPlace(s, jd, n, 2024);
    benchmark::DoNotOptimize(s.ResultRA);
    jd += 0.001;
  }
}
// DenseRange(2, 7) registers six runs, passing planet numbers 2, 3, 4, 5, 6 and 7 as n.
BENCHMARK(BM_PlanetPlace)->DenseRange(2, 7)->ArgName("planet");

}  // namespace
