// The pointing solution of the selected event.
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace pointing {

// Recomputes the pointing, the alignment stars, the instructions and the chart for the
// selected event, the current site and the alignment mode.
void RecomputePointing(app::MainState& s, app::Services& io);

// Clears the drift-scan simulation picture ScanSim.
void ClearScanSim(app::MainState& s, app::Services& io);

}  // namespace pointing
