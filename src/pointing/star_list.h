// The alignment-star list: up to nine alignment stars beside the chart with their
// magnitudes, alignment times and offsets, their numbers on the chart, and the buttons
// that show, move and spread the list and choose the first alignment star.
#pragma once

#include <string>

#include "app/main_state.h"
#include "app/services.h"
#include "charts/projection.h"

namespace pointing {

// The heading of the list for the mode, the offset form and the axis.
std::string StarListHeading(int mode, int form, int axis);

// Fills the list and places the star numbers on the chart drawn in `frame` (a step of the
// chart drawing). Nothing in Goto mode.
void ShowStarList(app::MainState& s, const charts::ChartFrame& frame);

}  // namespace pointing
