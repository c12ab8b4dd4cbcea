// The pointing solution of the selected event: where a telescope that stands still must
// point so that the Earth's rotation carries the target through the field at the event,
// and how to get there from a bright alignment star.
//
// Altazimuth mode: the alignment star is centred at the moment it stands at the target's
// azimuth of the event (or its altitude), and the telescope then moves in altitude (or
// azimuth) only. Equatorial mode: the star is centred with tracking running, the
// declination changed, and tracking halted when the star has the target's hour angle of
// the event. Goto mode: the mount is driven to computed coordinates and halted at a
// chosen moment. Times are UT Julian dates; positions J2000 unless said otherwise.
#pragma once

#include <string>

#include "app/main_state.h"
#include "app/services.h"
#include "core/colour.h"
#include "pointing/exposure.h"
#include "pointing/place.h"

namespace pointing {

constexpr core::Rgb kEarlierNight{0, 128, 92};  // an alignment on a night before the event
constexpr core::Rgb kEventNight{40, 40, 90};    // within 0.6 day before the event
constexpr core::Rgb kAfterEvent{255, 0, 0};     // after the event

// Recomputes the pointing, the alignment stars, the instructions and the chart for the
// selected event, the current site, the mode, the first alignment star, the axis, the
// offset form and the time.
void RecomputePointing(app::MainState& s, app::Services& io);

// The equatorial branch of RecomputePointing.
void ShowEquatorialPointing(app::MainState& s, app::Services& io);

// The Goto frame's halt time from the source TimeSource names, the Goto coordinates (or
// the first star's place) and the target's altitude and azimuth at the event; redraws
// the chart when `redraw` is set. The only place where TargetAlt and TargetAz are set.
void ApplyPointingTime(app::MainState& s, app::Services& io, bool redraw);

// The planets' rows of StarTable at AlignJD.
void UpdatePlanetRows(app::MainState& s);

// The Moon's row of StarTable at AlignJD.
void UpdateMoonRow(app::MainState& s);

// The J2000 place of the point on the target's apparent declination of the event that
// lies `shiftHours` west of the target's apparent right ascension, taken as an apparent
// place of date fromJD. Stores the target's apparent place in EventAppRA, EventAppDec.
Place DriftPointJ2000(app::MainState& s, double fromJD, double shiftHours);

// Clears the drift-scan simulation picture ScanSim.
void ClearScanSim(app::MainState& s, app::Services& io);

// "00h 00m 00s  +00° 00' 00"" of a position in hours and degrees; `rounded` adds half a
// second and half an arcsecond before the parts are cut.
std::string PositionText(double raHours, double decDeg, bool rounded);

// The alignment-date warning colour of an alignment time: green on an earlier night,
// blue within 0.6 day before the event, red after it; `current` on a bound.
core::Rgb AlignmentColour(double jd, double eventJD, core::Rgb current);

}  // namespace pointing
