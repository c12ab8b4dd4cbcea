#include "pointing/star_list.h"

#include "core/numeric.h"

namespace pointing {

std::string StarListHeading(int mode, int form, int axis) {
  if (mode == 2) {
    const char* words[] = {"abs declination", "rel declination", "declination knob", "rel declination"};
    return std::string("      Mag     Adjust ") + words[form & 3] + "    Halt tracking";
  }
  const char* altitude[] = {"absolute altitude", "relative altitude", "altitude knob", "relative altitude"};
  const char* azimuth[] = {"absolute azimuth", "relative azimuth", "azimuth knob", "relative azimuth"};
  return std::string("         Mag         UTC          Adjust ") + (axis == 1 ? altitude : azimuth)[form & 3];
}

void ShowStarList(app::MainState& s, const charts::ChartFrame& frame) {
  if (s.AlignmentMode == 3) return;
  app::Form1& f = s.form1;
  const bool altaz = s.AlignmentMode == 1;
  f.Heading.caption = StarListHeading(s.AlignmentMode, s.OffsetFormat, s.OffsetAxis);
  for (auto& c : f.Column) c.caption.clear();
  f.Column[2].left = altaz ? 840 : 2535;  // the time second in altazimuth mode, last in equatorial
  f.Column[3].left = altaz ? 1500 : 840;

  for (int i = 0; i < 9; ++i) {
    const auto& c = s.CandidateTable[s.ChosenRows[i]];
    if (!c.solved || c.jd > s.EventJD) continue;
    charts::ChartPoint p = charts::ProjectPoint(s, frame, c.ra, c.dec);
    if (!charts::OnChart(s, p) || (altaz && s.ResultAlt < 0)) continue;
    bool repeated = false;
    for (int j = 0; j < i && !repeated; ++j) {
      const auto& earlier = s.CandidateTable[s.ChosenRows[j]];
      repeated = earlier.ra == c.ra && earlier.dec == c.dec;
    }
    if (repeated) continue;
    f.Column[0].caption += std::to_string(i + 1) + '\n';
    f.Column[1].caption += c.magText + '\n';
    f.Column[2].caption += c.timeText + '\n';
    f.Column[3].caption += c.offsetText + '\n';
    core::Control& number = f.StarNumber[9 * s.ActivePicture + i];
    number.left = static_cast<int>(p.x);
    number.top = static_cast<int>(p.y);
    number.visible = true;
  }
}

}  // namespace pointing
