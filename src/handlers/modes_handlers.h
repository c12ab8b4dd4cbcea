// Alignment modes and time navigation: the mode options of the two Pointing frames
// (Frame4 altazimuth and equatorial, Frame3 Goto), the choice of the first alignment star,
// the time buttons, the Target button, and the telescope and camera buttons.
#pragma once

#include "app/main_state.h"
#include "app/services.h"
#include "pointing/offsets.h"

namespace pointing {

// Mode options. Az1, Eq1 (Frame3) press Az2, Eq2 (Frame4); EqCCD2 (Frame4) presses EqCCD1.
void Az1_Click(app::MainState& s, app::Services& io);
void Eq1_Click(app::MainState& s, app::Services& io);
void EqCCD2_Click(app::MainState& s, app::Services& io);
void Az2_Click(app::MainState& s, app::Services& io);
void Eq2_Click(app::MainState& s, app::Services& io);
void EqCCD1_Click(app::MainState& s, app::Services& io);

// The chart centre button Target (Prepoint and the zoom buttons are with the chart's controls,
// handlers/chart_handlers.h).
void Target_Click(app::MainState& s, app::Services& io);
// What that click sets, without its redraws: the target centre with its own scale and their
// buttons, the Goto halt back at the event's time and the star list closed.
void CentreOnTarget(app::MainState& s, app::Services& io);

// Frame4 time buttons: steps 0..4, back (5) and forward (6) arrows; Now.
void TimeChange1_Click(app::MainState& s, app::Services& io, int index);
void UTNow1_Click(app::MainState& s, app::Services& io);

// The Goto frame's halt back at the event's time at the current site (on the event's own
// night), for ApplyPointingTime to take.
void ResetGotoTime(app::MainState& s);

// Frame3 time controls: steps 0..6, back (7) and forward (8) arrows; Enter, Now and the
// UTtime text box. UTtime_KeyPress returns the key the box still receives (0 swallowed).
void TimeChange2_Click(app::MainState& s, app::Services& io, int index);
void UTset_Click(app::MainState& s, app::Services& io);
void UTnow2_Click(app::MainState& s, app::Services& io);
void UTtime_GotFocus(app::MainState& s, app::Services& io);
int UTtime_KeyPress(app::MainState& s, app::Services& io, int key);
void UTtime_LostFocus(app::MainState& s, app::Services& io);
void ScanSim_KeyDown(app::MainState& s, app::Services& io, int keyCode);

// The day buttons pressed |days| times, later for days > 0: in Goto mode the halt moves by
// whole days, in the offset modes the alignment by whole nights.
void StepDays(app::MainState& s, app::Services& io, int days);

// Telescope and camera buttons (the values of the telescope and camera in use are applied
// by charts::ApplyTelescope).
void Tel_Click(app::MainState& s, app::Services& io, int index);
void Cam_Click(app::MainState& s, app::Services& io, int index);

// "Z^" zenith up or "N^" north up.
void Orientation_Click(app::MainState& s, app::Services& io);

}  // namespace pointing
