#include "charts/chart_hits.h"

#include <cmath>

namespace charts {

namespace {

// Keeps the nearer of the best so far and a row at distance `d`: the best distance is held
// rounded, and a row replaces it only when strictly nearer than that.
void Consider(Nearest& best, int row, double d) {
  if (d < static_cast<double>(best.distance)) {
    best.row = row;
    best.distance = std::llround(std::nearbyint(d));
  }
}

}  // namespace

Nearest NearestFieldStar(const app::MainState& s, double x, double y) {
  Nearest best;
  for (int r = 0; r < static_cast<int>(s.FieldStarTable.size()); ++r) {
    const auto& row = s.FieldStarTable[r];
    if (row[app::kFieldRA] == -1) continue;
    Consider(best, r, std::hypot(x - row[app::kFieldChartX], y - row[app::kFieldChartY]));
  }
  return best;
}

Nearest NearestBrightStar(const app::MainState& s, double x, double y) {
  Nearest best;
  const int last = std::min(s.StarCount, static_cast<int>(s.StarTable.size()) - 1);
  for (int r = 0; r <= last; ++r) Consider(best, r, std::hypot(x - s.StarTable[r][app::kStarChartX], y - s.StarTable[r][app::kStarChartY]));
  return best;
}

Nearest NearestChartStar(const app::MainState& s, double x, double y) {
  return s.ChartScale == 32 ? NearestBrightStar(s, x, y) : NearestFieldStar(s, x, y);
}

int NearestTick(const app::MainState& s, double x, double y) {
  const int first = 12 * (s.ActivePicture == 0 ? 0 : 1);
  int found = -1;
  double best = 1e20;
  for (int k = first; k < first + 12; ++k) {
    const core::Control& tick = s.form1.LineTick[k];
    if (!tick.visible) continue;
    const double d = s.AlignmentMode == core::Alignment::Altazimuth ? std::fabs(tick.left - x) : std::hypot(tick.top - y, tick.left - x);
    if (d < best) {
      best = d;
      found = k;
    }
  }
  return found;
}

}  // namespace charts
