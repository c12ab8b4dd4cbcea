// Alignment modes and time navigation: the mode options of the two Pointing frames
// (Frame4 altazimuth and equatorial, Frame3 Goto), the choice of the first alignment star,
// the time buttons, the chart centre buttons, and the telescope and camera buttons.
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

// Chooses FirstStar: the bright star nearest one hour of right ascension west of the
// target at its declination (shiftHours 0), or nearest the present first star moved
// shiftHours east. Nothing in Goto mode.
void SelectFirstStar(app::MainState& s, double shiftHours);

// The StarTable row nearest (raRad, decRad), a difference in right ascension weighing a
// tenth of one in declination, into NearestStar; FirstStar takes it.
void SelectNearestStar(app::MainState& s, double raRad, double decRad);

// The positions of Frame4's controls for mode 1 (altazimuth) or 2 (equatorial).
void LayOutPointingFrame(app::MainState& s, int mode);

// Chart centre and scale buttons.
void Target_Click(app::MainState& s, app::Services& io);
void Prepoint_Click(app::MainState& s, app::Services& io);
void Zoom_Click(app::MainState& s, app::Services& io, float scale);  // 32, 8, 2 or 0.5

// Frame4 time buttons: steps 0..4, back (5) and forward (6) arrows; Now.
void TimeChange1_Click(app::MainState& s, app::Services& io, int index);
void UTNow1_Click(app::MainState& s, app::Services& io);

// Frame3 time controls: steps 0..6, back (7) and forward (8) arrows; Enter, Now and the
// UTtime text box. UTtime_KeyPress returns the key the box still receives (0 swallowed).
void TimeChange2_Click(app::MainState& s, app::Services& io, int index);
void UTset_Click(app::MainState& s, app::Services& io);
void UTnow2_Click(app::MainState& s, app::Services& io);
void UTtime_GotFocus(app::MainState& s, app::Services& io);
int UTtime_KeyPress(app::MainState& s, app::Services& io, int key);
void UTtime_LostFocus(app::MainState& s, app::Services& io);
void ScanSim_KeyDown(app::MainState& s, app::Services& io, int keyCode);

// Telescope and camera buttons, and the values of the telescope and camera in use.
void Tel_Click(app::MainState& s, app::Services& io, int index);
void Cam_Click(app::MainState& s, app::Services& io, int index);
void ApplyTelescope(app::MainState& s, app::Services& io);

// "Z^" zenith up or "N^" north up.
void Orientation_Click(app::MainState& s, app::Services& io);

}  // namespace pointing
