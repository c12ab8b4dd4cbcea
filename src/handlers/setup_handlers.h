// The setup window's "SAVE +  EXIT" with the check of its entries.
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace setup {

// Click handler of SaveINI ("SAVE +  EXIT"): the entries are checked first (setup_checks.h);
// a fault is named in a message, the entry goes back to its previous value and nothing is
// written. Otherwise the settings are saved as the settings file's handler does.
void SaveINI_Click(app::MainState& s, app::Services& io);

}  // namespace setup
