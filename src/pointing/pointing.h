// The pointing solution of the selected event.
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace pointing {

// Recomputes the pointing, the alignment stars, the instructions and the chart for the
// selected event, the current site and the alignment mode.
void RecomputePointing(app::MainState& s, app::Services& io);

// Takes the halt time of the Goto frame from the source TimeSource names, computes GotoJD,
// the Goto coordinates or the star's place and the target's altitude and azimuth at the
// event; redraws the chart when `redraw` is set.
void ApplyPointingTime(app::MainState& s, app::Services& io, bool redraw);

// The drift-scan exposure timing of the selected event and site.
void UpdateExposureTiming(app::MainState& s, app::Services& io);

// Clears the drift-scan simulation picture ScanSim.
void ClearScanSim(app::MainState& s, app::Services& io);

}  // namespace pointing
