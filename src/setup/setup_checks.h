// The check of the setup window's entries before "SAVE +  EXIT" writes them: every number
// is a number within the range its meaning allows, a decimal comma is read as the point,
// and the default telescope and camera are filled in. A faulty entry is named in a message
// and goes back to the value it had before, so that the main window never starts with a
// telescope, camera or mode that cannot work.
#pragma once

#include <string>

#include "app/settings_record.h"

namespace setup {

// Checks `entries` (the setup window's settings) against their meanings. Decimal commas of
// the numeric entries become points. Returns the message of the first fault, empty when
// all is well; the faulty entry is set back to its value in `previous` (the settings last
// read or saved).
std::string CheckSetupEntries(app::Settings& entries, const app::Settings& previous);

}  // namespace setup
