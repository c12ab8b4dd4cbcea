#include "charts/chart.h"

namespace charts {

// The chart code fills in the clearing through the chart's drawing surface.
void ClearChart(app::MainState&, app::Services&) {}

// The chart code fills in the chart layout.
void Showchart_Click(app::MainState&, app::Services&, int) {}

}  // namespace charts
