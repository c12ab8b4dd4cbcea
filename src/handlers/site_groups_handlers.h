// The site groups frame: its buttons save the editor's ten rows as a named group of
// "SiteGroups.dat" (events/site_groups.h), load a group into them and delete one.
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace events {

// Click handlers of SaveSites ("Save Group "), LoadSites ("Load Group ") and DeleteGroup
// ("Delete Group"); GotFocus handler of GroupName(k).
void SaveSites_Click(app::MainState& s, app::Services& io);
void LoadSites_Click(app::MainState& s, app::Services& io);
void DeleteGroup_Click(app::MainState& s, app::Services& io);
void GroupName_GotFocus(app::MainState& s, app::Services& io, int k);

}  // namespace events
