// starwick-cli events and import on the demonstration set-up: exit codes that tell a
// failure from success, and an import that never loses the events of a damaged file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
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

// Run as root on the user's files, an import leaves the events file the user's own.
TEST_F(DemoDir, AnImportRunAsRootKeepsTheUsersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const fs::path events = dir_ / "Events.dat";
  ASSERT_EQ(::chown(events.c_str(), 1234, 5678), 0);
  ASSERT_EQ(::chmod(events.c_str(), 0640), 0);
  struct stat st {};
  ASSERT_EQ(::stat(events.c_str(), &st), 0);
  const ino_t replaced = st.st_ino;
  cli_test::CliResult r = Run("import");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_EQ(::stat(events.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 1234u);
  EXPECT_EQ(st.st_gid, 5678u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_NE(st.st_ino, replaced);  // a new file, put in the old one's place
}

// A write killed part-way leaves its temporary file; the next start removes it once it is
// a minute old, and nothing that is not the program's own.
TEST_F(DemoDir, TheNextStartRemovesWhatAKilledWriteLeft) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const char* name : {"Events.dat.tmp-k1LLed", "SiteGroups.dat.tmp-a1B2c3", "Events.damaged.2.dat.tmp-Zz9Yy8",
                           "Events.dat.tmp-n0wNow", "photo.jpg.tmp-a1B2c3"}) {
    std::ofstream(dir_ / name, std::ios::binary) << "part";
    if (std::string(name).find("n0wNow") == std::string::npos) fs::last_write_time(dir_ / name, old);
  }
  EXPECT_EQ(Run("events").exitCode, 0);
  EXPECT_FALSE(fs::exists(dir_ / "Events.dat.tmp-k1LLed"));
  EXPECT_FALSE(fs::exists(dir_ / "SiteGroups.dat.tmp-a1B2c3"));
  EXPECT_FALSE(fs::exists(dir_ / "Events.damaged.2.dat.tmp-Zz9Yy8"));
  EXPECT_TRUE(fs::exists(dir_ / "Events.dat.tmp-n0wNow"));  // a write under way, perhaps
  EXPECT_TRUE(fs::exists(dir_ / "photo.jpg.tmp-a1B2c3"));
}

TEST_F(DemoDir, FailedImportsExitWithOne) {
  std::ofstream(dir_ / "OW.dat", std::ios::binary) << "2\r\nA\r\n";
  const std::string before = ReadWhole(dir_ / "Events.dat");
  cli_test::CliResult r = Run("import");
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_NE(r.out.find("message: OW.dat, line 3: the file ends inside event 1 of 2!"), std::string::npos) << r;
  EXPECT_EQ(ReadWhole(dir_ / "Events.dat"), before);

  // An export without events imports nothing: a failure, not "Events added.".
  std::ofstream(dir_ / "OW.dat", std::ios::binary) << " 0\r\n";
  r = Run("import");
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_NE(r.out.find("message: OW.dat holds no events: nothing is imported."), std::string::npos) << r;
  EXPECT_EQ(r.out.find("Events added."), std::string::npos) << r;
  EXPECT_EQ(ReadWhole(dir_ / "Events.dat"), before);

  fs::remove(dir_ / "OW.dat");
  r = Run("import");
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_NE(r.out.find("OW.dat not found!"), std::string::npos) << r;

  // A directory in the place of the events file: named, never replaced.
  fs::remove(dir_ / "Events.dat");
  fs::create_directory(dir_ / "Events.dat");
  r = Run("events");
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_NE(r.out.find("Events.dat is not a file"), std::string::npos) << r;
}

}  // namespace
