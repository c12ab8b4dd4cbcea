#include "pointing/pointing.h"

namespace pointing {

// The pointing code fills in the solution.
void RecomputePointing(app::MainState&, app::Services&) {}

// The pointing code fills in the Goto time and the target's place at the event.
void ApplyPointingTime(app::MainState&, app::Services&, bool) {}

// The drift-scan code fills in the exposure timing.
void UpdateExposureTiming(app::MainState&, app::Services&) {}

// The drift-scan code clears the picture through its drawing surface.
void ClearScanSim(app::MainState&, app::Services&) {}

}  // namespace pointing
