// The selected event shown in the window, and the site list's click: the chosen site becomes
// current and the pointing follows it.
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace events {

// Prepares the selected event for the window (see the header comment); mode k >= 0 is the
// navigator button chosen, kReloadEditorAndList and kRedrawEditorRows do part of it.
void ShowSites(app::MainState& s, app::Services& io, int mode);

// Click handler of SiteList: makes the chosen row's site the current site (the row below
// the central-line row when that row is chosen, or the one above it when it is last).
void SiteList_Click(app::MainState& s, app::Services& io);

// Selects row `row` of SiteList as a click on it does.
void SelectSiteListRow(app::MainState& s, app::Services& io, int row);

}  // namespace events
