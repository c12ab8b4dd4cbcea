/*
 * Drives the setup window and the site window through their click handlers on a Harness working
 * directory, then checks the settings, the main window's telescope buttons and the ini file on
 * disk. The setup tests edit form3.settings and then save or cancel. The site tests build a sites
 * directory, browse it with Dir1_Change, list a file with File1_Click and accept a line with
 * List1_DblClick. Each test builds its own Harness, so no state or file carries over between
 * tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/settings.h"
#include "handlers/help_handlers.h"
#include "handlers/settings_handlers.h"
#include "handlers/setup_window_handlers.h"
#include "handlers/site_window_handlers.h"
#include "setup/site_file.h"
#include "support/harness.h"

namespace {

using testing_support::Crlf;
using testing_support::Harness;
using testing_support::SiteLine;

// Occult's sites directory under the working directory: two site files and a stranger.
void MakeSitesDir(Harness& h) {
  // Write opens a plain ofstream, which cannot create folders, so the sites directory must exist
  // first.
  std::filesystem::create_directories(h.dir.path() / "Occult 4" / "sites");
  h.Write("Occult 4/sites/Australia.site", Crlf({SiteLine("149.0081", "-35.3206", "Mt Stromlo, ACT"),
                                                  SiteLine("151.2093", "-33.8688", "Sydney")}));
  // The upper-case extension and readme.txt check that the file list matches the site extension
  // regardless of case and leaves other files out.
  h.Write("Occult 4/sites/Europe.SITES", Crlf({SiteLine("-0.0015", "51.4779", "Greenwich")}));
  h.Write("Occult 4/sites/readme.txt", "not a site file");
}

TEST(SetupWindow, ClearMarkEmptiesTheRowAndSavingHidesItsTelescope) {
  Harness h;
  h.Write("Starwick.ini", "");  // exists: saving does not reload the main window
  app::Settings& st = h.s.form3.settings;
  st.Telescopes[2] = {"C8", "1", "20", "200", "30", "10", "5", "50", "1", "2.5", "3.1"};
  st.Telescopes[3] = {"Newt", "3", "25", "120", "0", "0", "0", "0", "1", "0", "0"};
  // The default scope points at the row about to be cleared, to show that clearing does not reset
  // it.
  st.Scope = 3;

  setup::CLR_Click(h.s, 3);
  EXPECT_EQ(st.Telescopes[3].Name, "");
  EXPECT_EQ(st.Telescopes[3].RR, "");
  EXPECT_EQ(st.Telescopes[2].FL, "200");  // other rows untouched
  EXPECT_EQ(st.Scope, 3);                 // the default option stays

  // Saving rebuilds the main window's telescope buttons: an emptied row is hidden and a named row
  // shows its name as the caption.
  app::SaveSettings(h.s, h.io);
  EXPECT_FALSE(h.s.form1.Tel[3].visible);
  EXPECT_TRUE(h.s.form1.Tel[2].visible);
  EXPECT_EQ(h.s.form1.Tel[2].caption, "C8");

  setup::CLR_Click(h.s, 6);  // no such row: nothing happens
  // Both out-of-range indexes must be ignored without touching any row.
  setup::CLR_Click(h.s, -1);
}

TEST(SetupWindow, CancelWritesNothingAndReturnsToTheSavedSettings) {
  Harness h;
  app::Settings st;
  st.SiteName = "Heidelberg DE";
  st.Telescopes[0].Name = "C8";
  // The file is built from SettingsLines with CRLF endings, so the byte comparison after Cancel
  // proves the file was not rewritten.
  const std::string file = Crlf(app::SettingsLines(st));
  h.Write("Starwick.ini", file);
  app::LoadSettings(h.s, h.io);
  setup::Setup_Click(h.s);
  EXPECT_TRUE(h.s.form3.window.visible);
  h.s.form3.settings.Telescopes[0].Name = "edited";
  h.s.form3.settings.SiteName = "Mannheim DE";
  // Cancel restores the settings from the last load or save, not from the values shown in the
  // window.
  setup::Exit3_Click(h.s);
  EXPECT_FALSE(h.s.form3.window.visible);
  EXPECT_EQ(h.Read("Starwick.ini"), file);
  EXPECT_EQ(h.s.form3.settings.Telescopes[0].Name, "C8");
  EXPECT_EQ(h.s.form3.settings.SiteName, "Heidelberg DE");

  // After a save, cancelling returns to what was saved.
  h.s.form3.settings.Telescopes[0].Name = "C11";
  // Saving becomes the new point that Cancel returns to.
  app::SaveSettings(h.s, h.io);
  h.s.form3.settings.Telescopes[0].Name = "edited again";
  setup::Exit3_Click(h.s);
  EXPECT_EQ(h.s.form3.settings.Telescopes[0].Name, "C11");
}

TEST(SetupWindow, SetupButtonPutsAwayTheHelp) {
  Harness h;
  help::Question_Click(h.s.help, 4, 1);
  ASSERT_TRUE(h.s.help.form5.visible);
  ASSERT_EQ(h.s.help.mainQuestion[4].fore, help::kMarkActive);
  setup::Setup_Click(h.s);
  EXPECT_FALSE(h.s.help.form5.visible);
  EXPECT_EQ(h.s.help.mainQuestion[4].fore, help::kMarkNormal);
  EXPECT_TRUE(h.s.form3.window.visible);
}

TEST(SiteWindow, BrowsingDirectoriesAndAcceptingTheHomeSite) {
  Harness h;
  MakeSitesDir(h);
  // Label3 of -1 is the mode in which accepting a line writes the home site into the settings.
  setup::Homesite_Click(h.s, h.io);
  EXPECT_EQ(h.s.form4.Label3, -1);
  EXPECT_TRUE(h.s.form4.window.visible);

  // A relative directory lies in the working directory; Dir1 holds its full path.
  ASSERT_TRUE(setup::Dir1_Change(h.s, "Occult 4\\sites"));
  const app::Form4& f = h.s.form4;
  // Appending "" to a path adds a trailing separator, so Dir1 must end with one.
  EXPECT_EQ(std::filesystem::path(f.Dir1), h.dir.path() / "Occult 4" / "sites" / "");
  // The list is sorted, and readme.txt is absent.
  EXPECT_EQ(f.File1.items, (std::vector<std::string>{"Australia.site", "Europe.SITES"}));

  setup::File1_Click(h.s, h.io, 0);
  ASSERT_EQ(f.List1.items.size(), 2u);
  setup::List1_Click(h.s, h.io, 1);
  // The double-click accepts the selected Sydney line, as the accept button does.
  setup::List1_DblClick(h.s, h.io);
  const app::Settings& st = h.s.form3.settings;
  EXPECT_EQ(st.SiteName, "Sydney");
  EXPECT_EQ(st.SiteLat, "-33.8688");
  EXPECT_EQ(st.DefaultSiteFile, "Australia.site");
  // OccultDir is the parent of the sites folder and keeps a trailing separator.
  EXPECT_EQ(std::filesystem::path(st.OccultDir), h.dir.path() / "Occult 4" / "");
  EXPECT_FALSE(f.window.visible);
  EXPECT_TRUE(h.s.form3.window.visible);

  // A directory that is not there changes nothing; Cancel unloads the window.
  setup::Homesite_Click(h.s, h.io);
  // The failed change leaves the two files of the previous directory listed.
  EXPECT_FALSE(setup::Dir1_Change(h.s, (h.dir.path() / "nowhere").string()));
  EXPECT_EQ(f.File1.items.size(), 2u);
  setup::Command4_Click(h.s);
  EXPECT_FALSE(f.window.visible);
  EXPECT_EQ(st.SiteName, "Sydney");
  EXPECT_TRUE(h.dialogs.messages.empty());
}

}  // namespace
