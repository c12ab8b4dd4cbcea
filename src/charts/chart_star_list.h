// The alignment-star list as a step of the chart drawing: the list beside the chart is filled
// from the stars pointing/star_list.h chooses, and each listed star's number stands on the
// chart at the star when the chart shows it.
#pragma once

#include <vector>

#include "app/main_state.h"
#include "charts/projection.h"
#include "pointing/star_list.h"

namespace charts {

// Fills the list and places the numbers of the listed stars that stand on the chart drawn
// in `frame` (a step of the chart drawing); returns the stars listed. Nothing in Goto mode,
// where the list keeps its last contents.
std::vector<pointing::ListedStar> ShowStarList(app::MainState& s, const ChartFrame& frame);

}  // namespace charts
