#include "handlers/pointing_handlers.h"

#include <string>
#include <vector>

#include "app/work_files.h"
#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/time.h"
#include "charts/chart.h"
#include "charts/chart_star_list.h"
#include "charts/corridor.h"
#include "charts/print_mode.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/text1252.h"
#include "core/scoped_value.h"
#include "core/text_fields.h"
#include "events/navigator.h"
#include "pointing/goto_time_entry.h"
#include "pointing/place.h"
#include "pointing/pointing.h"
#include "pointing/star_list.h"

namespace pointing {
namespace {

using astro::kDegPerRad;
using astro::kHoursPerRad;

// The Goto-mode redraw: disables List; when the chart is shown, the scale, the drawing and
// the picture swap.
void ShowGotoChart(app::MainState& s, app::Services& io) {
  app::Form1& f = s.form1;
  f.List.enabled = false;
  if (s.ChartOn == -1) return;
  s.ChartPixelsPerDegree = static_cast<float>(f.Picture2[s.ActivePicture].width / s.ChartScale);
  DrawChart(s, io);
  charts::SwapPictures(s);
}

}  // namespace

void DrawChart(app::MainState& s, app::Services& io) {
  io.dialogs.SetBusy(true);
  const charts::DrawnChart drawn = charts::PlotChart(s, io);
  charts::ShowDrawnChart(s, drawn);
  charts::FillStarList(s, drawn.listed);
  if (s.PrintOptionsState == 1 && io.printer != nullptr)
    charts::PrintChart(s, *io.printer, drawn.twilightDimming, drawn.catalogue.get());
  if (s.form2.window.visible) charts::DrawCorridorChart(s, io);
  io.dialogs.SetBusy(false);
}

void RecomputePointing(app::MainState& s, app::Services& io) {
  if (s.EventCount <= 0 || !app::FileExists(s, "Events.dat")) return;
  // The alignment times are weighed against the clock of this computation: a star whose
  // time has passed is marked in the lists.
  astro::WorkDate now;
  astro::SetCalendar(now, io.clock.UtcNow());
  astro::CALJUL(now);
  s.ClockJD = now.JD;
  s.ActivePicture = 1 - s.ActivePicture;
  charts::ClearChart(s, io);
  if (s.AlignmentMode == core::Alignment::Goto) {
    ShowGotoChart(s, io);
    return;
  }
  s.form1.List.enabled = true;
  const ChartRedraw chart{[&] { DrawChart(s, io); }, [&] { charts::SwapPictures(s); }};
  if (s.AlignmentMode == core::Alignment::Equatorial) {
    ShowEquatorialPointing(s, chart);
  } else if (s.TargetAlt < 0) {
    io.dialogs.Message("This event has a negative altitude!");
    ClearPointingTexts(s, kBelowHorizonText);
    return;
  } else if (ValidStarRow(s, s.FirstStar)) {  // without the event's bright-object table no star to align on
    ShowAltazPointing(s, chart);
  }
  if (s.SolutionFound && s.TargetAlt >= 0) ReportTimeAfterEvent(s, io, s.AlignJD);
}

void ChooseStarNotPast(app::MainState& s, app::Services& io) {
  if (s.AlignmentMode == core::Alignment::Goto || !s.SolutionFound) return;
  const std::vector<ListedStar> listed = ListedAlignmentStars(s);
  const ListedStar* next = FirstStarNotPast(listed);
  if (!next) return;
  const auto& row = s.CandidateTable[next->row];
  s.FirstStar = s.NearestStar = row.star;  // the default star from now on
  s.AlignJD = row.jd;
  RecomputePointing(s, io);
}

void ApplyPointingTime(app::MainState& s, app::Services& io, bool redraw) {
  app::Form1& f = s.form1;
  if (events::NoMonthShown(s)) return;
  // A typed Goto time is read strictly ("213000" is 21:30:00); an impossible one is named
  // and the time shown before stays.
  if (s.TimeSource == app::TimeFrom::GotoControls && !TakeTypedGotoTime(s, io)) return;
  if (s.ChartOn == 1) charts::ClearChart(s, io);

  astro::WorkDate& w = s.workDate;
  // The instant shown in the Goto frame's boxes, unless the time comes from the event or the
  // clock, which set every calendar field themselves.
  const bool fromEvent = s.TimeSource == app::TimeFrom::SiteEvent && core::OffsetsFromStar(s.AlignmentMode);
  if (!fromEvent && s.TimeSource != app::TimeFrom::Now) astro::PutDateTime(w, f.UTdate.caption, f.UTtime.caption);
  if (fromEvent) {
    // The event's instant at the current site, to the second as the site's record gives it.
    const astro::WorkDate event = astro::ShownInstant(s.EventJD);
    w.Year = event.Year;
    w.Month = event.Month;
    w.Day = event.Day;
    w.Hour = event.Hour;
    w.Minute = event.Minute;
    w.Second = event.Second;
  }
  if (s.TimeSource == app::TimeFrom::Now) {
    astro::SetCalendar(w, io.clock.UtcNow());
    w.Minute += 1;  // the start of the next minute
    w.Second = 0;
  }
  astro::CALJUL(w);
  if (s.TimeSource == app::TimeFrom::GotoControls) w.JD = HaltOnShownNight(w.JD, s.GotoNights, s.EventJD);
  if (s.TimeSource == app::TimeFrom::Step) {
    w.JD += s.StepSign2 * s.TimeStep2;
    // The day and week buttons choose another night for the halt; shorter steps do not.
    if (s.TimeStep2 >= 1) s.GotoNights += s.StepSign2 * static_cast<int>(std::lround(s.TimeStep2));
  }
  s.GotoJD = w.JD;
  s.TimeSource = app::TimeFrom::GotoControls;

  // The date stands on the panel in the panel's colour: its text is chosen against it.
  f.Label32.back = f.UTdate.back = f.UTtime.back = GotoTimeColour(s.GotoJD, s.EventJD, f.UTtime.back);
  if (s.AlignmentMode == core::Alignment::Goto) ReportTimeAfterEvent(s, io, s.GotoJD);

  astro::JULCAL(w);
  f.UTdate.caption = w.DateText;
  f.UTtime.caption = w.TimeText;

  bool placed = true;
  double ra = 0, dec = 0;  // hours, degrees, apparent of EventJD
  if (s.AlignmentMode == core::Alignment::Goto) {
    GotoPlace p = GotoOfDate(s);
    ra = p.raHours;
    dec = p.decDeg;
  } else if (ValidStarRow(s, s.FirstStar)) {
    Place p = ToApparent(s, s.StarTable[s.FirstStar][app::kStarRA], s.StarTable[s.FirstStar][app::kStarDec], s.EventJD);
    ra = p.ra * kHoursPerRad;
    dec = p.dec * kDegPerRad;
  } else {
    placed = false;  // no bright-object table yet
  }
  if (placed) {
    Place prepoint = ToJ2000(s, ra / kHoursPerRad, dec / kDegPerRad, s.EventJD);
    s.PrepointRA = prepoint.ra * kHoursPerRad;
    s.PrepointDec = prepoint.dec * kDegPerRad;
    ShowGotoPlace(f, ra, dec, s.PrepointRA, s.PrepointDec);
  }

  Horizon target = HorizonAt(s, s.EventJD, s.TargetAppRA / kHoursPerRad, s.TargetAppDec / kDegPerRad);
  s.TargetAlt = target.alt;
  s.TargetAz = target.az;

  if (redraw && s.ChartOn != -1) {
    // A pre-point chart of this drawing centres on the pre-point itself.
    const core::ScopedValue<bool> centre(s.CentreOnPrepoint, core::OffsetsFromStar(s.AlignmentMode));
    DrawChart(s, io);
  }
}

}  // namespace pointing
