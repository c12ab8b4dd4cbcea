#include "handlers/chart_view.h"

#include "handlers/modes_handlers.h"
#include "handlers/pointing_handlers.h"

namespace charts {

bool ShowChartView(app::MainState& s, app::Services& io, const ChartView& view) {
  // Another mode is the pointing of that mode, as its button computes it.
  if (view.mode && *view.mode != s.AlignmentMode) {
    if (*view.mode == core::Alignment::Altazimuth) pointing::Az2_Click(s, io);
    if (*view.mode == core::Alignment::Equatorial) pointing::Eq2_Click(s, io);
    if (*view.mode == core::Alignment::Goto) pointing::EqCCD2_Click(s, io);
  }
  // The view's buttons as their clicks leave them (a centre chooses a scale of its own; the
  // scale asked for comes after it), then the one drawing.
  if (view.centre == 1) pointing::CentreOnTarget(s, io);
  if (view.centre == -1) CentreOnPrepoint(s);
  if (view.scale != 0) ChooseScale(s, view.scale);
  for (ChartToggle t : view.toggles) PressToggle(s, t);
  if (s.ChartOn != 1)
    Showchart_Click(s, io, 0);
  else
    pointing::RecomputePointing(s, io);
  return s.ChartOn == 1 && s.TargetAlt >= 0;
}

}  // namespace charts
