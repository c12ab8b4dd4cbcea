// The controls of the Goto frame that open, lengthen, place and print the drift corridor
// window, and the window's closing.
#pragma once

#include "app/main_state.h"
#include "app/services.h"
#include "platform/draw_surface.h"

namespace charts {

// Click of TimeLine: opens or closes the corridor window (only with events in the file).
void TimeLine_Click(app::MainState& s, app::Services& io);
// Click of Extend: the next length, 1, 1.5, 2, 3 hours and back to 1.
void Extend_Click(app::MainState& s, app::Services& io);
// Click of Auto: rows ending with the event's row, or beginning with the alignment's.
void Auto_Click(app::MainState& s, app::Services& io);
// Click of PrintChart2, once the user has chosen where to print: prints the corridor while
// the window is shown.
void PrintChart2_Click(app::MainState& s, app::Services& io, platform::DrawSurface& printer);
// The corridor window is being closed (QueryUnload).
void Form2_QueryUnload(app::MainState& s);

}  // namespace charts
