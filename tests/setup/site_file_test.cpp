/*
 * Checks how one Occult site-file line is read by columns and how the site window lists, selects
 * and accepts such lines. Accepted lines go either to the home site in the settings or to a row of
 * the main window's editor. The local SiteLine lays out a test line at fixed columns and, unlike
 * the harness version, also takes the time zone. It also covers deriving OccultDir from a sites
 * directory and the folder and file the window opens on at load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "handlers/site_window_handlers.h"
#include "setup/site_file.h"
#include "support/harness.h"

namespace {

using testing_support::Harness;

// A site line in Occult's columns: longitude 2-9, latitude 13-20, name 44-76, zone 89-93.
std::string SiteLine(const std::string& lon, const std::string& lat, const std::string& name, const std::string& zone) {
  // The zero-based offsets 1, 12, 43 and 88 are the one-based columns 2, 13, 44 and 89. For
  // example, "149.0081" fills columns 2 to 9.
  std::string line(96, ' ');
  line.replace(1, lon.size(), lon);
  line.replace(12, lat.size(), lat);
  line.replace(43, name.size(), name);
  line.replace(88, zone.size(), zone);
  // For an all-blank line, find_last_not_of gives npos, and npos + 1 wraps to 0, so the line
  // becomes empty.
  line.resize(line.find_last_not_of(' ') + 1);  // files do not keep the trailing blanks
  return line;
}

TEST(SiteFile, ParsesTheColumns) {
  auto site = setup::ParseSiteLine(SiteLine("149.0081", "-35.3206", "Mt Stromlo, ACT", " 10.0"));
  ASSERT_TRUE(site);
  // The comma is dropped and a blank is added at the end, so the 15-character name keeps its
  // length.
  EXPECT_EQ(site->name, "Mt Stromlo ACT ");
  EXPECT_EQ(site->latitude, "-35.3206");
  EXPECT_EQ(site->longitude, "149.0081");
  EXPECT_EQ(site->zone, " 10.0");
  EXPECT_EQ(setup::SiteDetails(*site), "Mt Stromlo ACT    Lat -35.3206   Long 149.0081   Time zone 10.0");

  // With two commas, two blanks are appended.
  EXPECT_EQ(setup::ParseSiteLine(SiteLine("1", "2", "A,,B", ""))->name, "AB  ");

  // A name filling columns 44..76 is taken whole; the list shows 24 characters.
  std::string full = "Observatorio Astronomico Nacional";  // 33 characters
  // The 33 characters run from offset 43 to 75, filling the name columns exactly.
  std::string line = SiteLine(" -3.9",  " 40.1", full, "  1.0");
  EXPECT_EQ(setup::ParseSiteLine(line)->name, full);
  EXPECT_EQ(setup::SiteListEntry(line), full.substr(0, 24));

  // Lines that hold no site.
  EXPECT_FALSE(setup::ParseSiteLine(""));
  EXPECT_FALSE(setup::ParseSiteLine(SiteLine("149.0", "-35.3", "", "10")));
  EXPECT_FALSE(setup::ParseSiteLine(SiteLine("", "", "Nowhere", "")));
  // This line ends before the latitude columns.
  EXPECT_FALSE(setup::ParseSiteLine(" 149.0"));
}

TEST(SiteFile, OccultDirectoryFromTheSitesDirectory) {
  // The cases cover Windows and POSIX separators, a trailing separator or none, and "Sites" in any
  // case. The result keeps the input's separator and ends with one.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Occult 4\\sites", "C:\\Occult 4\\"},
      {"C:\\Occult 4\\sites\\", "C:\\Occult 4\\"},
      {"/opt/Occult 4/sites", "/opt/Occult 4/"},
      {"/opt/Occult 4/Sites/", "/opt/Occult 4/"},
  };
  for (auto [sites, occult] : cases) EXPECT_EQ(setup::OccultDirFromSitesDir(sites), occult) << sites;
}

TEST(SiteFile, ListingChoosingAndAccepting) {
  Harness h;
  std::string dir = h.dir.path().string();
  std::vector<std::string> lines = {SiteLine("149.0081", "-35.3206", "Mt Stromlo, ACT", " 10.0"),
                                    SiteLine("151.2093", "-33.8688", "Sydney", " 10.0"), "",
                                    SiteLine("145.0", "-37.8", "Melbourne", " 10.0"), "   short"};
  h.Write("Australia.site", testing_support::Crlf(lines));
  ASSERT_TRUE(setup::ListSiteFile(h.s, h.io, dir, "Australia.site"));
  const app::Form4& f = h.s.form4;
  ASSERT_EQ(f.List1.items.size(), 5u);  // blank and short lines included
  EXPECT_EQ(f.List1.items[1].substr(0, 6), "Sydney");
  // Accept stays disabled until a line that parses is selected.
  EXPECT_FALSE(f.Command3.enabled);

  // Index 2 is the blank line, and the message counts lines from one.
  setup::List1_Click(h.s, h.io, 2);
  EXPECT_EQ(h.dialogs.messages, std::vector<std::string>{"Australia.site, line 3 holds no site!"});
  // A place off the globe is named and cannot be accepted.
  EXPECT_FALSE(setup::ParseSiteLine(SiteLine("149.0", "-95.5", "Nowhere", " 10.0")).has_value());
  std::string problem;
  // The optional second argument receives the reason for the rejection.
  EXPECT_FALSE(setup::ParseSiteLine(SiteLine("999.9999", "-35.0", "Nowhere", " 10.0"), &problem).has_value());
  EXPECT_EQ(problem, "the longitude \"999.9999\" lies beyond 360 degrees!");
  EXPECT_FALSE(f.Command3.enabled);

  // The home site: coordinates to four decimals, the file remembered, OccultDir derived.
  std::string sitesDir = (h.dir.path() / "Occult 4" / "sites").string();
  // Dir1 only needs to name the sites folder for OccultDir to be derived; the folder is not
  // created.
  h.s.form4.Dir1 = sitesDir;
  h.s.form4.Label3 = -1;
  setup::List1_Click(h.s, h.io, 1);
  EXPECT_TRUE(f.Command3.enabled);
  setup::Command3_Click(h.s, h.io);
  const app::Settings& st = h.s.form3.settings;
  EXPECT_EQ(st.SiteName, "Sydney");
  EXPECT_EQ(st.SiteLat, "-33.8688");
  EXPECT_EQ(st.SiteLong, "151.2093");
  EXPECT_EQ(st.SiteZone, " 10.0");
  EXPECT_EQ(st.DefaultSiteFile, "Australia.site");
  EXPECT_EQ(st.OccultDir, (h.dir.path() / "Occult 4" / "").string());  // with the sites folder's separator
  EXPECT_FALSE(f.window.visible);

  // An OccultDir already set is kept.
  h.s.form3.settings.OccultDir = "D:\\Occult\\";
  // A non-empty OccultDir is left alone, but the coordinates are still replaced.
  setup::AcceptHomeSite(h.s, *setup::ParseSiteLine(lines[0]), "Australia.site", sitesDir);
  EXPECT_EQ(st.OccultDir, "D:\\Occult\\");
  EXPECT_EQ(st.SiteLat, "-35.3206");

  // An editor row: padded to 26, coordinates as read, date and time of the row above.
  app::Form1& e = h.s.form1;
  e.UTCdate[1].caption = "2024-05-02";
  e.UTCtime[1].caption = "10:00:00";
  e.SiteDist[2].caption = "+5";
  // "Melbourne" has 9 characters plus 17 blanks, giving 26. The coordinates are padded to eight,
  // so "-37.8" gains three blanks, and the distance is cleared for a new entry.
  setup::AcceptEditorSite(h.s, *setup::ParseSiteLine(lines[3]), 2);
  EXPECT_EQ(e.SiteName[2].caption, "Melbourne" + std::string(17, ' '));
  EXPECT_EQ(e.SiteLat[2].caption, "-37.8   ");
  EXPECT_EQ(e.SiteLong[2].caption, "145.0   ");
  EXPECT_EQ(e.SiteDist[2].caption, "");
  EXPECT_EQ(e.UTCdate[2].caption, "2024-05-02");
  EXPECT_EQ(e.UTCtime[2].caption, "10:00:00");
  EXPECT_TRUE(e.UTCtime[2].enabled);
  EXPECT_EQ(e.UTCtime[2].back, core::kWhite);
  EXPECT_EQ(e.focus, "SiteDist(2)");

  EXPECT_FALSE(setup::ListSiteFile(h.s, h.io, dir, "Missing.site"));
  EXPECT_EQ(h.dialogs.messages.back(), "Missing.site could not be read!");
}

TEST(SiteFile, TheWindowOpensOnTheOccultSitesDirectory) {
  Harness h;
  // The folder must exist before the ofstream below can create files in it.
  std::filesystem::create_directories(h.dir.path() / "Occult 4" / "sites");
  auto write = [&](const std::string& name) {
    std::ofstream(h.dir.path() / "Occult 4" / "sites" / name, std::ios::binary)
        << SiteLine("149.0", "-35.3", name, " 10") << "\r\n";
  };
  // Each file holds one line whose site name is its own file name. ".SITE" and ".sites" are
  // listed, but "Notes.txt" is not.
  for (const char* name : {"Europe.site", "Australia.SITE", "Notes.txt", "Old.sites"}) write(name);
  // The trailing backslash is written even on POSIX, so loading must still find the sites folder
  // beneath it.
  h.s.form3.settings.OccultDir = (h.dir.path() / "Occult 4").string() + "\\";  // as written on Windows
  h.s.form3.settings.DefaultSiteFile = "Europe.site";
  setup::Form4_Load(h.s, h.io);
  const app::Form4& f = h.s.form4;
  EXPECT_EQ(f.File1.items, (std::vector<std::string>{"Australia.SITE", "Europe.site", "Old.sites"}));
  // Index 1 is Europe.site in the sorted list, the default file, and its single line is listed at
  // once.
  EXPECT_EQ(f.File1.listIndex, 1);
  ASSERT_EQ(f.List1.items.size(), 1u);
  EXPECT_EQ(f.List1.items[0].substr(0, 11), "Europe.site");

  // A default file no longer there, or no sites directory: nothing is chosen.
  h.s.form3.settings.DefaultSiteFile = "Gone.site";
  setup::Form4_Load(h.s, h.io);
  EXPECT_TRUE(f.List1.items.empty());
  h.s.form3.settings.OccultDir = "/nowhere/";
  setup::Form4_Load(h.s, h.io);
  // Without a sites folder the window falls back to the working directory, which holds only
  // Star.dat and so lists no site files.
  EXPECT_EQ(f.Dir1, h.dir.path().string());
  EXPECT_TRUE(f.File1.items.empty());
  EXPECT_TRUE(h.dialogs.messages.empty());
}

}  // namespace
