/*
 * Lays out a printed deployment sheet for an event: a title and summary line, a table of stations
 * with their pointing details, a chord diagram of their distances from the central line, and a
 * line of magnitudes. Each drawing step takes the y where it starts and returns the y below what
 * it drew, so DrawDeploymentPage stacks the steps down the sheet. OrderForSetUp sorts the rows and
 * sets the tooClose marks the table prints; the page draws rows in the order they stand.
 */
#include "charts/deployment_page.h"

#include <algorithm>
#include <cmath>

#include "core/colour.h"
#include "core/format.h"

namespace charts {

namespace {

constexpr core::Rgb kBlack = core::kBlack;

struct Font {
  const char* name;
  double size;
  bool bold;
};
// The sheet's fonts.
constexpr Font kTitle{"Times New Roman", 14, true};
constexpr Font kTimes{"Times New Roman", 10, false};
constexpr Font kTimesBold{"Times New Roman", 10, true};
constexpr Font kSans{"MS Sans Serif", 8, false};
constexpr Font kSansBold{"MS Sans Serif", 8, true};

constexpr double kMargin = 400;
constexpr double kMinutesPerDay = 1440;

void Put(platform::DrawSurface& p, double x, double y, const std::string& text, Font f) {
  p.SetCurrentPosition(x, y);
  p.Text(text, f.name, f.size, f.bold, kBlack, false);
}

// The columns of the table's first line, from the left margin.
struct Columns {
  double order, name, distance, probability, time, alignment, mark;
};

Columns ColumnsFor(double width) {
  // Column positions are fixed offsets from the left margin, except the too-close mark, which sits
  // 1050 units in from the right margin.
  return {kMargin, kMargin + 350, kMargin + 2750, kMargin + 3350, kMargin + 3950, kMargin + 4950, width - kMargin - 1050};
}

// The table: a heading, then two lines a station; returns the y below it.
double DrawTable(platform::DrawSurface& p, const DeploymentPage& page, double y) {
  const double width = p.Width();
  const Columns c = ColumnsFor(width);
  const double line = p.TextHeight(kTimes.name, kTimes.size, false);
  const double small = p.TextHeight(kSans.name, kSans.size, false);
  Put(p, c.order, y, "#", kSansBold);
  Put(p, c.name, y, "Station", kSansBold);
  Put(p, c.distance, y, "km", kSansBold);
  Put(p, c.probability, y, "Prob.", kSansBold);
  Put(p, c.time, y, "Event UTC", kSansBold);
  // The alignment column's heading follows the mode text: "Goto" gets the coordinates heading, and
  // any other text gets the alignment-star heading.
  Put(p, c.alignment, y, page.modeText == "Goto" ? "Goto: coordinates (of date) and halt" : "Alignment star, time and offset",
      kSansBold);
  y += small + 40;
  p.SetPenWidth(2);
  p.Line(kMargin, y, width - kMargin, y, kBlack);
  y += 60;
  int order = 0;
  for (const DeploymentRow& r : page.rows) {
    // Only solved rows are numbered, 1, 2, 3 in table order. Unsolved rows show "-" and get a
    // single detail line, the reason, instead of two.
    Put(p, c.order, y, r.solved ? std::to_string(++order) : "-", kTimesBold);
    Put(p, c.name, y, r.name, kTimesBold);
    Put(p, c.distance, y, r.distanceText, kTimes);
    Put(p, c.probability, y, r.probabilityText + "%", kTimes);
    Put(p, c.time, y, r.eventTimeText, kTimes);
    if (r.solved) {
      Put(p, c.alignment, y, r.alignText, kTimes);
      if (r.tooClose) Put(p, c.mark, y, "<< too close", kTimesBold);
      y += line;
      Put(p, c.name, y, "Pre-point " + r.prepointText + "    Recording " + r.recordingText, kSans);
      y += small;
      Put(p, c.name, y, "Moon " + r.moonText + "    Sun " + r.sunText, kSans);
    } else {
      y += line;
      Put(p, c.name, y, "No pointing: " + r.problem, kSans);
    }
    y += small + 50;
    p.SetPenWidth(1);
    p.Line(kMargin, y, width - kMargin, y, kBlack);
    y += 60;
  }
  // The footnote explaining the mark is printed even when no row carries it.
  Put(p, kMargin, y,
      "<< too close: this station's alignment lies within " + core::Format(page.gapMinutes, "0") +
          " minutes of another's; one person cannot be at both.",
      kSans);
  return y + small;
}

// The chords across the path: the central line across the middle, each station a chord at
// its distance (positive above), labelled with its name, event time and distance.
double DrawChords(platform::DrawSurface& p, const DeploymentPage& page, double top, double height) {
  const double width = p.Width();
  const double left = kMargin, right = width - kMargin;
  const double small = p.TextHeight(kSans.name, kSans.size, false);
  Put(p, left, top, "Chords across the path (distance from the central line, km)", kSansBold);
  top += small + 60;
  p.SetPenWidth(2);
  p.Box(left, top, right, top + height, kBlack);
  // reach starts at 1 km, so all-zero distances still give a scale, then gets 15% headroom; half
  // keeps two text heights clear of the box. For example, a farthest station at 12 km makes reach
  // 13.8 and puts its chord 0.87 of half above the middle.
  double reach = 1;
  for (const DeploymentRow& r : page.rows) reach = std::max(reach, std::abs(r.distanceKm));
  reach *= 1.15;
  const double middle = top + height / 2, half = height / 2 - 2 * small;
  const auto yOf = [&](double km) { return middle - km / reach * half; };
  const double chordLeft = left + 900, chordRight = left + (right - left) * 0.55;
  p.SetPenWidth(1);
  p.SetLineStyle(platform::LineStyle::Dotted);
  p.Line(left, middle, right, middle, kBlack);
  p.SetLineStyle(platform::LineStyle::Solid);
  Put(p, left + 60, middle + 30, "central line", kSans);
  // The scale labels show the farthest distance itself, that is, reach without its headroom.
  const std::string farthest = core::Format(reach / 1.15, "0.0");
  Put(p, left + 60, yOf(reach / 1.15) - small / 2, "+" + farthest, kSans);
  Put(p, left + 60, yOf(-reach / 1.15) - small / 2, "-" + farthest, kSans);
  p.SetPenWidth(3);
  for (const DeploymentRow& r : page.rows) {
    const double y = yOf(r.distanceKm);
    p.Line(chordLeft, y, chordRight, y, kBlack);
    Put(p, chordRight + 120, y - small / 2, r.name + "  " + r.eventTimeText + "  " + r.distanceText + " km" + (r.solved ? "" : "  (no pointing)"),
        kSans);
  }
  p.SetPenWidth(1);
  return top + height;
}

}  // namespace

double CombinedMagnitude(double asteroidMagnitude, double starMagnitude) {
  // Adds the two fluxes and turns the sum back into a magnitude; an asteroid and a star both of
  // magnitude 12 give 12 - 2.5 log10 2, about 11.25.
  return -2.5 * std::log10(std::pow(10.0, -0.4 * asteroidMagnitude) + std::pow(10.0, -0.4 * starMagnitude));
}

double MagnitudeDrop(double asteroidMagnitude, double starMagnitude) {
  // The rise in magnitude when the star is hidden and only the asteroid remains; for two
  // magnitudes of 12 it is about 0.75.
  return asteroidMagnitude - CombinedMagnitude(asteroidMagnitude, starMagnitude);
}

void OrderForSetUp(std::vector<DeploymentRow>& rows, double gapMinutes) {
  // Solved rows come first, ordered by SetUpJD, and unsolved rows follow, ordered by site; the
  // stable sort keeps tied rows in their given order.
  std::stable_sort(rows.begin(), rows.end(), [](const DeploymentRow& a, const DeploymentRow& b) {
    if (a.solved != b.solved) return a.solved;
    if (!a.solved) return a.site < b.site;
    return a.SetUpJD() < b.SetUpJD();
  });
  // The marks are cleared, then both rows of every solved pair whose alignment times differ by
  // less than the gap are marked. A 20-minute gap is 0.0139 day; the test uses alignJD, not the
  // sort's SetUpJD.
  for (DeploymentRow& r : rows) r.tooClose = false;
  const double gapDays = gapMinutes / kMinutesPerDay;
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t k = i + 1; k < rows.size(); ++k)
      if (rows[i].solved && rows[k].solved && std::abs(rows[i].alignJD - rows[k].alignJD) < gapDays)
        rows[i].tooClose = rows[k].tooClose = true;
}

void DrawDeploymentPage(platform::DrawSurface& p, const DeploymentPage& page) {
  p.SetBackColour(core::kWhite);
  p.SetDrawMode(platform::DrawMode::Copy);
  p.SetLineStyle(platform::LineStyle::Solid);
  double y = kMargin;
  Put(p, kMargin, y, "Deployment  " + page.eventLine, kTitle);
  y += p.TextHeight(kTitle.name, kTitle.size, true) + 40;
  const int stations = static_cast<int>(page.rows.size());
  Put(p, kMargin, y,
      page.dateText + " UTC    " + page.modeText + "    " + std::to_string(stations) +
          (stations == 1 ? " station" : " stations") + " in the order of setting up",
      kTimes);
  y += p.TextHeight(kTimes.name, kTimes.size, false) + 160;
  y = DrawTable(p, page, y) + 240;
  // The chord box gets the height left below the table, less 900 units for the magnitude line,
  // held between 1500 and 5000.
  const double below = p.Height() - kMargin - y - 900;
  y = DrawChords(p, page, y, std::clamp(below, 1500.0, 5000.0)) + 240;
  Put(p, kMargin, y,
      "Asteroid " + core::Format(page.asteroidMagnitude, "0.0") + "    Star " + core::Format(page.starMagnitude, "0.0") +
          "    Combined magnitude " + core::Format(CombinedMagnitude(page.asteroidMagnitude, page.starMagnitude), "0.00") +
          "    Expected drop " + core::Format(MagnitudeDrop(page.asteroidMagnitude, page.starMagnitude), "0.00") +
          " mag",
      kTimesBold);
}

}  // namespace charts
