// The star symbols of the chart: how a magnitude becomes a symbol of a size, brightness
// and colour, and the symbol itself. The chart's star layers (chart_stars.cpp) and the
// printed chart draw stars with these.
#pragma once

#include "core/colour.h"
#include "platform/draw_surface.h"

namespace charts {

// What the symbol of a star depends on besides its magnitude.
struct SymbolConditions {
  double chartScale = 32;
  bool altaz = false;          // altazimuth charts allow for the target's and the star's altitude
  double targetAlt = 90;       // degrees
  double twilightDimming = 0;  // magnitudes
  bool forPaper = true;        // the printed symbol's pen width is wanted too
};

struct StarSymbolSize {
  double magnitude = 0;  // the plotted magnitude
  double size = 1;       // s, at least 1
  double printerPen = 1; // the printed symbol's pen width, at least 1 (1 when not for paper)
};

// The plotted magnitude and symbol size of a star of magnitude m at altitude `starAlt`.
StarSymbolSize SymbolSize(double m, double starAlt, const SymbolConditions& c);

// The radius, in chart units (15 to the pixel), of the halo of a star's symbol on the chart:
// the most of the picture the symbol lights.
double SymbolRadius(const StarSymbolSize& size);

// The colour of a star of colour index `ci` (hundredths of a magnitude) before the
// brightness factors: white at 65, bluer stars lose red, redder stars lose blue.
struct StarColour {
  double r = 255, g = 255, b = 255;
};
StarColour ColourOfIndex(double ci);

// Draws the symbol (three crosses, the halo and the core) of a star at (x, y) with plotted
// magnitude m, size s and colour index ci, in the surface's draw mode (merge on the chart,
// so that overlapping symbols add up towards white). Leaves the pen width at 1.
void DrawStarSymbol(platform::DrawSurface& pic, double x, double y, double m, double s, double ci);

// The pen width of a star's printed symbol, a whole number of printer dots, at least 1.
int PrinterPenWidth(double printerPen);

// The printed star symbol: a black dot of the pen width, and for a plotted magnitude of 6.5
// or brighter two thin diamonds and a cross about it.
void PrintedStar(platform::DrawSurface& printer, double x, double y, double plottedMagnitude, int penWidth);

}  // namespace charts
