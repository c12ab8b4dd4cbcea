#include "handlers/chart_view.h"

#include "handlers/modes_handlers.h"

namespace charts {

bool ShowChartView(app::MainState& s, app::Services& io, const ChartView& view) {
  if (s.ChartOn != 1) Showchart_Click(s, io, 0);
  if (view.mode && *view.mode != s.AlignmentMode) {
    if (*view.mode == core::Alignment::Altazimuth) pointing::Az2_Click(s, io);
    if (*view.mode == core::Alignment::Equatorial) pointing::Eq2_Click(s, io);
    if (*view.mode == core::Alignment::Goto) pointing::EqCCD2_Click(s, io);
  }
  // The centre buttons choose a scale of their own; the scale asked for is pressed after them.
  if (view.centre == 1) pointing::Target_Click(s, io);
  if (view.centre == -1) Prepoint_Click(s, io);
  if (view.scale != 0) Zoom_Click(s, io, view.scale);
  for (ChartToggle t : view.toggles) Toggle_Click(s, io, t);
  return s.ChartOn == 1 && s.TargetAlt >= 0;
}

}  // namespace charts
