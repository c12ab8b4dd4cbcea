// The alignment-star list and the chart: a drawing of the chart places each listed star's
// number at the star when the chart shows it; the list beside the chart (its heading, its
// columns and its note) is filled by whoever drew the chart, from the stars the drawing
// listed (pointing/star_list.h chooses them).
#pragma once

#include <vector>

#include "app/main_state.h"
#include "charts/projection.h"
#include "pointing/star_list.h"

namespace charts {

// A step of the chart drawing: places the numbers of the listed stars that stand on the
// chart drawn in `frame`; returns the stars listed. Nothing in Goto mode.
std::vector<pointing::ListedStar> PlaceStarNumbers(app::MainState& s, const ChartFrame& frame);

// Fills the list beside the chart (heading, the four columns, the note under them) with
// `listed`. Nothing in Goto mode, where the list keeps its last contents.
void FillStarList(app::MainState& s, const std::vector<pointing::ListedStar>& listed);

// Both, as one drawing of the chart in `frame` does them; returns the stars listed.
std::vector<pointing::ListedStar> ShowStarList(app::MainState& s, const ChartFrame& frame);

}  // namespace charts
