// The main star chart: drawing, clearing and the Goto-mode redraw.
#pragma once

#include "app/main_state.h"
#include "app/services.h"
#include "platform/draw_surface.h"

namespace charts {

// Draws the main chart on Picture2(ActivePicture) for the present state.
void PlotChart(app::MainState& s, app::Services& io);

// Hides the labels of the chart pictures that the next drawing sets again: both pictures'
// AltLabel and AzLabel and all eighteen star numbers.
void ClearChart(app::MainState& s, app::Services& io);

// The Goto-mode redraw: disables List; when the chart is shown, the target's altitude and
// azimuth labels, the scale, the drawing and the picture swap.
void ShowChart(app::MainState& s, app::Services& io);

// Shows Picture2(ActivePicture) and hides the other one.
void SwapPictures(app::MainState& s);

}  // namespace charts
