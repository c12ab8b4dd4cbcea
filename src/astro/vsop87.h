// VSOP87D (Bretagnon & Francou 1988): heliocentric ecliptic longitude, latitude and radius
// of a planet, referred to the mean ecliptic and equinox of date, from the full series as
// tabulated in data/source/ephemeris/vsop87d_<planet>.csv.
//
// Each coordinate is the sum over powers k = 0..5 of t^k times a sum of A cos(B + C t),
// t in Julian millennia (365250 days) of dynamical time from J2000. The series build the
// five-year records of the outer planets in "Planet.dat" and are the reference the
// planet positions of the program are held against.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "astro/planets.h"

namespace astro {

class Vsop87 {
 public:
  // Reads one planet's table; on failure nullopt, with `error` naming the file and line.
  static std::optional<Vsop87> Load(const std::filesystem::path& path, std::string* error);

  // Place at Julian date jd (dynamical time); the longitude is the series' own continuous
  // value, not reduced to one turn.
  HeliocentricPlace At(double jd) const;

 private:
  struct Term {
    double A, B, C;
  };
  static constexpr int kPowers = 6;
  // series_[coordinate L, B, R][power]
  std::array<std::array<std::vector<Term>, kPowers>, 3> series_;
};

}  // namespace astro
