/*
 * Holds the series file as one byte string in memory and reads little-endian doubles and 32-bit
 * integers from it by byte position, counted from 1. LoadSeries loads the file, copies the Sun
 * table into the shared state and keeps the file in s.series for the other readers.
 */
#include "astro/series_file.h"

#include <cstring>

#include "platform/files.h"

namespace astro {
namespace {

constexpr const char* kFileName = "Planet.dat";

// The `width`-byte little-endian number at `offset` (from 0); 0 outside the bytes.
uint64_t LittleEndian(const std::string& bytes, std::size_t offset, int width) {
  // The offset test comes first so that bytes.size() - offset cannot wrap round; a read that runs
  // past the end gives 0.
  if (offset > bytes.size() || bytes.size() - offset < static_cast<std::size_t>(width)) return 0;
  uint64_t v = 0;
  // Bytes are taken from the highest address down, so the bytes 01 02 03 04 give 0x04030201.
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[offset + i]);
  return v;
}

}  // namespace

std::shared_ptr<const SeriesFile> SeriesFile::FromBytes(std::string bytes, std::string* error) {
  // Only input that is too short is refused; any bytes past kSize are kept with the rest.
  if (bytes.size() < kSize) {
    if (error)
      *error = std::string(kFileName) + " is too short: " + std::to_string(bytes.size()) + " bytes, not " +
               std::to_string(kSize) + ".";
    return nullptr;
  }
  return std::shared_ptr<const SeriesFile>(new SeriesFile(std::move(bytes)));
}

std::shared_ptr<const SeriesFile> SeriesFile::Load(const std::filesystem::path& path, std::string* error) {
  if (!platform::FileExists(path)) {
    if (error) *error = std::string(kFileName) + " is missing.";
    return nullptr;
  }
  auto bytes = platform::ReadFileBytes(path);
  if (!bytes) {
    if (error) *error = std::string(kFileName) + " cannot be read.";
    return nullptr;
  }
  return FromBytes(std::move(*bytes), error);
}

double SeriesFile::DoubleAt(std::size_t position) const {
  // Position 0 wraps round to the largest size_t and so reads as 0.
  uint64_t bits = LittleEndian(bytes_, position - 1, 8);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

int32_t SeriesFile::Int32At(std::size_t position) const {
  // Going through uint32_t keeps the bit pattern, so 0xFFFFFFFF reads as -1.
  return static_cast<int32_t>(static_cast<uint32_t>(LittleEndian(bytes_, position - 1, 4)));
}

bool LoadSeries(AstroState& s, const std::filesystem::path& path, std::string* error) {
  auto file = SeriesFile::Load(path, error);
  if (!file) return false;
  for (std::size_t row = 0; row < s.PlanetTable.size(); ++row)
    for (std::size_t col = 0; col < 4; ++col) s.PlanetTable[row][col] = file->DoubleAt(1 + 32 * row + 8 * col);
  // Nothing in s changes when loading fails; the table and s.series are both set only after the
  // load has succeeded.
  s.series = std::move(file);
  return true;
}

}  // namespace astro
