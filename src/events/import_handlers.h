// The "Import Events" button: the export merged into "Events.dat", which is then loaded again.
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace events {

// Click handler of ImportEvents ("Import Events").
void ImportEvents_Click(app::MainState& s, app::Services& io);

}  // namespace events
