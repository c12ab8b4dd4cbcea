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
  app::Form1& f = s.form1;
  f.Heading.caption = pointing::StarListHeading(s.AlignmentMode, s.OffsetFormat, s.OffsetAxis);
  for (auto& c : f.Column) c.caption.clear();
  // Number, magnitude, time and offset, in every mode in this order, under the heading's names.
  f.Column[2].left = 840;
  f.Column[3].left = 1500;
  for (const pointing::ListedStar& l : listed) {
    const auto& c = s.CandidateTable[l.row];
    f.Column[0].caption += std::to_string(l.number) + pointing::ListedMark(l) + '\n';
    f.Column[1].caption += c.magText + '\n';
    f.Column[2].caption += c.timeText + '\n';
    f.Column[3].caption += c.offsetText + '\n';
  }
  f.StarListNote.caption = pointing::StarListNote(s, listed);
}

std::vector<pointing::ListedStar> ShowStarList(app::MainState& s, const ChartFrame& frame) {
  std::vector<pointing::ListedStar> listed = PlaceStarNumbers(s, frame);
  FillStarList(s, listed);
  return listed;
}

}  // namespace charts
