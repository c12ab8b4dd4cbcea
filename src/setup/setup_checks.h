// The check of the setup window's entries before "SAVE +  EXIT" writes them: every number
// is a number within the range its meaning allows, a decimal comma is read as the point,
// and the default telescope and camera are filled in. A faulty entry is named in a message
// and goes back to the value it had before, so that the main window never starts with a
// telescope, camera or mode that cannot work.
#pragma once

#include <string>
#include <vector>

#include "app/settings_record.h"

namespace setup {

// Checks `entries` (the setup window's settings) against their meanings. Decimal commas of
// the numeric entries become points. Returns the message of the first fault, empty when
// all is well; the faulty entry is set back to its value in `previous` (the settings last
// read or saved).
// The home site comes last: it must be there, with a name without a comma, a latitude and a
// longitude (decimal degrees, or degrees, minutes and seconds with N, S, E or W, stored as
// decimal degrees "0.0000"), and an optional height (-500 to 9000 m) and time zone. A name
// with a comma, which the settings file cannot store, is refused rather than cut.
std::string CheckSetupEntries(app::Settings& entries, const app::Settings& previous);

// Entries that are possible but look like slips, one message each, for the user to confirm
// before saving: a camera field of view under 3' or over 20 degrees (the default camera on
// each telescope), a focal length or aperture that looks like millimetres, a chip over 50 mm.
// Run on entries that CheckSetupEntries found sound.
std::vector<std::string> SetupWarnings(const app::Settings& entries);

}  // namespace setup
