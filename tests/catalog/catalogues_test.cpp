/*
 * Exercises the binary star catalogues. It covers the fixed-layout Tycho records and the 12-byte
 * Star.dat records, and the conversion between positions in 1e-7 degree and the stored fields. It
 * also covers the numbering of 1-degree cells in the Tycho index and reading a cell's stars and
 * their direction vectors from files written by WriteTychoCatalogue. Further tests cover the
 * problems reported for missing, short or cut files, the cached reading of Star.dat, and the
 * fixed-column items of StarNames.dat. File tests build their files in a TempDir, and the
 * TychoCells fixture writes six stars for each test, placed at zone edges, at 0h and in the
 * catalogue's last cell.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/catalogues.h"
#include "catalog/tycho_writer.h"
#include "core/textio.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using catalog::CatalogueStar;
using testing_support::TempDir;

// Writes the low width bytes of value little-endian at offset at. The cast to uint64 makes a
// negative value come out in two's complement, so -1 over 2 bytes gives FF FF.
void PutLe(std::vector<unsigned char>& bytes, std::size_t at, std::int64_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<unsigned char>(std::uint64_t(value) >> (8 * i));
}

// A star at a position in degrees, with magnitude and second magnitude in hundredths.
CatalogueStar StarAt(double raDeg, double decDeg, int magnitude = 800, int second = 865) {
  // Degrees are rounded to whole 1e-7 degree units before the field functions wrap the right
  // ascension and bound the declination.
  return {catalog::RaFieldFromUnits(std::llround(raDeg * 1e7)), catalog::DecFieldFromUnits(std::llround(decDeg * 1e7)),
          static_cast<std::int16_t>(magnitude), static_cast<std::int16_t>(second)};
}

void WriteBytes(const fs::path& file, const std::vector<unsigned char>& bytes) {
  ASSERT_TRUE(platform::WriteFileAtomic(file, std::string(bytes.begin(), bytes.end())));
}

// ---------------------------------------------------------------------------------------
// Record layouts

TEST(StarRecords, DecodeTheirFieldsAtTheEdgeValues) {
  struct Case {
    std::int64_t ra, dec, mag, second;
    double raDeg, decDeg;
    int colourIndex;
  };
  // Right ascension decodes as (field + 1,800,000,000) / 1e7 degrees, so 0 gives 180 and -1 gives
  // 179.9999999, while declination is field / 1e7. The colour index is second magnitude minus
  // magnitude in hundredths, held as an int, so 32767 and -32768 give -65535 without wrapping to
  // 16 bits.
  const Case cases[] = {
      {-1'800'000'000, -900'000'000, -146, -145, 0.0, -90.0, 1},
      {1'799'999'999, 900'000'000, 749, 812, 359.9999999, 90.0, 63},
      {0, -1, 1300, 1150, 180.0, -0.0000001, -150},
      {-1, 123'456'789, 32767, -32768, 179.9999999, 12.3456789, -65535},
  };
  for (const Case& c : cases) {
    // The bytes the program does not read are filled, to show they are passed over.
    std::vector<unsigned char> tycho(catalog::kTychoRecordSize, 0xA5), bright(catalog::kBrightStarRecordSize);
    // The Tycho record holds right ascension at offset 0, declination at 8, magnitude at 18 and
    // second magnitude at 20. The bright-star record packs the same fields at 0, 4, 8 and 10.
    PutLe(tycho, 0, c.ra, 4);
    PutLe(tycho, 8, c.dec, 4);
    PutLe(tycho, 18, c.mag, 2);
    PutLe(tycho, 20, c.second, 2);
    PutLe(bright, 0, c.ra, 4);
    PutLe(bright, 4, c.dec, 4);
    PutLe(bright, 8, c.mag, 2);
    PutLe(bright, 10, c.second, 2);
    // Both decoders run on the same case and must give the same values.
    for (const CatalogueStar& s : {catalog::DecodeTychoStarRecord(tycho.data()),
                                   catalog::DecodeBrightStarRecord(bright.data())}) {
      SCOPED_TRACE(c.ra);
      EXPECT_DOUBLE_EQ(s.RaDegrees(), c.raDeg);
      EXPECT_DOUBLE_EQ(s.DecDegrees(), c.decDeg);
      EXPECT_DOUBLE_EQ(s.Magnitude(), c.mag / 100.0);
      EXPECT_EQ(s.ColourIndex(), c.colourIndex);
    }
  }
  // The extremes of the right-ascension field stay inside the circle.
  std::vector<unsigned char> top(catalog::kTychoRecordSize);
  // 1,799,999,999 is the largest field and decodes to 359.9999999 degrees.
  PutLe(top, 0, 1'799'999'999, 4);
  EXPECT_LT(catalog::DecodeTychoStarRecord(top.data()).RaDegrees(), 360.0);
  EXPECT_EQ(std::floor(catalog::DecodeTychoStarRecord(top.data()).RaDegrees()), 359.0);
}

TEST(StarRecords, EncodeIntoTheSameBytesAndLeaveUnusedBytesZero) {
  CatalogueStar star{-1'234'567'890, -45'678'901, 1234, -56};
  std::vector<unsigned char> tycho(catalog::kTychoRecordSize, 0xFF), bright(catalog::kBrightStarRecordSize);
  catalog::EncodeTychoStarRecord(star, tycho.data());
  catalog::EncodeBrightStarRecord(star, bright.data());
  EXPECT_EQ(catalog::DecodeTychoStarRecord(tycho.data()), star);
  EXPECT_EQ(catalog::DecodeBrightStarRecord(bright.data()), star);
  // Because the Tycho buffer was prefilled with 0xFF, this check shows the encoder writes zero
  // into each of the 27 bytes outside the four fields.
  for (int unused : {4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 22, 23, 24, 25, 26}) EXPECT_EQ(tycho[unused], 0) << unused;
  EXPECT_EQ(tycho[0], 0x2E);  // -1,234,567,890 = 0xB669FD2E, little-endian
  EXPECT_EQ(tycho[3], 0xB6);
}

TEST(StarRecords, PositionsAreStoredInsideTheCircle) {
  // Right ascension wraps around the full 3,600,000,000 units before the 1,800,000,000 offset is
  // taken, so -1 unit is stored as 359.9999999 degrees. Declination is capped at 900,000,000,
  // which is 90 degrees.
  EXPECT_EQ(catalog::RaFieldFromUnits(0), -1'800'000'000);
  EXPECT_EQ(catalog::RaFieldFromUnits(3'599'999'999), 1'799'999'999);
  EXPECT_EQ(catalog::RaFieldFromUnits(3'600'000'000), -1'800'000'000);  // rounded up to 360 degrees: 0
  EXPECT_EQ(catalog::RaFieldFromUnits(-1), 1'799'999'999);
  EXPECT_EQ(catalog::DecFieldFromUnits(900'000'001), 900'000'000);
}

// ---------------------------------------------------------------------------------------
// Index cells

TEST(TychoIndex, EntryNumbersOfCells) {
  struct Case {
    double dec, ra;
    int entry;
  };
  // The entry number is 361 × zone + floor(ra) + 1, with zone = 89 - floor(dec) and ra first
  // wrapped into [0, 360). Each zone takes 361 entries: its 360 cells plus the entry that closes
  // the last of them. Dec 0.5 and ra 10.2 give zone 89 and entry 361 × 89 + 11.
  const Case cases[] = {
      {89.5, 0.0, 1},            // first cell of the northernmost zone
      {89.99, 359.9, 360},       // its last cell; entry 361 closes the zone
      {0.5, 10.2, 361 * 89 + 11},
      {-0.5, 10.2, 361 * 90 + 11},
      {-89.5, 359.5, 64'979},    // the last cell; the last entry of the file closes it
      {-90.0, 0.0, 361 * 179 + 1},
      {10.5, -0.5, 361 * 79 + 360},  // a window across 0h: -1 degree is 359
      {10.5, -360.5, 361 * 79 + 360},
      {10.5, 360.2, 361 * 79 + 1},   // 360 is 0
      {10.5, 721.0, 361 * 79 + 2},
  };
  for (const Case& c : cases) EXPECT_EQ(catalog::TychoEntryNumber(c.dec, c.ra), c.entry) << c.dec << " " << c.ra;
  // Declination at or above 90, below -90, or NaN in either coordinate gives no entry.
  for (double dec : {90.0, 91.5, -90.5, std::nan("")}) EXPECT_FALSE(catalog::TychoEntryNumber(dec, 10.0)) << dec;
  EXPECT_FALSE(catalog::TychoEntryNumber(10.0, std::nan("")));
}

TEST(TychoIndex, CellOfAStarFromItsFields) {
  // Cell numbers count 360 per zone with no closing entry, as zone × 360 + floor(ra); a star at
  // exactly +90 is put in zone 0.
  EXPECT_EQ(catalog::TychoCellOfStar({-1'800'000'000, 900'000'000, 0, 0}), 0);  // +90 belongs to zone 0
  EXPECT_EQ(catalog::TychoCellOfStar({1'799'999'999, -900'000'000, 0, 0}), 179 * 360 + 359);
  // -1,790,000,001 is 0.9999999 degrees, still cell 0 of its zone, and the declination field -1
  // puts the star in zone 90.
  EXPECT_EQ(catalog::TychoCellOfStar({-1'790'000'001, -1, 0, 0}), 90 * 360 + 0);  // just south of the equator
  EXPECT_EQ(catalog::TychoCellOfStar({-1'790'000'000, 0, 0, 0}), 89 * 360 + 1);
}

// ---------------------------------------------------------------------------------------
// Reading cells

class TychoCells : public ::testing::Test {
 protected:
  void SetUp() override {
    stars = {
        StarAt(359.5, 10.5, 612, 700),    // last cell of the zone +10..+11
        StarAt(0.2, 9.5),                 // first cell of the next zone south
        StarAt(0.7, 10.2, 1010, 1100),    // cell (10, 0), listed after the next star
        StarAt(0.1, 10.9, 1020, 1000),
        StarAt(359.9, -89.5),             // the last cell of the catalogue
        StarAt(120.4, 45.3),
    };
    // The writer gets a copy, so stars keeps the order the tests index into.
    std::vector<CatalogueStar> copy = stars;
    std::string error;
    ASSERT_TRUE(catalog::WriteTychoCatalogue(dir.path(), copy, &error)) << error;
  }

  std::vector<CatalogueStar> Cell(catalog::TychoCatalogue& catalogue, double dec, double ra) {
    auto span = catalogue.CellStars(dec, ra);
    return {span.begin(), span.end()};
  }

  TempDir dir;
  std::vector<CatalogueStar> stars;
};

TEST_F(TychoCells, YieldTheRecordsOfOneCellInFileOrder) {
  catalog::TychoCatalogue catalogue(dir.str());
  ASSERT_TRUE(catalogue.IsOpen()) << catalogue.Problem();
  EXPECT_EQ(catalogue.RecordCount(), 6);
  // The index has 64,980 entries of 4 bytes (180 zones of 361), and each star record takes 27
  // bytes.
  EXPECT_EQ(fs::file_size(dir.path() / "Tycho2.inx"), 64'980u * 4);
  EXPECT_EQ(fs::file_size(dir.path() / "Tycho2.bin"), 6u * 27);

  // A cell's stars come in the order of the file, not the order of the input list.
  EXPECT_EQ(Cell(catalogue, 10.5, 0.0), (std::vector{stars[3], stars[2]}));
  // Dec 9.0 lies in the zone +9..+10, where stars[1] at 9.5 is filed.
  EXPECT_EQ(Cell(catalogue, 9.0, 0.99), (std::vector{stars[1]}));
  EXPECT_EQ(Cell(catalogue, 45.0, 120.0), (std::vector{stars[5]}));
  EXPECT_TRUE(Cell(catalogue, 10.5, 1.0).empty());    // entry equals the next one
  EXPECT_TRUE(Cell(catalogue, 45.0, 121.0).empty());
  EXPECT_TRUE(Cell(catalogue, 91.0, 10.0).empty());   // beyond the pole: no cell, no problem
  EXPECT_EQ(catalogue.Problem(), "");
}

TEST_F(TychoCells, LastCellOfAZoneEndsAtTheClosingEntry) {
  catalog::TychoCatalogue catalogue(dir.str());
  EXPECT_EQ(Cell(catalogue, 10.5, 359.5), (std::vector{stars[0]}));   // not the star of the next zone
  EXPECT_EQ(Cell(catalogue, -89.5, 359.5), (std::vector{stars[4]}));  // closed by the file's last entry
  EXPECT_EQ(Cell(catalogue, 10.5, -0.5), (std::vector{stars[0]}));    // the same cell from across 0h
  EXPECT_EQ(Cell(catalogue, 10.5, 360.0), (std::vector{stars[3], stars[2]}));
}

TEST_F(TychoCells, EveryStarIsInExactlyOneCell) {
  catalog::TychoCatalogue catalogue(dir.str());
  std::vector<CatalogueStar> seen;
  // Visits the centre of every one of the 180 × 360 cells. Each star must appear in the cell named
  // by the floors of its own declination and right ascension, and it must appear only once.
  for (int zone = 0; zone < 180; ++zone)
    for (int a = 0; a < 360; ++a)
      for (const CatalogueStar& s : catalogue.CellStars(89 - zone + 0.5, a + 0.5)) {
        EXPECT_EQ(std::floor(s.DecDegrees()), 89 - zone);
        EXPECT_EQ(std::floor(s.RaDegrees()), a);
        seen.push_back(s);
      }
  EXPECT_EQ(seen.size(), stars.size());
  for (const CatalogueStar& s : stars) EXPECT_EQ(std::count(seen.begin(), seen.end(), s), 1);
}

// The directions handed out with a cell's stars are the unit vectors of the records' own
// positions, to the last bits, and stars fainter than the limit are not handed out at all.
TEST_F(TychoCells, DirectionsAreTheUnitVectorsOfTheRecordsAndFaintStarsAreLeftOut) {
  catalog::TychoCatalogue catalogue(dir.str());
  struct Case {
    double dec, ra;
    int faintest;
    std::vector<CatalogueStar> expected;
  };
  // The faint limit is in hundredths and inclusive. At 1015, stars[2] (1010) stays and stars[3]
  // (1020) is dropped; at 1009 both are dropped; at 612, stars[0] (612) stays.
  const Case cases[] = {{10.5, 0.0, 1300, {stars[3], stars[2]}}, {10.5, 0.0, 1015, {stars[2]}},
                        {10.5, 0.0, 1009, {}},                   {10.5, 359.5, 612, {stars[0]}},
                        {-89.5, 359.5, 1300, {stars[4]}},        {45.0, 120.0, 800, {stars[5]}}};
  for (const Case& c : cases) {
    std::vector<CatalogueStar> got;
    for (const catalog::CellStar& star : catalogue.CellStarDirections(c.dec, c.ra, c.faintest)) {
      got.push_back(star.record);
      // Dividing by 57.29577951309679, the degrees in a radian, converts to radians. The expected
      // direction is (cos dec cos ra, cos dec sin ra, sin dec).
      const double ra = star.record.RaDegrees() / 57.29577951309679, dec = star.record.DecDegrees() / 57.29577951309679;
      EXPECT_NEAR(star.direction.x, std::cos(dec) * std::cos(ra), 1e-15);
      EXPECT_NEAR(star.direction.y, std::cos(dec) * std::sin(ra), 1e-15);
      EXPECT_NEAR(star.direction.z, std::sin(dec), 1e-15);
    }
    EXPECT_EQ(got, c.expected) << c.dec << " " << c.ra << " " << c.faintest;
  }
  EXPECT_EQ(catalogue.Problem(), "");
}

// Many stars across cells on both sides of 0h, of the equator and near both poles.
TEST(TychoCellDirections, HoldToTheLastBitsAcrossTheSky) {
  TempDir dir;
  std::vector<CatalogueStar> stars;
  // A fixed seed gives the same 2400 positions on every run.
  std::uint64_t seed = 12345;
  auto unit = [&seed] {
    // A 64-bit linear congruential step; the top 53 bits divided by 2^53 give a double in [0, 1).
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return double(seed >> 11) / double(1ull << 53);
  };
  const double cells[][2] = {{0, 0}, {359, -1}, {180, 89}, {42, -90}, {271, 37}, {5, -44}};
  for (const auto& cell : cells)
    for (int k = 0; k < 400; ++k) stars.push_back(StarAt(cell[0] + unit(), std::min(cell[1] + unit(), 90.0)));
  std::vector<CatalogueStar> copy = stars;
  std::string error;
  ASSERT_TRUE(catalog::WriteTychoCatalogue(dir.path(), copy, &error)) << error;
  catalog::TychoCatalogue catalogue(dir.str());
  std::size_t seen = 0;
  double worst = 0;
  for (const auto& cell : cells)
    for (const catalog::CellStar& star : catalogue.CellStarDirections(cell[1] + 0.5, cell[0] + 0.5, 1300)) {
      ++seen;
      const double ra = star.record.RaDegrees() / 57.29577951309679, dec = star.record.DecDegrees() / 57.29577951309679;
      worst = std::max({worst, std::fabs(star.direction.x - std::cos(dec) * std::cos(ra)),
                        std::fabs(star.direction.y - std::cos(dec) * std::sin(ra)), std::fabs(star.direction.z - std::sin(dec))});
    }
  EXPECT_GT(seen, stars.size() - 10);  // a position rounded onto a cell edge files into the next cell
  // The direction vectors must match the recomputed ones to within 1e-15 in every component for
  // every star handed out.
  EXPECT_LT(worst, 1e-15);
}

TEST_F(TychoCells, AnIndexPointingPastTheRecordsIsOneProblem) {
  // Cut the last record (the southernmost star) off the records file.
  fs::resize_file(dir.path() / "Tycho2.bin", 5 * 27);
  catalog::TychoCatalogue catalogue(dir.str());
  ASSERT_TRUE(catalogue.IsOpen());
  // Cells whose records are all present still read before the cut-off cell is reached.
  EXPECT_EQ(Cell(catalogue, 10.5, 0.0).size(), 2u);
  // Reading the cut-off cell records the problem and closes the catalogue, as the checks below
  // show.
  EXPECT_TRUE(Cell(catalogue, -89.5, 359.5).empty());
  std::string problem = catalogue.Problem();
  EXPECT_NE(problem.find(dir.str()), std::string::npos) << problem;
  EXPECT_NE(problem.find("Tycho2.bin holds 5"), std::string::npos) << problem;
  // From then on no cell yields stars and the message stays the first one.
  EXPECT_TRUE(Cell(catalogue, 10.5, 0.0).empty());
  EXPECT_EQ(catalogue.Problem(), problem);
  EXPECT_FALSE(catalogue.IsOpen());
}

TEST(TychoCatalogueFiles, MissingOrShortFilesAreReportedWithTheDirectory) {
  TempDir dir;
  struct Case {
    bool index, records;
    std::size_t indexBytes;
    std::string expected;
  };
  // Cases go from no files at all to a full set whose index is shorter than its 259,920 bytes
  // (64,980 entries of 4 bytes).
  const Case cases[] = {
      {false, false, 0, "Tycho2.inx was not found"},
      {true, false, 64'980 * 4, "Tycho2.bin was not found"},
      {true, true, 100, "Tycho2.inx is too short (100 bytes; the index takes 259920)"},
  };
  for (const Case& c : cases) {
    // Both files are removed first, so each case starts from the directory alone.
    fs::remove(dir.path() / "Tycho2.inx");
    fs::remove(dir.path() / "Tycho2.bin");
    if (c.index) WriteBytes(dir.path() / "Tycho2.inx", std::vector<unsigned char>(c.indexBytes, 0));
    if (c.records) WriteBytes(dir.path() / "Tycho2.bin", {});
    catalog::TychoCatalogue catalogue;
    // The directory is given with a trailing '/'. The expected message builds it as path / "" so
    // that the trailing separator is written with this platform's character.
    EXPECT_FALSE(catalogue.Open(dir.str() + "/"));
    // The directory is named with this platform's separator.
    EXPECT_EQ(catalogue.Problem(), "The Tycho-2 catalogue in " + (dir.path() / "").string() + " cannot be used: " +
                                       c.expected + ". The charts are drawn without field stars.");
    EXPECT_TRUE(catalogue.CellStars(10.5, 0.5).empty());
  }
  // A directory the settings hold with Windows separators is named with this platform's.
  catalog::TychoCatalogue occult;
  // Backslash separators are turned into this platform's before the directory goes into the
  // message.
  EXPECT_FALSE(occult.Open("Occult 4\\Resource Files\\"));
  const std::string shown = (fs::path("Occult 4") / "Resource Files" / "").make_preferred().string();
  EXPECT_NE(occult.Problem().find("in " + shown + " cannot be used: Tycho2.inx was not found"), std::string::npos)
      << occult.Problem();
}

TEST(TychoCatalogueFiles, ProblemLatchShowsEachProblemOnce) {
  catalog::ProblemLatch latch;
  // An empty message gives false, a message equal to the one just reported gives false, and a
  // different one gives true. After Clear, a message already seen reports again.
  EXPECT_FALSE(latch.ShouldReport(""));
  EXPECT_TRUE(latch.ShouldReport("missing in A"));
  EXPECT_FALSE(latch.ShouldReport("missing in A"));  // the next chart of the same set-up
  EXPECT_TRUE(latch.ShouldReport("missing in B"));   // another directory
  latch.Clear();
  EXPECT_TRUE(latch.ShouldReport("missing in B"));
}

// ---------------------------------------------------------------------------------------
// Star.dat

TEST(BrightStarFile, LoadsWholeRecordsInOrder) {
  TempDir dir;
  const std::vector<CatalogueStar> stars = {StarAt(0.0, 1.0, 300, 310), StarAt(100.0, -5.0, -146, -145),
                                            StarAt(359.99, 60.0, 790, 950)};
  auto fileOf = [](const std::vector<CatalogueStar>& list, int extraBytes) {
    // Records are 12 bytes. The 0x11 prefill makes any extra bytes a partial record that is not
    // zero.
    std::vector<unsigned char> bytes(list.size() * 12 + extraBytes, 0x11);
    for (std::size_t i = 0; i < list.size(); ++i) catalog::EncodeBrightStarRecord(list[i], &bytes[i * 12]);
    return bytes;
  };
  fs::path file = dir.path() / "Star.dat";

  WriteBytes(file, fileOf(stars, 0));
  catalog::Loaded<CatalogueStar> loaded = catalog::LoadBrightStars(file);
  EXPECT_EQ(loaded.items, stars);
  EXPECT_EQ(loaded.problem, "");

  // With five trailing bytes, the three whole records still load and the leftover bytes are
  // reported.
  WriteBytes(file, fileOf(stars, 5));
  loaded = catalog::LoadBrightStars(file);
  EXPECT_EQ(loaded.items, stars);
  EXPECT_EQ(loaded.problem, "Star.dat ends in a part of a record (5 bytes), which is left out.");

  // Records out of order load sorted by right ascension, with a problem saying so.
  WriteBytes(file, fileOf({stars[2], stars[0], stars[1]}, 0));
  loaded = catalog::LoadBrightStars(file);
  EXPECT_EQ(loaded.items, stars);
  EXPECT_EQ(loaded.problem, "Star.dat is not in order of right ascension; its stars were put in order.");

  // An empty file and a missing one are told apart by their messages.
  WriteBytes(file, {});
  EXPECT_EQ(catalog::LoadBrightStars(file).problem, "Star.dat holds no stars.");
  fs::remove(file);
  loaded = catalog::LoadBrightStars(file);
  EXPECT_TRUE(loaded.items.empty());
  EXPECT_EQ(loaded.problem, "Star.dat was not found.");
}

// The star table's reading: once for each state of the file, again whenever its size or
// its time of last change is another.
TEST(BrightStarFile, IsReadAgainOnlyWhenItChanged) {
  TempDir dir;
  const std::vector<CatalogueStar> stars = {StarAt(0.0, 1.0, 300, 310), StarAt(100.0, -5.0, -146, -145)};
  auto bytesOf = [](const std::vector<CatalogueStar>& list) {
    std::vector<unsigned char> bytes(list.size() * 12);
    for (std::size_t i = 0; i < list.size(); ++i) catalog::EncodeBrightStarRecord(list[i], &bytes[i * 12]);
    return bytes;
  };
  const fs::path file = dir.path() / "Star.dat";
  WriteBytes(file, bytesOf(stars));
  // BrightStarsOf returns a shared reading and keeps returning the same pointer while the file's
  // size and time of last change stay the same.
  const auto first = catalog::BrightStarsOf(file);
  EXPECT_EQ(first->items, stars);
  EXPECT_EQ(catalog::BrightStarsOf(file), first);  // the same reading

  // Rewritten at the same size: its time of last change tells.
  const fs::file_time_type changed = fs::last_write_time(file);
  WriteBytes(file, bytesOf({stars[1], stars[0]}));
  // The content changed but the size did not. Moving the time two seconds on makes the change
  // visible even on a file system with coarse time stamps.
  fs::last_write_time(file, changed + std::chrono::seconds(2));
  const auto reordered = catalog::BrightStarsOf(file);
  EXPECT_EQ(reordered->items, stars);
  EXPECT_EQ(reordered->problem, "Star.dat is not in order of right ascension; its stars were put in order.");
  EXPECT_EQ(first->problem, "");  // a reading handed out stays as it was

  // A file of one record has a new size, which alone makes it read again.
  WriteBytes(file, bytesOf({stars[0]}));
  EXPECT_EQ(catalog::BrightStarsOf(file)->items, std::vector<CatalogueStar>{stars[0]});
  fs::remove(file);
  EXPECT_EQ(catalog::BrightStarsOf(file)->problem, "Star.dat was not found.");
}

// ---------------------------------------------------------------------------------------
// StarNames.dat

TEST(StarNameItems, AreReadByCharacterPosition) {
  // Characters 7 to 12 hold right ascension in tenths of a second of time, and character 13 is a
  // space. Character 14 holds the declination's sign, characters 15 to 20 its arcseconds, and the
  // name starts at 21.
  std::optional<catalog::StarNameLabel> sirius = catalog::DecodeStarName("0032349243089 -060178Sirius");
  ASSERT_TRUE(sirius);
  EXPECT_DOUBLE_EQ(sirius->raHours, 243089 / 36000.0);   // 6h 45m 08.9s
  EXPECT_DOUBLE_EQ(sirius->decDegrees, -60178 / 3600.0);  // -16 42' 58"
  EXPECT_EQ(sirius->name, "Sirius");

  // A 19-character item is rejected, while a 21-character item decodes with an empty name.
  EXPECT_FALSE(catalog::DecodeStarName("0032349243089 -0601"));  // 19 characters: no name
  std::optional<catalog::StarNameLabel> bare = catalog::DecodeStarName("0032349243089 -060178");  // 21
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->name, "");
}

TEST(StarNameItems, EncodeSoThatTheItemReaderGivesThemBack) {
  // The encoder pads both coordinates with zeros, writes '+' before a positive declination, drops
  // commas from the name and passes a non-ASCII byte through as it is.
  EXPECT_EQ(catalog::EncodeStarNameItem(7, 5, -12, "Alpha, Beta"), "0000007000005 -000012Alpha Beta");
  EXPECT_EQ(catalog::EncodeStarNameItem(118319, 863999, 324000, "Ax\xF3lotl"), "0118319863999 +324000Ax\xF3lotl");

  std::vector<std::string> written = {catalog::EncodeStarNameItem(7, 5, -12, "Alpha, Beta"),
                                      catalog::EncodeStarNameItem(32349, 243089, -60178, "Sirius")};
  // After the items are joined with CR LF, ItemReader gives each one back whole and then reports
  // its end.
  core::ItemReader reader(core::JoinLinesCrlf(written));
  for (const std::string& item : written) {
    std::string read = reader.Next();
    EXPECT_EQ(read, item);
    EXPECT_EQ(catalog::DecodeStarName(read)->name, item.substr(21));
  }
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_DOUBLE_EQ(catalog::DecodeStarName(written[0])->decDegrees, -12 / 3600.0);
}

TEST(StarNameItems, SearchEndsAtTheFirstShortItemAndAtTheLimits) {
  const std::string name = "0032349243089 -060178Sirius";
  std::vector<std::string> items(300, name);
  // Without the flag the search length is capped at 80 items, and with it at 283. Either way the
  // count stops at the first short item, such as the 19-character one at 100 or the empty one at
  // 3, and at the end of the list.
  EXPECT_EQ(catalog::StarNameSearchLength(items, false), 80u);
  EXPECT_EQ(catalog::StarNameSearchLength(items, true), 283u);
  items[100] = "0032349243089 -0601";  // 19 characters
  EXPECT_EQ(catalog::StarNameSearchLength(items, true), 100u);
  EXPECT_EQ(catalog::StarNameSearchLength(items, false), 80u);
  items[3] = "";
  EXPECT_EQ(catalog::StarNameSearchLength(items, false), 3u);
  EXPECT_EQ(catalog::StarNameSearchLength(std::vector<std::string>(5, name), true), 5u);
}

TEST(StarNameFile, LoadsItemsOrSaysWhatIsWrong) {
  TempDir dir;
  fs::path file = dir.path() / "StarNames.dat";
  // LoadStarNames keeps a line too short to decode, without a problem.
  ASSERT_TRUE(platform::WriteFileAtomic(file, "0032349243089 -060178Sirius\r\n0030438230371 -189705Canopus\r\nshort\r\n"));
  catalog::Loaded<std::string> loaded = catalog::LoadStarNames(file);
  EXPECT_EQ(loaded.items, (std::vector<std::string>{"0032349243089 -060178Sirius", "0030438230371 -189705Canopus",
                                                    "short"}));
  EXPECT_EQ(loaded.problem, "");

  ASSERT_TRUE(platform::WriteFileAtomic(file, ""));
  EXPECT_EQ(catalog::LoadStarNames(file).problem, "StarNames.dat is empty.");
  fs::remove(file);
  EXPECT_EQ(catalog::LoadStarNames(file).problem, "StarNames.dat was not found.");
}

}  // namespace
