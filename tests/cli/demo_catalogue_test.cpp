// The demonstration set-up as scripts/demo.sh lays it out, its events moved to a night of
// another season: the 0.5 and 2 degree charts of every event show the field's stars from
// the demonstration catalogue. And the Tycho-2 converter as the install puts it,
// starwick-tycho2, with its help and a small set of real Tycho-2 records.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalog/catalogues.h"
#include "cli_runner.h"
#include "../support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

TEST(DemoCatalogue, TheHalfAndTwoDegreeChartsOfEveryEventShowFieldStars) {
  testing_support::TempDir dir;
  fs::copy(fs::path(STARWICK_DATA_DIR) / "demo", dir.path(), fs::copy_options::recursive);
  const fs::path resources = dir.path() / "Occult 4" / "Resource Files";
  fs::create_directories(resources);
  for (const char* name : {"Tycho2.inx", "Tycho2.bin"})
    fs::copy_file(dir.path() / "catalog" / name, resources / name);
  // Half a year on from the stored dates: every target has moved half-way round the sky in
  // right ascension, as the demonstration moves it to the present.
  const cli_test::CliResult moved =
      cli_test::RunShell(Quoted(fs::path(STARWICK_TOOLS_BIN_DIR) / "demo_events") + " " + Quoted(dir.path()) +
                         " 2025-07-20");
  ASSERT_EQ(moved.exitCode, 0) << moved.err;

  int charts = 0;
  for (int event = 1; event <= 7; ++event)
    for (const char* scale : {"0.5", "2"}) {
      const std::string options = "chart --json --event " + std::to_string(event) + " --scale " + scale +
                                  " --centre target --dir " + Quoted(dir.path()) + " --now 2025-07-20T00:00:00";
      const cli_test::CliResult r = cli_test::RunCli(options);
      ASSERT_EQ(r.exitCode, 0) << options << "\n" << r.err;
      const json j = json::parse(r.out);
      const std::size_t stars = j["field_stars"].size();
      EXPECT_GE(stars, scale[0] == '2' ? 10u : 3u) << options;
      ++charts;
    }
  EXPECT_EQ(charts, 14);
}

// Installs the build into a temporary prefix, as a user does, and runs the installed
// converter there.
TEST(InstalledTycho2Converter, ConvertsRealRecordsAndHelps) {
  testing_support::TempDir root;
  const fs::path prefix = root.path() / "prefix";
  const cli_test::CliResult installed = cli_test::RunShell(Quoted(STARWICK_CMAKE) + " --install " +
                                                           Quoted(STARWICK_BUILD_DIR) + " --prefix " + Quoted(prefix));
  ASSERT_EQ(installed.exitCode, 0) << installed.err;
  const fs::path tool = prefix / "bin" / "starwick-tycho2";
  ASSERT_TRUE(fs::exists(tool));

  const cli_test::CliResult help = cli_test::RunShell(Quoted(tool) + " --help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("Converts the public Tycho-2 star catalogue", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("usage: starwick-tycho2 <catalog.dat>... <output-dir>"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("https://cdsarc.cds.unistra.fr/ftp/I/259/"), std::string::npos) << help.out;
  const cli_test::CliResult usage = cli_test::RunShell(Quoted(tool));
  EXPECT_EQ(usage.exitCode, 2);
  EXPECT_EQ(usage.err.rfind("usage: starwick-tycho2 ", 0), 0u) << usage.err;

  // Real Tycho-2 stars in the catalogue's line layout: the catalogue's first record and six
  // stars of the field of the demonstration's first event.
  const fs::path records = fs::path(STARWICK_TEST_DIR) / "cli" / "fixtures" / "tycho2_real_records.dat";
  const fs::path out = root.path() / "catalogue";
  const cli_test::CliResult r = cli_test::RunShell(Quoted(tool) + " " + Quoted(records) + " " + Quoted(out));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("7 lines read: 7 stars written"), std::string::npos) << r.out;

  catalog::TychoCatalogue catalogue(out.string());
  ASSERT_TRUE(catalogue.IsOpen()) << catalogue.Problem();
  EXPECT_EQ(catalogue.RecordCount(), 7);
  const auto first = catalogue.CellStars(2.5, 2.5);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0], (catalog::CatalogueStar{23'175'049 - 1'800'000'000, 22'318'435, 1199, 1215}));
  // The field stars, all in the one-degree cell of the event's target.
  const auto cell = catalogue.CellStars(18.5, 101.5);
  const std::vector<catalog::CatalogueStar> field(cell.begin(), cell.end());
  EXPECT_EQ(field.size(), 6u);
  for (const catalog::CatalogueStar& s : field) {
    EXPECT_NEAR(s.DecDegrees(), 18.5, 0.5);
    EXPECT_GT(s.Magnitude(), 6);
    EXPECT_LT(s.Magnitude(), 13);
  }
  EXPECT_EQ(catalogue.Problem(), "");
}

}  // namespace
