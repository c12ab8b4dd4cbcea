/*
 * Fills the Pointing frame for the altazimuth and equatorial modes. It solves the star pointing,
 * stores the result, colours the alignment time by the night it falls in, and draws the star frame
 * and the chart. Time colours, the Goto place of date and the halt-time checks are shared helpers
 * that take the event's Julian date. Several helpers read the first chosen candidate, so
 * CandidateTable and ChosenRows must already hold the chosen rows.
 */
#include "pointing/pointing.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/time.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/text1252.h"
#include "core/text_fields.h"
#include "events/event_view.h"
#include "pointing/candidates.h"
#include "pointing/modes.h"
#include "pointing/offsets.h"
#include "pointing/place.h"
#include "pointing/star_frame.h"
#include "pointing/star_pointing.h"

namespace pointing {
namespace {


}  // namespace

void ShowAltazPointing(app::MainState& s, const ChartRedraw& chart) {
  app::Form1& f = s.form1;
  for (auto* c : {&f.Up, &f.Dn, &f.Lt, &f.Rt}) c->visible = false;
  StarPointing solved = SolveStarPointing(s, s.StarTable, StarPointingInputOf(s));
  // These are read before the move, because TakeStarPointing takes the solution over.
  const bool rated = solved.moonlight.has_value();
  const bool found = solved.solved;
  TakeStarPointing(s, std::move(solved));
  f.ScopeOffset.back = kEventNight;
  f.ScopeOffset.fore = core::kWhite;
  if (rated) events::ShowEventParts(s, events::kMoonlightPart);
  // Without a solution for the first star the frame says why, and the caller may try the
  // next star.
  if (!found) {
    // Returning here skips the chart plot and swap, so the chart keeps its earlier drawing.
    ClearPointingTexts(s, "No alignment: the star never reaches the target's azimuth or altitude within half a day.");
    return;
  }
  f.UTalign.back = AlignmentColour(ShownAlignJD(s), s.EventJD, f.UTalign.back);
  if (s.ChartOn == 1) chart.plot();
  ShowStarFrame(f, core::Alignment::Altazimuth, StarFrameOf(s));
  LayOutPointingFrame(s, 1);
  if (s.ChartOn != -1) chart.swap();
}

// There are 0.6 days (14.4 h) before the event. For an event at JD 2460000.5, an alignment at
// 2460000.3 falls inside that window and counts as the event's night. An instant exactly at
// eventJD - 0.6 or at eventJD keeps the current colour.
core::Rgb AlignmentColour(double jd, double eventJD, core::Rgb current) {
  if (jd < eventJD - 0.6) return kEarlierNight;
  if (jd > eventJD - 0.6 && jd < eventJD) return kEventNight;
  if (jd > eventJD) return kAfterEvent;
  return current;
}

// This differs from AlignmentColour only at eventJD itself, which counts here as the event's
// night.
core::Rgb GotoTimeColour(double jd, double eventJD, core::Rgb current) {
  core::Rgb colour = current;
  if (jd < eventJD - 0.6) colour = kEarlierNight;
  if (jd > eventJD - 0.6) colour = kEventNight;
  if (jd > eventJD) colour = kAfterEvent;
  return colour;
}

void UpdatePlanetRows(app::MainState& s) {
  if (s.EventCount <= 0) return;
  // Only the planets, bodies 2 to 7, are placed, at the alignment time. The Moon's row is left as
  // it is, and a body with no place keeps its row unchanged.
  for (int body = 2; body <= 7; ++body) PlaceBodyRow(s, body, s.AlignJD);
}

void ShowEquatorialPointing(app::MainState& s, const ChartRedraw& chart) {
  if (s.TargetAlt < 0) ClearPointingTexts(s, kBelowHorizonText);
  // With the target below the horizon the texts are cleared first. An invalid first star returns
  // without clearing, so the earlier texts stay.
  if (s.TargetAlt < 0 || !ValidStarRow(s, s.FirstStar)) return;
  app::Form1& f = s.form1;
  StarPointing solved = SolveStarPointing(s, s.StarTable, StarPointingInputOf(s));
  const bool rated = solved.moonlight.has_value();
  TakeStarPointing(s, std::move(solved));
  f.UTalign.back = kEventNight;
  f.UTalign.fore = core::kWhite;
  if (rated) events::ShowEventParts(s, events::kMoonlightPart);
  if (s.ChartOn == 1) chart.plot();
  f.ScopeOffset.back = AlignmentColour(s.AlignJD, s.EventJD, f.ScopeOffset.back);
  ShowStarFrame(f, core::Alignment::Equatorial, StarFrameOf(s));
  LayOutPointingFrame(s, 2);
  if (s.ChartOn != -1) chart.swap();
}

GotoPlace GotoOfDate(double eventJD, double haltJD, double targetAppRaHours, double targetAppDecDeg) {
  // The solar time from the halt to the event, in days, becomes sidereal hours through
  // kSiderealFactor. Mod24 wraps a result such as -0.3 h to 23.7 h.
  double hours = (eventJD - haltJD) / astro::kSiderealFactor * 24;
  return {astro::Mod24(targetAppRaHours - hours), targetAppDecDeg};
}

GotoPlace GotoOfDate(const app::MainState& s) { return GotoOfDate(s.EventJD, s.GotoJD, s.TargetAppRA, s.TargetAppDec); }

void ShowGotoPlace(app::Form1& f, double raHoursOfDate, double decDegOfDate, double raHours, double decDeg) {
  f.Coords3.caption = PositionText(raHoursOfDate, decDegOfDate, true) + kFrameOfDate;
  // The same place for a hand controller that takes J2000 coordinates.
  f.GotoJ2000.caption = PositionText(raHours, decDeg, true) + kFrameJ2000;
}

void ReportTimeAfterEvent(app::MainState& s, app::Services& io, double jd) {
  // A jd at or before the event, or NaN, resets the marker, so the next crossing is reported
  // again.
  if (!(jd > s.EventJD)) {
    s.AfterEventShownJD = 0;
    return;
  }
  // Said once while the time stays after this event: steps through later times would
  // otherwise bring a message at every click.
  if (s.AfterEventShownJD == s.EventJD) return;
  // The marker is keyed by the event's date, so selecting another event brings the message once
  // more.
  s.AfterEventShownJD = s.EventJD;
  io.dialogs.Message(kAfterEventMessage);
}

HaltTiming HaltTimingOf(const DriftScan& d, double haltJD) {
  // This is tested first, so a halt after both the event and Initiate reports AfterEvent. A halt
  // exactly at the event is in time.
  if (haltJD > d.eventJD) return HaltTiming::AfterEvent;
  if (DriftScanTimed(d) && haltJD > InitiateJD(d)) return HaltTiming::AfterInitiate;
  return HaltTiming::InTime;
}

HaltTiming HaltTimingOf(const app::MainState& s, double haltJD) { return HaltTimingOf(DriftScanOf(s), haltJD); }

std::string HaltTimingProblem(const DriftScan& d, double haltJD) {
  auto dateTime = [](double jd) {
    astro::WorkDate w;
    w.JD = jd;
    astro::JULCAL(w);
    return w.DateText + " " + w.TimeText + " UTC";
  };
  switch (HaltTimingOf(d, haltJD)) {
    case HaltTiming::AfterEvent:
      return "The halt at " + dateTime(haltJD) + " is after the event at " + dateTime(d.eventJD) + ".";
    case HaltTiming::AfterInitiate:
      return "The halt at " + dateTime(haltJD) + " is after the drift-scan Initiate time " +
             astro::TimeTextOf(InitiateJD(d)) + " UTC.";
    case HaltTiming::InTime: break;
  }
  return {};
}

std::string HaltTimingProblem(const app::MainState& s, double haltJD) {
  return HaltTimingProblem(DriftScanOf(s), haltJD);
}

double ShownAlignJD(const app::MainState& s) {
  // ChosenRows[0] must index CandidateTable, because it is used unchecked.
  const auto& first = s.CandidateTable[s.ChosenRows[0]];
  if (s.AlignmentMode == core::Alignment::Altazimuth && first.solved) return first.jd;
  return s.AlignJD;
}

Horizon ShownStarHorizon(const app::MainState& s) {
  const auto& first = s.CandidateTable[s.ChosenRows[0]];
  if (s.AlignmentMode == core::Alignment::Altazimuth && first.solved) return {first.alt, first.az};
  return {s.AlignStarAlt, s.AlignStarAz};
}

Horizon CentreLinesHorizon(const app::MainState& s) {
  // The chart centres on the shown alignment star only outside Goto mode and when ChartCentre is
  // -1; otherwise it centres on the target.
  if (s.AlignmentMode != core::Alignment::Goto && s.ChartCentre == -1) return ShownStarHorizon(s);
  return {s.TargetAlt, s.TargetAz};
}

void ClearPointingTexts(app::MainState& s, const std::string& why) { ClearPointingTexts(s.form1, why); }

void ClearPointingTexts(app::Form1& f, const std::string& why) {
  for (auto* c : {&f.Coords2, &f.UTalign}) c->caption.clear();
  for (auto& c : f.Column) c.caption.clear();
  for (auto* c : {&f.Up, &f.Dn, &f.Lt, &f.Rt}) c->visible = false;
  for (auto& c : f.StarNumber) c.visible = false;
  // The same reason appears both under the offset and in the star list's note.
  f.ScopeOffset.caption = why;
  f.ScopeOffset.tooltip.clear();
  f.StarListNote.caption = why;
}

}  // namespace pointing
