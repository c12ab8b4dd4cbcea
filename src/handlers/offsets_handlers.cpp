/*
 * Handles the offset form's buttons. An Info click highlights the chosen button, stores
 * OffsetFormat and recomputes the pointing. A Direction click sets PreferredAxis, highlights that
 * button's colour and picture, and enables Turns only when the current scope has a rate on that
 * axis, then recomputes.
 */
#include "handlers/offsets_handlers.h"

#include "core/colour.h"
#include "handlers/pointing_handlers.h"

namespace pointing {

void Info_Click(app::MainState& s, app::Services& io, int index) {
  for (auto& c : s.form1.Info) c.back = core::kButtonGrey;
  s.form1.Info[index].back = core::kRegisteredGreen;
  s.OffsetFormat = index;
  RecomputePointing(s, io);
}

void SetTurnsAvailable(app::MainState& s, app::Services& io, bool available) {
  s.form1.Info[2].enabled = available;
  // Index 2 is Turns. When Turns is disabled while in use, the form falls back to index 3, which
  // recomputes through Info_Click.
  if (!available && s.OffsetFormat == 2) Info_Click(s, io, 3);
}

void Direction_Click(app::MainState& s, app::Services& io, int index) {
  app::Form1& f = s.form1;
  // Index 0 maps to axis 1 (altitude); any other index maps to -1 (azimuth).
  s.PreferredAxis = index == 0 ? 1 : -1;
  // Pictures: Image1 and Image2 the altitude button plain and highlighted, Image3 and
  // Image4 the azimuth button.
  const char* plain[] = {"Image1", "Image3"};
  const char* highlighted[] = {"Image2", "Image4"};
  for (int k = 0; k < 2; ++k) {
    bool chosen = k == index;
    f.Direction[k].back = chosen ? core::kRegisteredGreen : core::kButtonGrey;
    f.Direction[k].picture = chosen ? highlighted[k] : plain[k];
    f.Direction[k].value = chosen;
  }
  int scope = s.ScopeIndex;
  bool hasRate = s.PreferredAxis == 1 ? s.HasAltRate[scope] : s.HasAzRate[scope];
  SetTurnsAvailable(s, io, hasRate);
  RecomputePointing(s, io);
}

}  // namespace pointing
