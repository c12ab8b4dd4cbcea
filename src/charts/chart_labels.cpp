// The chart's labels and the offset arrow: the names of the Moon and planets, the horizon
// label, the star names, the arrow from the alignment star to the pre-point, and the
// altitude and azimuth labels at the chart's centre lines.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "astro/constants.h"
#include "astro/horizon.h"
#include "catalog/catalogues.h"
#include "charts/chart.h"
#include "charts/chart_layers.h"
#include "charts/chart_stars.h"
#include "charts/print_mode.h"
#include "charts/print_sheet.h"
#include "core/format.h"
#include "core/text1252.h"
#include "pointing/pointing.h"

namespace charts {

using astro::kDegPerRad;

namespace {

constexpr core::Rgb kNameColour{96, 96, 128};
constexpr core::Rgb kLighterName{135, 135, 160};
constexpr core::Rgb kLightName{155, 155, 200};
constexpr core::Rgb kHorizonColour{0, 128, 128};
constexpr core::Rgb kOffsetArrowColour{255, 255, 128};

// The colour of the body names: lighter in a bright sky, so that they stay readable.
core::Rgb BodyNameColour(ChartDrawing& d) {
  app::MainState& s = d.s;
  core::Rgb colour = kNameColour;
  if (s.MoonlightOn && d.moonAlt > 0) {
    if (s.MoonIllum > 0.6) colour = kLighterName;
    if (s.MoonIllum > 0.8) colour = kLightName;
  }
  if (s.TwilightOn) {
    const double sun = astro::SunAltitudeAt(s, astro::ObserverOf(s), s.AlignJD);
    if (sun > -12) colour = kLighterName;
    if (sun > -8) colour = kLightName;
    if (sun > -4) colour = core::kWhite;
  }
  return colour;
}

// The names of the bodies by their row among the bright objects (the Sun's is never shown).
constexpr const char* kBodyNames[] = {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus"};

}  // namespace

void PlacePlanetLabels(ChartDrawing& d) {
  app::MainState& s = d.s;
  if (!(s.LabelFlags & 2)) return;
  const core::Rgb colour = BodyNameColour(d);
  for (int i = 1; i <= 7; ++i) {
    const int row = s.ObjectRow[i];
    if (row < 0 || row >= static_cast<int>(s.StarTable.size())) continue;
    const Projected p = Project(d.frame, s.StarTable[row][app::kStarRA], s.StarTable[row][app::kStarDec]);
    if ((d.Altaz() && p.alt < 0) || !p.on) continue;
    d.labels.push_back(LabelAt(LabelKind::BodyName, i, kBodyNames[i], p.x + 60, p.y, colour));
  }
}

void PlaceHorizonAndStarNames(ChartDrawing& d) {
  app::MainState& s = d.s;
  if (s.LabelFlags < 2) return;
  if (d.Altaz() && d.frame.centreY / d.Ppd() > s.AlignStarAlt) {
    ChartLabel horizon = LabelAt(LabelKind::Horizon, 0, "Horizon", d.frame.centreX * 1.84,
                                 d.frame.centreY + s.AlignStarAlt * d.Ppd(), kHorizonColour);
    horizon.width = 630;
    d.labels.push_back(std::move(horizon));
  }
  const std::size_t searched = catalog::StarNameSearchLength(s.StarNames, s.LabelFlags >= 4);
  int placed = 0;
  for (std::size_t n = 0; n < searched && placed < 9; ++n) {
    const std::optional<catalog::StarNameLabel> name = catalog::DecodeStarName(s.StarNames[n]);
    if (!name) break;
    const Projected p = Project(d.frame, name->raHours / astro::kHoursPerRad, name->decDegrees / kDegPerRad);
    if ((d.Altaz() && p.alt < 0) || !p.on) continue;
    ChartLabel label = LabelAt(LabelKind::StarName, placed, name->name, p.x + 60, p.y, kNameColour);
    label.width = 73 * static_cast<int>(name->name.size());
    d.labels.push_back(std::move(label));
    ++placed;
  }
}

void DrawOffsetArrow(ChartDrawing& d) {
  app::MainState& s = d.s;
  if (d.Goto() || s.ChartCentre == 1) return;
  ChartPoint p;
  if (d.Altaz()) {
    const bool altitude = s.OffsetAxis == 1;
    p = ProjectAltAz(d.frame, s.AlignStarAlt + (altitude ? s.AlignOffset : 0.0f),
                     s.AlignStarAz + (altitude ? 0.0f : s.AlignOffset));
  } else {
    const double ra = s.FirstStar >= 0 && s.FirstStar < static_cast<int>(s.StarTable.size())
                          ? s.StarTable[s.FirstStar][app::kStarRA]
                          : d.frame.ra0;
    p = ProjectLambdaDelta(d.frame, ra - d.frame.ra0, s.PrepointDec / kDegPerRad);
  }
  platform::DrawSurface& pic = d.picture;
  pic.SetPenWidth(1);
  const double cx = d.frame.centreX, cy = d.frame.centreY;
  pic.Line(p.x, p.y, cx, cy, kOffsetArrowColour);
  const double a = p.x < cx ? p.x + 80 : p.x - 80;
  const double b = p.y < cy ? p.y + 80 : p.y - 80;
  if (s.OffsetAxis == -1) {
    pic.Line(p.x, p.y, a, p.y + 40, kOffsetArrowColour);
    pic.Line(p.x, p.y, a, p.y - 40, kOffsetArrowColour);
  } else {
    pic.Line(p.x, p.y, p.x + 40, b, kOffsetArrowColour);
    pic.Line(p.x, p.y, p.x - 40, b, kOffsetArrowColour);
  }
  if (!d.OnPaper()) return;
  // On paper: the barbs, and on an altazimuth chart the line to the centre, black.
  platform::DrawSurface& paper = *d.paper;
  paper.SetPenWidth(2);
  if (d.Altaz()) paper.Line(p.x, p.y, cx, cy, core::kBlack);
  if (s.OffsetAxis == -1) {
    paper.Line(p.x, p.y, a, p.y + 40, core::kBlack);
    paper.Line(p.x, p.y, a, p.y - 40, core::kBlack);
  } else {
    paper.Line(p.x, p.y, p.x + 40, b, core::kBlack);
    paper.Line(p.x, p.y, p.x - 40, b, core::kBlack);
  }
}

void PlaceAltAzLabels(ChartDrawing& d) {
  const pointing::Horizon named = pointing::CentreLinesHorizon(d.s);
  const std::string degree(1, core::kDegreeSign);
  // From their design places: the layout may slide them along their lines.
  ChartLabel alt = LabelAt(LabelKind::Altitude, 0, "Alt  " + core::Format(named.alt, "0.0") + degree, app::kAltLabelLeft,
                           0, kEdgeTextColour);
  alt.width = app::kEdgeLabelWidth;
  alt.height = app::kEdgeLabelHeight;
  alt.top = LabelUnits(d.frame.centreY - alt.height / 2.0 + 60);
  ChartLabel az = LabelAt(LabelKind::Azimuth, 0, "Azimuth  " + core::Format(named.az, "0.0") + degree, 0,
                          app::kAzLabelTop, kEdgeTextColour);
  az.width = app::kEdgeLabelWidth;
  az.height = app::kEdgeLabelHeight;
  az.left = AzimuthLabelLeft(d.frame.centreX);
  d.labels.push_back(std::move(alt));
  d.labels.push_back(std::move(az));
}

}  // namespace charts

namespace charts {

namespace {

// Labels keep clear of the symbols of stars this bright or brighter (plotted magnitude).
constexpr double kBrightSymbolMagnitude = 4.5;

// The square a star's symbol fills: its halo.
LabelBox StarSymbolBox(double x, double y, double size) {
  const double r = SymbolRadius(StarSymbolSize{0, size, 1});
  return {x - r, y - r, 2 * r, 2 * r};
}

// The name of a centre line at its place, or the nearest place along its line (both lines'
// names run horizontally), up to half the chart either way, that keeps the gap from the texts and
// stars already occupied; where there is none, its place. It stands on its line and may
// cross the others, as it always has.
constexpr double kFarthestSlide = 4200;

LabelBox SlidAlongItsLine(const LabelLayout& layout, const LabelBox& at) {
  for (double shift = 0; shift <= kFarthestSlide; shift += 75)
    for (const double side : {1.0, -1.0}) {
      LabelBox moved = at;
      moved.left += side * shift;
      if (layout.KeepsGap(moved)) return moved;
    }
  return at;
}

// The point a label names, from its place before the layout: a number or a time stands at
// its mark, a name 60 units right of it, "Zenith" 30 units right of and below its cross, and a
// constellation's name is centred on it.
struct Mark {
  double x, y;
};
Mark MarkOf(const ChartLabel& l) {
  switch (l.kind) {
    case LabelKind::BodyName:
    case LabelKind::StarName: return {l.left - 60.0, double(l.top)};
    case LabelKind::Zenith: return {l.left - 30.0, l.top - 30.0};
    case LabelKind::Constellation: return {l.left + l.width / 2.0, l.top + l.height / 2.0};
    default: return {double(l.left), double(l.top)};
  }
}

// The order in which the texts at marks are laid out, by their importance: what is dropped
// for want of room is the last.
int LayoutRank(LabelKind kind) {
  switch (kind) {
    case LabelKind::StarNumber: return 0;
    case LabelKind::DriftTime: return 1;
    case LabelKind::Horizon:
    case LabelKind::Zenith: return 2;
    case LabelKind::BodyName: return 3;
    case LabelKind::StarName: return 4;
    case LabelKind::Constellation: return 5;  // the constellations' names last
    default: return -1;                       // the captions at the chart's edges
  }
}

}  // namespace

std::vector<ChartLabel> LayOutChartLabels(const ChartDrawing& d, std::vector<ChartLabel> labels,
                                          const platform::DrawSurface* paper) {
  const int p = d.P();
  const double height = d.s.form1.Picture2[p].height > 0 ? d.s.form1.Picture2[p].height : d.width;
  // Printed, the texts keep inside the sheet's frame, clear of the field's heading and of the
  // printed altitude and azimuth.
  const double margin = paper ? kSheetFrameMargin : 0;
  LabelLayout layout({margin, margin, d.width - 2 * margin, height - 2 * margin});
  if (paper) {
    layout.Occupy(AlignmentFieldHeadingBox(d.s));
    for (const PrintedCaption& c : PrintedAltAzCaptions(d.s, *paper)) {
      const LabelBox size = TextBox(c.text, 8, false);
      layout.Occupy(LabelBox{c.x, c.y, std::max(size.width, paper->TextWidth(c.text, "MS Sans Serif", 8, false)),
                             std::max(size.height, paper->TextHeight("MS Sans Serif", 8, false))});
    }
  }
  for (const LabelSegment& line : paper ? d.paperTextFreeLines : d.textFreeLines) layout.Occupy(line);
  for (const ChartDrawing::PlacedStar& star : d.brightStars)
    if (star.magnitude <= kBrightSymbolMagnitude) layout.Occupy(StarSymbolBox(star.x, star.y, star.size));
  // The captions at the chart's edges come first. The Sun's altitude stays where it is; the
  // names of the centre lines slide along their line, out of a bright star's way; the others
  // keep clear of them.
  PutInShownOrder(labels);
  for (ChartLabel& l : labels) {
    const LabelBox at{double(l.left), double(l.top), double(l.width), double(l.height)};
    if (l.kind == LabelKind::SunAltitude) layout.Occupy(at);
    if (l.kind == LabelKind::Altitude || l.kind == LabelKind::Azimuth) {
      // The box of its text: the altitude's name from its left edge, the azimuth's up to
      // its right edge.
      LabelBox text = at;
      text.width = std::min(at.width, TextBox(l.text, l.Points(), l.Bold()).width);
      if (l.AlignRight()) text.left = at.Right() - text.width;
      const LabelBox placed = SlidAlongItsLine(layout, text);
      layout.Occupy(placed);
      l.left = LabelUnits(placed.left);
      l.width = LabelUnits(std::ceil(placed.width));
    }
  }

  std::stable_sort(labels.begin(), labels.end(),
                   [](const ChartLabel& a, const ChartLabel& b) { return LayoutRank(a.kind) < LayoutRank(b.kind); });
  std::vector<ChartLabel> kept;
  kept.reserve(labels.size());
  for (ChartLabel& l : labels) {
    if (LayoutRank(l.kind) < 0) {
      kept.push_back(std::move(l));
      continue;
    }
    const Mark mark = MarkOf(l);
    // Printed, the texts take the printer's font of 8 points.
    const double points = std::max(l.Points(), paper ? 8.0 : 0.0);
    const LabelBox size = TextBox(l.text, points, l.Bold());
    // Where the text stood before the layout: its box from its corner.
    const LabelBox preferred{double(l.left), double(l.top), size.width, size.height};
    const std::optional<LabelBox> placed = layout.Place(mark.x, mark.y, size.width, size.height, preferred);
    if (!placed) continue;  // no room: not shown
    l.left = LabelUnits(std::floor(placed->left));
    l.top = LabelUnits(std::floor(placed->top));
    l.width = LabelUnits(std::ceil(placed->width));
    l.height = LabelUnits(std::ceil(placed->height));
    kept.push_back(std::move(l));
  }
  PutInShownOrder(kept);
  return kept;
}

}  // namespace charts
