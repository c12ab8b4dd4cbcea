// "SiteGroups.dat": six named groups of up to ten editor site rows.
//
// Exactly 66 lines of 43 characters, CR LF. Group g owns lines 11g .. 11g+10 (from 0):
// line 11g its name padded or cut to 20 characters, then blanks; line 11g+1+k editor row
// k: characters 1-26 the site name, 27-34 the latitude right-aligned, 35-43 the longitude
// right-aligned. A row without a site holds the placeholders (26 dots, 8 dots, a blank
// and 8 dots); a group never saved is 11 lines of blanks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_state.h"
#include "app/services.h"

namespace events {

inline constexpr const char* kSiteGroupsFile = "SiteGroups.dat";
constexpr int kGroupFileLines = 66;
constexpr int kGroupLineLength = 43;
constexpr int kRowsPerGroup = 10;
// The fields of a line: a group's name, and a row's site name, latitude and longitude.
constexpr int kNameField = 20;
constexpr int kSiteNameField = 26;
constexpr int kLatitudeField = 8;
constexpr int kLongitudeField = 9;

// The 66 lines of a group file, each cut or padded to 43 characters; lines missing at
// the end are blank. The file is read line by line, so a line keeps its columns whatever
// it holds.
std::vector<std::string> ParseSiteGroups(std::string_view bytes);

// The group file line for editor row k as its labels show it.
std::string GroupRowLine(const std::string& name, const std::string& latitude, const std::string& longitude);

// The selected SiteGroup option, -1 when none is selected.
int SelectedGroup(const app::MainState& s);

// Start-up: the six group names from the file, when it exists.
void RestoreGroupNames(app::MainState& s, app::Services& io);

// The working copy of the file; a missing file is created blank first. For a change that
// rewrites the file (`rewrite`), a file read with a fault is first kept in a copy beside it.
// Nothing when the file cannot be read or written (a message has said why).
std::optional<std::vector<std::string>> ReadOrCreateGroups(app::MainState& s, app::Services& io, bool rewrite);

// Writes the 66 lines back. A write refused because another program changed the file since
// it was read (the names shown were read) leaves the file as it is and reads the group
// names again from it. False when nothing was written.
bool WriteGroups(app::MainState& s, app::Services& io, const std::vector<std::string>& lines);

// The name line of a group: the name padded or cut to 20 characters, then blanks.
std::string GroupNameLine(const std::string& name);

}  // namespace events
