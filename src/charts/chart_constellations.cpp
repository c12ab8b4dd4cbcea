// The constellations on the 32 and 8 degree charts: the stick figures as thin lines behind
// everything else the chart draws, and the Latin names, which the label layout places with
// the chart's other texts (after them: a name gives way to any of them).
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/program_files.h"
#include "astro/constants.h"
#include "charts/chart.h"
#include "charts/chart_layers.h"
#include "charts/print_colours.h"

namespace charts {

using astro::kDegPerRad;

namespace {

// Dim blue-grey lines that the stars, the grids and the drift line all stand out against.
constexpr core::Rgb kFigureColour{44, 58, 92};
// The names: quieter than the star names, yet legible on the night sky (above 4.5:1).
constexpr core::Rgb kNameColour{120, 140, 170};
// A figure's point farther than this beyond the chart's cap cannot begin a segment that
// reaches the chart (no segment of a figure is this long), and stays well inside the
// hemisphere where the projection is sound.
constexpr double kSegmentReach = 40 / kDegPerRad;

// A point of a figure as the chart shows it; none when it is too far from the chart to
// take part in a segment that reaches it, or below the horizon of an altazimuth chart.
std::optional<Projected> FigurePoint(const ChartDrawing& d, const ChartCap& cap, const catalog::SkyPoint& sky) {
  const double ra = sky.raDeg / kDegPerRad, dec = sky.decDeg / kDegPerRad;
  if (!cap.Reaches(ra, dec, kSegmentReach)) return std::nullopt;
  const Projected p = Project(d.frame, ra, dec);
  if (d.Altaz() && p.alt < 0) return std::nullopt;
  return p;
}

// Where a constellation's name goes: its own place when the chart shows it, else the middle
// of the figure's lines on the chart; none when the chart shows neither.
struct NameMark {
  const catalog::Constellation* figure;
  double x, y;
  double fromCentre;  // chart units, for the order of the names
};

void ReadConstellationsOnce(app::MainState& s) {
  if (s.ConstellationsRead) return;
  s.ConstellationsRead = true;
  std::string missing;
  if (const auto file = app::FindDataFile(s, "Constellations.dat", &missing))
    s.Constellations = catalog::LoadConstellations(*file);
  else
    s.Constellations = {{}, missing};
}

}  // namespace

bool* ConstellationSwitch(app::MainState& s) {
  if (s.ChartScale == 32) return &s.ConstellationsAt32;
  if (s.ChartScale == 8) return &s.ConstellationsAt8;
  return nullptr;
}



void DrawConstellationFigures(ChartDrawing& d) {
  app::MainState& s = d.s;
  // The switch of the scale drawn; the smaller scales have no figures.
  const bool* on = ConstellationSwitch(s);
  const bool shown = on != nullptr && *on;
  s.ConstellationSegments = 0;
  if (!shown) return;
  ReadConstellationsOnce(s);

  const ChartCap cap = CapOf(d.frame);
  const LabelBox square{0, 0, d.frame.boxWidth, d.frame.boxWidth};
  const core::Rgb paperColour = PrintFigureColour(s);
  // On paper thin lines; in black only, dotted.
  if (d.OnPaper()) {
    d.paper->SetPenWidth(1);
    if (!s.PrintInColour) d.paper->SetLineStyle(platform::LineStyle::Dotted);
  }
  std::vector<NameMark> marks;
  for (const catalog::Constellation& c : s.Constellations.items) {
    // The middle of the figure's parts on the chart, each part weighted by its length.
    double sumX = 0, sumY = 0, length = 0;
    for (const std::vector<catalog::SkyPoint>& line : c.lines) {
      std::optional<Projected> previous;
      for (const catalog::SkyPoint& point : line) {
        const std::optional<Projected> p = FigurePoint(d, cap, point);
        // A segment shown as a point (both stars at one place of the chart) is no line.
        const bool apart = p && previous && (p->x != previous->x || p->y != previous->y);
        if (apart)
          if (const auto part = ClipSegment({previous->x, previous->y, p->x, p->y}, square)) {
            d.picture.Line(part->x1, part->y1, part->x2, part->y2, kFigureColour);
            if (d.OnPaper()) d.paper->Line(part->x1, part->y1, part->x2, part->y2, paperColour);
            ++s.ConstellationSegments;
            const double l = std::hypot(part->x2 - part->x1, part->y2 - part->y1);
            sumX += l * (part->x1 + part->x2) / 2;
            sumY += l * (part->y1 + part->y2) / 2;
            length += l;
          }
        previous = p;
      }
    }
    const std::optional<Projected> own = FigurePoint(d, cap, c.label);
    if (own && own->on)
      marks.push_back({&c, own->x, own->y, 0});
    else if (length > 0)
      marks.push_back({&c, sumX / length, sumY / length, 0});
    else
      continue;
    NameMark& m = marks.back();
    m.fromCentre = std::hypot(m.x - d.frame.centreX, m.y - d.frame.centreY);
  }

  if (d.OnPaper()) d.paper->SetLineStyle(platform::LineStyle::Solid);

  // The large, bright figures' names first, then those nearest the chart's centre: when
  // there is no room for all, the faint figures' names at the edges give way.
  std::stable_sort(marks.begin(), marks.end(), [](const NameMark& a, const NameMark& b) {
    return a.figure->rank != b.figure->rank ? a.figure->rank < b.figure->rank : a.fromCentre < b.fromCentre;
  });
  if (marks.size() > static_cast<std::size_t>(app::kConstellationNames)) marks.resize(app::kConstellationNames);
  for (std::size_t n = 0; n < marks.size(); ++n) {
    ChartLabel label = LabelAt(LabelKind::Constellation, static_cast<int>(n), marks[n].figure->name, 0, 0, kNameColour);
    const LabelBox size = TextBox(label.text, label.Points(), false);
    // Centred on its mark; the layout moves it when that place is taken.
    label.left = LabelUnits(marks[n].x - size.width / 2);
    label.top = LabelUnits(marks[n].y - size.height / 2);
    label.width = LabelUnits(std::ceil(size.width));
    label.height = LabelUnits(std::ceil(size.height));
    d.labels.push_back(std::move(label));
  }
}

std::string ConstellationAbbreviation(const app::MainState& s, const std::string& name) {
  for (const catalog::Constellation& c : s.Constellations.items)
    if (c.name == name) return c.abbr;
  return {};
}

}  // namespace charts
