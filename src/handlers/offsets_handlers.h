// The offset form's buttons: Info chooses how offsets are written, Direction the axis; both
// recompute the pointing.
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace pointing {

// Click handler of Info(index): the offset form.
void Info_Click(app::MainState& s, app::Services& io, int index);

// Click handler of Direction(index): 0 offsets in altitude, 1 in azimuth.
void Direction_Click(app::MainState& s, app::Services& io, int index);

// Enables or disables the Turns button; a disabled Turns while it is the form in use
// gives way to Fields.
void SetTurnsAvailable(app::MainState& s, app::Services& io, bool available);

}  // namespace pointing
