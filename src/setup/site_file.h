// Occult's site files ("*.site*" in its sites directory): their lines, the site on a line
// and the files of a directory. The site selection window that lists them and hands a chosen
// site over is in handlers/site_window_handlers.h.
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

}  // namespace setup
