// The main star chart: drawing and clearing.
#pragma once

#include "app/main_state.h"
#include "app/services.h"
#include "catalog/catalogues.h"
#include "charts/chart_label.h"
#include "platform/draw_surface.h"
#include "pointing/star_list.h"

#include <memory>
#include <string>
#include <vector>

namespace charts {

// What one drawing of the main chart hands to the caller, who does what reads the drawing:
// shows it in the window (ShowDrawnChart), fills the star list from `listed`, prints the
// sheet while a chart is printed (with the drawing's twilight allowance and catalogue),
// redraws the corridor window.
struct DrawnChart {
  std::vector<pointing::ListedStar> listed;  // the alignment stars listed, numbered on the chart
  std::vector<ChartLabel> labels;            // the chart's texts, in the order the window lists them
  std::vector<ChartLabel> printedLabels;     // the same laid out for the paper, while a chart is printed
  core::Rgb background;                      // the picture's colour
  double twilightDimming = 0;                // magnitudes the stars were dimmed by twilight
  std::unique_ptr<catalog::TychoCatalogue> catalogue;  // the drawing's Tycho-2 catalogue, when it read one
};

// Draws the main chart on Picture2(ActivePicture) for the present state, and its elements
// and labels on the printer's page while a chart is printed; draws only (see DrawnChart).
DrawnChart PlotChart(app::MainState& s, app::Services& io);

// Hides the labels of the chart pictures that the next drawing sets again: both pictures'
// AltLabel and AzLabel and all eighteen star numbers.
void ClearChart(app::MainState& s, app::Services& io);

// Shows a drawing of the chart on the active picture's controls: the window at the chart's
// width, the picture's colour, the plot aspect line, the constellation toggle of the scale
// drawn and the drawing's labels.
void ShowDrawnChart(app::MainState& s, const DrawnChart& drawn);
// Shows the labels of a drawing on picture p of the window: each in its label control, at its
// place, with its text and colour; the picture's other chart labels are hidden.
void ShowChartLabels(app::Form1& f, int p, const std::vector<ChartLabel>& labels);
// The labels the window shows on picture p, in the order a drawing hands them over.
std::vector<ChartLabel> ShownChartLabels(const app::MainState& s, int p);
// Writes `labels` onto `picture` at their places, in their fonts and colours: the picture
// then looks as the window shows it.
void DrawChartLabels(const std::vector<ChartLabel>& labels, platform::DrawSurface& picture);

// A constellation's name drawn on picture p: its Latin name, its abbreviation and the
// middle of its text, chart units.
struct ShownConstellation {
  std::string name, abbreviation;
  double x = 0, y = 0;
};
std::vector<ShownConstellation> ShownConstellationNames(const app::MainState& s, int p);

// The rows of FieldStarTable holding the Tycho-2 stars of the chart shown. The 32 degree chart
// draws none and leaves the table as the last finer chart filled it (the mouse searches the
// bright stars there), so it has none.
std::vector<int> ShownFieldStarRows(const app::MainState& s);

// The plot aspect line under the chart for its scale and aspect ("Normal  Plot",
// "Reversed  Plot", "Inverted  Plot"): the mirror shows only on the 2 and 0.5 degree charts.
std::string PlotAspectCaption(float chartScale, int plotAspectCode);

// The abbreviation ("And") of the constellation of Latin name `name` ("Andromeda"); empty
// when no constellation of the figures read has that name.
std::string ConstellationAbbreviation(const app::MainState& s, const std::string& name);

// Shows Picture2(ActivePicture) and hides the other one.
void SwapPictures(app::MainState& s);

// The switch of the constellation figures for the scale shown, one for 32 degrees and one
// for 8; none at the smaller scales, which have no figures.
bool* ConstellationSwitch(app::MainState& s);

}  // namespace charts
