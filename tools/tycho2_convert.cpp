// Converts the public Tycho-2 catalogue into the layout of Occult's Tycho-2 files, for a
// set-up without Occult. Installed as starwick-tycho2:
//
//   starwick-tycho2 <catalog.dat>... <output-dir>
//
// The inputs are the main catalogue of CDS I/259 ("catalog.dat", or its parts
// tyc2.dat.00 .. tyc2.dat.19 after gunzip, in any order); "-" reads standard input, so
// `zcat tyc2.dat.*.gz | starwick-tycho2 - <output-dir>` works too. Tycho2.inx and
// Tycho2.bin are written into <output-dir>.
//
// The file is read line by line and only a 12-byte record per star is kept (about 30 MB for
// the 2.5 million stars). A star without position or without either magnitude is left
// out, and so is a line that is not in the catalogue's layout; the counts are reported.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "catalog/catalogue_sources.h"
#include "catalog/catalogues.h"
#include "catalog/tycho_writer.h"

namespace {

// The name the program was started by ("starwick-tycho2" installed, "tycho2_convert" in
// the build tree), for its messages.
std::string program = "starwick-tycho2";

const char* const kHelp =
    "Converts the public Tycho-2 star catalogue into the catalogue files Starwick reads,\n"
    "Tycho2.inx and Tycho2.bin, for a set-up without Occult.\n"
    "\n"
    "usage: %s <catalog.dat>... <output-dir>\n"
    "       zcat tyc2.dat.*.gz | %s - <output-dir>\n"
    "\n"
    "The inputs are the main catalogue of Tycho-2, CDS catalogue I/259: the files\n"
    "tyc2.dat.00.gz to tyc2.dat.19.gz from https://cdsarc.cds.unistra.fr/ftp/I/259/\n"
    "(about 160 MB), unpacked (\"catalog.dat\", or the parts in any order); \"-\" reads\n"
    "standard input. The files are written into <output-dir>, which is made when it is\n"
    "missing. Put them in Occult's \"Resource Files\" directory (the Occult directory set\n"
    "in Starwick.ini, followed by \"Resource Files\"), where the charts look for them.\n"
    "\n"
    "Exit status: 0 when the files are written, 1 when an input cannot be read or an\n"
    "output cannot be written, 2 for a usage error.\n";

struct Counts {
  long long lines = 0, stars = 0, noPosition = 0, noMagnitude = 0, malformed = 0;
};

// Reads one input file line by line into `stars`. False when it cannot be read.
bool ReadCatalogue(const std::string& name, std::vector<catalog::CatalogueStar>& stars, Counts& counts) {
  bool standardInput = name == "-";
  std::FILE* f = standardInput ? stdin : std::fopen(name.c_str(), "rb");
  if (!f) {
    std::fprintf(stderr, "%s: %s cannot be opened\n", program.c_str(), name.c_str());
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
          std::fprintf(stderr, "%s: %s line %lld is not a Tycho-2 catalogue line; left out\n", program.c_str(),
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
  if (!ok) std::fprintf(stderr, "%s: %s cannot be read to its end\n", program.c_str(), name.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 0 && argv[0][0] != '\0') program = std::filesystem::path(argv[0]).filename().string();
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf(kHelp, program.c_str(), program.c_str());
      return 0;
    }
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <catalog.dat>... <output-dir>   (\"-\" reads standard input; --help says more)\n",
                 program.c_str());
    return 2;
  }
  std::filesystem::path output = argv[argc - 1];
  std::error_code ec;
  std::filesystem::create_directories(output, ec);
  if (ec || !std::filesystem::is_directory(output)) {
    std::fprintf(stderr, "%s: cannot create the directory %s\n", program.c_str(), output.string().c_str());
    return 1;
  }

  std::vector<catalog::CatalogueStar> stars;
  stars.reserve(2'600'000);
  Counts counts;
  for (int i = 1; i < argc - 1; ++i)
    if (!ReadCatalogue(argv[i], stars, counts)) return 1;

  std::string error;
  if (!catalog::WriteTychoCatalogue(output, stars, &error)) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
    return 1;
  }
  std::printf("%lld lines read: %lld stars written to %s\n"
              "left out: %lld without position, %lld without magnitude, %lld not in the catalogue's layout\n",
              counts.lines, counts.stars, output.string().c_str(), counts.noPosition, counts.noMagnitude,
              counts.malformed);
  return 0;
}
