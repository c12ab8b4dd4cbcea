#include "pointing/exposure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro/constants.h"
#include "astro/time.h"
#include "core/format.h"
#include "core/numeric.h"

namespace pointing {
namespace {

constexpr core::Rgb kGapEdge{48, 48, 64};

std::string NumberText(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", x);
  return text;
}

core::Rgb Grey(double level) {
  int g = core::CInt(level);
  return core::RgbClamped(g, g, g);
}

void DrawTrail(const app::MainState& s, platform::DrawSurface& pic, double limit) {
  if (s.FrameDriftTime <= 0) return;  // no camera frame: nothing drifts through
  const double W = pic.Width(), H = pic.Height();
  const float p = s.ExposureLength / s.FrameDriftTime * 100;
  const double x1 = W * (0.5 - p / 200.0), x2 = W * (0.5 + p / 200.0);
  const double gap = s.EventDuration / s.FrameDriftTime * W;
  const double g1 = std::clamp(W / 2 - gap / 2, x1, x2);
  const double g2 = std::clamp(W / 2 - gap / 2 + gap, x1, x2);

  // Four magnitudes brighter than the limit is full white, each magnitude fainter 50
  // levels darker; the gap is never brighter than 230.
  double b1 = 255 - 50 * (s.CombinedMagnitude - limit + 4);
  double b2 = 255 - 50 * (s.ObjectMagnitude - limit + 4);
  if (b1 > 255) {
    b2 = 255 * b2 / b1;
    b1 = 255;
  } else if (b1 < 0) {
    b1 = 0;
  }
  b2 = std::clamp(b2, 0.0, 230.0);

  pic.Clear();
  pic.SetLineStyle(platform::LineStyle::Solid);
  pic.SetPenWidth(1);
  // The gap's edges reach up to the trail and no higher, clear of the captions above it
  // (the limiting magnitude and the field), whose digits a line between them would split.
  pic.Line(g1, H / 2, g1, H, kGapEdge);
  pic.Line(g2, H / 2, g2, H, kGapEdge);
  pic.Line(x1, H / 2, x2, H / 2, Grey(b1));
  pic.Line(g1, H / 2, g2, H / 2, Grey(b2));
}

}  // namespace

double LimitingMagnitude(double apertureCm, double seconds) {
  return 13.6 + 2.5 * std::log10(std::pow(apertureCm / 10, 2)) - std::pow(seconds / 20, 0.45);
}

DriftScan DriftScanOf(const app::MainState& s) {
  return {.eventJD = s.EventJD, .exposureLength = s.ExposureLength, .frameDriftTime = s.FrameDriftTime,
          .frameWidth = s.FrameWidth, .initiateShift = s.InitiateShift, .cameraFrame = s.ShowCameraFrame,
          .apertureCm = s.Aperture};
}

double InitiateJD(const DriftScan& d) {
  const double half = d.exposureLength / 2.0;
  // The whole minute at least two minutes plus half the exposure before the event.
  return core::Int(d.eventJD * 1440 - (half + 120) / 60 + std::clamp(d.initiateShift, -540, 2)) / 1440;
}

double InitiateJD(const app::MainState& s) { return InitiateJD(DriftScanOf(s)); }

std::optional<std::string> NoExposureText(const DriftScan& d) {
  if (d.exposureLength > 0 && d.frameDriftTime > 0) return std::nullopt;
  if (!(d.frameWidth > 0)) return "No exposure: the camera's field of view is zero.";
  return "No exposure: the star crosses the camera's field in " + core::Format(d.frameDriftTime, "0") +
         " s, too short for an exposure.";
}

std::optional<std::string> NoExposureText(const app::MainState& s) { return NoExposureText(DriftScanOf(s)); }

ExposureTexts ExposureTextsOf(const DriftScan& d) {
  ExposureTexts t;
  const double half = d.exposureLength / 2.0;
  const double initiate = InitiateJD(d);
  t.times[0] = astro::TimeTextOf(initiate);
  t.times[1] = NumberText(core::CInt((d.eventJD - initiate) * 86400 - half));
  t.times[2] = astro::TimeTextOf(d.eventJD - half / 86400);
  t.times[3] = NumberText(d.exposureLength);
  t.times[4] = astro::TimeTextOf(d.eventJD + half / 86400);
  // Without an aperture (no telescope set up) there is no limit.
  const double limit = LimitingMagnitude(d.apertureCm, d.exposureLength);
  if (std::isfinite(limit)) t.magnitude = "Mag Limit " + core::Format(limit, "0.0");
  return t;
}

ExposurePlan ExposurePlanOf(const DriftScan& d) {
  ExposurePlan e;
  e.none = NoExposureText(d);
  if (e.none) return e;
  const double half = d.exposureLength / 2.0;
  e.initiateJD = InitiateJD(d);
  e.exposureSeconds = d.exposureLength;
  e.delaySeconds = (d.eventJD - e.initiateJD) * 86400 - half;
  e.shutterOpenJD = d.eventJD - half / 86400;
  e.shutterCloseJD = d.eventJD + half / 86400;
  const double limit = LimitingMagnitude(d.apertureCm, d.exposureLength);
  if (std::isfinite(limit)) e.limitingMagnitude = limit;
  const ExposureTexts texts = ExposureTextsOf(d);
  std::copy(std::begin(texts.times), std::end(texts.times), std::begin(e.texts));
  e.magnitudeText = texts.magnitude;
  return e;
}

bool DriftScanTimed(const DriftScan& d) { return d.cameraFrame && !NoExposureText(d); }

bool DriftScanTimed(const app::MainState& s) { return DriftScanTimed(DriftScanOf(s)); }

double LatestAlignmentJD(const app::MainState& s) {
  if (DriftScanTimed(s)) return InitiateJD(s);
  return s.EventJD - 5.0 / 1440;
}

bool TooLate(const app::MainState& s, double jd) { return jd > LatestAlignmentJD(s); }

void UpdateExposureTiming(app::MainState& s, app::Services& io) {
  app::Form1& f = s.form1;
  // The lower limit keeps the delay below 32767 seconds, the most the field holds.
  s.InitiateShift = std::clamp(s.InitiateShift, -540, 2);

  // A field that drifts past too fast (or a camera without a field) leaves no exposure to
  // time: the frame says why rather than showing a negative exposure whose shutter closes
  // before it opens.
  f.Frame2.caption = kExposureFrameCaption;
  const DriftScan d = DriftScanOf(s);
  if (auto why = NoExposureText(d)) {
    f.Frame2.caption += ": " + *why;
    for (auto& c : f.Exposure) c.caption.clear();
    f.Magnitude.caption.clear();
    if (io.scanSim) io.scanSim->Clear();
    return;
  }

  const ExposureTexts texts = ExposureTextsOf(d);
  for (int k = 0; k < 5; ++k) f.Exposure[k].caption = texts.times[k];
  f.Magnitude.caption = texts.magnitude;
  astro::WorkDate& w = s.workDate;
  w.JD = s.EventJD;
  astro::JULCAL(w);

  // The trail shows the limit; without one there is none to show.
  if (texts.magnitude.empty()) {
    if (io.scanSim) io.scanSim->Clear();
    return;
  }
  if (io.scanSim) DrawTrail(s, *io.scanSim, LimitingMagnitude(s.Aperture, s.ExposureLength));
}

}  // namespace pointing
