// Builds the program's star files from the Hipparcos tables:
//
//   make_star_files <source-dir> <output-dir>
//
// <source-dir> holds hipparcos.csv (hip, J2000 RA and Dec in degrees, V, B-V) and
// star_names.csv (hip, name; UTF-8). Written into <output-dir>:
//   Star.dat                    every star of V 8.0 and brighter, in ascending order of the
//                               right-ascension field (ties by HIP number)
//   StarNames.dat               the 283 brightest named stars, brightest first: the first 80
//                               are the chart's bright names, the rest its lesser names
// (The demonstration's Tycho-2 catalogue is made by make_demo_catalogue.)
//
// Magnitude fields hold V x 100 and second-magnitude fields (V + B-V) x 100, so the colour
// index the charts read is B-V in hundredths; a star without B-V gets 0.65 (drawn white).
// Every number is taken from its decimal text exactly, so the output is the same on every
// machine.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "catalog/catalogue_sources.h"
#include "catalog/catalogues.h"
#include "core/text1252.h"
#include "core/textio.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;
using catalog::CatalogueStar;

constexpr std::int64_t kBrightStarLimit = 800;  // V 8.00, in hundredths
constexpr std::int64_t kMissingColourIndex = 65;  // B-V 0.65, in hundredths

struct HipStar {
  int hip = 0;
  CatalogueStar record;
};

struct Failure {
  std::string message;
};

// The data lines of a table, each with its line number.
std::vector<std::pair<int, std::string>> TableLines(const fs::path& file) {
  std::optional<std::string> bytes = platform::ReadFileBytes(file);
  if (!bytes) throw Failure{file.string() + ": cannot be read"};
  return core::DataLines(*bytes);
}

std::vector<HipStar> ReadHipparcos(const fs::path& file) {
  std::vector<HipStar> stars;
  for (const auto& [number, line] : TableLines(file)) {
    auto bad = [&, n = number](const std::string& what) {
      return Failure{file.string() + " line " + std::to_string(n) + ": " + what};
    };
    std::vector<std::string> f = core::SplitFields(line);
    if (f.size() != 5) throw bad("expected 5 fields (hip, ra_deg, dec_deg, vmag, bv)");
    std::optional<std::int64_t> hip = catalog::ParseScaledDecimal(f[0], 0);
    std::optional<std::int64_t> ra = catalog::ParseScaledDecimal(f[1], 7);
    std::optional<std::int64_t> dec = catalog::ParseScaledDecimal(f[2], 7);
    std::optional<std::int64_t> v = catalog::ParseScaledDecimal(f[3], 2);
    std::optional<std::int64_t> bv = catalog::ParseScaledDecimal(f[4], 2);
    if (!hip || *hip < 1 || *hip > 9'999'999) throw bad("no HIP number");
    if (!ra || !dec || *dec < -90 * catalog::kFieldUnitsPerDegree || *dec > 90 * catalog::kFieldUnitsPerDegree)
      throw bad("no position");
    if (!v || *v < -3000 || *v > 3000) throw bad("no V magnitude");
    if (!bv && !f[4].empty()) throw bad("B-V is not a number");
    std::int64_t ci = bv ? *bv : kMissingColourIndex;

    HipStar s;
    s.hip = static_cast<int>(*hip);
    s.record.raField = catalog::RaFieldFromUnits(*ra);
    s.record.decField = catalog::DecFieldFromUnits(*dec);
    s.record.magnitude = static_cast<std::int16_t>(*v);
    s.record.secondMagnitude = static_cast<std::int16_t>(*v + ci);
    stars.push_back(s);
  }
  return stars;
}

void WriteOrFail(const fs::path& file, const std::string& bytes) {
  std::string error;
  if (!platform::WriteFileAtomic(file, bytes, &error)) throw Failure{error};
}

// Star.dat: the bright stars in ascending order of the right-ascension field.
std::size_t WriteStarDat(const std::vector<HipStar>& all, const fs::path& file) {
  std::vector<HipStar> bright;
  for (const HipStar& s : all)
    if (s.record.magnitude <= kBrightStarLimit) bright.push_back(s);
  std::sort(bright.begin(), bright.end(), [](const HipStar& a, const HipStar& b) {
    return std::tie(a.record.raField, a.hip) < std::tie(b.record.raField, b.hip);
  });
  std::string bytes(bright.size() * catalog::kBrightStarRecordSize, '\0');
  for (std::size_t i = 0; i < bright.size(); ++i)
    catalog::EncodeBrightStarRecord(bright[i].record,
                                   reinterpret_cast<unsigned char*>(&bytes[i * catalog::kBrightStarRecordSize]));
  WriteOrFail(file, bytes);
  return bright.size();
}

// Tenths of a second of time of a right-ascension field, rounded, 0 .. 863,999.
int RaTenthsOfSecond(std::int32_t raField) {
  std::int64_t units = std::int64_t(raField) + catalog::kRaFieldOffset;  // 1e-7 degree, 0 .. 3.6e9
  std::int64_t tenths = (units * 24 + 50'000) / 100'000;                 // 2400 tenths per degree
  return static_cast<int>(tenths % 864'000);
}

// Arcseconds of a declination field, rounded half away from zero.
int DecArcseconds(std::int32_t decField) {
  std::int64_t magnitude = (std::abs(std::int64_t(decField)) * 36 + 50'000) / 100'000;
  return static_cast<int>(decField < 0 ? -magnitude : magnitude);
}

// StarNames.dat: the brightest named stars first, up to the 283 items the chart can use.
std::size_t WriteStarNames(const std::vector<HipStar>& all, const fs::path& namesFile, const fs::path& file) {
  std::map<int, const HipStar*> byHip;
  for (const HipStar& s : all) byHip[s.hip] = &s;

  struct Named {
    const HipStar* star;
    std::string name;  // Windows-1252
  };
  std::vector<Named> named;
  for (const auto& [number, line] : TableLines(namesFile)) {
    std::size_t comma = line.find(',');
    std::optional<std::int64_t> hip =
        catalog::ParseScaledDecimal(comma == std::string::npos ? line : line.substr(0, comma), 0);
    if (!hip) throw Failure{namesFile.string() + " line " + std::to_string(number) + ": no HIP number"};
    std::string name = comma == std::string::npos ? std::string() : line.substr(comma + 1);
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    name = core::FromUtf8(name);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    auto star = byHip.find(static_cast<int>(*hip));
    if (name.empty() || star == byHip.end()) {
      std::fprintf(stderr, "%s line %d: HIP %lld is not in the star table or has no name; left out\n",
                   namesFile.string().c_str(), number, static_cast<long long>(*hip));
      continue;
    }
    named.push_back({star->second, name});
  }
  std::stable_sort(named.begin(), named.end(), [](const Named& a, const Named& b) {
    return std::tie(a.star->record.magnitude, a.star->hip) < std::tie(b.star->record.magnitude, b.star->hip);
  });
  if (named.size() > static_cast<std::size_t>(catalog::kStarNameItemLimit)) named.resize(catalog::kStarNameItemLimit);

  std::vector<std::string> items;
  for (const Named& n : named)
    items.push_back(catalog::EncodeStarNameItem(n.star->hip, RaTenthsOfSecond(n.star->record.raField),
                                               DecArcseconds(n.star->record.decField), n.name));
  WriteOrFail(file, core::JoinLinesCrlf(items));
  return items.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_star_files <source-dir> <output-dir>\n"
                         "  <source-dir> holds hipparcos.csv and star_names.csv\n");
    return 2;
  }
  fs::path source = argv[1], output = argv[2];
  try {
    std::vector<HipStar> stars = ReadHipparcos(source / "hipparcos.csv");
    std::error_code ec;
    fs::create_directories(output, ec);
    std::size_t bright = WriteStarDat(stars, output / "Star.dat");
    std::size_t names = WriteStarNames(stars, source / "star_names.csv", output / "StarNames.dat");
    std::printf("Star.dat: %zu stars of V 8.0 and brighter\nStarNames.dat: %zu names\n", bright, names);
  } catch (const Failure& f) {
    std::fprintf(stderr, "make_star_files: %s\n", f.message.c_str());
    return 1;
  }
  return 0;
}
