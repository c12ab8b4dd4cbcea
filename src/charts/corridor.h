// The drift corridor chart of its window (Form2): the strip of sky that a stationary
// telescope sweeps along the target's declination, as six rows of 10 to 30 minutes of drift.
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

// Writes the labels of the corridor's shown picture (the time scale and the rows' times)
// onto `picture` at their places, in their fonts and colours, as the window shows them over it.
void DrawCorridorLabels(const app::MainState& s, platform::DrawSurface& picture);

}  // namespace charts
