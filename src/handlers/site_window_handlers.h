// The site selection window (Form4): Dir1 browses the directories, File1 lists the site
// files ("*.site*") of the one chosen, List1 the sites of the chosen file (setup/site_file.h),
// and "Accept site" hands the chosen site to the setup window (the home site) or to an
// editor row.
#pragma once

#include <string>

#include "app/main_state.h"
#include "app/services.h"
#include "setup/site_file.h"

namespace setup {

// Load of the site selection window: Dir1 is OccultDir's "sites" directory (the working
// directory when OccultDir is empty or has none), File1 lists its site files, and the
// file DefaultSiteFile, when it is there, is chosen and its sites listed.
void Form4_Load(app::MainState& s, app::Services& io);

// File1 Click: lists the sites of file `index` of File1.
void File1_Click(app::MainState& s, app::Services& io, int index);

// Reads the site file `fileName` of directory `dir` into the site selection window: its
// lines and the list of their names. False, with a message naming the file, when it
// cannot be read.
bool ListSiteFile(app::MainState& s, app::Services& io, const std::string& dir, const std::string& fileName);

// List1 Click: chooses line `index` of the listed file. A line without a site gets a
// message naming the file and the line, and "Accept site" stays disabled.
void List1_Click(app::MainState& s, app::Services& io, int index);

// "Accept site" for the home site: DefaultSiteFile, the setup window's home site (latitude
// and longitude formatted "0.0000"), and OccultDir from the sites directory when empty.
void AcceptHomeSite(app::MainState& s, const OccultSite& site, const std::string& fileName,
                    const std::string& sitesDir);

// "Accept site" for editor row `row` (0..9): name padded and cut to 26 characters,
// latitude and longitude as read, distance and probability emptied, the date and time of
// the row above (row > 0), the four boxes enabled and white, the focus on the distance box.
void AcceptEditorSite(app::MainState& s, const OccultSite& site, int row);

// Command3 "Accept site": hands the chosen site over as Label3 asks and unloads the window.
void Command3_Click(app::MainState& s, app::Services& io);

// Dir1 Change: the directory listed becomes `dir` and File1 lists its site files. A
// relative directory lies in the working directory; Dir1 holds the full path. False, and
// nothing changes, when `dir` is not a directory.
bool Dir1_Change(app::MainState& s, const std::string& dir);

// List1 DblClick: presses "Accept site".
void List1_DblClick(app::MainState& s, app::Services& io);

// Command4 ("Cancel") and the window's close box: unloads the window without a change.
void Command4_Click(app::MainState& s);

}  // namespace setup
