// The setup window (Form3) and the site selection window (Form4): their buttons and the
// browsing of directories for Occult's site files (the window's Load and the file list
// are in site_file.h). The setup window's entries are the settings record
// itself (app::Settings); the site selection window lists the site files ("*.site*") of
// a directory and the sites of the chosen file (site_file.h), and hands the chosen site
// to the setup window or to an editor row.
#pragma once

#include <string>
#include <vector>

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

// Dir1 Change: the directory listed becomes `dir` and File1 lists its site files. A
// relative directory lies in the working directory; Dir1 holds the full path. False, and
// nothing changes, when `dir` is not a directory.
bool Dir1_Change(app::MainState& s, const std::string& dir);

// List1 DblClick: presses "Accept site".
void List1_DblClick(app::MainState& s, app::Services& io);

// Command4 ("Cancel") and the window's close box: unloads the window without a change.
void Command4_Click(app::MainState& s);

}  // namespace setup
