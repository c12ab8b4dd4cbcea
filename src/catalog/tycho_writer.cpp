/*
 * Writes a star list as the Tycho-2 record file and its cell index. SortForTychoFiles orders the
 * stars by cell, then by position and magnitudes. TychoIndexEntries walks the sorted list once to
 * find where each cell begins. WriteTychoCatalogue sorts, encodes the entries low byte first and
 * writes both files, records before index. The index is derived from the sorted vector, so it is
 * only valid after the sort.
 */
#include "catalog/tycho_writer.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "platform/files.h"

namespace catalog {

void SortForTychoFiles(std::vector<CatalogueStar>& stars) {
  // Tuples compare field by field, so the cell decides first and each cell's records stay
  // together, as the index needs.
  auto key = [](const CatalogueStar& s) {
    return std::make_tuple(TychoCellOfStar(s), s.raField, s.decField, s.magnitude, s.secondMagnitude);
  };
  std::sort(stars.begin(), stars.end(), [&](const CatalogueStar& a, const CatalogueStar& b) { return key(a) < key(b); });
}

std::vector<std::int32_t> TychoIndexEntries(const std::vector<CatalogueStar>& sortedStars) {
  std::vector<std::int32_t> entries(kTychoIndexEntries);
  std::size_t record = 0;  // records written before the current cell
  for (int zone = 0; zone < kTychoZones; ++zone) {
    for (int degree = 0; degree <= 360; ++degree) {
      // Record numbers start at 1. For example, three stars in zone 0, degree 0 give entry 0 the
      // value 1 and entry 1 the value 4.
      entries[zone * kTychoEntriesPerZone + degree] = static_cast<std::int32_t>(record + 1);
      if (degree == 360) break;  // the closing entry
      int cell = zone * 360 + degree;
      while (record < sortedStars.size() && TychoCellOfStar(sortedStars[record]) == cell) ++record;
    }
  }
  return entries;
}

namespace {

// Writes the records through a temporary file beside `path`, in blocks, and renames it
// over `path`.
bool WriteRecordsFile(const std::filesystem::path& path, const std::vector<CatalogueStar>& stars, std::string* error) {
  return platform::WriteFileAtomicWith(
      path,
      [&](std::FILE* f) {
        // At most 4096 records are encoded into the buffer per fwrite, and the last block may be
        // shorter.
        constexpr std::size_t kBlockRecords = 4096;
        std::vector<unsigned char> block(kBlockRecords * kTychoRecordSize);
        for (std::size_t start = 0; start < stars.size(); start += kBlockRecords) {
          std::size_t n = std::min(kBlockRecords, stars.size() - start);
          for (std::size_t i = 0; i < n; ++i) EncodeTychoStarRecord(stars[start + i], &block[i * kTychoRecordSize]);
          // A short write returns false, and WriteFileAtomicWith then leaves `path` as it was.
          if (std::fwrite(block.data(), kTychoRecordSize, n, f) != n) return false;
        }
        return true;
      },
      error);
}

}  // namespace

bool WriteTychoCatalogue(const std::filesystem::path& directory, std::vector<CatalogueStar>& stars, std::string* error) {
  // The largest entry, the closing one after the last record, is stars.size() + 1. The check keeps
  // that value within int32.
  if (stars.size() >= 0x7FFFFFFFu) {
    if (error) *error = "too many stars for a Tycho-2 index (" + std::to_string(stars.size()) + ")";
    return false;
  }
  SortForTychoFiles(stars);
  std::vector<std::int32_t> entries = TychoIndexEntries(stars);
  std::string index(entries.size() * kTychoEntrySize, '\0');
  for (std::size_t i = 0; i < entries.size(); ++i) {
    auto v = static_cast<std::uint32_t>(entries[i]);
    // Each entry is written as four bytes, low byte first.
    for (int b = 0; b < 4; ++b) index[i * 4 + b] = static_cast<char>(v >> (8 * b));
  }
  // The records first, then the index that points into them.
  return WriteRecordsFile(directory / "Tycho2.bin", stars, error) &&
         platform::WriteFileAtomic(directory / "Tycho2.inx", index, error);
}

}  // namespace catalog
