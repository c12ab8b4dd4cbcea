#include "pointing/pointing.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/moon.h"
#include "astro/moonlight.h"
#include "astro/time.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/text1252.h"
#include "core/text_fields.h"
#include "events/event_view.h"
#include "pointing/candidates.h"
#include "pointing/modes.h"
#include "pointing/offsets.h"
#include "pointing/star_frame.h"

namespace pointing {
namespace {

using astro::kDegPerRad;
using astro::kHoursPerRad;
const std::string kDegree(1, core::kDegreeSign);

// The sites of the selected event, for the Moon's altitude at each.
std::vector<astro::SitePosition> EventSites(const app::MainState& s) {
  std::vector<astro::SitePosition> sites;
  const int block = s.SelectedBlock;
  const int size = static_cast<int>(s.EventList.size());
  if (block <= 0 || block + 8 >= size) return sites;
  int count = core::IntOf(s.EventList[block + 8]);
  for (int i = 0; i < count; ++i) {
    int line = block + 9 + 7 * i;
    if (line + 2 >= size) break;
    sites.push_back({static_cast<float>(core::Val(s.EventList[line + 1])),
                     static_cast<float>(core::Val(s.EventList[line + 2]))});
  }
  return sites;
}

// The Moon at the event for the moonlight rating, and the rating in Nav(6).
void RateMoonlight(app::MainState& s) {
  if (!astro::MoonPlace(s, s.EventJD + s.DeltaT)) return;
  s.EventMoonRA = s.MoonRA;
  s.EventMoonDec = s.MoonDec;
  astro::MoonlightCaption rating = astro::MoonlightRating(s, s.EventJD, EventSites(s));
  s.MoonlightText = rating.caption;
  s.MoonlightColour = rating.colour;
  events::ShowEventParts(s, events::kMoonlightPart);
}

void ShowAlignmentText(app::MainState& s) {
  s.workDate.JD = s.AlignJD;
  astro::JULCAL(s.workDate);
  s.AlignText = s.workDate.DateText + "    " + s.workDate.TimeText;
}

void ShowChartLabels(app::MainState& s) {
  bool prepoint = s.ChartCentre == -1;
  const Horizon star = ShownStarHorizon(s);
  float alt = prepoint ? star.alt : s.TargetAlt;
  float az = prepoint ? star.az : s.TargetAz;
  s.form1.AltLabel[s.ActivePicture].caption = "Alt  " + core::Format(alt, "0.0") + kDegree;
  s.form1.AzLabel[s.ActivePicture].caption = "Azimuth  " + core::Format(az, "0.0") + kDegree;
}

// The altazimuth pre-point: where the tube points at the alignment time once the star, at
// the apparent altitude and azimuth its offset was computed from, is centred and the
// offset made; as a J2000 place.
void AltazPrepoint(app::MainState& s, const app::MainState::Candidate& first) {
  double alt = first.alt, az = first.az;
  (s.OffsetAxis == 1 ? alt : az) += s.AlignOffset;
  Place there = ApparentOfHorizon(s, first.jd, alt, az);
  Place j2000 = ToJ2000(s, there.ra, there.dec, first.jd);
  s.PrepointRA = j2000.ra * kHoursPerRad;
  s.PrepointDec = j2000.dec * kDegPerRad;
}

// One pass of the altazimuth choice: the nine stars from AlignJD, the alignment time of
// the first star, and the Moon and planets at that time.
void AltazPass(app::MainState& s) {
  ChooseAlignmentStars(s);
  s.AlignJD = s.CandidateTable[s.ChosenRows[0]].jd;
  UpdatePlanetRows(s);
  UpdateMoonRow(s);
}

// The equatorial alignment time of the first star: the passes from AlignJD, each with the
// planets placed at the time it starts from, until the time comes back to the bit. The
// time is then the one at which the star's (or a planet's) place gives that same time,
// whatever time the passes started from on its night, and the planets stand where they
// are at the alignment time the chart and the frame state.
EquatorialAlignment ConvergedEquatorialAlignment(app::MainState& s) {
  constexpr int kMaxPasses = 12;  // a star settles in three or four, a planet in a few more
  EquatorialAlignment eq;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    UpdatePlanetRows(s);
    const double from = s.AlignJD;
    eq = EquatorialAlignTime(s, s.FirstStar);
    if (s.AlignJD == from) break;
  }
  return eq;
}

}  // namespace

void ShowAltazPointing(app::MainState& s, const ChartRedraw& chart) {
  app::Form1& f = s.form1;
  for (auto* c : {&f.Up, &f.Dn, &f.Lt, &f.Rt}) c->visible = false;

  // A first solve from the previous alignment time gives the pre-point, and the
  // equatorial estimate of the first star's time starts the passes on the right night.
  // Only the first star's time is used here (the passes below choose the nine afresh,
  // and the first star always heads them), so the walk stops at it.
  ChooseAlignmentStars(s, true);
  s.AlignJD = s.CandidateTable[s.ChosenRows[0]].jd;
  EquatorialAlignment eq = EquatorialDifferences(s, s.FirstStar);
  s.PrepointRA = eq.prepointRA;
  s.PrepointDec = eq.prepointDec;
  s.AlignJD = FoldedAlignTime(s, eq.dRA);
  f.ScopeOffset.back = kEventNight;
  f.ScopeOffset.fore = core::kWhite;
  RateMoonlight(s);

  // The pre-point view needs the Moon and planets at the final time: a second pass.
  s.OffsetAxis = s.PreferredAxis;
  AltazPass(s);
  if (s.ChartCentre == -1) AltazPass(s);

  // The first star may have no solution (it never reaches the target's azimuth or
  // altitude within half a day): the frame keeps its texts, and the caller may try the
  // next star.
  const auto& first = s.CandidateTable[s.ChosenRows[0]];
  s.SolutionFound = first.solved;
  if (!first.solved) {
    ClearPointingTexts(s, "No alignment: the star never reaches the target's azimuth or altitude within half a day.");
    return;
  }
  s.AlignJD = first.jd;
  ShowAlignmentText(s);
  f.UTalign.back = AlignmentColour(s.AlignJD, s.EventJD, f.UTalign.back);
  s.AlignOffset = WrapOffset(first.offset);
  // The frame gives the first star's offset on the axis it was solved on, which a later
  // candidate's change of axis must not relabel.
  if (first.solved) s.OffsetAxis = first.axis;
  AltazPrepoint(s, first);

  // Refines the time at which the star, as the chart plots it, stands at the target's
  // azimuth (or altitude): the chart centres on it there.
  Horizon last;
  SecantSteps(s, s.FirstStar, s.OffsetAxis, false, last);
  s.AlignStarAlt = last.alt;
  s.AlignStarAz = last.az;
  s.workDate.JD = s.AlignJD;
  astro::JULCAL(s.workDate);

  // The chart's altitude and azimuth captions before the drawing, whose layout places them
  // by their texts.
  ShowChartLabels(s);
  if (s.ChartOn == 1) chart.plot();
  ShowStarFrame(f, core::Alignment::Altazimuth, StarFrameOf(s));
  LayOutPointingFrame(s, 1);
  if (s.ChartOn != -1) chart.swap();
}

core::Rgb AlignmentColour(double jd, double eventJD, core::Rgb current) {
  if (jd < eventJD - 0.6) return kEarlierNight;
  if (jd > eventJD - 0.6 && jd < eventJD) return kEventNight;
  if (jd > eventJD) return kAfterEvent;
  return current;
}

core::Rgb GotoTimeColour(double jd, double eventJD, core::Rgb current) {
  core::Rgb colour = current;
  if (jd < eventJD - 0.6) colour = kEarlierNight;
  if (jd > eventJD - 0.6) colour = kEventNight;
  if (jd > eventJD) colour = kAfterEvent;
  return colour;
}

void UpdatePlanetRows(app::MainState& s) {
  if (s.EventCount <= 0) return;
  for (int body = 2; body <= 7; ++body) PlaceBodyRow(s, body, s.AlignJD);
}

void UpdateMoonRow(app::MainState& s) { PlaceBodyRow(s, 1, s.AlignJD); }

void ShowEquatorialPointing(app::MainState& s, const ChartRedraw& chart) {
  if (s.TargetAlt < 0) ClearPointingTexts(s, kBelowHorizonText);
  if (s.TargetAlt < 0 || !ValidStarRow(s, s.FirstStar)) return;
  app::Form1& f = s.form1;
  ChooseAlignmentStars(s);
  f.UTalign.back = kEventNight;
  f.UTalign.fore = core::kWhite;
  if (s.AlignJD == 0) s.AlignJD = s.EventJD;
  EquatorialAlignment eq = ConvergedEquatorialAlignment(s);
  s.PrepointRA = eq.prepointRA;
  s.PrepointDec = eq.prepointDec;
  s.AlignDecOffset = -eq.dDec;
  s.workDate.JD = s.AlignJD;

  Horizon h = HorizonAt(s, s.AlignJD, eq.star.ra, eq.star.dec);
  s.AlignStarAlt = h.alt;
  s.AlignStarAz = h.az;
  ShowChartLabels(s);
  ShowAlignmentText(s);

  RateMoonlight(s);
  UpdateMoonRow(s);
  s.workDate.JD = s.AlignJD;
  if (s.ChartOn == 1) chart.plot();

  f.ScopeOffset.back = AlignmentColour(s.AlignJD, s.EventJD, f.ScopeOffset.back);
  ShowStarFrame(f, core::Alignment::Equatorial, StarFrameOf(s));
  LayOutPointingFrame(s, 2);
  if (s.ChartOn != -1) chart.swap();
}

GotoPlace GotoOfDate(double eventJD, double haltJD, double targetAppRaHours, double targetAppDecDeg) {
  double hours = (eventJD - haltJD) / astro::kSiderealFactor * 24;
  return {astro::Mod24(targetAppRaHours - hours), targetAppDecDeg};
}

GotoPlace GotoOfDate(const app::MainState& s) { return GotoOfDate(s.EventJD, s.GotoJD, s.TargetAppRA, s.TargetAppDec); }

void ReportTimeAfterEvent(app::MainState& s, app::Services& io, double jd) {
  if (!(jd > s.EventJD)) {
    s.AfterEventShownJD = 0;
    return;
  }
  // Said once while the time stays after this event: steps through later times would
  // otherwise bring a message at every click.
  if (s.AfterEventShownJD == s.EventJD) return;
  s.AfterEventShownJD = s.EventJD;
  io.dialogs.Message(kAfterEventMessage);
}

HaltTiming HaltTimingOf(const DriftScan& d, double haltJD) {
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
  const auto& first = s.CandidateTable[s.ChosenRows[0]];
  if (s.AlignmentMode == core::Alignment::Altazimuth && first.solved) return first.jd;
  return s.AlignJD;
}

Horizon ShownStarHorizon(const app::MainState& s) {
  const auto& first = s.CandidateTable[s.ChosenRows[0]];
  if (s.AlignmentMode == core::Alignment::Altazimuth && first.solved) return {first.alt, first.az};
  return {s.AlignStarAlt, s.AlignStarAz};
}

void ClearPointingTexts(app::MainState& s, const std::string& why) { ClearPointingTexts(s.form1, why); }

void ClearPointingTexts(app::Form1& f, const std::string& why) {
  for (auto* c : {&f.Coords2, &f.UTalign}) c->caption.clear();
  for (auto& c : f.Column) c.caption.clear();
  for (auto* c : {&f.Up, &f.Dn, &f.Lt, &f.Rt}) c->visible = false;
  for (auto& c : f.StarNumber) c.visible = false;
  f.ScopeOffset.caption = why;
  f.ScopeOffset.tooltip.clear();
  f.StarListNote.caption = why;
}

}  // namespace pointing
