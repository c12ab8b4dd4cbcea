// The synthetic Tycho-2 catalogue of the benchmarks: 2.5 million stars, 40% spread evenly
// and 60% in a band about the galactic plane, so that a Milky Way field holds about as many
// stars as the real catalogue gives there. Built once into a temporary directory and
// removed at exit.
#pragma once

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

namespace bench_support {

namespace fs = std::filesystem;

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

inline const SyntheticCatalogue& Synthetic() {
  static SyntheticCatalogue catalogue;
  return catalogue;
}

}  // namespace bench_support
