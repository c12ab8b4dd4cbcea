// The setup window (Form3): its buttons, and "SAVE +  EXIT" with the check of its entries.
// The window's entries are the settings record itself (app::Settings); the home site is
// chosen in the site selection window (handlers/site_window_handlers.h).
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace setup {

// The main window's Setup button: the main window's question marks back to normal, the
// help window hidden, the setup window shown.
void Setup_Click(app::MainState& s);

// CLR(i), the "×" of telescope row i: empties the row's eleven entries (Name, OP, AP, FL,
// LO, HI, FI, VF, MT, DR, RR); the row's default option stays as it is.
void CLR_Click(app::MainState& s, int i);

// Homesite (" SELECT"): asks the site selection window for the home site and shows it,
// loading it when it is not open.
void Homesite_Click(app::MainState& s, app::Services& io);

// Exit3 ("CANCEL"): hides the setup window; nothing is written, and the settings return to
// those last read or saved.
void Exit3_Click(app::MainState& s);

// Click handler of SaveINI ("SAVE +  EXIT"): the entries are checked first (setup_checks.h);
// a fault is named in a message, the entry goes back to its previous value and nothing is
// written. Entries that look like slips (setup_checks.h) are listed for the user, who saves
// them with OK or goes back with Cancel. Otherwise the settings are saved as the settings
// file's handler does.
void SaveINI_Click(app::MainState& s, app::Services& io);

}  // namespace setup
