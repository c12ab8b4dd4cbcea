#include "pointing/star_list.h"

#include "core/numeric.h"
#include "pointing/pointing.h"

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

void List_Click(app::MainState& s, app::Services&) {
  s.StarListShown = !s.StarListShown;
  s.form1.List.back = s.StarListShown ? core::kRegisteredGreen : core::kToggleOff;
  s.form1.StarList.visible = s.StarListShown;
}

void MoveList_Click(app::MainState& s, app::Services&) {
  s.StarListRight = !s.StarListRight;
  s.form1.StarList.left = s.StarListRight ? 11160 : 6000;
  s.form1.MoveList.picture = s.StarListRight ? "Image14" : "Image13";
}

void Distribute_Click(app::MainState& s, app::Services& io) {
  s.DistributeOn = !s.DistributeOn;
  s.form1.Distribute.back = s.DistributeOn ? core::kRegisteredGreen : core::kBlack;
  RecomputePointing(s, io);
  s.form1.focus = "Picture2(" + std::to_string(s.ActivePicture) + ")";
}

void StarDefault_Click(app::MainState& s, app::Services& io) {
  s.FirstStar = s.NearestStar;
  StepFirstStar(s, io, 0);
}

void StepFirstStar(app::MainState& s, app::Services& io, int n) {
  if (s.StarCount <= 0) return;  // no bright-object table to step through
  // Kept here rather than only in SavedFirstStar, which every candidate choice overwrites.
  const int before = s.FirstStar;
  s.SavedFirstStar = before;
  s.SolutionFound = false;
  double next = s.FirstStar + n;
  s.FirstStar = core::CInt(next - core::Int(next / s.StarCount) * s.StarCount);
  if (s.AlignmentMode == 2) {
    RecomputePointing(s, io);
    return;
  }
  for (int attempt = 0; attempt < 4; ++attempt) {
    RecomputePointing(s, io);
    if (s.SolutionFound) return;
    if (++s.FirstStar > s.StarCount) s.FirstStar = 0;
  }
  s.FirstStar = before;
}

}  // namespace pointing
