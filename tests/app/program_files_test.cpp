/*
 * Tests of app::FindDataFile, DataDirectories, DefaultWorkDirectory and OpenWorkDirectory, run in
 * temporary directories with environment variables set for one scope by ScopedEnv. The search
 * cases check the order: the working directory first, then each data directory in the given order,
 * with a directory of the right name not counted as a file. The message cases check how the places
 * looked in are joined. The work-directory cases cover the platform environment variables, making
 * the default directory on first use, and refusing a given one that does not exist.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/program_files.h"
#include "../support/harness.h"

namespace {

using testing_support::ScopedEnv;
namespace fs = std::filesystem;
using testing_support::TempDir;

// Parent directories are made first; the bytes written do not matter to these tests.
void Touch(const fs::path& file, const std::string& bytes = "x") {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(DataFiles, TheWorkingDirectorysCopyComesFirstThenEachDataDirectoryInTurn) {
  TempDir root;
  const fs::path work = root.path() / "work", first = root.path() / "share1", second = root.path() / "share2";
  fs::create_directories(work);
  Touch(work / "Star.dat");
  Touch(first / "Star.dat");
  Touch(first / "Planet.dat");
  Touch(second / "Planet.dat");
  Touch(second / "StarNames.dat");
  // Because `first` holds only a directory named StarNames.dat, the search must go on and find the
  // file in `second`.
  fs::create_directories(first / "StarNames.dat");  // a directory of that name is no file
  const std::vector<fs::path> dirs = {first, second};

  struct Case {
    const char* name;
    std::optional<fs::path> expected;
  };
  const Case cases[] = {
      {"Star.dat", work / "Star.dat"},
      {"Planet.dat", first / "Planet.dat"},
      {"StarNames.dat", second / "StarNames.dat"},
      {"Starwick.ico", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string missing;
    EXPECT_EQ(app::FindDataFile(work, dirs, c.name, &missing), c.expected) << c.name;
    // The message is empty exactly when a file was found.
    EXPECT_EQ(missing.empty(), c.expected.has_value()) << c.name;
  }
}

TEST(DataFiles, TheMessageForAMissingFileNamesEveryPlaceLookedIn) {
  std::string missing;
  EXPECT_FALSE(app::FindDataFile("/w", {}, "Planet.dat", &missing));
  // One place is named alone, two are joined with "or in", and three or more are joined with ",
  // in" before the final "or in".
  EXPECT_EQ(missing, "Planet.dat not found in /w.");
  EXPECT_FALSE(app::FindDataFile("/w", {"/usr/share/starwick"}, "Planet.dat", &missing));
  EXPECT_EQ(missing, "Planet.dat not found in /w or in /usr/share/starwick.");
  EXPECT_FALSE(app::FindDataFile("/w", {"/a", "/b"}, "Starwick.ico", &missing));
  EXPECT_EQ(missing, "Starwick.ico not found in /w, in /a or in /b.");
}

TEST(DataFiles, TheDataDirectoryFollowsWhereTheProgramLies) {
#ifdef _WIN32
  // Installed: in the program's own folder, as the install rules place it.
  EXPECT_EQ(app::DataDirectories("C:\\Program Files\\Starwick"), std::vector<fs::path>{"C:\\Program Files\\Starwick"});
#else
  // Installed: beside bin/, as the install rules place it.
  EXPECT_EQ(app::DataDirectories("/opt/starwick/bin"), std::vector<fs::path>{"/opt/starwick/share/starwick"});
  EXPECT_EQ(app::DataDirectories("/usr/bin"), std::vector<fs::path>{"/usr/share/starwick"});
#endif
  // In the build tree: the source tree's data/.
  EXPECT_EQ(app::DataDirectories(STARWICK_TOOLS_BIN_DIR), std::vector<fs::path>{STARWICK_DATA_DIR});
  // An empty program directory gives no data directories.
  EXPECT_TRUE(app::DataDirectories("").empty());
  // This test program lies in the build tree too.
  EXPECT_EQ(app::DataDirectories(app::ProgramDirectory()), std::vector<fs::path>{STARWICK_DATA_DIR});
}

TEST(WorkDirectory, TheDefaultIsTheUsersDataDirectory) {
#ifdef _WIN32
  ScopedEnv local("LOCALAPPDATA", "C:\\Users\\observer\\AppData\\Local");
  EXPECT_EQ(app::DefaultWorkDirectory(), fs::path("C:\\Users\\observer\\AppData\\Local\\Starwick"));
#else
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(app::DefaultWorkDirectory(), fs::path("/data/home/Starwick"));
  }
  // An unset XDG_DATA_HOME and an empty one both fall back to HOME plus ".local/share".
  for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
    ScopedEnv xdg("XDG_DATA_HOME", unset);
    ScopedEnv home("HOME", "/home/observer");
    EXPECT_EQ(app::DefaultWorkDirectory(), fs::path("/home/observer/.local/share/Starwick"));
  }
#endif
}

TEST(WorkDirectory, TheDefaultIsMadeOnTheFirstStartAndAGivenOneMustExist) {
  TempDir root;
  const fs::path fresh = root.path() / "xdg" / "Starwick";
  std::string error;
  auto dir = app::OpenWorkDirectory(std::nullopt, fresh, &error);
  ASSERT_TRUE(dir) << error;
  EXPECT_EQ(*dir, fresh);
  EXPECT_TRUE(fs::is_directory(fresh));
  // The second call finds the directory already made and returns it again.
  EXPECT_EQ(app::OpenWorkDirectory(std::nullopt, fresh, &error), fresh);  // the second start finds it

  // An explicit directory is taken as it is, made absolute, and never made.
  const fs::path cwd = fs::current_path();
  // The current directory is changed so that the relative name "xdg" resolves under the temporary
  // root, then restored right after the call.
  fs::current_path(root.path());
  dir = app::OpenWorkDirectory(std::string("xdg"), fresh, &error);
  fs::current_path(cwd);
  EXPECT_EQ(dir, root.path() / "xdg");
  EXPECT_FALSE(app::OpenWorkDirectory((root.path() / "none").string(), fresh, &error));
  EXPECT_EQ(error, (root.path() / "none").string() + " is not a directory");
  // A given directory that does not exist is refused and not created.
  EXPECT_FALSE(fs::exists(root.path() / "none"));

  // A default that cannot be made: a file stands in its way.
  Touch(root.path() / "file");
  // Making the default directory fails because a file stands where its parent should be; the
  // message must contain "cannot be made".
  EXPECT_FALSE(app::OpenWorkDirectory(std::nullopt, root.path() / "file" / "Starwick", &error));
  EXPECT_NE(error.find("cannot be made"), std::string::npos) << error;
}

}  // namespace
