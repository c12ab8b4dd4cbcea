// Alignment modes, the preferred offset direction and the first alignment star. Start-up
// and the event selection press these as the user would.
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace pointing {

// Click handlers of the alignment-mode options Az1 "Altazimuth", Eq1 "Equatorial" and
// EqCCD2 "Goto": set up the mode and recompute the selected event.
void Az1_Click(app::MainState& s, app::Services& io);
void Eq1_Click(app::MainState& s, app::Services& io);
void EqCCD2_Click(app::MainState& s, app::Services& io);

// Click handler of Direction(index): sets the preferred offset direction.
void Direction_Click(app::MainState& s, app::Services& io, int index);

// Click handler of Target: centres the chart on the target and recomputes.
void Target_Click(app::MainState& s, app::Services& io);

// Chooses the first alignment star (the bright star nearest the target's declination one
// hour of right ascension west of the target when `which` is 0).
void SelectFirstStar(app::MainState& s, int which);

}  // namespace pointing
