// The layers of the main star chart. Each layer draws on the picture through the drawing's
// projector; PlotChart (chart.cpp) runs them in their order. A layer reads the state and
// writes only what it owns (its labels, the tables' chart coordinates).
//
// Every layer receives the whole drawing, so that a printed drawing can take its own
// branch in a layer (`printing` set) without changing the others.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/main_state.h"
#include "catalog/catalogues.h"
#include "charts/chart_label.h"
#include "charts/label_layout.h"
#include "charts/projection.h"
#include "core/colour.h"
#include "platform/draw_surface.h"

namespace charts {

// One drawing of the chart: its picture, its projector and the working values the layers
// hand on to each other. Nothing of it is kept between drawings.
struct ChartDrawing {
  app::MainState& s;
  platform::DrawSurface& picture;
  ChartFrame frame;
  bool printing = false;  // the chart is being drawn for the printed sheet
  // The printer's page while the chart is printed; the layers draw their printed elements
  // on it beside the picture, in the printer's colours and pens.
  platform::DrawSurface* paper = nullptr;

  double width = 8400;   // W, the picture's width in chart units
  int sky[3] = {6, 10, 16};  // the sky colour parts (blue may exceed 255 before it is used)
  core::Rgb background = core::kBlack;  // the picture's colour: the sky's, black in Goto mode
  core::Rgb lineColour{0, 128, 128};
  double twilightDimming = 0;  // magnitudes the stars are dimmed by twilight
  double sunAlt = -90;         // the Sun's altitude of the drawing, degrees
  int moonGlow = 0;            // MoonGlowLevel
  float moonAlt = -90;         // the Moon's altitude at the drawing's instant
  double rLow = 0, rHigh = 0;  // eyepiece circle radii, worked out with the fields at the centre
  std::string catalogueProblem;  // what kept the Tycho-2 catalogue from being read, if anything
  // The Tycho-2 catalogue of the drawing: opened by the first layer that reads it, once; the
  // drawing hands it on (DrawnChart) to the printed sheet's target field.
  std::unique_ptr<catalog::TychoCatalogue> catalogue = std::make_unique<catalog::TychoCatalogue>();
  bool catalogueOpened = false;
  // The chart's texts: placed at their marks by the layers, before the layout.
  std::vector<ChartLabel> labels;
  // The lines no text may cross: the drift line and its minute ticks, as drawn on the
  // picture, and as printed (the printed drift line is the finer).
  std::vector<LabelSegment> textFreeLines, paperTextFreeLines;
  // The bright-object table's stars on the chart, with their symbols: placed before the
  // labels, which keep clear of the brightest, and drawn after them.
  struct PlacedStar {
    double x, y;            // chart units
    double magnitude;       // plotted
    double size;            // the symbol's s: its halo's radius in pixels
    double printerPen;      // the printed symbol's pen width
    double colourIndex;     // hundredths of a magnitude
  };
  std::vector<PlacedStar> brightStars;
  catalog::TychoCatalogue& Catalogue();

  ChartDrawing(app::MainState& state, platform::DrawSurface& surface) : s(state), picture(surface) {}
  bool Altaz() const { return s.AlignmentMode == core::Alignment::Altazimuth; }
  // True while what is drawn now goes to paper too (not while the equatorial grid is drawn).
  bool OnPaper() const { return paper != nullptr && s.PrintOptionsState == 1; }
  bool Goto() const { return s.AlignmentMode == core::Alignment::Goto; }
  int P() const { return s.ActivePicture; }
  double Ppd() const { return s.ChartPixelsPerDegree; }
};

// Joins the points of one line by the grids' segment rule: no segment to a line's first
// point, nor (on an altazimuth chart) to a point below 0.5 degrees of altitude; a segment
// with both ends beyond the same side of the chart square is left out.
//
// On paper a segment is printed only when both its ends lie on the chart square, in the
// printer colour `paperColour`. A line of its own for the paper draws `onto` one of them.
enum class Onto { PictureAndPaper, Picture, Paper };
class SegmentPen {
 public:
  SegmentPen(ChartDrawing& d, core::Rgb colour, core::Rgb paperColour = core::kBlack, Onto onto = Onto::PictureAndPaper)
      : d_(d), colour_(colour), paperColour_(paperColour), onto_(onto) {}
  void Lift() { hasPrevious_ = false; }
  void To(const Projected& p);

 private:
  ChartDrawing& d_;
  core::Rgb colour_, paperColour_;
  Onto onto_;
  bool hasPrevious_ = false;
  double px_ = 0, py_ = 0;
};

// Sky and ground (chart_sky.cpp).
void DrawSkyColour(ChartDrawing& d);   // background, Label55, twilight and Moon glow levels
void DrawMoon(ChartDrawing& d);
void DrawGround(ChartDrawing& d);

// Grids (chart_grids.cpp).
void DrawEquatorialGrid(ChartDrawing& d);
void DrawAltazGridAndZenith(ChartDrawing& d);

// Constellation figures and names (chart_constellations.cpp): the figures' lines, drawn
// behind the stars, and the names' marks, laid out with the other labels.
void DrawConstellationFigures(ChartDrawing& d);

// Fields of view (chart_fields.cpp).
void DrawCentreFields(ChartDrawing& d);
void DrawVideoFinderFrame(ChartDrawing& d);
void DrawTargetFields(ChartDrawing& d);

// The drift line and its marks (chart_drift.cpp).
void DrawDriftLines(ChartDrawing& d);  // the drift line and the corridor edges
void DrawTargetArrow(ChartDrawing& d);
void DrawMinuteMarks(ChartDrawing& d);

// Labels and the offset arrow (chart_labels.cpp).
void PlacePlanetLabels(ChartDrawing& d);
void PlaceHorizonAndStarNames(ChartDrawing& d);
void DrawOffsetArrow(ChartDrawing& d);
void PlaceAltAzLabels(ChartDrawing& d);
// Lays the chart's texts out so that none overlaps another, crosses the drift line or its
// ticks, or leaves the picture; a text without room is dropped. Laid out for `paper`, they
// take the printer's font and keep inside the sheet's frame, clear of its heading and printed
// captions; else as the screen shows them. Returns them in the order the window lists them.
std::vector<ChartLabel> LayOutChartLabels(const ChartDrawing& d, std::vector<ChartLabel> labels,
                                          const platform::DrawSurface* paper);
// The azimuth label's place on its line, before the layout: 60 units left of centred under the
// chart's centre at `centreX`.
inline int AzimuthLabelLeft(double centreX) { return LabelUnits(centreX - app::kEdgeLabelWidth / 2.0 - 60); }

// The colour of the texts at the chart's edges: the Sun's altitude and the centre lines' names.
constexpr core::Rgb kEdgeTextColour{0, 160, 160};

// Stars (chart_stars.cpp).
void DrawFieldStars(ChartDrawing& d);
void DrawTargetStar(ChartDrawing& d);
void PlaceBrightStars(ChartDrawing& d);
void DrawBrightStars(ChartDrawing& d);

}  // namespace charts
