// The one presenter of a pointing solution: writes the value Solve returns into the main
// window's controls, as the window shows a pointing computed in place.
#pragma once

#include "app/main_state.h"
#include "handlers/pointing_solve.h"

namespace pointing {

// Writes `p` into the window's controls, character for character as the pointing handlers
// write them for the same event, site, mode and choices:
// - the Pointing frame of the solution's mode (altazimuth and equatorial: the lines Coords2,
//   Procedure2 to 4, UTalign and ScopeOffset, the pre-point tool tip and the offset's arrow;
//   Goto: the halt's UTdate and UTtime and the Goto coordinates of date and J2000, Coords3
//   and GotoJ2000), nothing of another mode;
// - the alignment-star list beside the chart (its heading, columns and note; Goto mode
//   leaves the list as it was, as the window does);
// - the exposure frame (its caption, the five timings and the limiting magnitude);
// - the moonlight rating and its colour (Nav(6)).
// A solution without a pointing empties the instructions and the list and puts why in the
// offset's place: the target below the horizon as the window words it, otherwise the
// solution's problem or its last message.
void Present(const PointingSolution& p, app::Form1& f);

}  // namespace pointing
