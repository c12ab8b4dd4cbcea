// The "Import Events" button: the export merged into "Events.dat", which is then loaded again.
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace events {

// Click handler of ImportEvents ("Import Events"). True when every event of the export
// was read and the merged file was written; a fault is always shown in a message.
bool ImportEvents_Click(app::MainState& s, app::Services& io);

}  // namespace events
