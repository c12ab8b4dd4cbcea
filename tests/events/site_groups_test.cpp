#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/textio.h"
#include "events/editor.h"
#include "events/site_groups.h"
#include "events_fixture.h"
#include "handlers/editor_handlers.h"
#include "handlers/site_groups_handlers.h"

namespace {

using testing_support::Harness;

// A group line is 43 characters: a 26-character name, an 8-character latitude, and a 9-character
// longitude field whose first character is the separating space.
const std::string kBlankLine(43, ' ');
// A placeholder editor row keeps its dots in their columns: 26 + 8 + 1 + 8 = 43.
const std::string kPlaceholderRow = std::string(26, '.') + std::string(8, '.') + " " + std::string(8, '.');

// Editor rows 0..2 hold sites, rows 3..9 their placeholders.
void ThreeSitesInEditor(app::MainState& s) {
  app::Form1& f = s.form1;
  const char* names[] = {"Canberra", "Mt Stromlo", "Tidbinbilla"};
  for (int k = 0; k < 10; ++k) {
    if (k < 3) {
      f.SiteName[k].caption = names[k];
      // Padding to 26 fills the name column exactly.
      f.SiteName[k].caption.resize(26, ' ');
      f.SiteLat[k].caption = k == 2 ? "-35.4" : "-35.2809";
      f.SiteLong[k].caption = "149.1300";
    } else {
      f.SiteName[k].caption = std::string(26, '.');
      f.SiteLat[k].caption = f.SiteLong[k].caption = std::string(8, '.');
    }
  }
  f.UTCdate[0].caption = "2024-05-02";
  f.UTCtime[0].caption = "10:00:00";
}

TEST(SiteGroups, SaveAndLoadRoundTrip) {
  Harness h;
  ThreeSitesInEditor(h.s);
  events::GroupName_GotFocus(h.s, h.io, 1);
  EXPECT_EQ(events::SelectedGroup(h.s), 1);
  h.s.form1.GroupName[1].caption = "South-west of home, far";  // 23 characters and a comma
  events::SaveSites_Click(h.s, h.io);

  auto lines = core::SplitLines(h.Read("SiteGroups.dat"));
  ASSERT_EQ(lines.size(), 66u);
  for (const auto& l : lines) EXPECT_EQ(l.size(), 43u);
  EXPECT_EQ(lines[11], "South-west of home f" + std::string(23, ' '));
  EXPECT_EQ(lines[12], "Canberra                  -35.2809 149.1300");
  EXPECT_EQ(lines[14], "Tidbinbilla                  -35.4 149.1300");  // short latitude right-aligned
  for (int k = 3; k < 10; ++k) EXPECT_EQ(lines[12 + k], kPlaceholderRow);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(lines[i], kBlankLine);

  // Load it back into a fresh editor.
  app::MainState fresh;
  fresh.workDir = h.s.workDir;
  fresh.NavYear = 2024;
  fresh.NavMonth = 5;
  events::GroupName_GotFocus(fresh, h.io, 1);
  // The load copies row 0's time to the site rows only, so row 0 needs a time before loading.
  fresh.form1.UTCtime[0].caption = "10:00:00";
  events::LoadSites_Click(fresh, h.io);
  const app::Form1& f = fresh.form1;
  EXPECT_EQ(f.GroupName[1].caption, "South-west of home f");
  // A blank name line loads as 20 spaces, the width a saved name is cut to.
  EXPECT_EQ(f.GroupName[0].caption, std::string(20, ' '));
  // The latitude keeps its leading spaces. The longitude takes the separating space with it,
  // giving 8 and 9 characters.
  EXPECT_EQ(f.SiteLat[2].caption, "   -35.4");
  EXPECT_EQ(f.SiteLong[2].caption, " 149.1300");
  EXPECT_EQ(f.UTCdate[0].caption, "2024-05-");  // empty date gets the navigator's month
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    bool site = k < 3;
    EXPECT_EQ(f.SiteDist[k].enabled, site);
    EXPECT_EQ(f.SiteDist[k].back, site ? core::kWhite : events::kBoxDisabled);
    EXPECT_EQ(f.SiteNum[k].enabled, site);
    EXPECT_EQ(f.SiteNum[k].back, core::kButtonGrey);  // still to be registered
    EXPECT_EQ(f.UTCtime[k].caption, site ? "10:00:00" : "");
  }
  EXPECT_EQ(f.UTCdate[1].caption, "");  // copied from row 0 before row 0 got its month
  EXPECT_EQ(fresh.SiteCount, 0);  // loading registers nothing
}

// "-33.868800" keeps its first 8 characters and "-151.209300" its first 9, so the longitude fills
// its whole field, including the separator's place.
TEST(SiteGroups, LongCoordinatesAreShortenedNotCut) {
  // An imported event's latitude carries six decimals; cutting it at the left would
  // change the number.
  EXPECT_EQ(events::GroupRowLine("X", "-33.868800", "-151.209300"),
            "X                         -33.8688-151.2093");
  // Short values are right-aligned: "-33.86" gets two leading spaces to fill 8, and "151.2" gets
  // four to fill 9.
  EXPECT_EQ(events::GroupRowLine("X", "-33.86", "151.2"), "X                           -33.86    151.2");
}

TEST(SiteGroups, DeleteBlanksOneGroupOnly) {
  Harness h;
  ThreeSitesInEditor(h.s);
  for (int g : {1, 2, 3}) {
    events::GroupName_GotFocus(h.s, h.io, g);
    h.s.form1.GroupName[g].caption = "Group " + std::to_string(g);
    events::SaveSites_Click(h.s, h.io);
  }
  auto before = core::SplitLines(h.Read("SiteGroups.dat"));
  events::GroupName_GotFocus(h.s, h.io, 2);
  events::DeleteGroup_Click(h.s, h.io);
  auto after = core::SplitLines(h.Read("SiteGroups.dat"));
  ASSERT_EQ(after.size(), 66u);
  for (int i = 0; i < 66; ++i) EXPECT_EQ(after[i], i >= 22 && i <= 32 ? kBlankLine : before[i]) << i;
  // The deleted group's name is blanked to 21 spaces, not the 20 that loading a blank name gives.
  EXPECT_EQ(h.s.form1.GroupName[2].caption, std::string(21, ' '));
}

// A group file whose lines the layout would cut (too long, or too many) is kept in a copy
// before a save or a delete rewrites it; loading a group leaves it alone.
TEST(SiteGroups, AFileThatWouldBeCutIsCopiedBeforeARewrite) {
  Harness h;
  ThreeSitesInEditor(h.s);
  std::vector<std::string> lines(66, kBlankLine);
  // This line is 43 + 32 = 75 characters, longer than a group line holds.
  lines[5] = kBlankLine + "and more than a group line holds";
  const std::string damaged = testing_support::Crlf(lines);
  h.Write("SiteGroups.dat", damaged);
  events::GroupName_GotFocus(h.s, h.io, 1);
  events::LoadSites_Click(h.s, h.io);
  EXPECT_FALSE(h.Exists("SiteGroups.damaged.dat"));
  // Loading only reads the file: no copy is made and its bytes stay as written.
  EXPECT_EQ(h.Read("SiteGroups.dat"), damaged);

  ThreeSitesInEditor(h.s);
  events::SaveSites_Click(h.s, h.io);
  // The save first copies the file's bytes unchanged to SiteGroups.damaged.dat and reports this in
  // a dialog. It then writes the full 66 lines.
  EXPECT_EQ(h.Read("SiteGroups.damaged.dat"), damaged);
  ASSERT_FALSE(h.dialogs.messages.empty());
  EXPECT_EQ(h.dialogs.messages.back(),
            "SiteGroups.dat was read with a fault: its original content is kept as SiteGroups.damaged.dat before it is "
            "rewritten.");
  EXPECT_EQ(core::SplitLines(h.Read("SiteGroups.dat")).size(), 66u);

  // A sound file is rewritten without a copy.
  events::DeleteGroup_Click(h.s, h.io);
  // The rewritten file holds 66 lines of 43 characters, so the delete makes no second copy.
  EXPECT_FALSE(h.Exists("SiteGroups.damaged.2.dat"));
}

TEST(SiteGroups, MissingFileAndNoSelection) {
  Harness h;
  ThreeSitesInEditor(h.s);
  // No group selected: nothing happens.
  events::SaveSites_Click(h.s, h.io);
  events::LoadSites_Click(h.s, h.io);
  // Without a selected group, even Load does not create the file.
  EXPECT_FALSE(h.Exists("SiteGroups.dat"));
  // Delete leaves a missing file missing; Load creates it blank.
  events::GroupName_GotFocus(h.s, h.io, 4);
  events::DeleteGroup_Click(h.s, h.io);
  EXPECT_FALSE(h.Exists("SiteGroups.dat"));
  events::LoadSites_Click(h.s, h.io);
  auto lines = core::SplitLines(h.Read("SiteGroups.dat"));
  // Loading group 4 from a missing file writes 66 blank lines, enables no site row and shows no
  // dialog.
  EXPECT_EQ(lines, std::vector<std::string>(66, kBlankLine));
  EXPECT_FALSE(h.s.form1.SiteDist[0].enabled);
  EXPECT_TRUE(h.dialogs.messages.empty());
}

TEST(SiteGroups, StartUpShowsTheSixNames) {
  Harness h;
  std::vector<std::string> lines(66, kBlankLine);
  const char* names[] = {"North", "", "East side", "South", "West", "Coast"};
  for (int g = 0; g < 6; ++g) {
    lines[11 * g] = names[g];
    lines[11 * g].resize(43, ' ');
  }
  h.Write("SiteGroups.dat", testing_support::Crlf(lines));
  events::RestoreGroupNames(h.s, h.io);
  for (int g = 0; g < 6; ++g) {
    std::string shown = h.s.form1.GroupName[g].caption;
    EXPECT_EQ(shown.substr(0, shown.find_last_not_of(' ') + 1), names[g]) << g;
  }
  // A blank name line shows as an empty caption at start-up, not as the 20 spaces a group load
  // gives.
  EXPECT_EQ(h.s.form1.GroupName[1].caption, "");
}

}  // namespace
