// The alignment-star list and the chart: a drawing of the chart places each listed star's
// number at the star when the chart shows it; the list beside the chart (its heading, its
// columns and its note) is filled by whoever drew the chart, from the stars the drawing
// listed (pointing/star_list.h chooses them).
#pragma once

#include <vector>

#include "app/main_state.h"
#include "charts/chart_label.h"
#include "charts/projection.h"
#include "pointing/star_list.h"

namespace charts {

// The alignment stars listed, and the numbers of those that stand on the chart.
struct StarNumbers {
  std::vector<pointing::ListedStar> listed;
  std::vector<ChartLabel> numbers;  // each at its star, before the layout
};

// A step of the chart drawing: the stars listed and the numbers of those that stand on the
// chart drawn in `frame`. Nothing in Goto mode.
StarNumbers PlaceStarNumbers(app::MainState& s, const ChartFrame& frame);

// Fills the list beside the chart (heading, the four columns, the note under them) with
// `listed`. Nothing in Goto mode, where the list keeps its last contents.
void FillStarList(app::MainState& s, const std::vector<pointing::ListedStar>& listed);

// Both, as one drawing of the chart in `frame` does them; returns what PlaceStarNumbers found.
StarNumbers ShowStarList(app::MainState& s, const ChartFrame& frame);

}  // namespace charts
