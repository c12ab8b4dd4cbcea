// What lies under the mouse on the chart: the nearest field star, bright star or labelled
// minute mark to a point of the picture. Read only; the mouse handlers act on the answers.
#pragma once

#include "app/main_state.h"

namespace charts {

// The nearest row and its distance in chart units, rounded to a whole number (halves to
// even). row is -1 when there was nothing to find.
struct Nearest {
  int row = -1;
  long long distance = 80'000'000;
};

// The nearest FieldStarTable row in use (right ascension not -1) by its chart position.
Nearest NearestFieldStar(const app::MainState& s, double x, double y);
// The nearest StarTable row 0 .. StarCount by its chart position (columns 4 and 5).
Nearest NearestBrightStar(const app::MainState& s, double x, double y);
// The star the mouse finds on the present scale: a field star on the 8, 2 and 0.5 degree
// charts, a bright star on the 32 degree chart.
Nearest NearestChartStar(const app::MainState& s, double x, double y);

// The index in LineTick of the nearest shown minute-mark label of the active picture, by
// its left and top (by the left alone on an altazimuth chart); -1 when none is shown.
int NearestTick(const app::MainState& s, double x, double y);

}  // namespace charts
