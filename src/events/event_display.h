// Emptying the parts of the main window that show an event, whenever no event can be shown.
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace events {

// Hides the twelve Nav labels and the five Sit headings, sets Frame5 to "0 Sites",
// empties SiteList and the Goto and exposure captions, clears ScanSim and resets the
// editor (what ClearEditor does).
void ClearEventDisplay(app::MainState& s, app::Services& io);

}  // namespace events
