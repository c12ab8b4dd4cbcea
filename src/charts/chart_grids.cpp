// The coordinate grids of the chart: circles of declination and hour lines, the altitude
// and azimuth grid, and the zenith mark.
#include <cmath>

#include "astro/constants.h"
#include "charts/chart_layers.h"
#include "charts/print_mode.h"

namespace charts {

using astro::kDegPerRad;

namespace {

constexpr core::Rgb kGridColour{36, 36, 64};

// Degrees between two right ascensions (degrees), the short way round.
double RaDistance(double a, double b) {
  // Takes the short way round past 180: right ascensions 350 and 10 give 340, so 20.
  double d = std::fabs(a - b);
  return d > 180 ? 360 - d : d;
}

}  // namespace

void SegmentPen::To(const Projected& p) {
  // On an altazimuth chart, a point below altitude 0.5 starts no segment but still becomes the
  // previous point, so the next higher point joins to it; grid lines therefore reach the horizon.
  const bool joined = hasPrevious_ && !(d_.Altaz() && p.alt < 0.5f);
  if (joined) {
    const double box = d_.frame.boxWidth;
    // Picture segments with both ends past the same edge of the box fall wholly outside it, so
    // they are skipped.
    const bool beyond = (p.x < 0 && px_ < 0) || (p.y < 0 && py_ < 0) || (p.x > box && px_ > box) ||
                        (p.y > box && py_ > box);
    if (!beyond && onto_ != Onto::Paper) d_.picture.Line(px_, py_, p.x, p.y, colour_);
    const auto inBox = [box](double v) { return v >= 0 && v <= box; };
    // Paper gets only segments with both ends inside the box. A Paper pen draws nothing on the
    // picture and a Picture pen nothing on paper.
    if (onto_ != Onto::Picture && d_.OnPaper() && inBox(p.x) && inBox(p.y) && inBox(px_) && inBox(py_))
      d_.paper->Line(px_, py_, p.x, p.y, paperColour_);
  }
  hasPrevious_ = true;
  px_ = p.x;
  py_ = p.y;
}

void DrawEquatorialGrid(ChartDrawing& d) {
  if (!d.s.EquatorialGrid) return;
  const double scale = d.s.ChartScale;
  const double ra0 = d.frame.ra0 * kDegPerRad;
  const double targetDec = d.s.TargetDec;
  // Below scale 32, circles come every degree and hour lines every degree of right ascension;
  // otherwise every 10 and 15 degrees.
  const int circleStep = scale < 32 ? 1 : 10;
  const int hourStep = scale < 32 ? 1 : 15;
  SegmentPen pen(d, kGridColour);

  // A point outside the window of the chart breaks the line there, so that no chord is
  // drawn across the chart from one end of the used part to the other.
  for (int dec = -80; dec <= 80; dec += circleStep) {
    // Only circles within scale degrees of the target's declination are drawn: at scale 8 and
    // declination 40, those from 32 to 48.
    if (std::fabs(dec - targetDec) > scale) continue;
    pen.Lift();
    // ra runs to 360 inclusive, so a circle inside the window ends where it began.
    for (int ra = 0; ra <= 360; ++ra) {
      if (!(RaDistance(ra0, ra) < scale)) {
        pen.Lift();
        continue;
      }
      pen.To(Project(d.frame, ra / kDegPerRad, dec / kDegPerRad));
    }
  }
  for (int ra = 0; ra <= 360 - hourStep; ra += hourStep) {
    if (RaDistance(ra0, ra) > scale) continue;
    pen.Lift();
    for (int dec = -90; dec <= 90; ++dec) {
      if (!(std::fabs(dec - targetDec) < scale)) {
        pen.Lift();
        continue;
      }
      pen.To(Project(d.frame, ra / kDegPerRad, dec / kDegPerRad));
    }
  }
}

void DrawAltazGridAndZenith(ChartDrawing& d) {
  if (!d.Altaz()) return;
  auto altaz = [&d](double alt, double az) {
    Projected p;
    const ChartPoint c = ProjectAltAz(d.frame, alt, az, false);
    p.x = c.x;
    p.y = c.y;
    p.alt = static_cast<float>(alt);
    p.on = OnChart(d.frame, c);
    return p;
  };
  if (d.s.AltazGrid) {
    SegmentPen pen(d, kGridColour, PrintLineColour(d.s));
    for (int az = 0; az <= 350; az += 10) {
      pen.Lift();
      for (int alt = 0; alt <= 90; ++alt) pen.To(altaz(alt, az));
    }
    for (int alt = 10; alt <= 80; alt += 10) {
      pen.Lift();
      for (int az = 0; az <= 360; ++az) pen.To(altaz(alt, az));
    }
  }
  const Projected zenith = altaz(90, 0);
  if (!zenith.on) return;
  // The picture's cross reaches 60 units up and left and 80 down and right; the paper's reaches 60
  // each way.
  d.picture.Line(zenith.x - 60, zenith.y, zenith.x + 80, zenith.y, d.lineColour);
  d.picture.Line(zenith.x, zenith.y - 60, zenith.x, zenith.y + 80, d.lineColour);
  ChartLabel name = LabelAt(LabelKind::Zenith, 0, "Zenith", zenith.x + 30, zenith.y + 30, d.lineColour);
  name.width = 540;
  d.labels.push_back(std::move(name));
  if (d.OnPaper()) {
    const core::Rgb ink = PrintLineColour(d.s);
    d.paper->Line(zenith.x - 60, zenith.y, zenith.x + 60, zenith.y, ink);
    d.paper->Line(zenith.x, zenith.y - 60, zenith.x, zenith.y + 60, ink);
  }
}

}  // namespace charts
