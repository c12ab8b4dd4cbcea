#include "pointing/pointing.h"

namespace pointing {

// The pointing code fills in the solution.
void RecomputePointing(app::MainState&, app::Services&) {}

// The drift-scan code clears the picture through its drawing surface.
void ClearScanSim(app::MainState&, app::Services&) {}

}  // namespace pointing
