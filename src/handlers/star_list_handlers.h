// The alignment-star list's buttons and the stepping of the first alignment star.
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace pointing {

// Click handlers of List, MoveList, Distribute and StarDefault.
void List_Click(app::MainState& s, app::Services& io);
void MoveList_Click(app::MainState& s, app::Services& io);
void Distribute_Click(app::MainState& s, app::Services& io);
void StarDefault_Click(app::MainState& s, app::Services& io);

// Moves the first alignment star n rows on and recomputes; in the offset modes up to
// four stars are tried until one has a solution, else the star before stays.
void StepFirstStar(app::MainState& s, app::Services& io, int n);

}  // namespace pointing
