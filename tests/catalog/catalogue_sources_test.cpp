/*
 * Checks the path from Tycho-2 catalogue text to the binary star catalogue. ParseScaledDecimal
 * turns fixed-point text into whole units, and ParseTycho2Line turns one text line into a
 * CatalogueStar or a reason to leave the line out. The tycho2_convert tool applies both to a
 * sample file and writes files that TychoCatalogue reads back. The sample fixture holds eight
 * lines, four of them stars, and the same counts and values appear in the line test, the
 * converter's report and the cells read back. The converter tests run the tool through popen, so
 * they are built only outside Windows.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/catalogue_sources.h"
#include "catalog/catalogues.h"
#include "core/textio.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using catalog::CatalogueStar;
using catalog::Tycho2Line;

// The fixture's path is built from the STARWICK_TEST_DIR macro, not from the working directory.
const fs::path kSample = fs::path(STARWICK_TEST_DIR) / "catalog" / "fixtures" / "tycho2_catalog_sample.dat";

TEST(ScaledDecimal, TakesTheDigitsExactly) {
  struct Case {
    const char* text;
    int decimals;
    std::optional<std::int64_t> value;
  };
  // Each case gives text, the number of decimals to keep and the expected integer, which is the
  // value times 10^decimals rounded half away from zero: "12.146" with 2 is 1214.6, giving 1215,
  // and "-0.015" is -1.5, giving -2. Blank text, a stray letter, a second point, a lone sign, an
  // exponent or a value beyond int64 gives no value.
  const Case cases[] = {
      {"12.146", 2, 1215},       {" 9.004", 2, 900},       {"-0.019", 2, -2},  // halves and more away from zero
      {"-0.015", 2, -2},         {"-0.0149", 2, -1},       {"0.65", 2, 65},
      {"7", 2, 700},             {"+7.", 2, 700},          {".5", 1, 5},
      {"359.99999996", 7, 3'600'000'000}, {" -0.00000004", 7, 0}, {"2.23184345", 7, 22'318'435},
      {"118216", 0, 118216},     {"  ", 2, std::nullopt},  {"", 2, std::nullopt},
      {"1O.0", 2, std::nullopt}, {"1.2.3", 2, std::nullopt}, {"-", 2, std::nullopt},
      {"1e5", 2, std::nullopt},  {"99999999999999999999", 0, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(catalog::ParseScaledDecimal(c.text, c.decimals), c.value) << c.text;
}

// A missing file fails the calling test through EXPECT_TRUE and yields no lines, and the caller's
// size assertion then stops that test.
std::vector<std::string> SampleLines() {
  std::optional<std::string> bytes = platform::ReadFileBytes(kSample);
  EXPECT_TRUE(bytes) << kSample;
  return bytes ? core::SplitLines(*bytes) : std::vector<std::string>{};
}

TEST(Tycho2CatalogueLines, GiveRecordsOrTheReasonToLeaveThemOut) {
  std::vector<std::string> lines = SampleLines();
  ASSERT_EQ(lines.size(), 8u);
  struct Expected {
    Tycho2Line result;
    CatalogueStar star;
  };
  // Positions are in units of 1e-7 degree, and the right-ascension field is the unit count minus
  // 1,800,000,000, so 2.3175049 degrees is stored as 23,175,049 - 1,800,000,000; magnitudes are in
  // hundredths.
  const Expected expected[] = {
      // VT is the magnitude, BT the second magnitude; the mean position is used.
      {Tycho2Line::kStar, {23'175'049 - 1'800'000'000, 22'318'435, 1199, 1215}},
      // An 'X' star takes the observed position; it rounds to 360 degrees, stored as 0.
      {Tycho2Line::kStar, {-1'800'000'000, 0, 1050, 1050}},
      {Tycho2Line::kStar, {3'595'000'000 - 1'800'000'000, -899'900'000, 900, 900}},
      {Tycho2Line::kNoMagnitude, {}},
      {Tycho2Line::kNoPosition, {}},
      {Tycho2Line::kMalformed, {}},
      {Tycho2Line::kStar, {379'545'607 - 1'800'000'000, 892'641'090, 212, 212}},  // the line ends in CR LF
      {Tycho2Line::kMalformed, {}},
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    CatalogueStar star;
    // The filled star is compared only on kStar lines; for the other results its content is not
    // checked.
    EXPECT_EQ(catalog::ParseTycho2Line(lines[i], star), expected[i].result) << "line " << i + 1;
    if (expected[i].result == Tycho2Line::kStar) {
      EXPECT_EQ(star, expected[i].star) << "line " << i + 1;
    }
  }
}

// The converter is run as the user runs it, through the POSIX shell (its quoting, pipes and
// redirections), which a Windows build does not have: these run on Linux.
#ifndef _WIN32
std::string RunTool(const std::string& commandLine) {
  // Appending 2>&1 puts both output streams into the report. A failed popen or a non-zero exit
  // status fails the test, but any text collected is still returned.
  std::string command = commandLine + " 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  EXPECT_TRUE(pipe) << command;
  if (!pipe) return {};
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  int status = ::pclose(pipe);
  EXPECT_EQ(status, 0) << command << "\n" << output;
  return output;
}

TEST(Tycho2Converter, WritesACatalogueTheChartsRead) {
  testing_support::TempDir out;
  std::string tool = std::string(STARWICK_TOOLS_BIN_DIR) + "/tycho2_convert";
  // Each path is wrapped in single quotes so that a path with spaces reaches the tool as one
  // argument.
  std::string report = RunTool("'" + tool + "' '" + kSample.string() + "' '" + out.str() + "'");
  // The counts match the sample: eight lines and four stars, with the other four split into one
  // without position, one without magnitude and two malformed, as in the line test.
  EXPECT_NE(report.find("8 lines read: 4 stars written"), std::string::npos) << report;
  EXPECT_NE(report.find("left out: 1 without position, 1 without magnitude, 2 not in the catalogue's layout"),
            std::string::npos)
      << report;

  catalog::TychoCatalogue catalogue(out.str());
  ASSERT_TRUE(catalogue.IsOpen()) << catalogue.Problem();
  EXPECT_EQ(catalogue.RecordCount(), 4);
  // Copies a cell's span of records into a vector so that whole cells can be compared with
  // EXPECT_EQ.
  auto cell = [&](double dec, double ra) {
    auto span = catalogue.CellStars(dec, ra);
    return std::vector<CatalogueStar>(span.begin(), span.end());
  };
  EXPECT_EQ(cell(2.5, 2.5), (std::vector<CatalogueStar>{{23'175'049 - 1'800'000'000, 22'318'435, 1199, 1215}}));
  // The star whose right ascension rounded to 360 degrees is filed in the cell at 0 degrees.
  EXPECT_EQ(cell(0.0, 0.0), (std::vector<CatalogueStar>{{-1'800'000'000, 0, 1050, 1050}}));
  EXPECT_EQ(cell(-89.5, 359.5).size(), 1u);
  EXPECT_EQ(cell(89.5, 37.5).size(), 1u);
  EXPECT_EQ(cell(-89.5, 359.5)[0].ColourIndex(), 0);
  EXPECT_EQ(cell(2.5, 2.5)[0].ColourIndex(), 16);  // BT - VT in hundredths
  EXPECT_TRUE(cell(20.5, 10.5).empty());           // the star without magnitudes was left out
  EXPECT_EQ(catalogue.Problem(), "");
}

TEST(Tycho2Converter, ReadsStandardInputAndReportsAMissingInput) {
  testing_support::TempDir out;
  std::string tool = std::string(STARWICK_TOOLS_BIN_DIR) + "/tycho2_convert";
  // Giving '-' as the input makes the tool read standard input, which the shell fills by
  // redirecting from the sample.
  std::string report = RunTool("'" + tool + "' - '" + out.str() + "' < '" + kSample.string() + "'");
  EXPECT_NE(report.find("4 stars written"), std::string::npos) << report;

  // This runs without RunTool, which would fail the test on the non-zero exit status expected
  // here.
  std::string command = "'" + tool + "' '" + out.str() + "/none.dat' '" + out.str() + "' 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_TRUE(pipe);
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  EXPECT_NE(::pclose(pipe), 0);
  EXPECT_NE(output.find("none.dat cannot be opened"), std::string::npos) << output;
}
#endif

}  // namespace
