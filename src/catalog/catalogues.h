// The star catalogues of the charts.
//
// Three sources, each with a fixed layout; all positions are J2000 catalogue positions.
//
// Tycho2.inx and Tycho2.bin: Occult's Tycho-2 catalogue. The sky is cut into one-degree
//   cells: declination zone z = 89 - floor(Dec) (0 for +89..+90 down to 179 for -90..-89)
//   and right-ascension degree a = floor(RA), 0..359. The index holds 361 signed 32-bit
//   entries per zone (a = 0..359 and a closing entry), 64,980 in all; entry n = 361 z + a + 1
//   (counting from 1) holds the number (from 1) of the cell's first record, and the cell
//   runs up to, not including, the record of the next entry. The records are 27 bytes:
//   right ascension at offset 0, declination at 8 (signed 32-bit), magnitude x 100 at 18
//   and second magnitude x 100 at 20 (signed 16-bit); the other bytes are not read.
// Star.dat: the program's bright stars, 12-byte records (right ascension, declination,
//   magnitude x 100, second magnitude x 100) in ascending order of right ascension.
// StarNames.dat: the program's star names, one text item each: characters 8-13 the right
//   ascension in tenths of a second of time, 15-21 the declination in arcseconds (signed),
//   22 to the end the name; items of 19 characters or fewer carry no name.
//
// Binary values are little-endian. Right-ascension fields hold (degrees - 180) x 10^7,
// declination fields degrees x 10^7.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "astro/unit_vector.h"

namespace catalog {

constexpr int kTychoZones = 180;
constexpr int kTychoEntriesPerZone = 361;  // 360 cells and the zone's closing entry
constexpr int kTychoIndexEntries = kTychoZones * kTychoEntriesPerZone;  // 64,980
constexpr int kTychoEntrySize = 4;
constexpr int kTychoRecordSize = 27;
constexpr int kBrightStarRecordSize = 12;

constexpr std::int64_t kFieldUnitsPerDegree = 10'000'000;
constexpr std::int64_t kRaFieldOffset = 180 * kFieldUnitsPerDegree;  // the field of 0 degrees is -1.8e9

// One star as a Tycho-2 or Star.dat record holds it.
struct CatalogueStar {
  std::int32_t raField = 0;          // right ascension: degrees = value / 1e7 + 180
  std::int32_t decField = 0;         // declination: degrees = value / 1e7
  std::int16_t magnitude = 0;        // magnitude x 100 (plotted and tested against the limits)
  std::int16_t secondMagnitude = 0;  // second magnitude x 100

  double RaDegrees() const { return raField / 10000000.0 + 180; }
  double DecDegrees() const { return decField / 10000000.0; }
  double Magnitude() const { return magnitude / 100.0; }
  int ColourIndex() const { return secondMagnitude - magnitude; }  // hundredths of a magnitude

  friend bool operator==(const CatalogueStar&, const CatalogueStar&) = default;
};

// A Tycho-2 star as the charts draw it: its record and its J2000 direction, the unit vector
// of the record's right ascension and declination (degrees / 57.29577951309679 radians).
struct CellStar {
  CatalogueStar record;
  astro::UnitVector direction;
};

// Record decoders and encoders. `record` points at 27 (Tycho-2) or 12 (Star.dat) bytes;
// the encoders leave the bytes the program does not read at zero.
CatalogueStar DecodeTychoStarRecord(const unsigned char* record);
CatalogueStar DecodeBrightStarRecord(const unsigned char* record);
void EncodeTychoStarRecord(const CatalogueStar& star, unsigned char* record);
void EncodeBrightStarRecord(const CatalogueStar& star, unsigned char* record);

// Fields from positions in units of 1e-7 degree. The right ascension is brought into
// 0 <= RA < 360 first, so that a position rounded up to 360 degrees is stored as 0.
std::int32_t RaFieldFromUnits(std::int64_t raUnits);
std::int32_t DecFieldFromUnits(std::int64_t decUnits);  // caller keeps |Dec| <= 90 degrees

// The cell of a star as the index files it: zone z * 360 + degree a (0 .. 64,799). Worked
// out from the integer fields so that writer and reader agree to the last unit; a
// declination of exactly +90 belongs to zone 0.
int TychoCellOfStar(const CatalogueStar& star);

// Entry number (from 1) of the cell holding (decDeg, raDeg), or nullopt when the
// declination lies outside -90 .. +90 (no zone). The right-ascension degree is wrapped
// into 0..359, so a window that crosses 0h reads the cells on the other side of it.
std::optional<int> TychoEntryNumber(double decDeg, double raDeg);

// The Tycho-2 catalogue of one chart pass: opens both files in the catalogue directory,
// hands out the stars of one cell at a time, and closes the files when the pass ends.
//
// A missing, unreadable or short catalogue (or an index that points outside the records)
// is found at the first sign of it; from then on every cell is empty and Problem() holds
// one message naming the directory. The chart goes on without field stars.
class TychoCatalogue {
 public:
  TychoCatalogue() = default;
  explicit TychoCatalogue(std::string_view catalogPath) { Open(catalogPath); }
  ~TychoCatalogue() { Close(); }
  TychoCatalogue(const TychoCatalogue&) = delete;
  TychoCatalogue& operator=(const TychoCatalogue&) = delete;

  // Opens "Tycho2.inx" and "Tycho2.bin" joined to `catalogPath` (which may end in '\' or
  // '/'). False, with Problem() set, when they cannot be used.
  bool Open(std::string_view catalogPath);
  void Close();
  bool IsOpen() const { return index_ != nullptr; }

  // The stars of the one-degree cell holding (decDeg, raDeg), in file order; each cell
  // costs two index entries and one read of its records. The span is valid until the
  // next call. Empty for a cell without stars, a declination beyond the poles, and after
  // a problem.
  std::span<const CatalogueStar> CellStars(double decDeg, double raDeg);

  // The same stars, those of magnitude field `faintest` (magnitude x 100) or brighter only,
  // each with its direction, made once as its record is read. The span is valid until the
  // next call.
  std::span<const CellStar> CellStarDirections(double decDeg, double raDeg, int faintest);

  // Empty while all is well; otherwise the one message that describes what is wrong.
  const std::string& Problem() const { return problem_; }
  std::int64_t RecordCount() const { return recordCount_; }

 private:
  void Fail(std::string what);
  bool ReadEntries(int entry, std::int32_t& first, std::int32_t& next);
  // Reads the records of the cell into bytes_; their number, 0 after a problem.
  std::size_t ReadCell(double decDeg, double raDeg);

  std::string directory_;
  std::FILE* index_ = nullptr;
  std::FILE* records_ = nullptr;
  std::int64_t recordCount_ = 0;
  std::vector<unsigned char> bytes_;
  std::vector<CatalogueStar> stars_;
  std::vector<CellStar> directions_;
  std::string problem_;
};

// Remembers the last catalogue problem shown, so that a chart drawn again and again shows a
// missing catalogue once, and again only when the problem changes (another directory, say).
class ProblemLatch {
 public:
  // True when `problem` is not empty and differs from the one shown last.
  bool ShouldReport(const std::string& problem);
  void Clear() { shown_.clear(); }

 private:
  std::string shown_;
};

// A data file read whole: what it holds, and the message that names the file when it could
// not be read or was not as it should be (empty when all is well).
template <typename T>
struct Loaded {
  std::vector<T> items;
  std::string problem;
};

// A data file read whole; when it is missing or cannot be read, nothing, and `problem` says
// so with the file's name.
std::optional<std::string> ReadDataFile(const std::filesystem::path& file, std::string& problem);

// Star.dat: every whole record in file order. A trailing part-record is left out and
// reported; records out of right-ascension order are reported and put in order (the
// bright-star table relies on it).
Loaded<CatalogueStar> LoadBrightStars(const std::filesystem::path& file);
// The same, read once for each state of the file (its size and time of last change): the
// star table asks for it at every event shown. A file that cannot be looked at is read
// each time, and says why it cannot be read.
std::shared_ptr<const Loaded<CatalogueStar>> BrightStarsOf(const std::filesystem::path& file);

// StarNames.dat: every delimited item in file order. A missing, unreadable or empty file
// is reported.
Loaded<std::string> LoadStarNames(const std::filesystem::path& file);

// The name items the chart searches.
constexpr int kBrightNameItems = 80;    // items 0..79: the bright-star names
constexpr int kStarNameItemLimit = 283;  // items 80..282: the lesser names
constexpr std::size_t kShortestNameItem = 20;  // items of 19 characters or fewer carry no name

struct StarNameLabel {
  double raHours = 0;
  double decDegrees = 0;
  std::string name;  // Windows-1252
};

// Reads an item by character position; nullopt for an item of 19 characters or fewer.
std::optional<StarNameLabel> DecodeStarName(std::string_view item);

// The number of leading items the chart's name search may visit: the first 80 (bright
// names only) or 283 (with the lesser names), ending before the first item of 19
// characters or fewer.
std::size_t StarNameSearchLength(const std::vector<std::string>& items, bool lesserNames);

// A name item in the layout above: characters 1-7 the catalogue number, zero-padded (the
// item reader skips leading blanks, so these characters must not begin with one), 8-13
// the right ascension in tenths of a second of time (0 .. 863,999), 14 a blank, 15-21 the
// declination in arcseconds with its sign, then the name. Commas, which would end the
// item, are dropped from the name.
std::string EncodeStarNameItem(int catalogueNumber, int raTenthsOfSecond, int decArcseconds, std::string_view name);

}  // namespace catalog
