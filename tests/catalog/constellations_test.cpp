// Constellations.dat: its lines read back as written, faulty lines named by number, and the
// shipped figures joining real stars.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "catalog/catalogues.h"
#include "catalog/constellations.h"

namespace {

using catalog::Constellation;

// The shipped data directory is given by the build through STARWICK_DATA_DIR.
const std::filesystem::path kData = STARWICK_DATA_DIR;

TEST(ConstellationFile, ReadsBackWhatIsWritten) {
  // Crux has two figure lines of two points each. Serpens is given as two entries with the same
  // abbreviation, and the first has no figure lines.
  Constellation crux{"Cru", "Crux", 2, {186.0, -60.0}, {{{186.6496, -63.0991}, {187.7915, -57.1132}},
                                                        {{191.9303, -59.6888}, {183.7863, -58.7489}}}};
  Constellation serpensHead{"Ser", "Serpens", 3, {232.5, 5.0}, {}};
  // The point at declination -90 shows that the pole is accepted as a position.
  Constellation serpensTail{"Ser", "Serpens", 3, {280.5, 3.0}, {{{236.0670, 6.4256}, {233.7006, 10.5389}, {0.0, -90.0}}}};
  const std::string text = catalog::EncodeConstellations({crux, serpensHead, serpensTail}, {"a note"});
  // Notes come first, each as a '#' line ending in CR LF.
  EXPECT_EQ(text.substr(0, 10), "# a note\r\n");
  const catalog::Loaded<Constellation> read = catalog::DecodeConstellations(text, "Constellations.dat");
  ASSERT_EQ(read.problem, "");
  ASSERT_EQ(read.items.size(), 3u);
  const Constellation& c = read.items[0];
  EXPECT_EQ(c.abbr, "Cru");
  EXPECT_EQ(c.name, "Crux");
  EXPECT_EQ(c.rank, 2);
  EXPECT_EQ(c.label.raDeg, 186.0);
  ASSERT_EQ(c.lines.size(), 2u);
  EXPECT_EQ(c.lines[1][0].raDeg, 191.9303);
  EXPECT_EQ(c.lines[1][0].decDeg, -59.6888);
  // The figure of a constellation named at two places goes with its second entry.
  EXPECT_TRUE(read.items[1].lines.empty());
  ASSERT_EQ(read.items[2].lines.size(), 1u);
  EXPECT_EQ(read.items[2].lines[0][2].decDeg, -90.0);
  // Encoding what was decoded gives the same text, so the numbers come back exactly as written.
  EXPECT_EQ(catalog::EncodeConstellations(read.items, {"a note"}), text);
}

TEST(ConstellationFile, NamesTheFirstFaultyLineAndKeepsWhatCameBefore) {
  const std::string good = "# note\r\nN,Cru,Crux,2,186.0000,-60.0000\r\n";
  const struct {
    const char* line;
    const char* fault;
  } cases[] = {
      {"N,Ori,Orion,1,83.0000", "a constellation needs six fields"},
      {"N,Ori,Orion,4,83.0000,3.0000", "the rank is not 1, 2 or 3"},
      {"N,Ori,Orion,1,361.0000,3.0000", "the name's place is not a position"},
      {"N,Ori,Orion,1,83.0000,-90.5000", "the name's place is not a position"},
      {"L,Ori,83.0,3.0,84.0,4.0", "a figure line does not follow its constellation"},
      {"L,Cru,186.0,-60.0", "a figure line needs two points or more"},
      {"L,Cru,186.0,-60.0,187.0", "a figure line needs two points or more"},
      {"L,Cru,186.0,-60.0,1e2,-60.0", "a point of a figure is not a position"},
      {"X,Cru", "the line is neither a constellation (N) nor a figure line (L)"},
  };
  for (const auto& c : cases) {
    const catalog::Loaded<Constellation> read =
        catalog::DecodeConstellations(good + c.line + "\r\nN,Leo,Leo,1,150.0000,15.0000\r\n", "Constellations.dat");
    EXPECT_EQ(read.problem, std::string("Constellations.dat line 3: ") + c.fault + ".") << c.line;
    ASSERT_EQ(read.items.size(), 1u) << c.line;
    EXPECT_EQ(read.items[0].abbr, "Cru");
  }
  // For a missing file, the message gives the file name without its directory.
  EXPECT_EQ(catalog::LoadConstellations("/nowhere/Constellations.dat").problem, "Constellations.dat was not found.");
}

// The shipped figures: the 88 constellations, and every point of a figure is a star of
// Star.dat (a position in the wrong unit or with its fields swapped would join empty sky).
TEST(ShippedConstellations, JoinTheStarsOfStarDat) {
  const catalog::Loaded<Constellation> read = catalog::LoadConstellations(kData / "Constellations.dat");
  ASSERT_EQ(read.problem, "");
  std::set<std::string> abbreviations;
  int segments = 0;
  for (const Constellation& c : read.items) {
    abbreviations.insert(c.abbr);
    // Latin names of plain letters, words parted by plain spaces.
    EXPECT_EQ(c.name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz "), std::string::npos)
        << c.name;
    // A figure line of n points draws n - 1 segments.
    for (const auto& line : c.lines) segments += static_cast<int>(line.size()) - 1;
  }
  EXPECT_EQ(abbreviations.size(), 88u);
  EXPECT_EQ(read.items.size(), 89u);  // Serpens is named on both of its parts
  EXPECT_GT(segments, 600);

  const std::vector<catalog::CatalogueStar> stars = catalog::LoadBrightStars(kData / "Star.dat").items;
  ASSERT_FALSE(stars.empty());
  int far = 0, points = 0;
  for (const Constellation& c : read.items)
    for (const auto& line : c.lines)
      for (const catalog::SkyPoint& p : line) {
        ++points;
        // 57.29577951308232 is the number of degrees in a radian. The cosine scales differences in
        // right ascension into distances on the sky.
        const double cosDec = std::cos(p.decDeg / 57.29577951308232);
        bool found = false;
        for (const catalog::CatalogueStar& s : stars) {
          // A declination window of 0.02 degree skips most stars before the full distance is
          // computed.
          if (std::fabs(s.DecDegrees() - p.decDeg) > 0.02) continue;
          // remainder wraps the difference into [-180, 180], so a point near 0h matches a star
          // near 360 degrees.
          const double dRa = std::remainder(s.RaDegrees() - p.raDeg, 360.0) * cosDec;
          // 0.01 degree is the 36-arcsecond tolerance named in the failure message.
          if (std::hypot(dRa, s.DecDegrees() - p.decDeg) < 0.01) {
            found = true;
            break;
          }
        }
        if (!found) ++far;
      }
  EXPECT_GT(points, 700);
  EXPECT_EQ(far, 0) << "figure points with no star of Star.dat within 36 arcseconds";
}

}  // namespace
