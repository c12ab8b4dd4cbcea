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

void PlaceLabel(core::Control& label, const std::string& caption, double left, double top, core::Rgb colour) {
  label.caption = caption;
  label.left = LabelUnits(left);
  label.top = LabelUnits(top);
  label.fore = colour;
  label.visible = true;
}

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
    core::Control& label = s.form1.PlanetName[9 * d.P() + i];
    PlaceLabel(label, label.caption, p.x + 60, p.y, colour);
  }
}

void PlaceHorizonAndStarNames(ChartDrawing& d) {
  app::MainState& s = d.s;
  if (s.LabelFlags < 2) return;
  if (d.Altaz() && d.frame.centreY / d.Ppd() > s.AlignStarAlt) {
    core::Control& hor = s.form1.Hor[d.P()];
    PlaceLabel(hor, "Horizon", d.frame.centreX * 1.84, d.frame.centreY + s.AlignStarAlt * d.Ppd(), kHorizonColour);
    hor.width = 630;
  }
  const std::size_t searched = catalog::StarNameSearchLength(s.StarNames, s.LabelFlags >= 4);
  int placed = 0;
  for (std::size_t n = 0; n < searched && placed < 9; ++n) {
    const std::optional<catalog::StarNameLabel> name = catalog::DecodeStarName(s.StarNames[n]);
    if (!name) break;
    const Projected p = Project(d.frame, name->raHours / astro::kHoursPerRad, name->decDegrees / kDegPerRad);
    if ((d.Altaz() && p.alt < 0) || !p.on) continue;
    core::Control& label = s.form1.StarName[9 * d.P() + placed];
    PlaceLabel(label, name->name, p.x + 60, p.y, kNameColour);
    label.width = 73 * static_cast<int>(name->name.size());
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
  app::Form1& f = d.s.form1;
  core::Control& alt = f.AltLabel[d.P()];
  core::Control& az = f.AzLabel[d.P()];
  // From their design places: the layout may slide them along their lines.
  alt.left = app::kAltLabelLeft;
  alt.width = az.width = app::kEdgeLabelWidth;
  alt.top = LabelUnits(d.frame.centreY - alt.height / 2.0 + 60);
  alt.visible = true;
  az.left = LabelUnits(d.frame.centreX - az.width / 2.0 - 60);
  az.visible = true;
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

// A text to be laid out: its control, its mark (the point it names) and its font.
struct Marked {
  core::Control* label;
  double x, y;
  double points;
  bool bold;
};

}  // namespace

void LayOutChartLabels(ChartDrawing& d) {
  app::Form1& f = d.s.form1;
  const int p = d.P();
  const double height = f.Picture2[p].height > 0 ? f.Picture2[p].height : d.width;
  // Printed, the texts keep inside the sheet's frame and clear of the field's heading.
  const double margin = d.printing ? kSheetFrameMargin : 0;
  LabelLayout layout({margin, margin, d.width - 2 * margin, height - 2 * margin});
  if (d.printing) layout.Occupy(AlignmentFieldHeadingBox(d.s));
  if (d.OnPaper())
    for (const PrintedCaption& c : PrintedAltAzCaptions(d.s, *d.paper)) {
      const LabelBox size = TextBox(c.text, 8, false);
      layout.Occupy(LabelBox{c.x, c.y, std::max(size.width, d.paper->TextWidth(c.text, "MS Sans Serif", 8, false)),
                             std::max(size.height, d.paper->TextHeight("MS Sans Serif", 8, false))});
    }
  for (const LabelSegment& line : d.textFreeLines) layout.Occupy(line);
  for (const ChartDrawing::PlacedStar& star : d.brightStars)
    if (star.magnitude <= kBrightSymbolMagnitude) layout.Occupy(StarSymbolBox(star.x, star.y, star.size));
  // The captions at the chart's edges come first. The title stays where it is; the names of
  // the centre lines slide along their line, out of a bright star's way; the others keep
  // clear of them.
  for (const PictureLabel& shown : ShownChartLabels(d.s, p)) {
    const LabelBox at{double(shown.left), double(shown.top), double(shown.width), double(shown.height)};
    if (shown.label == &f.Label55[p]) layout.Occupy(at);
    const bool altitude = shown.label == &f.AltLabel[p];
    if (altitude || shown.label == &f.AzLabel[p]) {
      // The box of its text: the altitude's name from its left edge, the azimuth's up to
      // its right edge.
      LabelBox text = at;
      text.width = std::min(at.width, TextBox(shown.label->caption, shown.fontSize, shown.bold).width);
      if (shown.alignRight) text.left = at.Right() - text.width;
      const LabelBox placed = SlidAlongItsLine(layout, text);
      layout.Occupy(placed);
      core::Control& c = altitude ? f.AltLabel[p] : f.AzLabel[p];
      c.left = LabelUnits(placed.left);
      c.width = LabelUnits(std::ceil(placed.width));
    }
  }

  // In the order of their importance: what is dropped for want of room is the last.
  std::vector<Marked> texts;
  for (int k = 9 * p; k < 9 * p + 9; ++k)
    if (f.StarNumber[k].visible) texts.push_back({&f.StarNumber[k], double(f.StarNumber[k].left), double(f.StarNumber[k].top), 7, true});
  for (int k = 12 * p; k < 12 * p + 12; ++k)
    if (f.LineTick[k].visible) texts.push_back({&f.LineTick[k], double(f.LineTick[k].left), double(f.LineTick[k].top), 7.5, false});
  core::Control& hor = f.Hor[p];
  if (hor.visible) {
    // "Zenith" is placed 30 units right of and below its cross, "Horizon" at its line.
    const double shift = hor.caption == "Zenith" ? 30 : 0;
    texts.push_back({&hor, hor.left - shift, hor.top - shift, 7.5, false});
  }
  for (int k = 9 * p; k < 9 * p + 9; ++k)
    if (f.PlanetName[k].visible) texts.push_back({&f.PlanetName[k], f.PlanetName[k].left - 60.0, double(f.PlanetName[k].top), 7.5, false});
  for (int k = 9 * p; k < 9 * p + 9; ++k)
    if (f.StarName[k].visible) texts.push_back({&f.StarName[k], f.StarName[k].left - 60.0, double(f.StarName[k].top), 6, false});
  // The constellations' names last, each marked at its middle.
  for (int k = app::kConstellationNames * p; k < app::kConstellationNames * (p + 1); ++k) {
    const core::Control& c = f.ConstName[k];
    if (c.visible) texts.push_back({&f.ConstName[k], c.left + c.width / 2.0, c.top + c.height / 2.0, 7, false});
  }

  for (const Marked& t : texts) {
    core::Control& c = *t.label;
    // Printed, the texts take the printer's font of 8 points.
    const double points = std::max(c.fontSize != 0 ? c.fontSize : t.points, d.printing ? 8.0 : 0.0);
    const LabelBox size = TextBox(c.caption, points, t.bold);
    // Where the text stood before the layout: its box from the control's corner.
    const LabelBox preferred{double(c.left), double(c.top), size.width, size.height};
    const std::optional<LabelBox> placed = layout.Place(t.x, t.y, size.width, size.height, preferred);
    if (!placed) {
      c.visible = false;
      continue;
    }
    c.left = LabelUnits(std::floor(placed->left));
    c.top = LabelUnits(std::floor(placed->top));
    c.width = LabelUnits(std::ceil(placed->width));
    c.height = LabelUnits(std::ceil(placed->height));
  }
}

}  // namespace charts
