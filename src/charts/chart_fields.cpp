// The fields of view on the chart: the finder and eyepiece circles at the chart centre,
// the video finder's frame, and the eyepiece circles and camera frame at the target.
#include <algorithm>
#include <cmath>

#include "astro/constants.h"
#include "charts/chart_layers.h"
#include "charts/print_mode.h"
#include "core/numeric.h"

namespace charts {

using astro::kDegPerRad;

namespace {

constexpr core::Rgb kTargetCircleColour{0, 128, 128};

// A line from `a` one 25th of the way towards `b`: the marks at the frame's top and bottom.
void FrameMark(platform::DrawSurface& pic, ChartPoint a, ChartPoint b, core::Rgb colour) {
  // With a at (1000, 400) and b at (1000, 900), the mark runs from (1000, 400) to (1000, 420),
  // pointing inward from a.
  pic.Line(a.x, a.y, a.x + (b.x - a.x) / 25, a.y + (b.y - a.y) / 25, colour);
}

ChartPoint Middle(ChartPoint a, ChartPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

}  // namespace

void DrawCentreFields(ChartDrawing& d) {
  app::MainState& s = d.s;
  // A Goto chart returns before the eyepiece radii are stored, so d.rLow and d.rHigh keep whatever
  // they held before.
  if (d.Goto()) return;
  const double rf = s.FinderField / 2 * d.Ppd();
  // A zero finder field also returns before the radii are stored.
  if (rf == 0) return;
  // The radii are stored even when nothing is drawn here, because DrawTargetFields draws its
  // target circles with them; FieldHigh 30 gives a radius of 0.25 × Ppd.
  d.rLow = s.FieldLow / 120 * d.Ppd();
  d.rHigh = s.FieldHigh / 120 * d.Ppd();
  // With ChartCentre 1 on a scale of 2 or less, the centre shows no fields, though the radii are
  // already set.
  if (s.ChartCentre == 1 && s.ChartScale <= 2) return;
  platform::DrawSurface& pic = d.picture;
  const double x = d.frame.centreX, y = d.frame.centreY;
  if (s.ShowEyepieceFields) {
    pic.Circle(x, y, d.rLow, d.lineColour);
    pic.Circle(x, y, d.rHigh, d.lineColour);
  }
  if (s.ShowFinderField) {
    pic.Circle(x, y, rf, d.lineColour);
    // Four arms join the finder circle to the low eyepiece circle, leaving the eyepiece fields
    // themselves open.
    pic.Line(x - rf, y, x - d.rLow, y, d.lineColour);
    pic.Line(x + d.rLow, y, x + rf, y, d.lineColour);
    pic.Line(x, y - rf, x, y - d.rLow, d.lineColour);
    pic.Line(x, y + d.rLow, x, y + rf, d.lineColour);
  }
  // On paper whenever the chart is printed, also while the grid is kept off it.
  if (d.paper == nullptr) return;
  platform::DrawSurface& paper = *d.paper;
  const core::Rgb ink = PrintLineColour(s);
  paper.SetFill(false, ink);
  if (s.ShowEyepieceFields) {
    paper.Circle(x, y, d.rLow, ink);
    paper.Circle(x, y, d.rHigh, ink);
  }
  if (s.ShowFinderField) {
    paper.Circle(x, y, rf, ink);
    paper.Line(x - rf, y, x - d.rLow, y, ink);
    paper.Line(x + d.rLow, y, x + rf, y, ink);
    paper.Line(x, y - rf, x, y - d.rLow, ink);
    paper.Line(x, y + d.rLow, x, y + rf, ink);
  }
}

void DrawVideoFinderFrame(ChartDrawing& d) {
  app::MainState& s = d.s;
  if (!s.ShowVideoFinderField) return;
  const app::Settings& settings = s.form3.settings;
  // An unknown telescope draws no frame. Neither does a zero VF, which the half sizes below would
  // otherwise divide by.
  if (s.ScopeIndex < 0 || s.ScopeIndex >= static_cast<int>(settings.Telescopes.size())) return;
  const double vf = core::Val(settings.Telescopes[s.ScopeIndex].VF);
  if (vf == 0) return;
  double cx = 0, cy = 0;
  // Without a valid finder camera, cx and cy stay 0, so the box shrinks to a point at the centre.
  if (s.FinderCameraIndex >= 0 && s.FinderCameraIndex < static_cast<int>(settings.Cameras.size())) {
    cx = core::Val(settings.Cameras[s.FinderCameraIndex].X);
    cy = core::Val(settings.Cameras[s.FinderCameraIndex].Y);
  }
  // The half sizes come from the camera's X and Y over VF, taken in the same units. X 6 and VF 200
  // give tan(0.015) ≈ 0.015, read as radians, which is about 0.86 degrees, times Ppd.
  const double hw = std::tan((cx / 2) / vf) * kDegPerRad * d.Ppd();
  const double hh = std::tan((cy / 2) / vf) * kDegPerRad * d.Ppd();
  const double x = d.frame.centreX, y = d.frame.centreY;
  d.picture.Box(x - hw, y - hh, x + hw, y + hh, d.lineColour);
  if (!d.OnPaper()) return;
  // On paper the frame is held to the chart; a side whose line lies on an edge is left out.
  const double W = d.width, H = d.width * (1 + s.ChartHeightRatio);
  // With W 6000 and the frame running from -200 to 800, left clamps to 0 and that side is dropped,
  // while the top and bottom still run from 0 to 800.
  const double left = std::clamp(x - hw, 0.0, W), right = std::clamp(x + hw, 0.0, W);
  const double top = std::clamp(y - hh, 0.0, H), bottom = std::clamp(y + hh, 0.0, H);
  const core::Rgb ink = PrintLineColour(s);
  for (double ex : {left, right})
    if (ex > 0 && ex < W) d.paper->Line(ex, top, ex, bottom, ink);
  for (double ey : {top, bottom})
    if (ey > 0 && ey < H) d.paper->Line(left, ey, right, ey, ink);
}

void DrawTargetFields(ChartDrawing& d) {
  app::MainState& s = d.s;
  platform::DrawSurface& pic = d.picture;
  pic.SetDrawMode(platform::DrawMode::Copy);
  const double halfWidth = s.FrameWidth / 120.0 * d.Ppd();
  const double halfHeight = s.FrameHeight / 120.0 * d.Ppd();
  if (s.ShowCameraFrame && s.ChartCentre != 1 && !d.Goto()) {
    const double x = d.frame.centreX, y = d.frame.centreY;
    pic.Box(x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight, d.lineColour);
  }
  double ra = s.TargetRA / astro::kHoursPerRad, dec = s.TargetDec / kDegPerRad;
  // A Goto chart with ChartCentre -1 puts the circles and frame at the pre-point instead of the
  // target.
  if (d.Goto() && s.ChartCentre == -1) {
    ra = s.PrepointRA / astro::kHoursPerRad;
    dec = s.PrepointDec / kDegPerRad;
  }
  const Projected target = Project(d.frame, ra, dec);
  // Nothing is drawn at a target off the chart or, on an altazimuth chart, at one lower than 0.1
  // in altitude.
  if (!target.on || (d.Altaz() && target.alt < 0.1f)) return;
  const double W = d.width;
  platform::DrawSurface* paper =
      d.OnPaper() && target.x >= 0 && target.x <= W && target.y >= 0 && target.y <= W ? d.paper : nullptr;
  const core::Rgb ink = PrintLineColour(s);
  if (paper) paper->SetFill(false, ink);
  if (!d.Goto() && s.ShowEyepieceFields) {
    pic.Circle(target.x, target.y, d.rLow, kTargetCircleColour);
    pic.Circle(target.x, target.y, d.rHigh, kTargetCircleColour);
    if (paper) {
      paper->Circle(target.x, target.y, d.rLow, ink);
      paper->Circle(target.x, target.y, d.rHigh, ink);
    }
  }
  if (!s.ShowCameraFrame) return;
  ChartPoint corners[4];
  if (s.ZenithUp) {
    // Corners run clockwise from top right, so 0 and 3 form the top side and 1 and 2 the bottom,
    // which the marks below rely on.
    corners[0] = {target.x + halfWidth, target.y - halfHeight};
    corners[1] = {target.x + halfWidth, target.y + halfHeight};
    corners[2] = {target.x - halfWidth, target.y + halfHeight};
    corners[3] = {target.x - halfWidth, target.y - halfHeight};
    pic.Box(target.x - halfWidth, target.y - halfHeight, target.x + halfWidth, target.y + halfHeight, d.lineColour);
    if (paper) paper->Box(corners[3].x, corners[3].y, corners[1].x, corners[1].y, ink);
  } else {
    // A frame aligned with right ascension and declination: wider in right ascension
    // towards the pole.
    const double hh = s.FrameHeight / 120.0;
    // FrameWidth / 1800 is FrameWidth / 120 over 15, which turns the half-width from degrees into
    // hours and then, through kHoursPerRad, into radians. Dividing by the cosine of the edge's
    // declination widens it, doubling it at 60 degrees.
    const double wUp = s.FrameWidth / 1800.0 / std::cos((s.TargetDec + hh) / kDegPerRad) / astro::kHoursPerRad;
    const double wDown = s.FrameWidth / 1800.0 / std::cos((s.TargetDec - hh) / kDegPerRad) / astro::kHoursPerRad;
    const double h = hh / kDegPerRad;
    const double sky[4][2] = {{ra + wUp, dec + h}, {ra + wDown, dec - h}, {ra - wDown, dec - h}, {ra - wUp, dec + h}};
    for (int k = 0; k < 4; ++k) corners[k] = Project(d.frame, sky[k][0], sky[k][1]).Point();
    for (int k = 0; k < 4; ++k) {
      const ChartPoint a = corners[k], b = corners[(k + 1) % 4];
      pic.Line(a.x, a.y, b.x, b.y, d.lineColour);
      if (paper) paper->Line(a.x, a.y, b.x, b.y, ink);
    }
  }
  // Each mark starts at one side's midpoint and points a 25th of the way towards the other,
  // marking the frame's axis through the target.
  const ChartPoint top = Middle(corners[0], corners[3]), bottom = Middle(corners[1], corners[2]);
  FrameMark(pic, top, bottom, d.lineColour);
  FrameMark(pic, bottom, top, d.lineColour);
  if (paper) {
    FrameMark(*paper, top, bottom, ink);
    FrameMark(*paper, bottom, top, ink);
  }
}

}  // namespace charts
