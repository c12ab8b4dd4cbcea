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

#include <functional>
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

// The chart as a pointing solution redraws it: `plot` draws the chart on the hidden picture
// while the chart is open, `swap` shows that picture. The handler that recomputes the
// pointing passes the chart's own routines; the solution calls them at their place in its
// sequence (after the alignment time is found, before the frame's texts are laid out).
struct ChartRedraw {
  std::function<void()> plot;
  std::function<void()> swap;
};

// The altazimuth and equatorial branches of RecomputePointing.
void ShowAltazPointing(app::MainState& s, const ChartRedraw& chart);
void ShowEquatorialPointing(app::MainState& s, const ChartRedraw& chart);

// The planets' rows of StarTable at AlignJD.
void UpdatePlanetRows(app::MainState& s);

// The Goto coordinates of the halt time GotoJD: where the target stands at the event, moved
// back by the sidereal time to the halt; apparent of date, hours and degrees.
struct GotoPlace {
  double raHours = 0, decDeg = 0;
};
GotoPlace GotoOfDate(double eventJD, double haltJD, double targetAppRaHours, double targetAppDecDeg);
GotoPlace GotoOfDate(const app::MainState& s);

// Writes a place into the Goto frame: apparent of date (Coords3) and J2000 (GotoJ2000),
// hours and degrees.
void ShowGotoPlace(app::Form1& f, double raHoursOfDate, double decDegOfDate, double raHours, double decDeg);

// The message of an alignment or halt time after the event: shown once until the time comes
// back before the event or another event is chosen.
inline constexpr const char* kAfterEventMessage = "The alignment time is after the event.";
void ReportTimeAfterEvent(app::MainState& s, app::Services& io, double jd);

// Whether a halt instant (UT Julian date) comes too late: after the event, or after the
// drift-scan "Initiate" time while a camera exposure is timed (the field must stand still
// before the exposure starts).
enum class HaltTiming { InTime, AfterInitiate, AfterEvent };
HaltTiming HaltTimingOf(const DriftScan& d, double haltJD);
HaltTiming HaltTimingOf(const app::MainState& s, double haltJD);

// Why a halt at haltJD comes too late, or nothing when it is in time:
// "The halt at 2026-12-20 01:20:00 UTC is after the event at 2026-12-20 01:13:05 UTC." or
// "The halt at 2026-12-20 01:11:30 UTC is after the drift-scan Initiate time 01:10:00 UTC."
std::string HaltTimingProblem(const DriftScan& d, double haltJD);
std::string HaltTimingProblem(const app::MainState& s, double haltJD);

// The alignment time the Pointing frame states (UT Julian date): in altazimuth mode the
// first star's solved time, for AlignJD then holds the chart's centring time, found from the
// star's place as the chart plots it; otherwise AlignJD.
double ShownAlignJD(const app::MainState& s);

// The first alignment star's altitude and azimuth as the instructions give them: in
// altazimuth mode the apparent place the offset was computed from (the chart centres on its
// own plotting of the star, AlignStarAlt and AlignStarAz).
Horizon ShownStarHorizon(const app::MainState& s);

// The altitude and azimuth that the chart's centre lines name: the alignment star's as the
// instructions give them on a chart centred on the pre-point, else the target's at the event.
Horizon CentreLinesHorizon(const app::MainState& s);

inline constexpr const char* kBelowHorizonText = "No alignment: the target is below the horizon at the event.";

// Empties the Pointing frame's instruction captions and puts `why` in the offset's place, so
// that no caption of an earlier computation stands beside a result that has none.
void ClearPointingTexts(app::MainState& s, const std::string& why);
void ClearPointingTexts(app::Form1& f, const std::string& why);

// The alignment-date warning colour of an alignment time: green on an earlier night,
// blue within 0.6 day before the event, red after it; `current` on a bound.
core::Rgb AlignmentColour(double jd, double eventJD, core::Rgb current);

// The Goto frame's colour of a halt time: green on an earlier night, blue from 0.6 day before
// the event up to and including the event's own instant, red after it; `current` exactly 0.6
// day before. It differs from AlignmentColour at the event's instant on purpose (a Goto halt
// at the event is on the event's night; an alignment there keeps its colour): keep the two.
core::Rgb GotoTimeColour(double jd, double eventJD, core::Rgb current);

}  // namespace pointing
