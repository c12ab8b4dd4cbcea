/*
 * Checks Form1_Load, the start-up sequence, through its three results. It returns Stopped when
 * Starwick.ico, StarNames.dat or Planet.dat is missing or unusable, SetupShown when Starwick.ini
 * is absent, and MainWindowShown with the start values set otherwise. Data files are looked for in
 * the working directory first and then in dataDirs, and they are not copied. The helpers place
 * data files, the demonstration Tycho-2 catalogue and a one-telescope Starwick.ini in each Harness
 * directory before loading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/settings.h"
#include "astro/series_file.h"
#include "core/text1252.h"
#include "handlers/settings_handlers.h"
#include "handlers/startup.h"
#include "support/harness.h"

namespace {

using testing_support::Crlf;
using testing_support::Harness;

// The program's own data files in the working directory.
void ShipDataFiles(Harness& h) {
  std::filesystem::copy_file(std::filesystem::path(STARWICK_DATA_DIR) / "Planet.dat", h.dir.path() / "Planet.dat");
  // The comma and the quotes split this into three names: Sirius, Canopus and Alpha Centauri.
  h.Write("StarNames.dat", "Sirius,Canopus\r\n\"Alpha Centauri\"\r\n");
  // These tests only check whether the icon file exists.
  h.Write("Starwick.ico", std::string("\0\0\1\0", 4));
}

// The demonstration star catalogue where settings without an Occult directory look for it.
void ShipCatalogue(Harness& h) {
  const std::filesystem::path catalog = std::filesystem::path(STARWICK_DATA_DIR) / "demo" / "catalog";
  std::filesystem::create_directories(h.dir.path() / "Resource Files");
  for (const char* name : {"Tycho2.inx", "Tycho2.bin"})
    std::filesystem::copy_file(catalog / name, h.dir.path() / "Resource Files" / name);
}

app::Settings OneTelescope(const std::string& mount) {
  app::Settings st;
  st.SiteName = "Home";
  st.SiteLat = "-35.0000";
  st.SiteLong = "149.0000";
  // The mount is the ninth field; 1 and 2 select Az1 and Eq1, and 0, 4 or a blank select no mode.
  st.Telescopes[0] = {"C8", "1", "20", "200", "30", "10", "5", "50", mount, "2.5", "3.1"};
  st.Cameras[0] = {"Watec", "4.8", "3.6"};  // 8.25 arcmin on 200 cm
  return st;
}

void WriteSettings(Harness& h, const app::Settings& st) { h.Write("Starwick.ini", Crlf(app::SettingsLines(st))); }

TEST(StartUp, WithoutSettingsOnlyTheSetupWindowOpens) {
  Harness h;
  ShipDataFiles(h);
  EXPECT_EQ(app::Form1_Load(h.s, h.io), app::StartUpResult::SetupShown);
  EXPECT_TRUE(h.s.form3.window.visible);
  EXPECT_FALSE(h.s.form1.window.visible);
  EXPECT_TRUE(h.dialogs.messages.empty());

  // The first save writes the file and starts the main window afresh.
  h.s.form3.settings = OneTelescope("1");
  // The first save, made while the main window is hidden, opens the main window with the settings
  // applied.
  app::SaveSettings(h.s, h.io);
  EXPECT_TRUE(h.Exists("Starwick.ini"));
  EXPECT_FALSE(h.s.form3.window.visible);
  EXPECT_TRUE(h.s.form1.window.visible);
  // Mount "1" gives AlignmentMode 1 and selects Az1.
  EXPECT_EQ(h.s.AlignmentMode, 1);
  EXPECT_EQ(h.s.form1.Az1.value, 1);
  EXPECT_EQ(h.s.form1.Label42.caption, "No Events");
  EXPECT_EQ(h.s.form3.settings.SiteName, "Home");
}

TEST(StartUp, StopsWhenAProgramFileIsMissingOrUnusable) {
  struct Case {
    const char* file;
    std::string content;  // empty: the file is removed
    const char* message;
  };
  const Case cases[] = {
      {"Starwick.ico", "", "Starwick.ico not found in "},
      {"StarNames.dat", "", "StarNames.dat not found in "},
      {"StarNames.dat", "\r\n", "StarNames.dat is empty!"},
      {"Planet.dat", "", "Planet.dat not found in "},
      {"Planet.dat", std::string(1599, '\0'), "Planet.dat is too short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.content.size()));
    Harness h;
    ShipDataFiles(h);
    WriteSettings(h, OneTelescope("1"));
    // An empty content removes the shipped file instead of writing one.
    if (c.content.empty())
      std::filesystem::remove(h.dir.path() / c.file);
    else
      h.Write(c.file, c.content);
    EXPECT_EQ(app::Form1_Load(h.s, h.io), app::StartUpResult::Stopped);
    ASSERT_EQ(h.dialogs.messages.size(), 1u);
    // The message only has to begin with this text, since the rest names the directory.
    EXPECT_EQ(h.dialogs.messages[0].rfind(c.message, 0), 0u) << h.dialogs.messages[0];
    EXPECT_FALSE(h.s.form1.window.visible);
    EXPECT_FALSE(h.s.form3.window.visible);
  }
}

TEST(StartUp, TakesTheDataFilesFromTheDataDirectoryWhenTheWorkingDirectoryHasNone) {
  Harness h;  // its working directory holds only a bright-star file of its own
  // Only the data directory holds the program's data files here.
  h.s.dataDirs = {STARWICK_DATA_DIR};
  EXPECT_EQ(app::Form1_Load(h.s, h.io), app::StartUpResult::SetupShown);
  EXPECT_TRUE(h.dialogs.messages.empty());
  EXPECT_GT(h.s.StarNames.size(), 100u);  // the shipped names
  ASSERT_TRUE(h.s.series);
  EXPECT_FALSE(h.Exists("Planet.dat"));  // nothing is copied into the working directory

  // A copy of the user's own in the working directory comes first.
  h.Write("StarNames.dat", "Vega\r\n");
  // The working directory's StarNames.dat is used in place of the data directory's one.
  EXPECT_EQ(app::Form1_Load(h.s, h.io), app::StartUpResult::SetupShown);
  EXPECT_EQ(h.s.StarNames, std::vector<std::string>{"Vega"});

  // Missing everywhere: the message names both places.
  h.s.dataDirs = {h.dir.path() / "share"};
  EXPECT_EQ(app::Form1_Load(h.s, h.io), app::StartUpResult::Stopped);
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_EQ(h.dialogs.messages[0],
            "Starwick.ico not found in " + h.dir.path().string() + " or in " + (h.dir.path() / "share").string() + ".");
}

TEST(StartUp, SetsTheStartValuesInOrder) {
  Harness h;
  ShipDataFiles(h);
  ShipCatalogue(h);
  WriteSettings(h, OneTelescope("2"));
  // 66 blank lines of 43 characters; the one at index 22 starts with Coast and becomes
  // GroupName[2]'s caption.
  std::vector<std::string> groups(66, std::string(43, ' '));
  groups[22] = "Coast" + std::string(38, ' ');
  h.Write("SiteGroups.dat", Crlf(groups));

  ASSERT_EQ(app::Form1_Load(h.s, h.io), app::StartUpResult::MainWindowShown);
  const app::MainState& s = h.s;
  EXPECT_TRUE(h.dialogs.messages.empty());
  EXPECT_TRUE(s.form1.window.visible);
  EXPECT_EQ(s.form1.window.width, app::kEditorWidth);  // no events: the editor opened
  EXPECT_EQ(s.form1.window.height, 9180);
  EXPECT_EQ(s.form1.Frame6.left, 11160);
  EXPECT_EQ(s.form1.MoveList.picture, "Image14");
  EXPECT_EQ(s.form1.ScanSim.back, (core::Rgb{6, 10, 16}));
  EXPECT_TRUE(s.form1.KeyPreview);
  // 73.184 seconds, the value DeltaT gives for 2024, expressed in days.
  EXPECT_DOUBLE_EQ(s.DeltaT, 73.184 / 86400);
  EXPECT_EQ(s.StarNames, (std::vector<std::string>{"Sirius", "Canopus", "Alpha Centauri"}));
  ASSERT_TRUE(s.series);
  // Row 49, column 3 of the planet table is the double at offset 1 + 32 × 49 + 24 = 1593 of the
  // series.
  EXPECT_EQ(s.PlanetTable[49][3], s.series->DoubleAt(1 + 32 * 49 + 24));
  EXPECT_EQ(s.form1.GroupName[2].caption.substr(0, 5), "Coast");
  EXPECT_EQ(s.ExposureMargin, 3);  // a frame 8.25 arcmin wide
  EXPECT_EQ(s.OffsetFormat, 3);
  EXPECT_EQ(s.form1.Info[3].back, core::kRegisteredGreen);
  // 8400 / 32 = 262.5 pixels per degree.
  EXPECT_EQ(s.ChartPixelsPerDegree, 8400.0f / 32);
  EXPECT_EQ(s.form1.Zoom0.caption, std::string("\xBD\xB0"));
  EXPECT_EQ(s.form1.Zoom32.caption, std::string("32\xB0"));
  EXPECT_EQ(s.form1.Direction[0].value, 1);
  EXPECT_EQ(s.AlignmentMode, 2);
  EXPECT_EQ(s.form1.Eq1.value, 1);
  EXPECT_EQ(s.form1.Az1.value, 0);
  EXPECT_EQ(s.EditorOpen, 1);  // no events: the editor opened
  EXPECT_EQ(s.form1.Label42.caption, "No Events");
}

TEST(StartUp, AMountOutsideTheThreeModesSelectsNone) {
  for (const char* mount : {"0", "4", ""}) {
    Harness h;
    ShipDataFiles(h);
    WriteSettings(h, OneTelescope(mount));
    ASSERT_EQ(app::Form1_Load(h.s, h.io), app::StartUpResult::MainWindowShown);
    // None of the three mode buttons is set, so their values add up to 0.
    EXPECT_EQ(h.s.form1.Az1.value + h.s.form1.Eq1.value + h.s.form1.EqCCD2.value, 0) << mount;
  }
}

TEST(StartUp, DeltaTAndExposureMargin) {
  // DeltaT returns days, so multiplying by 86400 gives seconds; the value is the same for 2009 and
  // 2010.
  const std::pair<int, double> years[] = {{2008, 65.184}, {2009, 66.184}, {2010, 66.184}, {2011, 67.184},
                                          {2014, 68.184}, {2024, 73.184}};
  for (auto [year, seconds] : years) {
    platform::FixedClock clock({year, 6, 1, 0, 0, 0});
    EXPECT_NEAR(app::DeltaT(clock) * 86400, seconds, 1e-9) << year;
  }
  // Widths of 15 or more give 4, from 8 up to just below 15 give 3, and below 8 give 2; the 8.25
  // arcmin frame gives 3.
  const std::pair<float, int> margins[] = {{15.0f, 4}, {14.9f, 3}, {8.0f, 3}, {7.9f, 2}, {0.0f, 2}};
  for (auto [width, margin] : margins) EXPECT_EQ(app::ExposureMarginFor(width), margin) << width;
}

}  // namespace

namespace {

TEST(StartUp, AMissingStarCatalogueIsNamedOnceAndTheProgramGoesOn) {
  Harness h;
  ShipDataFiles(h);
  WriteSettings(h, OneTelescope("1"));
  ASSERT_EQ(app::Form1_Load(h.s, h.io), app::StartUpResult::MainWindowShown);
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  const std::string& message = h.dialogs.messages[0];
  // The message names the catalogue and the folder where it was looked for.
  EXPECT_NE(message.find("Tycho-2"), std::string::npos) << message;
  EXPECT_NE(message.find("Resource Files"), std::string::npos) << message;
  EXPECT_TRUE(h.s.form1.window.visible);

  // The same problem is not told again.
  app::CheckTychoCatalogue(h.s, h.io);
  EXPECT_EQ(h.dialogs.messages.size(), 1u);
}

}  // namespace
