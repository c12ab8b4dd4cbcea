// The two orchestrators of the pointing, called by the controls' handlers after they change
// the event, the site, the mode, the star or the time.
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace pointing {

// Recomputes the pointing, the alignment stars, the instructions and the chart for the
// selected event, the current site, the mode, the first alignment star, the axis, the
// offset form and the time.
void RecomputePointing(app::MainState& s, app::Services& io);

// After a default first star was chosen and the pointing computed: when that star's
// alignment time has already passed, the first listed star still to come becomes the first
// star (and the default one), and the pointing is computed again, as "Now" would have it.
void ChooseStarNotPast(app::MainState& s, app::Services& io);

// The Goto frame's halt time from the source TimeSource names, the Goto coordinates (or
// the first star's place) and the target's altitude and azimuth at the event; redraws
// the chart when `redraw` is set. The only place where TargetAlt and TargetAz are set.
void ApplyPointingTime(app::MainState& s, app::Services& io, bool redraw);

// Draws the main chart, then what reads the drawing, in this order: the drawing shown in the
// window (its picture's colour, labels and toggles), the alignment-star list beside the chart, the printed sheet while a chart is printed (PrintOptionsState 1 with a
// printer), and the corridor chart while its window is open. Every redraw of the chart goes
// through here; the chart's drawing itself only draws.
void DrawChart(app::MainState& s, app::Services& io);

}  // namespace pointing
