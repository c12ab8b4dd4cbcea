// The chart's print mode: what a drawing of the main chart puts on the printer's page
// while a chart is printed (PrintOptionsState 1): the page's scale, the printed star
// symbol, the alignment star's altitude and azimuth texts, and the enlarged target field
// in the lower right of the sheet.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/main_state.h"
#include "catalog/catalogues.h"
#include "charts/chart_label.h"
#include "charts/print_colours.h"
#include "platform/draw_surface.h"

namespace charts {

// The page of every drawing: (W + 780) x (H + 780) units from (-390, -390), W the chart
// picture's width and H = W (1 + ChartHeightRatio); black transparent text.
void SetUpPrintedPage(const app::MainState& s, platform::DrawSurface& printer);
double PrintedChartWidth(const app::MainState& s);
double PrintedChartHeight(const app::MainState& s);

// A text at the current position with a halo: the text is first written in `halo` one
// pixel (15 units) around its place, so that a line under it cannot change how it reads.
void HaloText(platform::DrawSurface& surface, const std::string& text, const std::string& font, double size,
              bool bold, core::Rgb colour, core::Rgb halo);

// The alignment star's altitude and azimuth as the printed field shows them: their texts
// and places on the page `p`.
struct PrintedCaption {
  std::string text;
  double x = 0, y = 0;
};
// The azimuth's text stands 350 units right of the azimuth label's place on its line, before
// the layout slides the label on the screen: where the layout keeps the other texts clear of it.
std::array<PrintedCaption, 2> PrintedAltAzCaptions(const app::MainState& s, const platform::DrawSurface& p);

// A text of the printed chart at (x, y): "MS Sans Serif" 8 on a white halo.
void PrintText(platform::DrawSurface& printer, double x, double y, const std::string& text, core::Rgb colour);

// The chart's labels on paper where the drawing placed them on the picture: the alignment
// stars' numbers (red in colour), the minute marks' times, the names of the bodies, stars
// and constellations, and "Horizon" or "Zenith".
void PrintChartLabels(const std::vector<ChartLabel>& labels, const app::MainState& s, platform::DrawSurface& printer);

// The enlarged field about the target in the lower right of the sheet, 1 or 2 degrees wide
// (TargetFieldWidth), with its Tycho-2 stars, drift line, arrowhead and fields.
// Its stars are dimmed by the drawing's twilight allowance, as the chart's are.
void PrintTargetField(app::MainState& s, platform::DrawSurface& printer, double twilightDimming,
                      catalog::TychoCatalogue* catalogue = nullptr);

// The end of a printed drawing, with the drawing's twilight allowance and catalogue: the
// alignment star's altitude and azimuth texts, the target field and, in altazimuth and
// equatorial mode, the sheet's frame and texts.
void PrintChart(app::MainState& s, platform::DrawSurface& printer, double twilightDimming, catalog::TychoCatalogue* catalogue);

}  // namespace charts
