// The Goto time box (UTtime) as the user types into it.
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace pointing {

// Reads the typed Goto time strictly: "21:30:00", "21:30" or "213000" become "21:30:00" in
// the box and true. An impossible time or one with letters ("99:99:99", "ab:cd:ef", an
// empty box) is named in a message, the box shows the time it showed before, and false.
bool TakeTypedGotoTime(app::MainState& s, app::Services& io);

}  // namespace pointing
