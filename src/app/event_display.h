// Emptying the parts of the main window that show an event, whenever no event can be shown.
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace app {

// Hides the twelve Nav labels and the five Sit headings, sets Frame5 to "0 Sites",
// empties SiteList and the Goto and exposure captions, clears ScanSim and presses
// ClearEditor.
void ClearEventDisplay(MainState& s, Services& io);

}  // namespace app
