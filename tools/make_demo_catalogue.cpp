// Builds the demonstration star catalogue from real Tycho-2 stars:
//
//   make_demo_catalogue <star-listing> <output-dir> <events-file>...
//
// <star-listing> is what astrometry.net's query-starkd lists of a Tycho-2 index file with
// its magnitudes ("RA, Dec, MAG_VT" in degrees and magnitudes, one star a line; lines of
// other text are passed over):
//
//   query-starkd -r 0 -d 0 -R 180 -T /usr/share/astrometry/index-tycho2-07.littleendian.fits
//
// (Debian packages astrometry.net and astrometry-data-tycho2-07; tools/make_demo_catalogue.sh
// runs it all). The events files are the demonstration's "Events.dat" and "OW.dat": the
// demonstration moves each event's target in right ascension to bring it to the present
// night (tools/demo_events), never in declination, so the catalogue holds bands of the sky
// round the whole circle of each target's declination: every star within 0.5 degrees of
// it (the 0.5 degree chart and the printed target field), and the stars of magnitude 10.5
// and brighter within 1.5 degrees (the 2 degree chart, corners included). Stars brighter
// than the bright-star file's limit stay in: the charts choose what to draw.
//
// Tycho2.inx and Tycho2.bin are written into <output-dir>. The listing gives VT only, so
// every second magnitude is VT + 0.65 (a colour index the charts draw white), as for the
// program's other stars without a colour. Numbers are taken from their decimal text exactly,
// so the output is the same on every machine.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "catalog/catalogue_sources.h"
#include "catalog/catalogues.h"
#include "catalog/tycho_writer.h"
#include "core/numeric.h"
#include "core/textio.h"
#include "core/typed_entry.h"
#include "platform/files.h"

namespace {

constexpr double kFullBand = 0.5;     // degrees each side of a target's declination, every star
constexpr double kBrightBand = 1.5;   // degrees each side, stars of magnitude kBrightLimit and brighter
constexpr double kBrightLimit = 10.5;
constexpr std::int64_t kColourIndex = 65;  // hundredths: drawn white

// The targets' declinations (degrees) of an events file: line 1 the number of events, then
// per event nine header lines (the fifth the declination, "+18 25 12" in Events.dat or
// decimal degrees in an OccultWatcher export) and seven lines per site (the ninth header
// line gives their number).
std::optional<std::vector<double>> TargetDeclinations(const std::filesystem::path& file) {
  const std::optional<std::string> bytes = platform::ReadFileBytes(file);
  if (!bytes) return std::nullopt;
  const std::vector<std::string> lines = core::SplitLines(*bytes);
  if (lines.empty()) return std::nullopt;
  const long count = std::lround(core::Val(lines[0]));
  std::vector<double> declinations;
  std::size_t s = 1;
  for (long e = 0; e < count; ++e) {
    if (s + 9 > lines.size()) return std::nullopt;
    const std::optional<double> dec = core::ReadTypedAngle(lines[s + 4], 'N', 'S');
    const long sites = std::lround(core::Val(lines[s + 8]));
    if (!dec || std::fabs(*dec) > 90 || sites < 1) return std::nullopt;
    declinations.push_back(*dec);
    s += 9 + 7 * static_cast<std::size_t>(sites);
  }
  return declinations;
}

// "RA, Dec, MAG" of a listing line; nullopt for any other line.
std::optional<catalog::CatalogueStar> ListedStar(std::string line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  const std::size_t a = line.find(','), b = a == std::string::npos ? a : line.find(',', a + 1);
  if (b == std::string::npos || line.find(',', b + 1) != std::string::npos) return std::nullopt;
  const auto ra = catalog::ParseScaledDecimal(std::string_view(line).substr(0, a), 7);
  const auto dec = catalog::ParseScaledDecimal(std::string_view(line).substr(a + 1, b - a - 1), 7);
  const auto mag = catalog::ParseScaledDecimal(std::string_view(line).substr(b + 1), 2);
  if (!ra || !dec || !mag || *ra < 0 || *ra >= 3'600'000'000 || std::llabs(*dec) > 900'000'000 ||
      std::llabs(*mag) > 3000)
    return std::nullopt;
  catalog::CatalogueStar star;
  star.raField = static_cast<std::int32_t>(*ra - 1'800'000'000);
  star.decField = static_cast<std::int32_t>(*dec);
  star.magnitude = static_cast<std::int16_t>(*mag);
  star.secondMagnitude = static_cast<std::int16_t>(*mag + kColourIndex);
  return star;
}

bool InBands(const catalog::CatalogueStar& star, const std::vector<double>& declinations) {
  for (double d : declinations) {
    const double off = std::fabs(star.DecDegrees() - d);
    if (off <= kFullBand || (off <= kBrightBand && star.Magnitude() <= kBrightLimit)) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: make_demo_catalogue <star-listing> <output-dir> <events-file>...\n");
    return 2;
  }
  std::vector<double> declinations;
  for (int i = 3; i < argc; ++i) {
    const auto found = TargetDeclinations(argv[i]);
    if (!found) {
      std::fprintf(stderr, "make_demo_catalogue: %s cannot be read as an events file\n", argv[i]);
      return 1;
    }
    declinations.insert(declinations.end(), found->begin(), found->end());
  }

  std::FILE* f = std::fopen(argv[1], "rb");
  if (!f) {
    std::fprintf(stderr, "make_demo_catalogue: %s cannot be opened\n", argv[1]);
    return 1;
  }
  std::vector<catalog::CatalogueStar> stars;
  long long listed = 0;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, f)) {
    const auto star = ListedStar(buffer);
    if (!star) continue;
    ++listed;
    if (InBands(*star, declinations)) stars.push_back(*star);
  }
  const bool readToEnd = !std::ferror(f);
  std::fclose(f);
  if (!readToEnd || listed == 0) {
    std::fprintf(stderr, "make_demo_catalogue: %s lists no stars\n", argv[1]);
    return 1;
  }

  const std::filesystem::path output = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(output, ec);
  std::string error;
  if (!catalog::WriteTychoCatalogue(output, stars, &error)) {
    std::fprintf(stderr, "make_demo_catalogue: %s\n", error.c_str());
    return 1;
  }
  std::printf("%lld stars listed, %zu within the bands of %zu targets written to %s\n", listed, stars.size(),
              declinations.size(), output.string().c_str());
  return 0;
}
