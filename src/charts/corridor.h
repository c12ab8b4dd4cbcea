// The drift corridor window (Form2): the strip of sky that a stationary telescope sweeps
// along the target's declination, as six rows of 10 to 30 minutes of drift, and the
// controls of the Goto frame that open, lengthen, place and print it.
#pragma once

#include <string>

#include "app/main_state.h"
#include "app/services.h"
#include "platform/draw_surface.h"

namespace charts {

// The TimeLine caption of a length code 1 to 4: "1 - Hour Chart" .. "3 - Hour Chart".
std::string CorridorCaption(int corridorHours);

// Draws the corridor on the next picture of Form2 and shows it; also on `printer` while
// PrintCorridor is set, after which PrintCorridor is cleared (the caller ends the document).
void DrawCorridorChart(app::MainState& s, app::Services& io, platform::DrawSurface* printer = nullptr);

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
