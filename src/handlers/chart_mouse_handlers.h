// The mouse on the chart: a click near a star makes it the first alignment star (a Tycho-2
// star joins the bright-object table for it), a click elsewhere recentres the chart, and
// in Goto mode a click picks the nearest labelled minute mark as the alignment time. The
// mouse shows the magnitude of the star under it. Points are in chart units.
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace charts {

// Makes the star nearest (x, y) the first alignment star and recomputes; recentres
// instead when no star is near enough (50 units on the finer charts, 100 on the 32 degree
// chart). Nothing in Goto mode.
void SelectStarAt(app::MainState& s, app::Services& io, double x, double y);
// Moves the chart so that (x, y) comes to the middle of the picture, and recomputes.
void RecentreAt(app::MainState& s, app::Services& io, double x, double y);
// Sets the alignment time to the nearest labelled minute mark, as typing it and pressing
// Enter does.
void NearestTickAt(app::MainState& s, app::Services& io, double x, double y);

// Takes row `row` of FieldStarTable into StarTable at its place in right-ascension order;
// the rows after it move down, and the rows held elsewhere (the Moon and planets, the
// default first star) move with them. The new row's number.
int InsertFieldStar(app::MainState& s, int row);

// Mouse buttons as the handlers take them: 1 left, 2 right. Shift state 2: Ctrl held.
void Picture2_MouseDown(app::MainState& s, app::Services& io, int button, double x, double y);
void Picture2_MouseMove(app::MainState& s, double x, double y);
// MouseDown of LineTick(k): Ctrl recentres on the label, otherwise selects the star there
// and, in Goto mode, takes its time.
void LineTick_MouseDown(app::MainState& s, app::Services& io, int k, int shift);
// MouseDown of AltLabel(p) and AzLabel(p): selects the star at the label's place.
void AltLabel_MouseDown(app::MainState& s, app::Services& io, int p);
void AzLabel_MouseDown(app::MainState& s, app::Services& io, int p);
// MouseDown of a star number, star name or planet name on the chart: Ctrl recentres on
// the label, otherwise the star there becomes the first alignment star.
void ChartLabel_MouseDown(app::MainState& s, app::Services& io, const core::Control& label, int shift);

}  // namespace charts
