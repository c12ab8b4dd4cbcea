/*
 * Runs the sites command on a working directory holding copies of Planet.dat and Star.dat and a
 * two-event Events.dat. It checks the printed lines: the navigator header, the event's position
 * and times, and the site list with its central line and the mark on the current site. It also
 * checks the refusals of events and sites that do not exist. The local RunCli wraps
 * cli_test::RunCli and splits the standard output into lines.
 */
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "support/temp_dir.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Result {
  int exitCode = -1;
  std::vector<std::string> lines;
  std::string err;
};

// Keeps the exit code, the standard output split into lines, and the error stream.
Result RunCli(const std::string& arguments) {
  cli_test::CliResult r = cli_test::RunCli(arguments);
  return {r.exitCode, r.Lines(), r.err};
}

namespace fs = std::filesystem;

// A working directory with the shipped data files and an events file of two events, the
// first with a site named in Windows-1252 ("Zürich Süd").
class SitesDir {
 public:
  SitesDir() {
    // The shipped data files are copied in, since the command reads them from the working
    // directory.
    for (const char* f : {"Planet.dat", "Star.dat"}) fs::copy_file(fs::path(STARWICK_DATA_DIR) / f, dir_ / f);
    const std::vector<std::string> lines = {
        "2",
        "(4337) Arecibo", "14.0", "3.2", "05 34 12.8", "-05 20 30", "12.0", "85", "3", "3",
        "Alpha Observatory         ", "0.8", "-3.0", "+12", "100", "2024-01-09", "00:10:00",
        "Beta", "0.3", "-2.0", "+0", "100", "2024-01-09", "00:10:04",
        "Z\xFCrich S\xFC" "d", "-0.2", "2.0", "-4", "99", "2024-01-09", "00:10:09",
        "(5) Astraea", "10.0", "1.2", "12 00 00.0", "+20 00 00", "9.5", "100", "1", "1",
        "Home", "45", "10", "+1", "50", "2024-01-20", "21:07:30",
    };
    std::ofstream out(dir_ / "Events.dat", std::ios::binary);
    // Lines end in CR LF, and the site name is written in Windows-1252 bytes.
    for (const auto& l : lines) out << l << "\r\n";
  }
  std::string arg() const { return "--dir \"" + dir_.string() + "\""; }

 private:
  testing_support::TempDir temp_;
  fs::path dir_ = temp_.path();
};

TEST(SitesCommand, PrintsTheNavigatorAndTheSiteListOfAnEvent) {
  SitesDir dir;
  // No settings: no home site, so no site is nearest home and the first is the current site.
  Result r = RunCli("sites --event 1 --now 2024-01-01T00:00:00 " + dir.arg());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // 8 header lines, then the degree line, 3 more Nav lines, the position line and 10 lines of the
  // site panel: 23 in all.
  ASSERT_EQ(r.lines.size(), 23u) << r.err;
  const std::vector<std::string> head = {
      "Frame1: 2 events for January, 2024", "Label42: January, 2024 - 2 events", "Nav(0): (4337) Arecibo",
      "Nav(1): Mag", "Nav(2): 11.84-14.00", "Nav(3): Dur", "Nav(4): 3.2", "Nav(5): Moon"};
  EXPECT_EQ(std::vector<std::string>(r.lines.begin(), r.lines.begin() + 8), head);
  EXPECT_EQ(r.lines[8].substr(0, 9), "Nav(6):  ");
  // The Windows-1252 text is printed as UTF-8.
  EXPECT_EQ(r.lines[8].substr(r.lines[8].size() - 2), "\xC2\xB0");  // the degree sign in UTF-8
  const std::vector<std::string> tail = {
      "Nav(7): Tue",
      "Nav(8): 2024-01-09  00:10:00",
      "Nav(9): UTC",
  };
  EXPECT_EQ(std::vector<std::string>(r.lines.begin() + 9, r.lines.begin() + 12), tail);
  // The printed position differs from the file's 05 34 12.8 / -05 20 30, and line Nav(11) reads
  // App. So only the hour-minute and degree-minute parts are checked.
  EXPECT_EQ(r.lines[12].substr(0, 17), "Nav(10): 05h 35m ");
  EXPECT_NE(r.lines[12].find("s  -05\xC2\xB0 19' "), std::string::npos) << r.lines[12];
  const std::vector<std::string> rest = {
      "Nav(11): App",
      "Frame5: 3 Sites",
      "Sit(2): UTC \xC2\xB1" "3s",
      "UTdate: 2024-01-08",
      "UTtime: 23:55:00",
      "SiteList:",
      ">    Alpha Observatory              +12   100%    00:10:00    ---    ---",
      "     Beta                            +0   100%    00:10:04    ---    ---",
      "     Central Line--------------------------85%--------------------------",
      "     Z\xC3\xBCrich S\xC3\xBC" "d                      -4    99%    00:10:09    ---    ---",
  };
  EXPECT_EQ(std::vector<std::string>(r.lines.begin() + 13, r.lines.end()), rest);
}

TEST(SitesCommand, ChoosesASiteCountedWithoutTheCentralLine) {
  SitesDir dir;
  Result r = RunCli("sites --event 1 --site 0 " + dir.arg());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.lines[10], "Nav(8): 2024-01-09  00:10:00");
  EXPECT_EQ(r.lines[19].substr(0, 7), ">    Al");
  EXPECT_EQ(r.lines[22].substr(0, 2), "  ");

  // Site 2 is the third site, in the row below the central line.
  r = RunCli("sites --event 1 --site 2 " + dir.arg());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.lines[22].substr(0, 2), "> ");
  EXPECT_EQ(r.lines[21].substr(0, 2), "  ");
}

TEST(SitesCommand, RefusesEventsAndRowsThatDoNotExist) {
  SitesDir dir;
  struct Case {
    std::string args;
    int exitCode;
    const char* says;
  };
  // Malformed or unknown options exit 2. A well-formed event or site that is not in the file exits
  // 1. Event 2 has one site, so its only valid site is 0.
  const Case cases[] = {
      {"sites " + dir.arg(), 2, "sites needs --event N"},
      {"sites --event two " + dir.arg(), 2, "whole number"},
      {"sites --event 3 " + dir.arg(), 1, "there is no event 3 in "},
      {"sites --event 0 " + dir.arg(), 2, "--event needs a whole number from 1"},
      {"sites --event 2 --site 1 " + dir.arg(), 1, "event 2 has no site 1; its sites are 0 to 0"},
      {"sites --event 1 --mode goto " + dir.arg(), 2, "sites has no option --mode"},
  };
  for (const Case& c : cases) {
    Result r = RunCli(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    // A refused run prints nothing on the standard output.
    EXPECT_TRUE(r.lines.empty()) << c.args;
  }
}

}  // namespace
