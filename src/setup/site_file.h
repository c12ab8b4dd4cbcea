// Occult's site files ("*.site*" in its sites directory) and the hand-over of a chosen
// site to the setup window (the home site) or to an editor row.
//
// One site per line, in fixed columns counted from 1, each line taken as 96 characters
// (cut or padded with blanks): 2-9 longitude (decimal degrees, east positive), 13-20
// latitude (decimal degrees, north positive), 44-76 the name (to its last non-blank
// character), 89-93 the time zone (hours ahead of UTC). Every line counts as a site.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_state.h"
#include "app/services.h"

namespace setup {

constexpr std::size_t kSiteLineLength = 96;

// The lines of a site file, each cut or padded to 96 characters.
std::vector<std::string> SiteFileLines(std::string_view bytes);

// Columns 44-67 of a line: the site as the list shows it.
std::string SiteListEntry(const std::string& line);

struct OccultSite {
  std::string name;       // commas taken out, one blank added at the end for each
  std::string latitude;   // columns 13-20 as they stand
  std::string longitude;  // columns 2-9 as they stand
  std::string zone;       // columns 89-93 as they stand
};

// The site on a line; nullopt when the line holds none (no name, or no latitude or
// longitude number), or when its latitude lies beyond 90 degrees or its longitude beyond
// 360 (`problem`, when given, then says which).
std::optional<OccultSite> ParseSiteLine(const std::string& line, std::string* problem = nullptr);

// The details label of a chosen site: name, "   Lat ", latitude "0.0000", "   Long ",
// longitude "0.0000", "   Time zone", zone.
std::string SiteDetails(const OccultSite& site);

// The Occult directory of a sites directory: its parent, ending in a separator ('\' when
// the path uses them, else '/').
std::string OccultDirFromSitesDir(const std::string& sitesDir);

// The site files of a directory: the names matching "*.site*" (in any case), sorted.
std::vector<std::string> SiteFilesIn(const std::string& dir);

// Load of the site selection window: Dir1 is OccultDir's "sites" directory (the working
// directory when OccultDir is empty or has none), File1 lists its site files, and the
// file DefaultSiteFile, when it is there, is chosen and its sites listed.
void Form4_Load(app::MainState& s, app::Services& io);

// File1 Click: lists the sites of file `index` of File1.
void File1_Click(app::MainState& s, app::Services& io, int index);

// Reads the site file `fileName` of directory `dir` into the site selection window: its
// lines and the list of their names. False, with a message naming the file, when it
// cannot be read.
bool ListSiteFile(app::MainState& s, app::Services& io, const std::string& dir, const std::string& fileName);

// List1 Click: chooses line `index` of the listed file. A line without a site gets a
// message naming the file and the line, and "Accept site" stays disabled.
void List1_Click(app::MainState& s, app::Services& io, int index);

// "Accept site" for the home site: DefaultSiteFile, the setup window's home site (latitude
// and longitude formatted "0.0000"), and OccultDir from the sites directory when empty.
void AcceptHomeSite(app::MainState& s, const OccultSite& site, const std::string& fileName,
                    const std::string& sitesDir);

// "Accept site" for editor row `row` (0..9): name padded and cut to 26 characters,
// latitude and longitude as read, distance and probability emptied, the date and time of
// the row above (row > 0), the four boxes enabled and white, the focus on the distance box.
void AcceptEditorSite(app::MainState& s, const OccultSite& site, int row);

// Command3 "Accept site": hands the chosen site over as Label3 asks and unloads the window.
void Command3_Click(app::MainState& s, app::Services& io);

}  // namespace setup
