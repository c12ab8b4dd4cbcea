// The shipped star files: they are what the generator makes of the source tables, and they
// hold what the charts and the bright-star table rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/catalogues.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using catalog::CatalogueStar;

const fs::path kData = STARWICK_DATA_DIR;

// The generators are the developer's tools, run through the POSIX shell (its quoting and
// redirections), which a Windows build does not have: the shipped files are checked against
// them on Linux.
#ifndef _WIN32
TEST(ShippedStarFiles, AreWhatTheGeneratorMakesOfTheSourceTables) {
  testing_support::TempDir out;
  std::string command = "'" + std::string(STARWICK_TOOLS_BIN_DIR) + "/make_star_files' '" +
                        (kData / "source" / "stars").string() + "' '" + out.str() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (const char* name : {"Star.dat", "StarNames.dat"}) {
    std::optional<std::string> shipped = platform::ReadFileBytes(kData / name);
    std::optional<std::string> made = platform::ReadFileBytes(out.path() / name);
    ASSERT_TRUE(shipped && made) << name;
    EXPECT_EQ(shipped->size(), made->size()) << name;
    EXPECT_TRUE(*shipped == *made) << name << " differs from a fresh build; run make_star_files again";
  }
}

TEST(ShippedConstellations, AreWhatTheGeneratorMakesOfTheFigureTables) {
  testing_support::TempDir out;
  std::string command = "'" + std::string(STARWICK_TOOLS_BIN_DIR) + "/make_constellations' '" +
                        (kData / "source" / "sky").string() + "' '" + out.str() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::optional<std::string> shipped = platform::ReadFileBytes(kData / "Constellations.dat");
  std::optional<std::string> made = platform::ReadFileBytes(out.path() / "Constellations.dat");
  ASSERT_TRUE(shipped && made);
  EXPECT_TRUE(*shipped == *made) << "Constellations.dat differs from a fresh build; run make_constellations again";
}
#endif

const CatalogueStar* Nearest(const std::vector<CatalogueStar>& stars, double raDeg, double decDeg, double& arcsec) {
  const CatalogueStar* best = nullptr;
  arcsec = 1e9;
  for (const CatalogueStar& s : stars) {
    double dRa = std::remainder(s.RaDegrees() - raDeg, 360.0) * std::cos(decDeg * 0.0174532925199433);
    double d = std::hypot(dRa, s.DecDegrees() - decDeg) * 3600;
    if (d < arcsec) {
      arcsec = d;
      best = &s;
    }
  }
  return best;
}

TEST(ShippedStarFiles, StarDatHoldsTheBrightStarsInOrderOfRightAscension) {
  catalog::Loaded<CatalogueStar> loaded = catalog::LoadBrightStars(kData / "Star.dat");
  ASSERT_EQ(loaded.problem, "");  // whole records, in order
  const std::vector<CatalogueStar>& stars = loaded.items;
  EXPECT_GT(stars.size(), 40'000u);
  EXPECT_TRUE(std::is_sorted(stars.begin(), stars.end(),
                             [](const CatalogueStar& a, const CatalogueStar& b) { return a.raField < b.raField; }));
  EXPECT_TRUE(std::all_of(stars.begin(), stars.end(), [](const CatalogueStar& s) { return s.magnitude <= 800; }));
  EXPECT_TRUE(std::any_of(stars.begin(), stars.end(), [](const CatalogueStar& s) { return s.magnitude == 800; }));

  // Catalogue values: Sirius (V -1.44, B-V 0.009) and Betelgeuse (V 0.45, B-V 1.500).
  double arcsec = 0;
  const CatalogueStar* sirius = Nearest(stars, 101.2872, -16.7161, arcsec);
  ASSERT_LT(arcsec, 1.0);
  EXPECT_EQ(sirius->magnitude, -144);
  EXPECT_EQ(sirius->ColourIndex(), 1);
  const CatalogueStar* betelgeuse = Nearest(stars, 88.7929, 7.4071, arcsec);
  ASSERT_LT(arcsec, 1.0);
  EXPECT_EQ(betelgeuse->magnitude, 45);
  EXPECT_EQ(betelgeuse->ColourIndex(), 150);

  // The bright-star table takes the stars within 24 degrees of the target's declination;
  // the table has room for 17,002 rows, of which seven go to the Moon and the planets.
  for (int dec = -90; dec <= 90; ++dec) {
    auto near = std::count_if(stars.begin(), stars.end(),
                              [&](const CatalogueStar& s) { return std::abs(s.DecDegrees() - dec) <= 24; });
    EXPECT_LE(near, 17'002 - 7) << "declination " << dec;
  }
}

TEST(ShippedStarFiles, StarNamesHoldTheBrightestNamesFirst) {
  std::optional<std::string> raw = platform::ReadFileBytes(kData / "StarNames.dat");
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->find(','), std::string::npos);
  catalog::Loaded<std::string> names = catalog::LoadStarNames(kData / "StarNames.dat");
  ASSERT_EQ(names.problem, "");
  ASSERT_LE(names.items.size(), 283u);
  ASSERT_GT(names.items.size(), 80u);
  EXPECT_EQ(std::count(raw->begin(), raw->end(), '\n'), static_cast<long>(names.items.size()));
  EXPECT_EQ(std::count(raw->begin(), raw->end(), '\r'), static_cast<long>(names.items.size()));
  EXPECT_EQ(catalog::StarNameSearchLength(names.items, true), names.items.size());

  // Each name stands at its star (found in Star.dat by position), and the stars come
  // brightest first, so the first 80 are the bright names.
  std::vector<CatalogueStar> stars = catalog::LoadBrightStars(kData / "Star.dat").items;
  int previous = -1000;
  for (const std::string& item : names.items) {
    std::optional<catalog::StarNameLabel> label = catalog::DecodeStarName(item);
    ASSERT_TRUE(label) << item;
    EXPECT_FALSE(label->name.empty()) << item;
    double arcsec = 0;
    const CatalogueStar* star = Nearest(stars, label->raHours * 15, label->decDegrees, arcsec);
    ASSERT_LT(arcsec, 2.0) << item;
    EXPECT_GE(star->magnitude, previous) << item;
    previous = star->magnitude;
  }
  EXPECT_EQ(catalog::DecodeStarName(names.items[0])->name, "Sirius");
}

// The demonstration catalogue (tools/make_demo_catalogue.sh): real Tycho-2 stars in bands
// round the declinations of the demonstration's targets, every star within 0.5 degrees and
// those of magnitude 10.5 and brighter within 1.5, each filed in its cell.
TEST(ShippedStarFiles, DemonstrationCatalogueFilesTheBandsOfTheEventsInTheirCells) {
  // The targets' declinations of Events.dat and OW.dat.
  const double targets[] = {18 + 25 / 60.0 + 12 / 3600.0, 24.7, 9 + 51 / 60.0, 31.2, 14.05, -4.6, 27.3, 21.3, 6.8};
  catalog::TychoCatalogue catalogue((kData / "demo" / "catalog").string());
  ASSERT_TRUE(catalogue.IsOpen()) << catalogue.Problem();
  std::int64_t seen = 0;
  int misplaced = 0, outside = 0;
  for (int zone = 0; zone < 180; ++zone)
    for (int a = 0; a < 360; ++a)
      for (const CatalogueStar& s : catalogue.CellStars(89 - zone + 0.5, a + 0.5)) {
        ++seen;
        if (catalog::TychoCellOfStar(s) != zone * 360 + a || std::floor(s.RaDegrees()) != a) ++misplaced;
        bool within = false;
        for (double dec : targets) {
          const double off = std::fabs(s.DecDegrees() - dec);
          within = within || off <= 0.5 + 1e-6 || (off <= 1.5 + 1e-6 && s.Magnitude() <= 10.5);
        }
        if (!within) ++outside;
      }
  EXPECT_EQ(seen, catalogue.RecordCount());
  EXPECT_GT(seen, 150'000);
  EXPECT_EQ(misplaced, 0);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(catalogue.Problem(), "");
}

}  // namespace
