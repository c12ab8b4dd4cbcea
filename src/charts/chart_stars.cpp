// The stars of the chart: the Tycho-2 field stars of the finer charts (kept in the
// field-star table for the mouse), the target star, and the bright stars, Moon excepted,
// of the bright-object table.
#include "charts/chart_stars.h"

#include <algorithm>
#include <cmath>

#include "app/main_state.h"
#include "astro/constants.h"
#include "astro/horizon.h"
#include "catalog/catalogues.h"
#include "charts/chart_layers.h"
#include "core/numeric.h"

namespace charts {

using astro::kDegPerRad;

namespace {

// v rounded to the nearest whole number, halves to the even one, held within a million.
// Adding and taking away 1.5 * 2^52 leaves the whole number the processor rounds to: the
// same as std::nearbyint, without its call for each of the colours of every symbol.
int Rounded(double v) {
  if (std::isnan(v)) return 0;
  constexpr double kRound = 6755399441055744.0;
  const double shifted = std::clamp(v, -1e6, 1e6) + kRound;
  return static_cast<int>(shifted - kRound);
}

core::Rgb Scaled(const StarColour& c, double f) {
  return core::RgbClamped(Rounded(f * c.r), Rounded(f * c.g), Rounded(f * c.b));
}

// The printed symbol of a star drawn on the chart, when it lies on the printed chart.
void PrintStar(ChartDrawing& d, double x, double y, const StarSymbolSize& size) {
  if (!d.OnPaper() || x < 0 || x > d.width || y < 0 || y > d.width * (1 + d.s.ChartHeightRatio)) return;
  PrintedStar(*d.paper, x, y, size.magnitude, PrinterPenWidth(size.printerPen));
}

SymbolConditions ConditionsOf(const ChartDrawing& d) {
  return {d.s.ChartScale, d.Altaz(), d.s.TargetAlt, d.twilightDimming, d.paper != nullptr};
}

}  // namespace

StarSymbolSize SymbolSize(double m, double starAlt, const SymbolConditions& c) {
  if (c.chartScale == 32 && m < 0) m = 1 - std::sqrt(std::fabs(m - 1));
  if (c.chartScale == 8) m -= 3;
  if (c.chartScale == 2) m -= 5;
  if (c.chartScale == 0.5) m -= 6;
  if (c.altaz) {
    double low = 0;
    if (c.targetAlt < 25) low = -0.2;
    if (c.targetAlt < 20) low = -0.4;
    if (c.targetAlt < 15) low = -0.6;
    if (c.targetAlt < 10) low = -0.8;
    m += low;
  }
  m += c.twilightDimming;
  if (c.altaz) m += astro::ExtinctionDelta(starAlt);
  StarSymbolSize out;
  out.magnitude = m;
  out.size = std::max((13.5 - m) * (13.5 - m) / 36, 1.0);
  if (c.forPaper) out.printerPen = std::max(std::pow(6 * out.size, 1.2), 1.0);
  return out;
}

double SymbolRadius(const StarSymbolSize& size) { return 15 * size.size; }

StarColour ColourOfIndex(double ci) {
  StarColour c;
  if (ci < 65) c.r = 255 - 1.3 * (65 - ci);
  c.g = 255 - core::Int(std::sqrt(1.3) * std::fabs(ci - 65));
  if (ci > 65) c.b = 255 - 1.3 * (ci - 65);
  c.r = std::max(c.r, 0.0);
  c.g = std::max(c.g, 0.0);
  c.b = std::max(c.b, 0.0);
  return c;
}

void DrawStarSymbol(platform::DrawSurface& pic, double x, double y, double m, double s, double ci) {
  const StarColour colour = ColourOfIndex(ci);
  const double b = (255 - 100 * (m - 6.5)) / 255;
  pic.SetPenWidth(1);
  static constexpr double kCrosses[3][2] = {{30, 15}, {22, 8}, {15, 4}};
  for (const auto& [k, a] : kCrosses) {
    const double f = std::max(b / (m + a), 0.0);
    const core::Rgb c = Scaled(colour, f);
    pic.Line(x - s * k, y, x + s * k + 10, y, c);
    pic.Line(x, y - s * k, x, y + s * k + 30, c);
  }
  pic.SetPenWidth(core::CInt(2 * s));
  pic.Point(x, y, Scaled(colour, b / 6));
  pic.SetPenWidth(core::CInt(s));
  pic.Point(x, y, Scaled(colour, b / 2));
  pic.SetPenWidth(1);
}

int PrinterPenWidth(double printerPen) { return std::max(1, static_cast<int>(core::CInt(printerPen))); }

void PrintedStar(platform::DrawSurface& p, double x, double y, double plottedMagnitude, int penWidth) {
  p.SetPenWidth(penWidth);
  p.Point(x, y, core::kBlack);
  if (plottedMagnitude > 6.5) return;
  const double a = 0.2 * penWidth, b = 1.4 * penWidth, c = 1.8 * penWidth;
  p.SetPenWidth(1);
  const double flat[][2] = {{x - b, y}, {x, y - a}, {x + b, y}, {x, y + a}, {x - b, y}};
  const double upright[][2] = {{x, y - b}, {x - a, y}, {x, y + b}, {x + a, y}, {x, y - b}};
  for (const auto* shape : {flat, upright})
    for (int k = 0; k < 4; ++k) p.Line(shape[k][0], shape[k][1], shape[k + 1][0], shape[k + 1][1], core::kBlack);
  p.Line(x - c, y, x + c, y, core::kBlack);
  p.Line(x, y - c, x, y + c, core::kBlack);
}

catalog::TychoCatalogue& ChartDrawing::Catalogue() {
  if (!catalogueOpened) {
    catalogueOpened = true;
    catalogue->Open(app::CatalogDirectory(s));
  }
  return *catalogue;
}

void DrawFieldStars(ChartDrawing& d) {
  app::MainState& s = d.s;
  const double scale = s.ChartScale;
  if (scale == 32) return;
  const int n = scale == 8 ? 8 : 2;
  const int k = d.Goto() ? 6 : 1;
  const double ra0 = d.frame.ra0 * kDegPerRad, dec0 = d.frame.eqDec0 * kDegPerRad;
  const int capacity = std::max(s.StarTableCapacity, 0);
  if (static_cast<int>(s.FieldStarTable.size()) < capacity + 1)
    s.FieldStarTable.resize(static_cast<std::size_t>(capacity) + 1, {-1, 0, 0, 0, 0, 0, 0, 0});
  const SymbolConditions conditions = ConditionsOf(d);
  const double box = d.frame.boxWidth;

  const ChartCap cap = CapOf(d.frame);
  // The magnitude limits in the records' own units, a hundredth to spare (the exact test
  // follows): no record fainter is turned into a direction.
  const double limit = scale == 8 ? std::min(1300.0, std::floor(100 * (11 - d.twilightDimming)) + 1) : 1300;
  const int faintest = std::isnan(limit) ? 1300 : static_cast<int>(std::max(limit, -32768.0));
  catalog::TychoCatalogue& catalogue = d.Catalogue();
  int stored = 0;
  for (int dd = -n; dd <= n; ++dd) {
    for (int rr = -n; rr <= k * n; ++rr) {
      // A cell whose every star lies beyond the cap is not read: its centre is farther
      // from the cap than half its diagonal (at most 0.71 degrees).
      const double decCell = std::floor(dec0 + dd) + 0.5, raCell = std::floor(ra0 + rr) + 0.5;
      if (!cap.Reaches(raCell / kDegPerRad, decCell / kDegPerRad, 0.71 / kDegPerRad)) continue;
      for (const catalog::CellStar& cellStar : catalogue.CellStarDirections(dec0 + dd, ra0 + rr, faintest)) {
        const catalog::CatalogueStar& star = cellStar.record;
        const double m = star.magnitude / 100.0;
        if (m > 13 || (scale == 8 && m + d.twilightDimming > 11)) continue;
        // Too far from the centre to reach the chart, or off the square for certain.
        if (!cap.Holds(cellStar.direction) || SurelyOffChart(d.frame, cellStar.direction)) continue;
        const Projected p = Project(d.frame, cellStar.direction);
        if (d.Altaz() && p.alt < 2) continue;
        if (p.x < 0 || p.x > box || p.y < 0 || p.y > box) continue;
        const StarSymbolSize size = SymbolSize(m, p.alt, conditions);
        const int ci = star.ColourIndex();
        if (stored < capacity) {
          const double ra = star.RaDegrees() / kDegPerRad, dec = star.DecDegrees() / kDegPerRad;
          auto& row = s.FieldStarTable[stored++];
          row[app::kFieldRA] = static_cast<float>(ra);
          row[app::kFieldDec] = static_cast<float>(dec);
          row[app::kFieldPlottedMag] = static_cast<float>(size.magnitude);
          row[app::kFieldChartX] = static_cast<float>(p.x);
          row[app::kFieldChartY] = static_cast<float>(p.y);
          row[app::kFieldCatalogueMag] = static_cast<float>(m);
          row[app::kFieldColour] = static_cast<float>(ci);
        }
        if (star.magnitude > 749) {
          DrawStarSymbol(d.picture, p.x, p.y, size.magnitude, size.size, ci);
          PrintStar(d, p.x, p.y, size);
        }
      }
    }
  }
  for (int r = stored; r < capacity; ++r) s.FieldStarTable[r][app::kFieldRA] = -1;
  d.catalogueProblem = catalogue.Problem();
}

void DrawTargetStar(ChartDrawing& d) {
  app::MainState& s = d.s;
  if (s.ChartCentre != 1 || s.ChartScale > 2) return;
  // The extinction allowance of the target star is its own altitude's.
  float alt = 90, az = 0;
  FrameHorizon(d.frame, s.TargetRA / astro::kHoursPerRad, s.TargetDec / kDegPerRad, alt, az);
  const StarSymbolSize size = SymbolSize(s.CombinedMagnitude, alt, ConditionsOf(d));
  const int grey = std::clamp(Rounded(255 - 100 * (s.CombinedMagnitude - 5.5)), 80, 255);
  d.picture.SetPenWidth(core::CInt(size.size));
  d.picture.Point(d.frame.centreX, d.frame.centreY, core::Rgb{grey, grey, grey});
  d.picture.SetPenWidth(1);
  PrintStar(d, d.frame.centreX, d.frame.centreY, size);
}

void PlaceBrightStars(ChartDrawing& d) {
  app::MainState& s = d.s;
  const SymbolConditions conditions = ConditionsOf(d);
  s.PlacedStarRows.clear();
  d.brightStars.clear();
  const ChartCap cap = CapOf(d.frame);
  const int last = std::min(s.StarCount, static_cast<int>(s.StarTable.size()) - 1);
  for (int k = 0; k <= last; ++k) {
    auto& row = s.StarTable[k];
    if (k == s.ObjectRow[1] || row[app::kStarRA] == 0) continue;
    // Off the chart, its columns 4 and 5 stay: most rows are left by their declination or
    // right ascension alone, the rest by the cap's dot product.
    if (!cap.Near(row[app::kStarRA], row[app::kStarDec])) continue;
    const astro::UnitVector u = astro::UnitVectorOf(row[app::kStarRA], row[app::kStarDec]);
    if (!cap.Holds(u)) continue;
    const Projected p = Project(d.frame, u);
    if (d.Altaz() && p.alt < 1.2f) continue;
    if (!p.on) continue;
    row[app::kStarChartX] = static_cast<float>(p.x);
    row[app::kStarChartY] = static_cast<float>(p.y);
    const StarSymbolSize size = SymbolSize(row[app::kStarMag], p.alt, conditions);
    const bool drawn = !(s.ChartScale == 32 && size.magnitude + d.twilightDimming > 8);
    s.PlacedStarRows.push_back({k, static_cast<float>(size.magnitude), drawn ? static_cast<float>(SymbolRadius(size)) : 0.0f});
    if (!drawn) continue;
    d.brightStars.push_back({p.x, p.y, size.magnitude, size.size, size.printerPen, row[app::kStarColour]});
  }
}

void DrawBrightStars(ChartDrawing& d) {
  for (const ChartDrawing::PlacedStar& star : d.brightStars) {
    DrawStarSymbol(d.picture, star.x, star.y, star.magnitude, star.size, star.colourIndex);
    PrintStar(d, star.x, star.y, StarSymbolSize{star.magnitude, star.size, star.printerPen});
  }
}

}  // namespace charts
