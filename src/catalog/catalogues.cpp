/*
 * Reads and writes the star files laid out in the header: little-endian record codecs, the mapping
 * of positions to one-degree Tycho-2 cells, and the loaders of Star.dat and StarNames.dat.
 * TychoCatalogue opens the index and record files, then serves one cell per call. ReadEntries
 * finds the record range, ReadCell reads those bytes into bytes_, and CellStars or
 * CellStarDirections decodes them. Every failure goes through Fail, which closes the files and
 * keeps the first message, so later calls find IsOpen false and return empty spans. BrightStarsOf
 * keeps the last loaded Star.dat behind a mutex, keyed by path, size and time of last change.
 */
#include "catalog/catalogues.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>

#include "astro/constants.h"
#include "core/numeric.h"
#include "core/textio.h"
#include "platform/files.h"

namespace catalog {

namespace {

// Assembles the value byte by byte, so the result does not depend on the host's byte order; the
// conversion to int32 wraps large values to negative.
std::int32_t Int32At(const unsigned char* p) {
  std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                    std::uint32_t(p[3]) << 24;
  return static_cast<std::int32_t>(v);
}

std::int16_t Int16At(const unsigned char* p) {
  return static_cast<std::int16_t>(std::uint16_t(p[0]) | std::uint16_t(p[1]) << 8);
}

void PutInt32(std::int32_t value, unsigned char* p) {
  auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

void PutInt16(std::int16_t value, unsigned char* p) {
  auto v = static_cast<std::uint16_t>(value);
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

// C++ division truncates toward zero, so the quotient is lowered by one when a remainder exists
// and the signs differ. For example, a declination field of -5,000,000 (-0.5 degree) gives -1, not
// 0, and so falls in zone 90.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// At 3.6e9 units, a full circle does not fit in 32 bits.
constexpr std::int64_t kFullCircleUnits = 360 * kFieldUnitsPerDegree;

}  // namespace

CatalogueStar DecodeTychoStarRecord(const unsigned char* record) {
  return {Int32At(record), Int32At(record + 8), Int16At(record + 18), Int16At(record + 20)};
}

CatalogueStar DecodeBrightStarRecord(const unsigned char* record) {
  return {Int32At(record), Int32At(record + 4), Int16At(record + 8), Int16At(record + 10)};
}

void EncodeTychoStarRecord(const CatalogueStar& star, unsigned char* record) {
  // Zeroing first leaves bytes 4-7, 12-17 and 22-26 at zero.
  std::fill(record, record + kTychoRecordSize, 0);
  PutInt32(star.raField, record);
  PutInt32(star.decField, record + 8);
  PutInt16(star.magnitude, record + 18);
  PutInt16(star.secondMagnitude, record + 20);
}

void EncodeBrightStarRecord(const CatalogueStar& star, unsigned char* record) {
  PutInt32(star.raField, record);
  PutInt32(star.decField, record + 4);
  PutInt16(star.magnitude, record + 8);
  PutInt16(star.secondMagnitude, record + 10);
}

// 360 degrees (3.6e9 units) wraps to 0 and is stored as -1.8e9. A value of -1 degree (-1e7 units)
// becomes 3.59e9 and is stored as 1.79e9. Every result lies within the int32 range.
std::int32_t RaFieldFromUnits(std::int64_t raUnits) {
  std::int64_t wrapped = raUnits % kFullCircleUnits;
  if (wrapped < 0) wrapped += kFullCircleUnits;
  return static_cast<std::int32_t>(wrapped - kRaFieldOffset);
}

std::int32_t DecFieldFromUnits(std::int64_t decUnits) {
  constexpr std::int64_t pole = 90 * kFieldUnitsPerDegree;
  // The clamp to plus or minus 9e8 also keeps the cast inside int32.
  return static_cast<std::int32_t>(std::clamp(decUnits, -pole, pole));
}

int TychoCellOfStar(const CatalogueStar& star) {
  // A field of +90 degrees gives floor 90 and zone -1, which the clamp moves to 0. A field of -90
  // degrees gives zone 179.
  std::int64_t zone = 89 - FloorDiv(star.decField, kFieldUnitsPerDegree);
  zone = std::clamp<std::int64_t>(zone, 0, kTychoZones - 1);
  // Adding the offset back gives degrees from 0; the modulo and the correction on the next line
  // bring any int32 field into 0..359.
  std::int64_t degree = FloorDiv(std::int64_t(star.raField) + kRaFieldOffset, kFieldUnitsPerDegree) % 360;
  if (degree < 0) degree += 360;
  return static_cast<int>(zone * 360 + degree);
}

std::optional<int> TychoEntryNumber(double decDeg, double raDeg) {
  double zone = 89 - std::floor(decDeg);
  // Comparisons with NaN are false, so a NaN declination also fails here.
  if (!(zone >= 0 && zone <= kTychoZones - 1)) return std::nullopt;  // beyond a pole, or not a number
  double degree = std::floor(raDeg);
  // Wraps negative and large degrees, for example -1 to 359 and 361 to 1. For an infinite angle,
  // inf - inf gives NaN, which the next check refuses.
  degree -= 360 * std::floor(degree / 360);
  if (!(degree >= 0 && degree < 360)) return std::nullopt;
  // For example, Dec -0.5 and RA 361.2 give zone 90 and degree 1, so the entry is 361 * 90 + 1 + 1
  // = 32,492.
  return kTychoEntriesPerZone * static_cast<int>(zone) + static_cast<int>(degree) + 1;
}

// ---------------------------------------------------------------------------------------
// TychoCatalogue

bool TychoCatalogue::Open(std::string_view catalogPath) {
  // Closing first releases the handles of an earlier Open. Clearing problem_ lets the new
  // directory's first problem be reported, since Fail keeps only the first one. directory_ is set
  // before the loop so that Fail can name it.
  Close();
  problem_.clear();
  directory_ = std::string(catalogPath);

  const char* names[2] = {"Tycho2.inx", "Tycho2.bin"};
  std::FILE** files[2] = {&index_, &records_};
  std::uintmax_t sizes[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    std::filesystem::path path = platform::JoinPath(catalogPath, names[i]);
    if (!platform::FileExists(path)) {
      Fail(std::string(names[i]) + " was not found");
      return false;
    }
    std::error_code ec;
    // If the size cannot be found, the handle is left null, which is reported below as a file that
    // cannot be read.
    sizes[i] = std::filesystem::file_size(path, ec);
#ifdef _WIN32
    // Windows paths are UTF-16; the narrow fopen would take them in the ANSI code page.
    *files[i] = ec ? nullptr : ::_wfopen(path.c_str(), L"rb");
#else
    *files[i] = ec ? nullptr : std::fopen(path.c_str(), "rb");
#endif
    if (!*files[i]) {
      Fail(std::string(names[i]) + " cannot be read");
      return false;
    }
  }
  // The index must hold all 64,980 entries of 4 bytes (259,920 bytes); longer files are accepted.
  constexpr std::uintmax_t indexBytes = std::uintmax_t(kTychoIndexEntries) * kTychoEntrySize;
  if (sizes[0] < indexBytes) {
    Fail("Tycho2.inx is too short (" + std::to_string(sizes[0]) + " bytes; the index takes " +
         std::to_string(indexBytes) + ")");
    return false;
  }
  // A trailing part-record of Tycho2.bin is not counted.
  recordCount_ = static_cast<std::int64_t>(sizes[1] / kTychoRecordSize);
  return true;
}

void TychoCatalogue::Close() {
  if (index_) std::fclose(index_);
  if (records_) std::fclose(records_);
  // Resetting to null means a second Close, or the destructor after Fail, closes nothing again.
  index_ = records_ = nullptr;
}

void TychoCatalogue::Fail(std::string what) {
  // Once the files are closed, IsOpen is false, and every later cell comes back empty.
  Close();
  stars_.clear();
  if (!problem_.empty()) return;  // the first problem is the one to tell
  // The settings may hold the directory with Windows separators; it is named the way this
  // platform writes it, as the directory that was actually looked in.
  std::string where = directory_.empty() ? std::string("the catalogue directory (none is set)")
                                         : platform::JoinPath(directory_, "").make_preferred().string();
  problem_ = "The Tycho-2 catalogue in " + where + " cannot be used: " + what +
             ". The charts are drawn without field stars.";
}

bool TychoCatalogue::ReadEntries(int entry, std::int32_t& first, std::int32_t& next) {
  unsigned char raw[2 * kTychoEntrySize];
  // Entry n lies at byte (n - 1) * 4, and the following entry is read with it. The largest cell
  // entry is 64,979, so the following one is at most 64,980, which Open checked is present.
  long offset = static_cast<long>(entry - 1) * kTychoEntrySize;
  if (std::fseek(index_, offset, SEEK_SET) != 0 || std::fread(raw, 1, sizeof raw, index_) != sizeof raw) {
    Fail("Tycho2.inx cannot be read at entry " + std::to_string(entry));
    return false;
  }
  first = Int32At(raw);
  next = Int32At(raw + kTychoEntrySize);
  return true;
}

std::size_t TychoCatalogue::ReadCell(double decDeg, double raDeg) {
  if (!IsOpen()) return 0;
  std::optional<int> entry = TychoEntryNumber(decDeg, raDeg);
  if (!entry) return 0;
  std::int32_t first = 0, next = 0;
  if (!ReadEntries(*entry, first, next)) return 0;
  // For example, first 10 and next 13 name records 10, 11 and 12. Equal values mean an empty cell,
  // and the last record, next - 1, must lie within the file.
  if (first < 1 || next < first || next - 1 > recordCount_) {
    Fail("Tycho2.inx entry " + std::to_string(*entry) + " names records " + std::to_string(first) + " to " +
         std::to_string(std::int64_t(next) - 1) + ", but Tycho2.bin holds " + std::to_string(recordCount_));
    return 0;
  }
  std::size_t count = static_cast<std::size_t>(next - first);
  if (count == 0) return 0;

  // bytes_ is reused from cell to cell; its contents last only until the next read.
  bytes_.resize(count * kTychoRecordSize);
  long offset = static_cast<long>(first - 1) * kTychoRecordSize;
  if (std::fseek(records_, offset, SEEK_SET) != 0 ||
      std::fread(bytes_.data(), 1, bytes_.size(), records_) != bytes_.size()) {
    Fail("Tycho2.bin cannot be read at record " + std::to_string(first));
    return 0;
  }
  return count;
}

std::span<const CatalogueStar> TychoCatalogue::CellStars(double decDeg, double raDeg) {
  // Clearing first means a failed read returns an empty span rather than the previous cell.
  stars_.clear();
  const std::size_t count = ReadCell(decDeg, raDeg);
  stars_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) stars_.push_back(DecodeTychoStarRecord(&bytes_[i * kTychoRecordSize]));
  return stars_;
}

namespace {

// The sine and cosine of angles that lie close together (the stars of one cell): those of the
// whole degree below each angle are kept, and the rest, under a degree, is added by the series
// of its sine and cosine, which at that size are exact to the last bit.
class NearbySinCos {
 public:
  // Keeps sin and cos of the whole degree below the angle and adds the remainder d through the
  // angle-sum formulas. All stars of one cell share that degree, so the library functions run
  // about once per cell.
  void Of(double degrees, double& sine, double& cosine) {
    const double radians = degrees / astro::kDegPerRad;
    const double base = std::floor(degrees);
    if (base != base_) {
      base_ = base;
      baseRadians_ = base / astro::kDegPerRad;
      sinBase_ = std::sin(baseRadians_);
      cosBase_ = std::cos(baseRadians_);
    }
    const double d = radians - baseRadians_, d2 = d * d;
    // Within a cell, d is under one degree (about 0.01745 radian), so the series is normally used.
    // fabs of NaN fails the comparison and falls back to the library.
    if (!(std::fabs(d) < 0.02)) {  // not a number, or not near: the functions themselves
      sine = std::sin(radians);
      cosine = std::cos(radians);
      return;
    }
    // Horner forms of the Taylor series: sine up to d^9 and cosine up to d^8.
    const double sinD = d * (1 - d2 / 6 * (1 - d2 / 20 * (1 - d2 / 42 * (1 - d2 / 72))));
    const double cosD = 1 - d2 / 2 * (1 - d2 / 12 * (1 - d2 / 30 * (1 - d2 / 56)));
    sine = sinBase_ * cosD + cosBase_ * sinD;
    cosine = cosBase_ * cosD - sinBase_ * sinD;
  }

 private:
  // A NaN base differs from every floor, so the first call always fills the cache.
  double base_ = std::numeric_limits<double>::quiet_NaN();
  double baseRadians_ = 0, sinBase_ = 0, cosBase_ = 1;
};

}  // namespace

std::span<const CellStar> TychoCatalogue::CellStarDirections(double decDeg, double raDeg, int faintest) {
  directions_.clear();
  const std::size_t count = ReadCell(decDeg, raDeg);
  directions_.reserve(count);
  // Separate caches are used for right ascension and declination, so each keeps its own whole
  // degree.
  NearbySinCos ra, dec;
  for (std::size_t i = 0; i < count; ++i) {
    const CatalogueStar star = DecodeTychoStarRecord(&bytes_[i * kTychoRecordSize]);
    // The filter works on the integer field: a faintest of 1050 keeps magnitude 10.50 and
    // brighter.
    if (star.magnitude > faintest) continue;
    double sinRa, cosRa, sinDec, cosDec;
    ra.Of(star.RaDegrees(), sinRa, cosRa);
    dec.Of(star.DecDegrees(), sinDec, cosDec);
    directions_.push_back({star, {cosDec * cosRa, cosDec * sinRa, sinDec}});
  }
  return directions_;
}

bool ProblemLatch::ShouldReport(const std::string& problem) {
  // An empty problem is never reported and does not clear the one remembered.
  if (problem.empty() || problem == shown_) return false;
  shown_ = problem;
  return true;
}

// ---------------------------------------------------------------------------------------
// Star.dat and StarNames.dat

std::optional<std::string> ReadDataFile(const std::filesystem::path& file, std::string& problem) {
  std::string name = file.filename().string();
  if (!platform::FileExists(file)) {
    problem = name + " was not found.";
    return std::nullopt;
  }
  std::optional<std::string> bytes = platform::ReadFileBytes(file);
  // `problem` is written only on failure; after a successful read it is left as it was.
  if (!bytes) problem = name + " cannot be read.";
  return bytes;
}

Loaded<CatalogueStar> LoadBrightStars(const std::filesystem::path& file) {
  Loaded<CatalogueStar> result;
  std::optional<std::string> bytes = ReadDataFile(file, result.problem);
  if (!bytes) return result;
  std::string name = file.filename().string();

  // Integer division leaves out a trailing part-record.
  std::size_t count = bytes->size() / kBrightStarRecordSize;
  result.items.reserve(count);
  const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
  for (std::size_t i = 0; i < count; ++i)
    result.items.push_back(DecodeBrightStarRecord(data + i * kBrightStarRecordSize));

  auto byRa = [](const CatalogueStar& a, const CatalogueStar& b) { return a.raField < b.raField; };
  // Only one problem is kept: an empty file is reported before a part-record, and the ordering
  // message only when neither applies.
  if (count == 0) {
    result.problem = name + " holds no stars.";
  } else if (std::size_t rest = bytes->size() % kBrightStarRecordSize; rest != 0) {
    result.problem = name + " ends in a part of a record (" + std::to_string(rest) + " bytes), which is left out.";
  }
  if (!std::is_sorted(result.items.begin(), result.items.end(), byRa)) {
    // A stable sort keeps file order among stars of equal right ascension.
    std::stable_sort(result.items.begin(), result.items.end(), byRa);
    if (result.problem.empty())
      result.problem = name + " is not in order of right ascension; its stars were put in order.";
  }
  return result;
}

std::shared_ptr<const Loaded<CatalogueStar>> BrightStarsOf(const std::filesystem::path& file) {
  struct Read {
    std::filesystem::path file;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type changed;
    std::shared_ptr<const Loaded<CatalogueStar>> stars;
  };
  static std::mutex guard;
  static Read last;
  std::error_code sizeError, timeError;
  // The file is examined outside the lock. If either query fails, the file is loaded fresh and not
  // cached, so the returned problem says why it cannot be read.
  const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
  const std::filesystem::file_time_type changed = std::filesystem::last_write_time(file, timeError);
  if (sizeError || timeError) return std::make_shared<const Loaded<CatalogueStar>>(LoadBrightStars(file));
  const std::lock_guard<std::mutex> lock(guard);
  // A reload replaces the cached pointer; callers holding the previous table keep it through their
  // own shared_ptr.
  if (!last.stars || last.file != file || last.size != size || last.changed != changed)
    last = {file, size, changed, std::make_shared<const Loaded<CatalogueStar>>(LoadBrightStars(file))};
  return last.stars;
}

Loaded<std::string> LoadStarNames(const std::filesystem::path& file) {
  Loaded<std::string> result;
  std::optional<std::string> bytes = ReadDataFile(file, result.problem);
  if (!bytes) return result;
  core::ItemReader reader(std::move(*bytes));
  while (!reader.AtEnd()) result.items.push_back(reader.Next());
  if (result.items.empty()) result.problem = file.filename().string() + " is empty.";
  return result;
}

std::optional<StarNameLabel> DecodeStarName(std::string_view item) {
  if (item.size() < kShortestNameItem) return std::nullopt;
  StarNameLabel label;
  // Characters 8-13 hold tenths of a second of time, 36,000 to the hour. Characters 15-21 hold
  // arcseconds, 3,600 to the degree.
  label.raHours = core::Val(item.substr(7, 6)) / 36000;
  label.decDegrees = core::Val(item.substr(14, 7)) / 3600;
  if (item.size() > 21) label.name = std::string(item.substr(21));
  return label;
}

std::size_t StarNameSearchLength(const std::vector<std::string>& items, bool lesserNames) {
  std::size_t limit = std::min<std::size_t>(items.size(), lesserNames ? kStarNameItemLimit : kBrightNameItems);
  std::size_t n = 0;
  while (n < limit && items[n].size() >= kShortestNameItem) ++n;
  return n;
}

std::string EncodeStarNameItem(int catalogueNumber, int raTenthsOfSecond, int decArcseconds, std::string_view name) {
  char fields[32];
  // At most 21 characters are written, well within the buffer. The clamps keep each field at its
  // width: 863,999 is the last tenth of a second before 24 hours, and 324,000 arcseconds is 90
  // degrees. For example, (42, 123456, -3600, "Vega") gives "0000042123456 -003600Vega".
  std::snprintf(fields, sizeof fields, "%07d%06d %c%06d", std::clamp(catalogueNumber, 0, 9'999'999),
                std::clamp(raTenthsOfSecond, 0, 863'999), decArcseconds < 0 ? '-' : '+',
                std::min(std::abs(decArcseconds), 324'000));
  std::string item = fields;
  for (char c : name)
    if (c != ',') item += c;
  return item;
}

}  // namespace catalog
