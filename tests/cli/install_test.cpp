// starwick-cli as installed: its data files beside it in share/starwick, its working
// directory the user's data directory; and its help.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli_runner.h"
#include "../support/harness.h"

namespace {

namespace fs = std::filesystem;
using cli_test::CliResult;
using cli_test::RunCli;
using cli_test::RunShell;

// Quotes a path so that a temporary path with spaces reaches the shell as one word.
std::string Quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

// A copy of the built front end laid out as the install rules lay it out, and a user with
// an empty home who runs it from an empty directory.
struct Installed {
  // The other members are built from root.path(), so root must stay declared first: members are
  // initialised in declaration order.
  testing_support::TempDir root;
  fs::path bin = root.path() / "prefix" / "bin", share = root.path() / "prefix" / "share" / "starwick";
  fs::path home = root.path() / "home", empty = root.path() / "empty";
  // The constructor never creates workDir, so the first test can check that the program makes it
  // on its first start.
  fs::path workDir = home / ".local" / "share" / "Starwick";

  Installed() {
    for (const fs::path& d : {bin, share, home, empty}) fs::create_directories(d);
    fs::copy_file(STARWICK_CLI, bin / "starwick-cli");
    for (const char* name : {"Planet.dat", "Star.dat", "StarNames.dat", "Constellations.dat", "Starwick.ico"})
      fs::copy_file(fs::path(STARWICK_DATA_DIR) / name, share / name);
  }

  CliResult Run(const std::string& arguments) const {
    // Running from the empty directory keeps the current directory from supplying data files; an
    // empty XDG_DATA_HOME leaves HOME to decide the user's data directory, which the expected
    // messages give as workDir.
    return RunShell("cd " + Quoted(empty) + " && HOME=" + Quoted(home) + " XDG_DATA_HOME= " +
                    Quoted(bin / "starwick-cli") + " " + arguments);
  }
};

// The fixed --now makes the output repeatable, so two runs can be compared text for text.
const char* const kEphemeris = "ephemeris --jd 2461389.9 --lat 34.2 --lon -118.1 --now 2026-12-01T00:00:00";

TEST(InstalledCli, WorksFromAnEmptyDirectoryWithTheInstalledDataFiles) {
  Installed in;
  CliResult r = in.Run(kEphemeris);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\"moon\""), std::string::npos) << r.out;
  // The installed copy must print exactly what a run against the source data directory prints, so
  // the copies in share give the same places.
  EXPECT_EQ(r.out, RunCli(std::string(kEphemeris) + " --dir " + Quoted(STARWICK_DATA_DIR)).out);
  // The first start made the user's data directory and put nothing of its own there.
  EXPECT_TRUE(fs::is_directory(in.workDir));
  EXPECT_TRUE(fs::is_empty(in.workDir));
  // Nothing may be written into the directory the program was started from.
  EXPECT_TRUE(fs::is_empty(in.empty));
}

TEST(InstalledCli, TheWorkingDirectorysOwnCopyComesFirst) {
  Installed in;
  fs::create_directories(in.workDir);
  // One hundred zero bytes make a Planet.dat that is too short; its error shows that workDir was
  // read before share, which holds a good copy.
  std::ofstream(in.workDir / "Planet.dat", std::ios::binary) << std::string(100, '\0');
  CliResult r = in.Run(kEphemeris);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err.rfind("Planet.dat is too short", 0), 0u) << r.err;

  // Given with --dir, a directory's copy is used likewise.
  fs::remove(in.workDir / "Planet.dat");
  fs::create_directories(in.empty / "mine");
  std::ofstream(in.empty / "mine" / "Planet.dat", std::ios::binary) << std::string(100, '\0');
  // The relative "mine" resolves inside the empty directory, because Run changes into it first.
  r = in.Run(std::string(kEphemeris) + " --dir mine");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err.rfind("Planet.dat is too short", 0), 0u) << r.err;
}

TEST(InstalledCli, AMissingDataFileIsNamedWithEveryPlaceLookedIn) {
  Installed in;
  fs::remove(in.share / "Planet.dat");
  CliResult r = in.Run(kEphemeris);
  EXPECT_EQ(r.exitCode, 1);
  // The exact message names both places in their search order: the working directory first, then
  // share.
  EXPECT_EQ(r.err, "Planet.dat not found in " + in.workDir.string() + " or in " + in.share.string() + ".\n");
  EXPECT_TRUE(r.out.empty());

  r = in.Run("ephemeris --jd 2461389.9 --lat 34.2 --lon -118.1 --dir nowhere");
  // A --dir that is not a directory is an argument error with exit 2, unlike the missing data file
  // above, which exits with 1.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "starwick-cli: --dir \"nowhere\" is not a directory\n");
}

TEST(CliHelp, HelpAndVersionAnswerWithExitCodeZero) {
  CliResult help = RunCli("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* command : {"ephemeris", "events", "import", "settings", "sites", "solve", "help COMMAND"})
    EXPECT_NE(help.out.find(std::string("  starwick-cli ") + command), std::string::npos) << command;
  EXPECT_NE(help.out.find("--dir DIR"), std::string::npos);
  EXPECT_NE(help.out.find("Starwick"), std::string::npos);
  // help without a command prints the same text as --help.
  EXPECT_EQ(RunCli("help").out, help.out);

  CliResult version = RunCli("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("starwick-cli ") + STARWICK_VERSION + "\n");
}

TEST(CliHelp, HelpOfACommandGivesItsUsageAndOptions) {
  // Help is given whether it is asked for as a command, as an option, or after other options.
  for (const char* how : {"help ephemeris", "ephemeris --help", "ephemeris --jd 1 --help"}) {
    CliResult r = RunCli(how);
    EXPECT_EQ(r.exitCode, 0) << how;
    EXPECT_EQ(r.out.rfind("usage: starwick-cli ephemeris --jd JD", 0), 0u) << how << "\n" << r.out;
    EXPECT_NE(r.out.find("  --lat DEG"), std::string::npos) << how;
    EXPECT_NE(r.out.find("  --now "), std::string::npos) << how;
  }
  CliResult unknown = RunCli("help chart-of-everything");
  // An unknown command is an argument error: exit 2, with the message on stderr only.
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find("unknown command \"chart-of-everything\""), std::string::npos);
  EXPECT_TRUE(unknown.out.empty());
}

}  // namespace
