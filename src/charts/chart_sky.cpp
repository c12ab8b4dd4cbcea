// The sky of the chart: its colour by twilight and moonlight, the Sun's altitude label,
// the Moon with its glow, and the ground below the horizon.
#include <algorithm>
#include <cmath>
#include <string>

#include "astro/horizon.h"
#include "charts/chart_layers.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/text1252.h"

namespace charts {

namespace {

// Each part is rounded with CInt and then clamped, because blue can pass 255 once the Moon's glow
// is added.
core::Rgb SkyRgb(double r, double g, double b) { return core::RgbClamped(core::CInt(r), core::CInt(g), core::CInt(b)); }

// The Sun's altitude at the instant the drawing's mode looks at: the alignment, the Goto
// halt time, or the event on a target-centred chart.
double DrawingSunAltitude(const app::MainState& s) {
  double jd = s.AlignJD;
  // The target-centred test comes last, so on a target-centred chart the event's instant wins even
  // in Goto mode.
  if (s.AlignmentMode == core::Alignment::Goto) jd = s.GotoJD;
  if (s.ChartCentre == 1) jd = s.EventJD;
  return astro::SunAltitudeAt(s, astro::ObserverOf(s), jd);
}

}  // namespace

void DrawSkyColour(ChartDrawing& d) {
  app::MainState& s = d.s;
  double red = 6, green = 10, blue = 16;
  // The lower the target stands on an altazimuth chart, the brighter the base sky; under 12
  // degrees the second test overrides the first.
  if (d.Altaz() && s.TargetAlt < 24) red = 9, green = 15, blue = 24;
  if (d.Altaz() && s.TargetAlt < 12) red = 12, green = 20, blue = 32;

  d.sunAlt = DrawingSunAltitude(s);
  // The label is left out once the Sun is 18 degrees or more below the horizon.
  if (d.sunAlt > -18) {
    // At the top left, where it stays.
    ChartLabel sun = LabelAt(LabelKind::SunAltitude, 0, "Sun alt " + core::Format(d.sunAlt, "0.0") + std::string(1, core::kDegreeSign),
                             120, 120, kEdgeTextColour);
    sun.width = app::kEdgeLabelWidth;
    sun.height = app::kEdgeLabelHeight;
    d.labels.push_back(std::move(sun));
  }

  // A Sun above the horizon counts as at it, so t never passes 15. Example: Sun at -6 gives t = 9,
  // dimming 2.25 magnitudes, green 10 + 54 = 64 and blue min(16 + 108, 255) = 124.
  const double capped = std::min(d.sunAlt, 0.0);
  d.twilightDimming = 0;
  if (capped > -15 && s.TwilightOn) {
    const double t = 15 - std::fabs(capped);
    d.twilightDimming = t / 4;
    green += 6 * t;
    blue = std::min(blue + 12 * t, 255.0);
  }

  // A Moon brighter than -3.6 glows. Example: magnitude -12 gives Int(8.5^1.6), about 30.
  d.moonGlow = s.MoonMag < -3.6 ? static_cast<int>(core::Int(std::pow(-3.5 - s.MoonMag, 1.6))) : 0;
  float az = 0;
  // The Moon's altitude is kept on the drawing for DrawMoon; the azimuth is not used.
  FrameHorizon(d.frame, s.MoonRA, s.MoonDec, d.moonAlt, az);
  if (s.MoonlightOn && d.moonAlt > 0) {
    red += d.moonGlow;
    green += d.moonGlow;
    blue = core::Int(blue + 1.8 * d.moonGlow);
  }
  d.sky[0] = static_cast<int>(red);
  d.sky[1] = static_cast<int>(green);
  d.sky[2] = static_cast<int>(blue);

  // In Goto mode the sky parts and dimming are still worked out, but the picture stays black and
  // lineColour keeps its default.
  if (d.Goto()) {
    d.background = core::kBlack;
    d.picture.SetBackColour(core::kBlack);
    d.picture.SetDrawMode(platform::DrawMode::Merge);
    d.picture.SetPenWidth(1);
    return;
  }
  d.background = SkyRgb(red, green, blue);
  d.picture.SetBackColour(d.background);
  // The grid lines brighten with the sky's blue: blue 124 gives CInt(120 + 11.1) = 131.
  const int line = core::CInt(120 + std::sqrt(blue));
  d.lineColour = core::RgbClamped(0, line, line);
}

void DrawMoon(ChartDrawing& d) {
  app::MainState& s = d.s;
  // This relies on moonAlt set by DrawSkyColour earlier in the drawing; the negated test also
  // returns when it is NaN.
  if (d.Goto() || !(d.moonAlt > 0)) return;
  const Projected moon = Project(d.frame, s.MoonRA, s.MoonDec);
  platform::DrawSurface& pic = d.picture;
  pic.SetLineStyle(platform::LineStyle::Invisible);
  if (s.MoonlightOn && s.ChartCentre != 1) {
    // The rings are drawn largest first, each one brighter, so the smaller ones cover the centre.
    // Example n = 3: i = 1 gives about 1.09 degrees of radius, i = 3 gives 0.5.
    const int n = 3 * d.moonGlow;
    for (int i = 1; i <= n; ++i) {
      const double radius = d.Ppd() * ((n + 0.5) - n * std::pow(static_cast<double>(i) / n, 0.2));
      const core::Rgb glow = core::RgbClamped(d.sky[0] + i, d.sky[1] + i, d.sky[2] + i);
      pic.SetFill(true, glow);
      pic.Circle(moon.x, moon.y, radius, glow);
    }
  }
  const int grey = static_cast<int>(core::Int(55.9 + 200 * s.MoonIllum));
  // More than half lit is drawn white; below that the grey runs from about 56 up.
  const core::Rgb disk = s.MoonIllum > 0.5 ? core::kWhite : core::RgbClamped(grey, grey, grey);
  pic.SetFill(true, disk);
  pic.Circle(moon.x, moon.y, s.MoonSemiDiameter * d.Ppd(), disk);
  pic.SetFill(false, disk);
  pic.SetLineStyle(platform::LineStyle::Solid);
  if (d.OnPaper()) {
    d.paper->SetFill(false, core::kBlack);
    d.paper->Circle(moon.x, moon.y, s.MoonSemiDiameter * d.Ppd(), core::kBlack);  // its outline only
  }
}

// The horizon line, on paper only: altitude 0 every degree of azimuth.
void PrintHorizonLine(ChartDrawing& d) {
  platform::DrawSurface& paper = *d.paper;
  // A segment is skipped when either end lies left or right of the square, or both lie beyond the
  // same top or bottom edge.
  const double box = d.frame.boxWidth;
  paper.SetPenWidth(1);
  ChartPoint last{};
  for (int az = 0; az <= 359; ++az) {
    const ChartPoint p = ProjectAltAz(d.frame, 0, az, false);
    const bool outsideX = p.x < 0 || p.x > box || last.x < 0 || last.x > box;
    const bool beyondY = (p.y < 0 && last.y < 0) || (p.y > box && last.y > box);
    if (az > 0 && !outsideX && !beyondY) paper.Line(last.x, last.y, p.x, p.y, core::kBlack);
    last = p;
  }
}

void DrawGround(ChartDrawing& d) {
  platform::DrawSurface& pic = d.picture;
  if (d.Altaz()) {
    const double scale = d.s.ChartScale;
    pic.SetPenWidth(core::CInt(608 / scale));
    pic.SetDrawMode(platform::DrawMode::Copy);
    // The drawing margin grows as the scale shrinks: at scale 8 it runs from -1875 to 11875.
    const double lo = -15000 / scale, hi = 10000 + 15000 / scale;
    // Only the very first point starts no segment, so each ring joins on from the last point of
    // the ring before it.
    bool first = true;
    double px = 0, py = 0;
    SkyAngle azimuths[180];  // 0 to 358 degrees, every 2, the same on every ring
    for (int k = 0; k < 180; ++k) azimuths[k] = SkyAngle::OfDegrees(2 * k);
    for (int ring = 0; ring <= 16; ++ring) {
      const SkyAngle alt = SkyAngle::OfDegrees(-0.5 - ring);
      for (const SkyAngle& az : azimuths) {
        const ChartPoint p = ProjectAltAz(d.frame, alt, az, false);
        if (!first) {
          const bool outsideX = p.x < lo || p.x > hi || px < lo || px > hi;
          const bool beyondY = (p.y < lo && py < lo) || (p.y > hi && py > hi);
          if (!outsideX && !beyondY) pic.Line(px, py, p.x, p.y, core::kBlack);
        }
        first = false;
        px = p.x;
        py = p.y;
      }
    }
  }
  if (d.Altaz() && d.OnPaper()) PrintHorizonLine(d);
  // Merge mode and a 1-pixel pen are restored for the following layers, on every kind of chart.
  pic.SetDrawMode(platform::DrawMode::Merge);
  pic.SetPenWidth(1);
}

}  // namespace charts
