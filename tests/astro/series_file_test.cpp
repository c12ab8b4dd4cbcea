/*
 * Checks Planet.dat, the binary series file the astronomy readers use. The tests confirm that the
 * generator tool rebuilds the shipped copy exactly, that each table sits at the 1-based byte
 * positions the readers use, and that numbers decode little-endian, with out-of-range reads giving
 * 0. They also confirm that LoadSeries fills the Sun table and keeps the file, or leaves the state
 * unset and gives one message for a missing or short file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "astro/series_file.h"
#include "astro/time.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace astro;

const fs::path kPlanetDat = fs::path(STARWICK_DATA_DIR) / "Planet.dat";

using testing_support::TempDir;

std::string ShippedBytes() {
  // On a read failure this records a test failure but returns an empty string, so the caller's
  // comparison fails instead of throwing.
  auto bytes = platform::ReadFileBytes(kPlanetDat);
  EXPECT_TRUE(bytes.has_value()) << kPlanetDat;
  return bytes.value_or("");
}

TEST(SeriesFile, GeneratorRebuildsTheShippedFileByteForByte) {
  TempDir dir;
  const fs::path out = dir.path() / "Planet.dat";
  // Runs the generator on the data's source folder, writing into the temporary directory with its
  // output discarded; a non-zero exit status fails the test before any bytes are compared.
  const std::string command = std::string(STARWICK_TOOLS_BIN_DIR) + "/make_planet_dat \"" STARWICK_DATA_DIR
                              "/source\" \"" + out.string() + "\" > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  auto rebuilt = platform::ReadFileBytes(out);
  ASSERT_TRUE(rebuilt.has_value());
  EXPECT_EQ(rebuilt->size(), SeriesFile::kSize);
  EXPECT_TRUE(*rebuilt == ShippedBytes()) << "data/Planet.dat differs from what the generator writes";
}

TEST(SeriesFile, ShippedFileHoldsTheTablesWhereTheReadersLook) {
  std::string error;
  auto file = SeriesFile::Load(kPlanetDat, &error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->bytes().size(), SeriesFile::kSize);

  // First and last Sun terms, as in sun_terms.csv.
  EXPECT_EQ(file->DoubleAt(1), 403406);
  EXPECT_EQ(file->DoubleAt(17), 4.721964);
  EXPECT_EQ(file->DoubleAt(25), 1.621043);
  // The Sun table is 50 rows of four 8-byte doubles (32 bytes each), so row 49 starts at 1 + 49 *
  // 32 = 1569, its last double is at 1569 + 24 = 1593, and the table ends at 1600.
  EXPECT_EQ(file->DoubleAt(1569), 10);
  EXPECT_EQ(file->DoubleAt(1593), 157208.40);
  // The first Mercury, Venus and Mars longitude terms.
  EXPECT_EQ(file->DoubleAt(1601), 510728);
  EXPECT_EQ(file->DoubleAt(1609), 6.0967);
  EXPECT_EQ(file->DoubleAt(2969), 423015);
  EXPECT_EQ(file->DoubleAt(3713), 424067);
  // Bytes 6017 .. 7564 are not read and are zero.
  for (std::size_t p = 6017; p <= 7564; ++p) ASSERT_EQ(file->bytes()[p - 1], 0) << p;
  // The Moon's first and last records of longitude/distance and of latitude.
  const int32_t firstLD[] = {0, 0, 1, 0, 6288774, -20905355};
  // Longitude/distance records are six int32 values (24 bytes); 60 of them run from 7565 to 7565 +
  // 1440 = 9005, where the 20-byte latitude records begin.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(file->Int32At(7565 + 4 * k), firstLD[k]);
  const int32_t lastLD[] = {2, 0, -1, -2, 0, 8752};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(file->Int32At(7565 + 59 * 24 + 4 * k), lastLD[k]);
  const int32_t firstB[] = {0, 0, 0, 1, 5128122};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(file->Int32At(9005 + 4 * k), firstB[k]);
  const int32_t lastB[] = {2, -2, 0, 1, 107};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(file->Int32At(9005 + 59 * 20 + 4 * k), lastB[k]);

  // Each outer-planet record starts with J0 = Julian date of 0 h of January 1 of its first
  // year less 0.5, so that x = (JD - J0 - 0.5) / 2000 is 0 at that instant.
  for (int n = 5; n <= 7; ++n)
    for (int k = 0; k < 20; ++k) {
      WorkDate w;
      w.Year = 1950 + 5 * k;
      CALJUL(w);
      // Records are 88 bytes, 20 per planet, so planets sit 1760 bytes apart; for n = 5, k = 0 the
      // position is 8800 + 1405 = 10205, and the last record (n = 7, k = 19) ends at kSize.
      EXPECT_EQ(file->Int32At(1760 * n + 1405 + 88 * k), static_cast<int32_t>(w.JD - 0.5)) << n << " " << k;
    }
  EXPECT_EQ(file->Int32At(10205), 2433282);  // 1950 January 1, 0 h is JD 2433282.5
}

TEST(SeriesFile, ReadsLittleEndianNumbersByPositionFromOne) {
  std::string bytes(SeriesFile::kSize, '\0');
  const double v = -1234.5;
  unsigned char le[8];
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  // Shifting the bit pattern out byte by byte writes little-endian whatever the host's byte order.
  for (int i = 0; i < 8; ++i) le[i] = static_cast<unsigned char>(bits >> (8 * i));
  std::memcpy(&bytes[8], le, 8);  // positions 9 .. 16
  const unsigned char minusTwo[] = {0xfe, 0xff, 0xff, 0xff};
  std::memcpy(&bytes[16], minusTwo, 4);  // positions 17 .. 20
  // 2433282 is 0x00252102, stored low byte first in positions kSize - 3 .. kSize.
  const unsigned char j0[] = {0x02, 0x21, 0x25, 0x00};  // 2433282
  std::memcpy(&bytes[SeriesFile::kSize - 4], j0, 4);

  std::string error;
  auto file = SeriesFile::FromBytes(bytes, &error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->DoubleAt(9), -1234.5);
  EXPECT_EQ(file->Int32At(17), -2);
  EXPECT_EQ(file->Int32At(SeriesFile::kSize - 3), 2433282);
  // An int32 at kSize - 2 would need bytes up to kSize + 1.
  EXPECT_EQ(file->Int32At(SeriesFile::kSize - 2), 0) << "a number running past the end reads as 0";
  EXPECT_EQ(file->DoubleAt(0), 0) << "positions count from 1";
}

TEST(SeriesFile, LoadSeriesFillsTheSunTableAndKeepsTheFile) {
  AstroState s;
  std::string error;
  ASSERT_TRUE(LoadSeries(s, kPlanetDat, &error)) << error;
  ASSERT_TRUE(s.series);
  EXPECT_EQ(s.PlanetTable[0][0], 403406);
  EXPECT_EQ(s.PlanetTable[0][1], 0);
  EXPECT_EQ(s.PlanetTable[0][2], 4.721964);
  EXPECT_EQ(s.PlanetTable[0][3], 1.621043);
  EXPECT_EQ(s.PlanetTable[1][1], -97597);
  EXPECT_EQ(s.PlanetTable[49][0], 10);
  EXPECT_EQ(s.PlanetTable[49][3], 157208.40);
}

TEST(SeriesFile, MissingOrShortFileGivesOneMessageNamingIt) {
  TempDir dir;
  AstroState s;
  std::string error;
  EXPECT_FALSE(LoadSeries(s, dir.path() / "Planet.dat", &error));
  EXPECT_EQ(error, "Planet.dat is missing.");
  EXPECT_FALSE(s.series);
  EXPECT_EQ(s.PlanetTable[0][0], 0) << "the Sun table stays unset";

  const std::string shipped = ShippedBytes();
  // Cutting the file just before position 10205 drops every outer-planet record.
  ASSERT_TRUE(platform::WriteFileAtomic(dir.path() / "Planet.dat", shipped.substr(0, 10204)));
  error.clear();
  EXPECT_FALSE(LoadSeries(s, dir.path() / "Planet.dat", &error));
  EXPECT_EQ(error, "Planet.dat is too short: 10204 bytes, not 15484.");
  EXPECT_FALSE(s.series);

  error.clear();
  EXPECT_FALSE(SeriesFile::FromBytes("", &error));
  EXPECT_EQ(error, "Planet.dat is too short: 0 bytes, not 15484.");
}

}  // namespace
