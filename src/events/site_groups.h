// "SiteGroups.dat": six named groups of up to ten editor site rows.
//
// Exactly 66 lines of 43 characters, CR LF. Group g owns lines 11g .. 11g+10 (from 0):
// line 11g its name padded or cut to 20 characters, then blanks; line 11g+1+k editor row
// k: characters 1-26 the site name, 27-34 the latitude right-aligned, 35-43 the longitude
// right-aligned. A row without a site holds the placeholders (26 dots, 8 dots, a blank
// and 8 dots); a group never saved is 11 lines of blanks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/main_state.h"
#include "app/services.h"

namespace events {

inline constexpr const char* kSiteGroupsFile = "SiteGroups.dat";
constexpr int kGroupFileLines = 66;
constexpr int kGroupLineLength = 43;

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

// Click handlers of SaveSites ("Save Group "), LoadSites ("Load Group ") and DeleteGroup
// ("Delete Group"); GotFocus handler of GroupName(k).
void SaveSites_Click(app::MainState& s, app::Services& io);
void LoadSites_Click(app::MainState& s, app::Services& io);
void DeleteGroup_Click(app::MainState& s, app::Services& io);
void GroupName_GotFocus(app::MainState& s, app::Services& io, int k);

}  // namespace events
