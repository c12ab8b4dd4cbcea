#include "charts/chart.h"

#include "core/format.h"
#include "core/text1252.h"
#include "charts/print_mode.h"
#include "charts/projection.h"
#include "pointing/star_list.h"

namespace charts {

// The chart layers (sky, grids, overlays and stars) are drawn here by the chart code; until
// then a drawing leaves the picture as it is. The alignment-star list, a step of every
// drawing after the fields at the target, is filled for the chart's frame.
void PlotChart(app::MainState& s, app::Services& io) {
  if (io.printer) SetUpPrintedPage(s, *io.printer);
  pointing::ShowStarList(s, MainChartFrame(s));
  if (io.printer && s.PrintOptionsState == 1) PrintChart(s, io, *io.printer);
}

void ClearChart(app::MainState& s, app::Services&) {
  app::Form1& f = s.form1;
  for (auto& c : f.AltLabel) c.visible = false;
  for (auto& c : f.AzLabel) c.visible = false;
  for (auto& c : f.StarNumber) c.visible = false;
}

void SwapPictures(app::MainState& s) {
  s.form1.Picture2[s.ActivePicture].visible = true;
  s.form1.Picture2[1 - s.ActivePicture].visible = false;
}

void ShowChart(app::MainState& s, app::Services& io) {
  app::Form1& f = s.form1;
  f.List.enabled = false;
  if (s.ChartOn == -1) return;
  const std::string degree(1, core::kDegreeSign);
  f.AltLabel[s.ActivePicture].caption = "Alt  " + core::Format(s.TargetAlt, "0.0") + degree;
  f.AzLabel[s.ActivePicture].caption = "Azimuth  " + core::Format(s.TargetAz, "0.0") + degree;
  s.ChartPixelsPerDegree = static_cast<float>(f.Picture2[s.ActivePicture].width / s.ChartScale);
  PlotChart(s, io);
  SwapPictures(s);
}

}  // namespace charts
