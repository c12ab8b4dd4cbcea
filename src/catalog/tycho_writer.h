// Writes stars in the layout of Occult's Tycho-2 files (see catalogues.h): the records
// zone by zone from north to south, within a zone by right-ascension degree, and the index
// of one-degree cells that points into them. The demonstration catalogue and the converter
// from the public Tycho-2 catalogue both write through here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/catalogues.h"

namespace catalog {

// Puts stars in file order: by cell (TychoCellOfStar), then within a cell by right
// ascension, declination and magnitudes, so that the files do not depend on the order the
// stars came in.
void SortForTychoFiles(std::vector<CatalogueStar>& stars);

// The 64,980 index entries of stars in file order: for each zone, the number (from 1) of
// the first record of each of its 360 cells, then the closing entry, the number of the
// first record after the zone. An empty cell's entry equals the next one.
std::vector<std::int32_t> TychoIndexEntries(const std::vector<CatalogueStar>& sortedStars);

// Sorts `stars` into file order and writes "Tycho2.inx" and "Tycho2.bin" into
// `directory` (which must exist), each through a temporary file renamed over the old one.
// False, with `error` naming the file, when a file cannot be written.
bool WriteTychoCatalogue(const std::filesystem::path& directory, std::vector<CatalogueStar>& stars,
                         std::string* error = nullptr);

}  // namespace catalog
