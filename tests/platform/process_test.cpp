// The program's own place and its private temporary directories, on every system alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/process.h"

namespace {

namespace fs = std::filesystem;

// The running test binary must come back as an absolute path to a regular file with "test" in its
// name, so a relative guess or a folder fails.
TEST(Process, TheProgramFileIsFoundWhereItRuns) {
  const fs::path program = platform::ProgramFile();
  ASSERT_FALSE(program.empty());
  EXPECT_TRUE(program.is_absolute()) << program;
  EXPECT_TRUE(fs::is_regular_file(program)) << program;
  EXPECT_NE(program.filename().string().find("test"), std::string::npos) << program;
}

TEST(Process, TemporaryDirectoriesAreNewEachTime) {
  std::string error;
  const fs::path first = platform::MakeTemporaryDirectory("starwick-platform-", &error);
  const fs::path second = platform::MakeTemporaryDirectory("starwick-platform-", &error);
  ASSERT_FALSE(first.empty()) << error;
  ASSERT_FALSE(second.empty()) << error;
  EXPECT_NE(first, second);
  // Each directory must exist empty, begin with the prefix (rfind at 0 checks only the start) and
  // lie directly in the system temporary directory.
  for (const fs::path& dir : {first, second}) {
    EXPECT_TRUE(fs::is_directory(dir)) << dir;
    EXPECT_TRUE(fs::is_empty(dir)) << dir;
    EXPECT_EQ(dir.filename().string().rfind("starwick-platform-", 0), 0u) << dir;
    // Appending "" gives both sides a trailing separator before normalising, so the paths compare
    // alike.
    EXPECT_EQ((dir.parent_path() / "").lexically_normal(), (fs::temp_directory_path() / "").lexically_normal());
    // fs::remove deletes only an empty directory, which the check above has confirmed.
    fs::remove(dir);
  }
}

}  // namespace
