// The buttons of the drift-scan exposure frame (Frame2).
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace pointing {

// Click handler of SetExposure(index): 0..3 move the start by -10, -1, +1, +10 minutes;
// 4..7 shorten or lengthen the exposure.
void SetExposure_Click(app::MainState& s, app::Services& io, int index);

}  // namespace pointing
