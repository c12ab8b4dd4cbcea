// The choice of the first alignment star and the layout of the Pointing frame for a mode:
// the computations the mode and time buttons (handlers/modes_handlers.h) share.
#pragma once

#include "app/main_state.h"

namespace pointing {

// Chooses FirstStar: the bright star nearest one hour of right ascension west of the
// target at its declination (shiftHours 0), or nearest the present first star moved
// shiftHours east. Nothing in Goto mode.
void SelectFirstStar(app::MainState& s, double shiftHours);

// The StarTable row nearest (raRad, decRad), a difference in right ascension weighing a
// tenth of one in declination, into NearestStar; FirstStar takes it.
void SelectNearestStar(app::MainState& s, double raRad, double decRad);

// The positions of Frame4's controls for mode 1 (altazimuth) or 2 (equatorial).
void LayOutPointingFrame(app::MainState& s, int mode);

}  // namespace pointing
