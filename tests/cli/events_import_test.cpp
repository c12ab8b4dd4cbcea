// starwick-cli events and import on the demonstration set-up: exit codes that tell a
// failure from success, and an import that never loses the events of a damaged file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli_runner.h"

namespace {

namespace fs = std::filesystem;
using cli_test::ReadWhole;
using cli_test::RunCli;

class DemoDir : public cli_test::DemoDirTest {
 protected:
  // Replaces line `index` (from 0) of Events.dat.
  void SetLine(int index, const std::string& text) {
    std::string bytes = ReadWhole(dir_ / "Events.dat");
    std::size_t at = 0;
    for (int i = 0; i < index; ++i) at = bytes.find("\r\n", at) + 2;
    bytes.replace(at, bytes.find("\r\n", at) - at, text);
    std::ofstream(dir_ / "Events.dat", std::ios::binary) << bytes;
  }
};

// One site count made invalid, then an import: the damaged file is kept and named.
TEST_F(DemoDir, ImportIntoADamagedFileKeepsItsOriginalAndSaysSo) {
  SetLine(9, "4x");
  const std::string damaged = ReadWhole(dir_ / "Events.dat");
  cli_test::CliResult listed = Run("events");
  EXPECT_EQ(listed.exitCode, 1);
  EXPECT_NE(listed.out.find("message: Events.dat, line 10:"), std::string::npos) << listed.out;

  cli_test::CliResult imported = Run("import");
  EXPECT_EQ(imported.exitCode, 0) << imported.out;
  EXPECT_NE(imported.out.find("kept as Events.damaged.dat"), std::string::npos) << imported.out;
  EXPECT_EQ(ReadWhole(dir_ / "Events.damaged.dat"), damaged);
}

TEST_F(DemoDir, FailedImportsExitWithOne) {
  std::ofstream(dir_ / "OW.dat", std::ios::binary) << "2\r\nA\r\n";
  const std::string before = ReadWhole(dir_ / "Events.dat");
  cli_test::CliResult r = Run("import");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("message: OW.dat, line 3: the file ends inside event 1 of 2!"), std::string::npos) << r.out;
  EXPECT_EQ(ReadWhole(dir_ / "Events.dat"), before);

  fs::remove(dir_ / "OW.dat");
  r = Run("import");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("OW.dat not found!"), std::string::npos);

  // A directory in the place of the events file: named, never replaced.
  fs::remove(dir_ / "Events.dat");
  fs::create_directory(dir_ / "Events.dat");
  r = Run("events");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("Events.dat is not a file"), std::string::npos) << r.out;
}

}  // namespace
