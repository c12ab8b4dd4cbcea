// Fuzz target: "Planet.dat". Whatever the bytes, loading it and computing the Sun, the
// Moon and the planets at a few instants runs without undefined behaviour.
#include "astro/moon.h"
#include "astro/planets.h"
#include "astro/series_file.h"
#include "astro/sun.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto path = fuzz::PutFile("Planet.dat", data, size);
  astro::AstroState s;
  std::string error;
  if (!astro::LoadSeries(s, path, &error)) return 0;
  for (double jd : {2451545.0, 2460676.5, 2433282.5, 2470000.25}) {
    astro::SunLongitude(s, jd);
    astro::MoonPlace(s, jd);
    for (int n = 2; n <= 7; ++n) astro::PlanetPlace(s, jd, n, 2025);
  }
  return 0;
}
