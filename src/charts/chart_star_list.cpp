#include "charts/chart_star_list.h"

namespace charts {

std::vector<pointing::ListedStar> PlaceStarNumbers(app::MainState& s, const ChartFrame& frame) {
  if (s.AlignmentMode == core::Alignment::Goto) return {};
  const bool altaz = s.AlignmentMode == core::Alignment::Altazimuth;
  const std::vector<pointing::ListedStar> listed = pointing::ListedAlignmentStars(s);
  for (const pointing::ListedStar& l : listed) {
    const auto& c = s.CandidateTable[l.row];
    ChartPoint p = ProjectPoint(s, frame, c.ra, c.dec);
    if (!OnChart(s, p) || (altaz && s.ResultAlt < 0)) continue;
    core::Control& number = s.form1.StarNumber[9 * s.ActivePicture + l.number - 1];
    number.left = static_cast<int>(p.x);
    number.top = static_cast<int>(p.y);
    number.visible = true;
  }
  return listed;
}

void FillStarList(app::MainState& s, const std::vector<pointing::ListedStar>& listed) {
  if (s.AlignmentMode == core::Alignment::Goto) return;
  std::vector<pointing::ListRowTexts> rows;
  rows.reserve(listed.size());
  for (const pointing::ListedStar& l : listed) {
    const auto& c = s.CandidateTable[l.row];
    rows.push_back({std::to_string(l.number) + pointing::ListedMark(l), c.magText, c.timeText, c.offsetText});
  }
  pointing::WriteStarList(s.form1, pointing::StarListHeading(s.AlignmentMode, s.OffsetFormat, s.OffsetAxis), rows,
                          pointing::StarListNote(s, listed));
}

std::vector<pointing::ListedStar> ShowStarList(app::MainState& s, const ChartFrame& frame) {
  std::vector<pointing::ListedStar> listed = PlaceStarNumbers(s, frame);
  FillStarList(s, listed);
  return listed;
}

}  // namespace charts
