#include "handlers/star_list_handlers.h"

#include "core/numeric.h"
#include "handlers/pointing_handlers.h"
#include "pointing/place.h"

namespace pointing {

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
  if (!AlignmentRow(s, s.FirstStar)) s.FirstStar = (s.FirstStar + (n < 0 ? s.StarCount : 1)) % (s.StarCount + 1);
  if (s.AlignmentMode == core::Alignment::Equatorial) {
    RecomputePointing(s, io);
    return;
  }
  for (int attempt = 0; attempt < 4; ++attempt) {
    RecomputePointing(s, io);
    if (s.SolutionFound) return;
    do {
      if (++s.FirstStar > s.StarCount) s.FirstStar = 0;
    } while (!AlignmentRow(s, s.FirstStar) && s.FirstStar != before);
  }
  // Back to the star before the click, and to its instructions: the frame must not show
  // the failed tries' texts beside it.
  s.FirstStar = before;
  RecomputePointing(s, io);
}

}  // namespace pointing
