#include "pointing/modes.h"

namespace pointing {
namespace {

void SelectMode(app::MainState& s, int mode) {
  s.AlignmentMode = mode;
  s.form1.Az1.value = mode == 1;
  s.form1.Eq1.value = mode == 2;
  s.form1.EqCCD2.value = mode == 3;
}

}  // namespace

// The pointing code fills in the set-up of each mode and the recomputation.
void Az1_Click(app::MainState& s, app::Services&) { SelectMode(s, 1); }
void Eq1_Click(app::MainState& s, app::Services&) { SelectMode(s, 2); }
void EqCCD2_Click(app::MainState& s, app::Services&) { SelectMode(s, 3); }

// The offset code fills in the direction rules.
void Direction_Click(app::MainState& s, app::Services&, int index) {
  for (int k = 0; k < static_cast<int>(s.form1.Direction.size()); ++k) s.form1.Direction[k].value = k == index;
}

// The pointing code fills in the target view.
void Target_Click(app::MainState&, app::Services&) {}

// The pointing code fills in the choice of the star.
void SelectFirstStar(app::MainState&, int) {}

}  // namespace pointing
