// The setup window (Form3) and the site selection window (Form4): their buttons and the
// browsing of Occult's site files. The setup window's entries are the settings record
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

// Homesite (" SELECT"): asks the site selection window for the home site and shows it.
void Homesite_Click(app::MainState& s);

// Exit3 ("CANCEL"): hides the setup window; nothing is written, the edits stay in it.
void Exit3_Click(app::MainState& s);

// True for a file name that the pattern "*.site*" takes (letters in either case, as the
// file system of Occult's home takes them).
bool IsSiteFileName(const std::string& name);

// The site files of `dir`, sorted by name; empty when the directory cannot be read.
std::vector<std::string> SiteFilesIn(const std::string& dir);

// Form4 Load, run each time the window is shown after it was unloaded: the lists are
// emptied and "Accept site" disabled; Dir1 is Occult's sites directory (OccultDir
// followed by "sites\") when that exists, else the working directory; the file of
// DefaultSiteFile is chosen when it is there, which lists its sites.
void Form4_Load(app::MainState& s, app::Services& io);

// Dir1 Change: the directory listed becomes `dir` and File1 lists its site files. A
// relative directory lies in the working directory; Dir1 holds the full path. False, and
// nothing changes, when `dir` is not a directory.
bool Dir1_Change(app::MainState& s, const std::string& dir);

// File1 Click: lists the sites of file `index` of File1; nothing when there is no such
// file.
void File1_Click(app::MainState& s, app::Services& io, int index);

// List1 DblClick: presses "Accept site".
void List1_DblClick(app::MainState& s, app::Services& io);

// Command4 ("Cancel") and the window's close box: unloads the window without a change.
void Command4_Click(app::MainState& s);

}  // namespace setup
