// Converts the public Tycho-2 catalogue into the layout of Occult's Tycho-2 files, for a
// set-up without Occult:
//
//   tycho2_convert <catalog.dat>... <output-dir>
//
// The inputs are the main catalogue of CDS I/259 ("catalog.dat", or its parts
// tyc2.dat.00 .. tyc2.dat.19 after gunzip, in any order); "-" reads standard input, so
// `zcat tyc2.dat.*.gz | tycho2_convert - <output-dir>` works too. Tycho2.inx and
// Tycho2.bin are written into <output-dir>.
//
// The file is read line by line and only a 12-byte record per star is kept (about 30 MB for
// the 2.5 million stars). A star without position or without either magnitude is left
// out, and so is a line that is not in the catalogue's layout; the counts are reported.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "catalog/catalogue_sources.h"
#include "catalog/catalogues.h"
#include "catalog/tycho_writer.h"

namespace {

struct Counts {
  long long lines = 0, stars = 0, noPosition = 0, noMagnitude = 0, malformed = 0;
};

// Reads one input file line by line into `stars`. False when it cannot be read.
bool ReadCatalogue(const std::string& name, std::vector<catalog::CatalogueStar>& stars, Counts& counts) {
  bool standardInput = name == "-";
  std::FILE* f = standardInput ? stdin : std::fopen(name.c_str(), "rb");
  if (!f) {
    std::fprintf(stderr, "tycho2_convert: %s cannot be opened\n", name.c_str());
    return false;
  }
  std::string line;
  char buffer[4096];
  long long lineNumber = 0;
  auto take = [&] {
    ++lineNumber;
    if (line.empty() || line == "\r") return;  // blank lines are not stars
    ++counts.lines;
    catalog::CatalogueStar star;
    switch (catalog::ParseTycho2Line(line, star)) {
      case catalog::Tycho2Line::kStar:
        stars.push_back(star);
        ++counts.stars;
        break;
      case catalog::Tycho2Line::kNoPosition: ++counts.noPosition; break;
      case catalog::Tycho2Line::kNoMagnitude: ++counts.noMagnitude; break;
      case catalog::Tycho2Line::kMalformed:
        if (++counts.malformed <= 10)
          std::fprintf(stderr, "tycho2_convert: %s line %lld is not a Tycho-2 catalogue line; left out\n",
                       name.c_str(), lineNumber);
        break;
    }
    line.clear();
  };
  while (std::fgets(buffer, sizeof buffer, f)) {
    line += buffer;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      take();
    }
  }
  if (!line.empty()) take();
  bool ok = !std::ferror(f);
  if (!standardInput) std::fclose(f);
  if (!ok) std::fprintf(stderr, "tycho2_convert: %s cannot be read to its end\n", name.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: tycho2_convert <catalog.dat>... <output-dir>   (\"-\" reads standard input)\n");
    return 2;
  }
  std::filesystem::path output = argv[argc - 1];
  std::error_code ec;
  std::filesystem::create_directories(output, ec);
  if (ec || !std::filesystem::is_directory(output)) {
    std::fprintf(stderr, "tycho2_convert: cannot create the directory %s\n", output.string().c_str());
    return 1;
  }

  std::vector<catalog::CatalogueStar> stars;
  stars.reserve(2'600'000);
  Counts counts;
  for (int i = 1; i < argc - 1; ++i)
    if (!ReadCatalogue(argv[i], stars, counts)) return 1;

  std::string error;
  if (!catalog::WriteTychoCatalogue(output, stars, &error)) {
    std::fprintf(stderr, "tycho2_convert: %s\n", error.c_str());
    return 1;
  }
  std::printf("%lld lines read: %lld stars written to %s\n"
              "left out: %lld without position, %lld without magnitude, %lld not in the catalogue's layout\n",
              counts.lines, counts.stars, output.string().c_str(), counts.noPosition, counts.noMagnitude,
              counts.malformed);
  return 0;
}
