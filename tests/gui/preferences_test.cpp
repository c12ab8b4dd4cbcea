// The preferences file "Starwick.prefs": a named pipe or a directory in its place is
// never opened (opening a pipe would block the program before any window).
#include "gui/preferences.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace {

TEST(Preferences, ASpecialFileInItsPlaceIsReportedAndLeftAlone) {
#ifdef _WIN32
  const bool kinds[] = {false};  // Windows has no named pipes among its files
#else
  const bool kinds[] = {true, false};
#endif
  for (bool pipe : kinds) {
    SCOPED_TRACE(pipe ? "a named pipe" : "a directory");
    testing_support::TempDir dir;
    const std::filesystem::path path = dir.path() / gui::kPreferencesFile;
    if (pipe) {
#ifndef _WIN32
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
#endif
    } else {
      std::filesystem::create_directory(path);
    }
    gui::Preferences preferences(dir.path());
    EXPECT_EQ(preferences.Problem(), "Starwick.prefs is not a file, so it is not used: the night mode and the window "
                                     "places are kept for this run only.");
    preferences.SetNight(true);  // kept for the run
    EXPECT_TRUE(preferences.Night());
    EXPECT_EQ(std::filesystem::status(path).type(),
              pipe ? std::filesystem::file_type::fifo : std::filesystem::file_type::directory);
  }

  testing_support::TempDir dir;
  {
    gui::Preferences preferences(dir.path());
    EXPECT_TRUE(preferences.Problem().empty());
    preferences.SetNight(true);
  }
  EXPECT_TRUE(gui::Preferences(dir.path()).Night());
}

}  // namespace
