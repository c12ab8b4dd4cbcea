// The main star chart on the two chart pictures.
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace charts {

// Clears the chart picture Picture2(ActivePicture) and hides its labels.
void ClearChart(app::MainState& s, app::Services& io);

// Click handler of Showchart(index) ("Star Chart"): shows or hides the chart layout.
void Showchart_Click(app::MainState& s, app::Services& io, int index);

}  // namespace charts
