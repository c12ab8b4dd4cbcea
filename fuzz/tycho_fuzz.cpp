// Fuzz target: the Tycho-2 index and records. The input's first two bytes give the
// number of index entries it supplies (the low bit of the first byte: whether the rest
// of the index is filled out to its full size with the last entry), then those entries,
// then the records. Whatever the bytes, every cell asked for gives stars from within the
// records, or none with a problem named.
#include <cstring>
#include <vector>

#include "catalog/catalogues.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const bool fill = data[0] & 1;
  std::size_t given = ((std::size_t(data[0]) << 8 | data[1]) >> 1) * 4;
  data += 2;
  size -= 2;
  given = std::min(given, size);
  std::vector<unsigned char> index(data, data + given);
  const std::size_t full = std::size_t(catalog::kTychoIndexEntries) * catalog::kTychoEntrySize;
  if (fill && index.size() < full) {
    unsigned char last[4] = {0, 0, 0, 0};
    if (given >= 4) std::memcpy(last, data + (given / 4 - 1) * 4, 4);
    index.resize(given / 4 * 4);
    while (index.size() < full) index.insert(index.end(), last, last + 4);
  }
  fuzz::PutFile("Tycho2.inx", index.data(), index.size());
  fuzz::PutFile("Tycho2.bin", data + given, size - given);

  catalog::TychoCatalogue catalogue(fuzz::WorkDir().string() + "/");
  const double cells[][2] = {{89.5, 0.5}, {45.2, 359.9}, {0, 0}, {-0.5, 180}, {-89.9, 12}, {12.3, -1.5},
                             {30, 360.5}, {90, 0}, {-90, 0}, {1e300, 5}, {5, -1e300}};
  for (const auto& cell : cells) {
    auto stars = catalogue.CellStars(cell[0], cell[1]);
    if (!catalogue.Problem().empty()) fuzz::Require(stars.empty());
  }
  return 0;
}
