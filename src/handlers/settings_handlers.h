// The setup window's "SAVE +  EXIT": the settings written, then the main window loaded for a
// first start.
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace app {

// Click handler of SaveINI ("SAVE +  EXIT"): writes the file from the setup window,
// updates the telescope and camera buttons, reloads the main window when the file did
// not exist before, and hides the setup window.
void SaveSettings(MainState& s, Services& io);

}  // namespace app
