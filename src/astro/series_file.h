// "Planet.dat": the Sun, Mercury, Venus and Mars periodic terms, the Moon's series and
// the five-year polynomial records of Jupiter, Saturn and Uranus, little-endian, read by
// byte position. The file is read once and kept in memory; the layout on disk is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "astro/astro_state.h"

namespace astro {

class SeriesFile {
 public:
  // Size of a complete file in bytes.
  static constexpr std::size_t kSize = 10204 + 3 * 1760;

  // Reads the file; on failure returns null and says why in `error`, naming the file.
  static std::shared_ptr<const SeriesFile> Load(const std::filesystem::path& path, std::string* error);
  static std::shared_ptr<const SeriesFile> FromBytes(std::string bytes, std::string* error);

  // Little-endian numbers at a byte position counted from 1, as the layout gives them
  // (0 for a position outside the file).
  double DoubleAt(std::size_t position) const;
  int32_t Int32At(std::size_t position) const;

  const std::string& bytes() const { return bytes_; }

 private:
  explicit SeriesFile(std::string bytes) : bytes_(std::move(bytes)) {}
  std::string bytes_;
};

// Loads the file into s.series and fills s.PlanetTable from its first 1600 bytes.
// Returns false, with a message naming the file, when it is missing or short.
bool LoadSeries(AstroState& s, const std::filesystem::path& path, std::string* error);

}  // namespace astro
