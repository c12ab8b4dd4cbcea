/*
 * Draws the chart's own parts of a printed page: the page scale, haloed texts, the labels and the
 * enlarged target field. It then hands the frame and text block to PrintSheetLayout.
 * PrintTargetField borrows shared state while drawing: AlignmentMode through a ScopedValue, and
 * ChartScale and ChartPixelsPerDegree, which it resets at its end. It leaves ZoomScale,
 * TargetFieldWidth and workDate changed. PrintChart calls it before PrintSheetLayout, which prints
 * TargetFieldWidth in the field's title.
 */
#include "charts/print_mode.h"

#include <algorithm>
#include <cmath>

#include "astro/constants.h"
#include "astro/horizon.h"
#include "catalog/catalogues.h"
#include "charts/chart_layers.h"
#include "charts/chart_stars.h"
#include "charts/print_sheet.h"
#include "charts/projection.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/scoped_value.h"
#include "core/text1252.h"
#include "pointing/place.h"

namespace charts {

namespace {

using astro::kDegPerRad;
using astro::kHoursPerRad;

constexpr core::Rgb kBlack = core::kBlack;
const std::string kDegree(1, core::kDegreeSign);

// The target field's area: right of the sheet's divider, below the alignment field.
struct FieldArea {
  // Edges are inclusive; left is the sheet's divider and top is the line y = W, as
  // PrintSheetLayout draws them.
  double left, top, right, bottom;
  bool Holds(ChartPoint p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

}  // namespace

// A picture width of zero or less falls back to ChartBoxWidth.
double PrintedChartWidth(const app::MainState& s) { return s.form1.Picture2[0].width > 0 ? s.form1.Picture2[0].width : s.ChartBoxWidth; }

// For example, W = 6000 and ChartHeightRatio 0.4 give H = 8400.
double PrintedChartHeight(const app::MainState& s) { return PrintedChartWidth(s) * (1 + s.ChartHeightRatio); }

void SetUpPrintedPage(const app::MainState& s, platform::DrawSurface& printer) {
  const double W = PrintedChartWidth(s), H = PrintedChartHeight(s);
  // This leaves a 390-unit margin on every side, so the page spans -390 .. W + 390 across.
  printer.SetScale(-390, -390, W + 780, H + 780);
  printer.SetDrawMode(platform::DrawMode::Copy);
  printer.SetLineStyle(platform::LineStyle::Solid);
  printer.SetFill(false, kBlack);
}

// Each of the eight halo copies is placed from the saved (x, y), so wherever Text leaves the
// current position cannot shift the next copy. The real text goes last so that it lies over its
// halo.
void HaloText(platform::DrawSurface& surface, const std::string& text, const std::string& font, double size,
              bool bold, core::Rgb colour, core::Rgb halo) {
  const double x = surface.CurrentX(), y = surface.CurrentY();
  constexpr double kReach = 15;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      surface.SetCurrentPosition(x + dx * kReach, y + dy * kReach);
      surface.Text(text, font, size, bold, halo, false);
    }
  surface.SetCurrentPosition(x, y);
  surface.Text(text, font, size, bold, colour, false);
}

void PrintText(platform::DrawSurface& p, double x, double y, const std::string& text, core::Rgb colour) {
  p.SetCurrentPosition(x, y);
  HaloText(p, text, "MS Sans Serif", 8, false, colour, core::kWhite);
}

// Each text's halo paints over what was drawn before it, so this order decides which labels stay
// whole where they meet. Horizon is black even in colour.
void PrintChartLabels(const std::vector<ChartLabel>& labels, const app::MainState& s, platform::DrawSurface& p) {
  auto print = [&](const ChartLabel& l, core::Rgb colour) { PrintText(p, l.left, l.top, l.text, colour); };
  auto each = [&](std::initializer_list<LabelKind> kinds, core::Rgb colour) {
    for (const ChartLabel& l : labels)
      if (std::find(kinds.begin(), kinds.end(), l.kind) != kinds.end()) print(l, colour);
  };
  // The numbers first; then, slot by slot, the body's name and the star's name.
  each({LabelKind::StarNumber}, PrintNumberColour(s));
  for (int k = 0; k < kStarLabelSlots; ++k)
    for (LabelKind kind : {LabelKind::BodyName, LabelKind::StarName})
      for (const ChartLabel& l : labels)
        if (l.kind == kind && l.slot == k) print(l, PrintNameColour(s));
  each({LabelKind::DriftTime}, PrintLineColour(s));
  each({LabelKind::Constellation}, PrintFigureNameColour(s));
  each({LabelKind::Horizon}, kBlack);
  each({LabelKind::Zenith}, PrintLineColour(s));
}

void PrintTargetField(app::MainState& s, platform::DrawSurface& p, double twilightDimming, catalog::TychoCatalogue* shared) {
  const double W = PrintedChartWidth(s), H = PrintedChartHeight(s);
  // For example, W 6000, H 8400 and ChartInset 0.4 give the area 3600 .. 6000 across and 6000 ..
  // 8400 down.
  const FieldArea area{(1 - s.ChartInset) * W, W, W, H};
  // Without zenith up the field is drawn north up, as in equatorial mode.
  const core::ScopedValue<core::Alignment> mode(s.AlignmentMode, s.ZenithUp ? s.AlignmentMode : core::Alignment::Equatorial);

  ChartFrame f;
  // These are the midpoints of that area: with ChartHeightRatio 0.4 the example gives (4800,
  // 7200).
  f.centreX = core::CInt(W * (1 - s.ChartInset / 2));
  f.centreY = core::CInt(W * (1 + s.ChartHeightRatio / 2));
  // ChartScale is kept here and put back at the end, because the field is drawn at its own scale.
  s.ZoomScale = s.ChartScale;
  // The circles below are FieldLow / 60 degrees across, so over 60 means a field wider than one
  // degree.
  const bool wide = s.FrameWidth > 60 || s.FieldLow > 60;
  s.ChartScale = wide ? 2.0f : 1.0f;
  s.TargetFieldWidth = wide ? "2" : "1";
  // The field's height, W times ChartHeightRatio, spans ChartScale degrees; for example 6000 x 0.4
  // / 1 = 2400 units a degree.
  s.ChartPixelsPerDegree = static_cast<float>(W / s.ChartScale * s.ChartHeightRatio);
  f.radius = s.ChartPixelsPerDegree * 2 * kDegPerRad;

  // The target at the event, through its apparent place and back, in the field's centre.
  const pointing::Place apparent = pointing::ToApparent(s, s.TargetRA / kHoursPerRad, s.TargetDec / kDegPerRad, s.EventJD);
  const pointing::Place target = pointing::ToJ2000(s, apparent.ra, apparent.dec, s.EventJD);
  // The working date stays at the event's instant after this call; PrintSheetLayout later sets it
  // to AlignJD.
  s.workDate.JD = s.EventJD;
  SetFrameInstant(s, f);
  double hourAngle = target.ra;
  astro::HorizonCoords(s, hourAngle, target.dec);
  const double targetAlt = s.ResultAlt;
  if (s.AlignmentMode == core::Alignment::Altazimuth) {
    f.altaz = true;
    f.dec0 = targetAlt / kDegPerRad;
    f.referenceAz = s.AlignStarAz;
    // xShift holds how far the target's projection falls from the field's centre in altazimuth
    // mode.
    f.xShift = ProjectPoint(s, f, target.ra, target.dec, false).x - f.centreX;
  } else {
    f.ra0 = target.ra;  // north up about the target
    f.dec0 = target.dec;
  }

  // Tycho-2 stars of every magnitude in the 5 x 5 cells about the target, sized without the
  // offsets of the chart's scales.
  const double offset = wide ? -4.5 : -5;
  const SymbolConditions conditions{0, s.AlignmentMode == core::Alignment::Altazimuth, s.TargetAlt, twilightDimming};
  // The drawing's catalogue when it has one open, else one of its own for this field.
  catalog::TychoCatalogue own;
  if (shared == nullptr) own.Open(app::CatalogDirectory(s));
  catalog::TychoCatalogue& catalogue = shared != nullptr ? *shared : own;
  // Cells are whole degrees of declination and right ascension: TargetDec 23.7 and TargetRA 5.2 h
  // (78 degrees) read cells 21 .. 25 by 76 .. 80.
  const double decCell = std::floor(s.TargetDec), raCell = std::floor(15 * s.TargetRA);
  for (int d = -2; d <= 2; ++d)
    for (int r = -2; r <= 2; ++r)
      for (const catalog::CatalogueStar& star : catalogue.CellStars(decCell + d, raCell + r)) {
        const ChartPoint pt = ProjectPoint(s, f, star.RaDegrees() / kDegPerRad, star.DecDegrees() / kDegPerRad, false);
        // Projected stars outside the field's area are skipped, so nothing spills onto the
        // alignment field or the text block.
        if (!area.Holds(pt)) continue;
        const StarSymbolSize size = SymbolSize(star.Magnitude() + offset, s.ResultAlt, conditions);
        PrintedStar(p, pt.x, pt.y, size.magnitude, PrinterPenWidth(size.printerPen));
      }
  const StarSymbolSize targetSymbol = SymbolSize(s.CombinedMagnitude - 5, targetAlt, conditions);
  const int targetPen = PrinterPenWidth(targetSymbol.printerPen);
  // The target is drawn here and again after the lines, so the drift line, arrowhead and frame
  // cannot cover its symbol.
  PrintedStar(p, f.centreX, f.centreY, targetSymbol.magnitude, targetPen);

  // The drift line through the target, the arrowhead at the target and the fields.
  const core::Rgb colour = PrintLineColour(s);
  p.SetPenWidth(PrintLineWidth(s));
  // ra is in degrees and dec in radians. The loop steps ra by ChartScale / 100 degrees, out to
  // plus or minus 0.71 ChartScale degrees.
  const double ra = 15 * s.TargetRA, dec = s.TargetDec / kDegPerRad;
  ChartPoint last{};
  for (int k = -71; k <= 71; ++k) {
    const ChartPoint pt = ProjectPoint(s, f, (ra + k / 100.0 * s.ChartScale) / kDegPerRad, dec, false);
    // A segment is drawn only when its far end lies in the area, and the first point only starts
    // the line.
    if (k > -71 && area.Holds(pt)) p.Line(last.x, last.y, pt.x, pt.y, colour);
    last = pt;
  }
  const ChartPoint head = ProjectPoint(s, f, target.ra, target.dec, false);
  for (double side : {1.0, -1.0}) {
    const ChartPoint barb =
        ProjectPoint(s, f, target.ra + 0.0005 * s.ChartScale, target.dec + side * 0.00025 * s.ChartScale, false);
    p.Line(head.x, head.y, barb.x, barb.y, colour);
  }
  // No fill, so the circles and the frame stay outlines and the stars within them show through.
  p.SetFill(false, colour);
  if (s.ShowEyepieceFields) {
    p.Circle(f.centreX, f.centreY, s.FieldLow / 120 * s.ChartPixelsPerDegree, colour);
    p.Circle(f.centreX, f.centreY, s.FieldHigh / 120 * s.ChartPixelsPerDegree, colour);
  }
  if (s.ShowCameraFrame) {
    if (s.ZenithUp) {
      const double hw = s.FrameWidth / 120 * s.ChartPixelsPerDegree, hh = s.FrameHeight / 120 * s.ChartPixelsPerDegree;
      p.Box(f.centreX - hw, f.centreY - hh, f.centreX + hw, f.centreY + hh, colour);
    } else {
      // A frame aligned with right ascension and declination.
      const double hh = s.FrameHeight / 120.0;
      // Half the frame's width, converted to radians of right ascension. It is widened by 1 / cos
      // of the declination at the frame's top or bottom edge, so its corners make a trapezoid
      // about the target.
      const double wTop = s.FrameWidth / 1800.0 / std::cos((s.PrepointDec + hh) / kDegPerRad) / kHoursPerRad;
      const double wBottom = s.FrameWidth / 1800.0 / std::cos((s.PrepointDec - hh) / kDegPerRad) / kHoursPerRad;
      const double h = hh / kDegPerRad;
      const double corners[4][2] = {{target.ra + wTop, target.dec + h},
                                    {target.ra + wBottom, target.dec - h},
                                    {target.ra - wBottom, target.dec - h},
                                    {target.ra - wTop, target.dec + h}};
      ChartPoint pts[4];
      for (int k = 0; k < 4; ++k) pts[k] = ProjectPoint(s, f, corners[k][0], corners[k][1], false);
      // The (k + 1) % 4 joins the last corner back to the first.
      for (int k = 0; k < 4; ++k) p.Line(pts[k].x, pts[k].y, pts[(k + 1) % 4].x, pts[(k + 1) % 4].y, colour);
    }
  }
  PrintedStar(p, f.centreX, f.centreY, targetSymbol.magnitude, targetPen);

  s.ChartScale = s.ZoomScale;
  // Pixels per degree are recomputed as W / ChartScale, not restored from the value held on entry.
  s.ChartPixelsPerDegree = static_cast<float>(W / s.ChartScale);
}

std::array<PrintedCaption, 2> PrintedAltAzCaptions(const app::MainState& s, const platform::DrawSurface& p) {
  // Beside the field's edges, kept inside the frame whatever the width of the printer's font.
  const double W = PrintedChartWidth(s);
  const std::string alt = "Alt  " + core::Format(s.AlignStarAlt, "0.0") + kDegree;
  const std::string az = "Azimuth  " + core::Format(s.AlignStarAz, "0.0") + kDegree;
  const double altWidth = p.TextWidth(alt, "MS Sans Serif", 8, false);
  // The altitude's text ends at least 40 units inside the right edge: W 6000 and a 500-unit text
  // give min(5610, 5460) = 5460.
  return {PrintedCaption{alt, std::min(0.935 * W, W - 40 - altWidth), W / 2 - 80},
          PrintedCaption{az, AzimuthLabelLeft(s.ChartCentreX) + 350.0, W - 180}};
}

void PrintChart(app::MainState& s, platform::DrawSurface& p, double twilightDimming, catalog::TychoCatalogue* catalogue) {
  const double W = PrintedChartWidth(s), H = PrintedChartHeight(s);
  // The captions and target field are printed only in print state 1.
  if (s.PrintOptionsState == 1) {
    const core::Rgb colour = PrintLineColour(s);
    for (const PrintedCaption& c : PrintedAltAzCaptions(s, p)) {
      p.SetCurrentPosition(c.x, c.y);
      HaloText(p, c.text, "MS Sans Serif", 8, false, colour, core::kWhite);
    }
    PrintTargetField(s, p, twilightDimming, catalogue);
  }
  // The sheet's frame and text block follow only when OffsetsFromStar holds for the alignment
  // mode; they come after PrintTargetField has set TargetFieldWidth.
  if (core::OffsetsFromStar(s.AlignmentMode)) PrintSheetLayout(s, p, static_cast<float>(W), static_cast<float>(H));
}

}  // namespace charts
