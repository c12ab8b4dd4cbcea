/*
 * Handlers for the controls around the main chart, each working on the shared main state and its
 * form's controls. A click first sets flags, values, back colours and the scale in that state,
 * then most handlers call the pointing recompute to redraw the chart from them. The split helpers
 * (PressToggle, ChooseScale, CentreOnPrepoint) make those changes without the redraw and report
 * whether anything changed, so the click handlers redraw only then. Opening the chart layout,
 * printing and a change of telescope all end in the same recompute.
 */
#include "handlers/chart_handlers.h"

#include <string>

#include "app/settings.h"
#include "charts/chart.h"
#include "core/colour.h"
#include "core/text_fields.h"
#include "events/navigator.h"
#include "events/site_list.h"
#include "handlers/pointing_handlers.h"
#include "pointing/exposure.h"

namespace charts {

namespace {

constexpr core::Rgb kChartBack{21, 18, 30};

}  // namespace

// The order is the scales, the frame and display toggles, then Target, Pre-point, List and Print;
// the chart layout shows all of them together.
std::array<core::Control*, 18> ChartButtons(app::Form1& f) {
  return {&f.Zoom0,  &f.Zoom2,  &f.Zoom8,  &f.Zoom32, &f.FinFrame, &f.TelFrame, &f.VidFinder, &f.CCDFrame, &f.Orientation,
          &f.Algrid, &f.Eqgrid, &f.Const,  &f.Tlight, &f.Mlight,   &f.Target,   &f.Prepoint,  &f.List,     &f.PrintChart1};
}

namespace {

// The focus is named by the picture in use, e.g. ActivePicture 1 gives "Picture2(1)".
void FocusChart(app::MainState& s) { s.form1.focus = "Picture2(" + std::to_string(s.ActivePicture) + ")"; }

// Disables the print, time-line and extend controls, and narrows the window back.
void HideChartLayout(app::MainState& s) {
  app::Form1& f = s.form1;
  for (core::Control* c : {&f.PrintChart1, &f.TimeLine, &f.Auto, &f.Extend, &f.PrintChart2}) c->enabled = false;
  // Hiding the second form also returns TimeLine and Auto to grey, since their colour only shows
  // that form is open.
  if (s.form2.window.visible) {
    s.form2.window.visible = false;
    f.TimeLine.back = f.Auto.back = core::kButtonGrey;
  }
  f.window.width = app::kNarrowWidth;
  for (auto& c : f.Showchart) {
    c.back = core::kButtonGrey;
    c.caption = "Star Chart";
  }
}

void ShowChartLayout(app::MainState& s, app::Services& io) {
  app::Form1& f = s.form1;
  // Print and TimeLine are enabled before the horizon check, so they stay enabled even when no
  // chart is drawn.
  f.PrintChart1.enabled = f.TimeLine.enabled = true;
  if (s.TargetAlt < 0) return;  // below the horizon: no chart to show
  f.Frame7.visible = f.Frame8.visible = f.SiteGroups.visible = false;
  core::Control& picture = f.Picture2[s.ActivePicture];
  picture.back = kChartBack;
  picture.visible = true;
  // The chart is drawn before the chart buttons are shown and the window is widened.
  pointing::RecomputePointing(s, io);
  for (auto& c : f.Showchart) {
    c.back = core::kRegisteredGreen;
    c.caption = "Star Chart";
  }
  // Opening the chart closes the editor and turns its button off.
  s.EditorOpen = -1;
  f.Editor.back = core::kToggleOff;
  s.help.mainQuestion[11].visible = true;
  f.PlotAspect.visible = true;
  for (core::Control* c : ChartButtons(f)) c->visible = true;
  f.window.width = app::kChartWidth;
  FocusChart(s);
}

// A toggle's button and flag, and its partner's when it has one.
struct ToggleParts {
  core::Control& button;
  bool& flag;
  core::Control* partner = nullptr;
  bool* partnerFlag = nullptr;
};

ToggleParts PartsOf(app::MainState& s, ChartToggle t) {
  app::Form1& f = s.form1;
  switch (t) {
    case ChartToggle::Mlight: return {f.Mlight, s.MoonlightOn};
    case ChartToggle::Tlight: return {f.Tlight, s.TwilightOn};
    case ChartToggle::Eqgrid: return {f.Eqgrid, s.EquatorialGrid, &f.Algrid, &s.AltazGrid};
    case ChartToggle::Algrid: return {f.Algrid, s.AltazGrid, &f.Eqgrid, &s.EquatorialGrid};
    case ChartToggle::FinFrame: return {f.FinFrame, s.ShowFinderField, &f.VidFinder, &s.ShowVideoFinderField};
    case ChartToggle::VidFinder: return {f.VidFinder, s.ShowVideoFinderField, &f.FinFrame, &s.ShowFinderField};
    case ChartToggle::TelFrame: return {f.TelFrame, s.ShowEyepieceFields, &f.CCDFrame, &s.ShowCameraFrame};
    case ChartToggle::CCDFrame: return {f.CCDFrame, s.ShowCameraFrame, &f.TelFrame, &s.ShowEyepieceFields};
    case ChartToggle::Const: return {f.Const, *ConstellationSwitch(s)};
  }
  // Reached only for a value outside the enum; it falls back to the moonlight toggle.
  return {f.Mlight, s.MoonlightOn};
}

}  // namespace

void Showchart_Click(app::MainState& s, app::Services& io, int) {
  if (events::NoMonthShown(s)) return;
  // ChartOn alternates between 1 and -1 by negation: 1 becomes -1 and hides the chart, -1 becomes
  // 1 and shows it.
  s.ChartOn = -s.ChartOn;
  if (s.ChartOn == -1)
    HideChartLayout(s);
  else
    ShowChartLayout(s, io);
}

void ZoomIn(app::MainState& s, app::Services& io) {
  // Each step goes one scale finer: 32 to 8, 8 to 2, 2 to 0.5; at 0.5 nothing matches and the
  // scale stays.
  if (s.ChartScale == 2) Zoom_Click(s, io, 0.5f);
  else if (s.ChartScale == 8) Zoom_Click(s, io, 2);
  else if (s.ChartScale == 32) Zoom_Click(s, io, 8);
}

void ZoomOut(app::MainState& s, app::Services& io) {
  // Comparing with 0.5f is exact, because 0.5 is held exactly as a float.
  if (s.ChartScale == 0.5f) Zoom_Click(s, io, 2);
  else if (s.ChartScale == 2) Zoom_Click(s, io, 8);
  else if (s.ChartScale == 8) Zoom_Click(s, io, 32);
}

void Picture2_KeyDown(app::MainState& s, app::Services& io, int keyCode) {
  if (keyCode == 38) ZoomIn(s, io);
  if (keyCode == 40) ZoomOut(s, io);
  // The focus goes back to the chart after every key, including keys that did not zoom.
  FocusChart(s);
}

bool Form1_KeyDown(app::MainState& s, app::Services& io, int keyCode) {
  if (keyCode != 106 && keyCode != 111) return false;
  if (keyCode == 106)
    ZoomIn(s, io);
  else
    ZoomOut(s, io);
  // The arrow keys go on stepping through the events and scales, on the chart drawn now.
  if (s.ChartOn == 1) FocusChart(s);
  return true;
}

bool PressToggle(app::MainState& s, ChartToggle toggle) {
  // The constellations are drawn on the 32 and 8 degree charts only.
  if (toggle == ChartToggle::Const && ConstellationSwitch(s) == nullptr) return false;
  // The parts are references into the state, so the assignments below change the real flags and
  // buttons.
  ToggleParts t = PartsOf(s, toggle);
  t.flag = !t.flag;
  t.button.value = t.flag ? 1 : 0;
  // Only switching a toggle on clears its partner; switching it off leaves the partner as it was.
  if (t.flag && t.partner != nullptr) {
    *t.partnerFlag = false;
    t.partner->value = 0;
  }
  return true;
}

void Toggle_Click(app::MainState& s, app::Services& io, ChartToggle toggle) {
  if (PressToggle(s, toggle)) pointing::RecomputePointing(s, io);
}

void PrintChart1_Click(app::MainState& s) {
  app::Form1& f = s.form1;
  f.Frame6.visible = !f.Frame6.visible;
  f.PrintChart1.back = f.Frame6.visible ? core::kRegisteredGreen : core::kToggleOff;
}

void Option1_Click(app::MainState& s) {
  s.PrintInColour = false;
  s.form1.Option1.value = 1;
  s.form1.Option2.value = 0;
}

void Option2_Click(app::MainState& s) {
  s.PrintInColour = true;
  s.form1.Option1.value = 0;
  s.form1.Option2.value = 1;
}

void PrintOptions_Click(app::MainState& s, app::Services& io, platform::DrawSurface& printer) {
  // PrintOptionsState is 1 and io.printer set only while this one recompute runs, so that draw
  // also goes to the printer; both are reset right after.
  s.PrintOptionsState = 1;
  io.printer = &printer;
  pointing::RecomputePointing(s, io);
  io.printer = nullptr;
  s.PrintOptionsState = -1;
  s.form1.Frame6.visible = false;
  s.form1.PrintChart1.back = core::kToggleOff;
}

void PrintSheet(app::MainState& s, app::Services& io, bool colour, platform::DrawSurface& printer) {
  // Opens the chart layout first when it is closed, since the sheet is printed from the chart
  // drawing.
  if (s.ChartOn != 1) Showchart_Click(s, io, 0);
  if (colour)
    Option2_Click(s);
  else
    Option1_Click(s);
  PrintOptions_Click(s, io, printer);
}

bool ChooseScale(app::MainState& s, float scale) {
  // Returns false, with no change, when the scale is already in use or the target is below the
  // horizon.
  if (s.ChartScale == scale || s.TargetAlt < 0) return false;
  app::Form1& f = s.form1;
  s.ChartScale = scale;
  if (core::OffsetsFromStar(s.AlignmentMode)) s.ZoomScale = scale;
  // Pixels per degree is the picture width over the degrees across, e.g. 640 pixels at 32 degrees
  // gives 20.
  s.ChartPixelsPerDegree = static_cast<float>(f.Picture2[s.ActivePicture].width / s.ChartScale);
  s.PanX = s.PanY = 0;
  for (auto* z : {&f.Zoom32, &f.Zoom8, &f.Zoom2, &f.Zoom0}) z->back = core::kToggleOff;
  // Any scale other than 32, 8 or 2 lights Zoom0, the 0.5 degree button.
  core::Control& chosen = scale == 32 ? f.Zoom32 : scale == 8 ? f.Zoom8 : scale == 2 ? f.Zoom2 : f.Zoom0;
  chosen.back = core::kRegisteredGreen;
  return true;
}

void Zoom_Click(app::MainState& s, app::Services& io, float scale) {
  if (ChooseScale(s, scale)) pointing::RecomputePointing(s, io);
}

bool CentreOnPrepoint(app::MainState& s) {
  s.ChartCentre = -1;
  s.PanX = s.PanY = 0;
  // Only a pre-point scale of 32, 8 or 2 changes the scale; for any other value ChooseScale is not
  // called and the current scale stays.
  const bool rescaled =
      (s.PrepointScale == 32 || s.PrepointScale == 8 || s.PrepointScale == 2) && ChooseScale(s, s.PrepointScale);
  s.form1.Target.back = core::kToggleOff;
  s.form1.Prepoint.back = core::kRegisteredGreen;
  return rescaled;
}

void Prepoint_Click(app::MainState& s, app::Services& io) {
  // A change of scale redraws as its button does; then the chart on the pre-point.
  if (CentreOnPrepoint(s)) pointing::RecomputePointing(s, io);
  pointing::RecomputePointing(s, io);
}

void ApplyTelescope(app::MainState& s, app::Services& io) {
  // An invalid telescope index leaves every value as it is.
  if (!app::ValidScope(s.ScopeIndex)) return;
  app::DeriveTelescopeValues(s, s.ScopeIndex);
  // The drift-scan exposure of the new telescope and camera, as choosing the event gives it,
  // before the pointing, whose latest alignment time depends on it; then the exposure frame
  // shows it (or why the field leaves none), so that nothing of the old instrument stays.
  const events::DriftScanDefaults drift = events::DriftScanDefaultsFor(s.FrameWidth, s.TargetDec, s.ExposureMargin);
  s.FrameDriftTime = drift.frameDriftTime;
  s.ExposureLength = drift.exposureLength;
  // The shift is reset, so no start offset from the old instrument is carried over.
  s.InitiateShift = 0;
  s.form1.Exposure[3].caption = core::WholeText(s.ExposureLength);
  // A scale of 0 means there is no chart to redraw; the exposure timing is still updated.
  if (s.ChartScale != 0) pointing::RecomputePointing(s, io);
  pointing::UpdateExposureTiming(s, io);
}

}  // namespace charts
