#include "handlers/modes_handlers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

#include "app/settings.h"
#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/time.h"
#include "charts/chart.h"
#include "core/numeric.h"
#include "events/event_display.h"
#include "events/navigator.h"
#include "events/site_list.h"
#include "handlers/chart_handlers.h"
#include "handlers/offsets_handlers.h"
#include "handlers/pointing_handlers.h"
#include "help/help_marks.h"
#include "pointing/exposure.h"
#include "pointing/modes.h"
#include "pointing/pointing.h"

namespace pointing {
namespace {

using astro::kDegPerRad;
using astro::kHoursPerRad;

// Turns is offered while telescope `scope` has a rate for the knob the offset turns: in
// altazimuth mode the knob of the offset's axis, in equatorial mode the declination knob.
// Goto mode shows no offset forms and leaves it as it is; the offset modes apply it again
// when they are chosen, so that it always follows the telescope in use.
void OfferTurnsFor(app::MainState& s, app::Services& io, int scope) {
  if (!app::ValidScope(scope)) return;
  if (s.AlignmentMode == core::Alignment::Altazimuth)
    SetTurnsAvailable(s, io, s.OffsetAxis == 1 ? s.HasAltRate[scope] : s.HasAzRate[scope]);
  else if (s.AlignmentMode == core::Alignment::Equatorial)
    SetTurnsAvailable(s, io, s.HasAltRate[scope]);
}

constexpr double kStep1Days[] = {7, 1, 4.0 / 24, 1.0 / 24, 15.0 / 1440};
constexpr double kStep2Days[] = {7, 1, 1.0 / 24, 10.0 / 1440, 1.0 / 1440, 10.0 / 86400, 1.0 / 86400};

// An option button chosen, from code or by the user, is set before its handler runs; the
// two frames' options are separate groups.
void SelectOffsetFrameOption(app::Form1& f, int mode) {
  f.Az2.value = mode == 1;
  f.Eq2.value = mode == 2;
  f.EqCCD2.value = mode == 3;
}

void SelectGotoFrameOption(app::Form1& f, int mode) {
  f.Az1.value = mode == 1;
  f.Eq1.value = mode == 2;
  f.EqCCD1.value = mode == 3;
}

void CloseStarList(app::MainState& s) {
  s.StarListShown = false;
  s.form1.StarList.visible = false;
  s.form1.List.back = core::kToggleOff;
}

}  // namespace

void ResetGotoTime(app::MainState& s) {
  s.GotoJD = s.workDate.JD = s.EventJD;  // the halt on the event's own night
  s.GotoNights = 0;
  astro::JULCAL(s.workDate);
  s.form1.UTdate.caption = s.workDate.DateText;
  s.form1.UTtime.caption = s.workDate.TimeText;
  s.TimeSource = app::TimeFrom::GotoControls;
}

namespace {

// The Goto frame's controls work on the pre-point view.
void EnsurePrepointView(app::MainState& s, app::Services& io) {
  if (s.ChartCentre == 1) charts::Prepoint_Click(s, io);
}

void HighlightStep(std::span<core::Control> buttons, int chosen) {
  for (auto& b : buttons) b.back = core::kButtonGrey;
  buttons[chosen].back = core::kRegisteredGreen;
}

void SetArrowPictures(core::Control& back, core::Control& forward, bool daySteps) {
  back.picture = daySteps ? "Arrow(2)" : "Arrow(0)";
  forward.picture = daySteps ? "Arrow(3)" : "Arrow(1)";
}

}  // namespace

void Az1_Click(app::MainState& s, app::Services& io) {
  SelectGotoFrameOption(s.form1, 1);
  Az2_Click(s, io);
  s.form1.Frame4.top = 4920;
}

void Eq1_Click(app::MainState& s, app::Services& io) {
  SelectGotoFrameOption(s.form1, 2);
  Eq2_Click(s, io);
  s.form1.Frame4.top = 4920;
}

void EqCCD2_Click(app::MainState& s, app::Services& io) {
  SelectOffsetFrameOption(s.form1, 3);
  EqCCD1_Click(s, io);
}

namespace {

void OffsetMode(app::MainState& s, app::Services& io, core::Alignment mode) {
  SelectOffsetFrameOption(s.form1, static_cast<int>(mode));
  if (events::NoMonthShown(s)) {
    events::ClearEventDisplay(s, io);
    return;
  }
  s.AlignmentMode = mode;
  s.PanX = s.PanY = 0;
  s.form1.PrintChart1.enabled = true;
  help::ModeChanged(s.help, mode);  // an open help window follows the mode
  OfferTurnsFor(s, io, s.ScopeIndex);
  SelectFirstStar(s, 0);
  s.PrepointScale = 32;
  charts::Prepoint_Click(s, io);
  ChooseStarNotPast(s, io);
}

}  // namespace

void Az2_Click(app::MainState& s, app::Services& io) { OffsetMode(s, io, core::Alignment::Altazimuth); }
void Eq2_Click(app::MainState& s, app::Services& io) { OffsetMode(s, io, core::Alignment::Equatorial); }

void EqCCD1_Click(app::MainState& s, app::Services& io) {
  SelectGotoFrameOption(s.form1, 3);
  if (events::NoMonthShown(s)) {
    events::ClearEventDisplay(s, io);
    return;
  }
  s.AlignmentMode = core::Alignment::Goto;
  s.PanX = s.PanY = 0;
  s.form1.PrintChart1.enabled = false;
  CloseStarList(s);
  charts::Zoom_Click(s, io, 2);
  help::ModeChanged(s.help, core::Alignment::Goto);
  ResetGotoTime(s);
  ApplyPointingTime(s, io, false);
  Target_Click(s, io);
  s.form1.Frame4.top = 8880;
}

namespace {

// The target centre with the Target button's own scale, and the centre buttons; true when
// the scale changed.
bool SetTargetCentre(app::MainState& s) {
  s.ChartCentre = 1;
  s.PanX = s.PanY = 0;
  s.PrepointScale = s.ChartScale;
  s.form1.Prepoint.back = core::kToggleOff;
  s.form1.Target.back = core::kRegisteredGreen;
  return charts::ChooseScale(s, s.FrameWidth < 20 ? 0.5f : 2.0f);
}

// The Goto halt back at the event's time, in Goto mode.
void ResetGotoHalt(app::MainState& s, app::Services& io) {
  if (s.AlignmentMode != core::Alignment::Goto) return;
  ResetGotoTime(s);
  ApplyPointingTime(s, io, false);
}

}  // namespace

void Target_Click(app::MainState& s, app::Services& io) {
  // A change of scale redraws as its button does; then the chart on the target.
  if (SetTargetCentre(s)) RecomputePointing(s, io);
  ResetGotoHalt(s, io);
  RecomputePointing(s, io);
  CloseStarList(s);
}

void CentreOnTarget(app::MainState& s, app::Services& io) {
  SetTargetCentre(s);
  ResetGotoHalt(s, io);
  CloseStarList(s);
}

void TimeChange1_Click(app::MainState& s, app::Services& io, int index) {
  app::Form1& f = s.form1;
  if (index >= 0 && index <= 4) {
    s.TimeStep1 = kStep1Days[index];
    HighlightStep(std::span(f.TimeChange1.data(), 5), index);
    SetArrowPictures(f.TimeChange1[5], f.TimeChange1[6], index <= 1);
    return;
  }
  if (index != 5 && index != 6) return;
  const int sign = index == 5 ? -1 : 1;
  if (s.TimeStep1 >= 1) {
    // Whole nights: the equatorial fold keeps the alignment on the new night.
    s.DayOffset += sign * static_cast<int>(s.TimeStep1);
    s.AlignJD += sign * s.TimeStep1 * astro::kSiderealFactor;
    UpdatePlanetRows(s);
  } else {
    SelectFirstStar(s, sign * s.TimeStep1 * 24);
  }
  RecomputePointing(s, io);
}

void UTNow1_Click(app::MainState& s, app::Services& io) {
  astro::WorkDate& w = s.workDate;
  astro::SetCalendar(w, io.clock.UtcNow());
  w.Minute += 5;
  w.Second = 0;
  astro::CALJUL(w);
  s.AlignJD = w.JD;
  s.DayOffset = static_cast<int>(core::Int(s.AlignJD - s.EventJD + 0.5));
  // The star that stands now where the target will stand at the event.
  double aim = astro::Mod24(s.TargetAppRA - (s.EventJD - s.AlignJD) / astro::kSiderealFactor * 24);
  SelectNearestStar(s, aim / kHoursPerRad, s.TargetAppDec / kDegPerRad);
  if (s.ChartOn == 1) charts::ClearChart(s, io);
  UpdatePlanetRows(s);
  RecomputePointing(s, io);
}

void TimeChange2_Click(app::MainState& s, app::Services& io, int index) {
  app::Form1& f = s.form1;
  if (index >= 0 && index <= 6) {
    s.TimeStep2 = kStep2Days[index];
    HighlightStep(std::span(f.TimeChange2.data(), 7), index);
    SetArrowPictures(f.TimeChange2[7], f.TimeChange2[8], index <= 1);
    return;
  }
  if (index != 7 && index != 8) return;
  EnsurePrepointView(s, io);
  s.StepSign2 = index == 7 ? -1 : 1;
  s.TimeSource = app::TimeFrom::Step;
  ApplyPointingTime(s, io, true);
}

void UTset_Click(app::MainState& s, app::Services& io) {
  EnsurePrepointView(s, io);
  s.TimeSource = app::TimeFrom::GotoControls;
  ApplyPointingTime(s, io, true);
}

void UTnow2_Click(app::MainState& s, app::Services& io) {
  EnsurePrepointView(s, io);
  s.TimeSource = app::TimeFrom::Now;
  ApplyPointingTime(s, io, true);
}

void UTtime_GotFocus(app::MainState& s, app::Services& io) {
  EnsurePrepointView(s, io);
  core::Control& box = s.form1.UTtime;
  box.fore = box.back;  // the warning colour is kept in the text colour while editing
  box.back = core::kWhite;
  box.selStart = 0;
  box.selLength = 8;
}

int UTtime_KeyPress(app::MainState& s, app::Services& io, int key) {
  if (key != 13) return key;
  ApplyPointingTime(s, io, true);
  s.form1.focus = "UTset";
  return 0;
}

void UTtime_LostFocus(app::MainState& s, app::Services& io) {
  EnsurePrepointView(s, io);
  core::Control& box = s.form1.UTtime;
  box.back = box.fore;
  box.fore = core::kWhite;
  ApplyPointingTime(s, io, true);
}

void ScanSim_KeyDown(app::MainState& s, app::Services& io, int keyCode) {
  if (keyCode == 13) ApplyPointingTime(s, io, true);
}

void StepDays(app::MainState& s, app::Services& io, int days) {
  if (days == 0) return;
  const bool halt = s.AlignmentMode == core::Alignment::Goto;
  const int later = days > 0 ? 1 : 0;
  if (halt)
    TimeChange2_Click(s, io, 1);  // "Dy"
  else
    TimeChange1_Click(s, io, 1);
  for (int k = 0; k < std::abs(days); ++k) {
    if (halt)
      TimeChange2_Click(s, io, 7 + later);
    else
      TimeChange1_Click(s, io, 5 + later);
  }
}

void Tel_Click(app::MainState& s, app::Services& io, int index) {
  app::Form1& f = s.form1;
  // A button without a telescope's name (the one its caption shows) has no telescope behind it.
  if (!app::TelescopeNamed(s.form3.saved, index)) return;
  for (int k = 0; k < 6; ++k) f.Tel[k].value = k == index;
  f.TelFrame.enabled = s.HasLowPower[index] || s.HasHighPower[index];
  f.FinFrame.enabled = s.HasFinder[index];
  f.VidFinder.enabled = s.HasVideoFinder[index];
  OfferTurnsFor(s, io, index);
  if (events::NoMonthShown(s)) {
    events::ClearEventDisplay(s, io);
    return;
  }
  s.ScopeIndex = index;
  charts::ApplyTelescope(s, io);
}

void Cam_Click(app::MainState& s, app::Services& io, int index) {
  app::Form1& f = s.form1;
  if (!app::CameraNamed(s.form3.saved, index)) return;
  for (int k = 0; k < 3; ++k) f.Cam[k].value = k == index;
  if (events::NoMonthShown(s)) {
    events::ClearEventDisplay(s, io);
    return;
  }
  s.CameraIndex = index;
  if (s.form3.settings.VFCam >= 0) s.FinderCameraIndex = s.form3.settings.VFCam;
  charts::ApplyTelescope(s, io);
}

void Orientation_Click(app::MainState& s, app::Services& io) {
  s.ZenithUp = !s.ZenithUp;
  s.form1.Orientation.caption = s.ZenithUp ? "Z^" : "N^";
  RecomputePointing(s, io);
}

}  // namespace pointing
