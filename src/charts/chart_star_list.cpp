#include "charts/chart_star_list.h"

namespace charts {

std::vector<pointing::ListedStar> ShowStarList(app::MainState& s, const ChartFrame& frame) {
  if (s.AlignmentMode == 3) return {};
  app::Form1& f = s.form1;
  const bool altaz = s.AlignmentMode == 1;
  f.Heading.caption = pointing::StarListHeading(s.AlignmentMode, s.OffsetFormat, s.OffsetAxis);
  for (auto& c : f.Column) c.caption.clear();
  f.Column[2].left = altaz ? 840 : 2535;  // the time second in altazimuth mode, last in equatorial
  f.Column[3].left = altaz ? 1500 : 840;

  const std::vector<pointing::ListedStar> listed = pointing::ListedAlignmentStars(s);
  for (const pointing::ListedStar& l : listed) {
    const auto& c = s.CandidateTable[l.row];
    f.Column[0].caption += std::to_string(l.number) + (l.tooLate ? std::string(1, pointing::kTooLateMark) : "") + '\n';
    f.Column[1].caption += c.magText + '\n';
    f.Column[2].caption += c.timeText + '\n';
    f.Column[3].caption += c.offsetText + '\n';
    // The number stands on the chart at the star when the chart shows it.
    ChartPoint p = ProjectPoint(s, frame, c.ra, c.dec);
    if (!OnChart(s, p) || (altaz && s.ResultAlt < 0)) continue;
    core::Control& number = f.StarNumber[9 * s.ActivePicture + l.number - 1];
    number.left = static_cast<int>(p.x);
    number.top = static_cast<int>(p.y);
    number.visible = true;
  }
  f.StarListNote.caption = pointing::StarListNote(s, listed);
  return listed;
}

}  // namespace charts
