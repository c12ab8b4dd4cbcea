/*
 * Places each listed alignment star's number at its star on the chart and fills the list beside
 * the chart from the same selection. PlaceStarNumbers asks pointing for the listed stars, projects
 * each candidate row into the frame and keeps a number label only for those on the chart;
 * FillStarList turns the same listed stars into the list's rows, heading and note. ShowStarList
 * runs the two in that order, so the list and the chart's numbers always come from one selection.
 * In Goto mode both steps do nothing.
 */
#include "charts/chart_star_list.h"

#include "charts/chart_layers.h"

namespace charts {

namespace {

// The star numbers in light yellow on the dark sky.
constexpr core::Rgb kStarNumberColour{255, 255, 128};

}  // namespace

StarNumbers PlaceStarNumbers(app::MainState& s, const ChartFrame& frame) {
  if (s.AlignmentMode == core::Alignment::Goto) return {};
  const bool altaz = s.AlignmentMode == core::Alignment::Altazimuth;
  // The listed stars are kept even when none of them stands on the chart.
  StarNumbers placed{pointing::ListedAlignmentStars(s), {}};
  for (const pointing::ListedStar& l : placed.listed) {
    const auto& c = s.CandidateTable[l.row];
    ChartPoint p = ProjectPoint(s, frame, c.ra, c.dec);
    if (!OnChart(s, p) || (altaz && s.ResultAlt < 0)) continue;
    // At its star, the place cut to whole units.
    ChartLabel number = LabelAt(LabelKind::StarNumber, l.number - 1, std::to_string(l.number), 0, 0, kStarNumberColour);
    // The casts cut the position toward zero.
    number.left = static_cast<int>(p.x);
    number.top = static_cast<int>(p.y);
    placed.numbers.push_back(std::move(number));
  }
  return placed;
}

void FillStarList(app::MainState& s, const std::vector<pointing::ListedStar>& listed) {
  if (s.AlignmentMode == core::Alignment::Goto) return;
  std::vector<pointing::ListRowTexts> rows;
  rows.reserve(listed.size());
  for (const pointing::ListedStar& l : listed) {
    const auto& c = s.CandidateTable[l.row];
    // The first column is the star's number followed by its list mark.
    rows.push_back({std::to_string(l.number) + pointing::ListedMark(l), c.magText, c.timeText, c.offsetText});
  }
  pointing::WriteStarList(s.form1, pointing::StarListHeading(s.AlignmentMode, s.OffsetFormat, s.OffsetAxis), rows,
                          pointing::StarListNote(s, listed));
}

StarNumbers ShowStarList(app::MainState& s, const ChartFrame& frame) {
  StarNumbers placed = PlaceStarNumbers(s, frame);
  FillStarList(s, placed.listed);
  return placed;
}

}  // namespace charts
