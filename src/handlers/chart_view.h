// The main chart's view as a value: the scale, the centre and the display buttons chosen
// under the picture, for the commands that draw or print a chart without the window.
#pragma once

#include <optional>
#include <vector>

#include "app/main_state.h"
#include "app/services.h"
#include "core/alignment_mode.h"
#include "handlers/chart_handlers.h"

namespace charts {

struct ChartView {
  // The alignment mode's button pressed on the open chart; none: the mode solved. (A chart
  // of another mode than the one solved is the window's chart after that button.)
  std::optional<core::Alignment> mode;
  float scale = 0;                   // degrees across: 32, 8, 2 or 0.5; 0: as the chart opens
  int centre = 0;                    // 1 the target, -1 the pre-point; 0: as the chart opens
  std::vector<ChartToggle> toggles;  // the display buttons pressed, in this order
};

// Shows the selected event's chart in `view` on the program as solved for the event, site
// and mode: the mode's button when the view asks for another mode, then the centre, scale
// and toggles set as their buttons leave them and the chart drawn once in that view. A
// chart depends only on the pointing and the view, so this is the chart the window shows
// after the same buttons. False when no chart is shown (no event, the target below the
// horizon).
bool ShowChartView(app::MainState& s, app::Services& io, const ChartView& view);

}  // namespace charts
