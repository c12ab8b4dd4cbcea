// The drift line: the target's circle of declination along which the sky moves through
// the stationary telescope, the corridor its field sweeps, the arrow at the target, and
// the minute marks labelled with their times.
#include <cmath>
#include <string>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/time.h"
#include "charts/chart_layers.h"
#include "charts/drift_path.h"
#include "charts/print_mode.h"
#include "core/numeric.h"
#include "pointing/place.h"

namespace charts {

using astro::kDegPerRad;
using astro::kHoursPerRad;

namespace {

constexpr core::Rgb kCorridorColour{90, 60, 140};
// The drift points that go through the full place conversion: on the drift line one every 8
// degrees of the sky's turn, among the minute marks one every 8 minutes (2 degrees); the
// points between are interpolated (drift_path.h).
constexpr double kDegreesBetweenConversions = 8;
constexpr int kMarksBetweenConversions = 8;

// The drift points of one drawing: the target's apparent place of the event is worked out
// once; a point `shiftHours` west of it, taken as a place of date fromJD, back to J2000.
class DriftPoints {
 public:
  explicit DriftPoints(app::MainState& s) : s_(s) {
    const pointing::Place target =
        pointing::ToApparent(s, s.TargetRA / kHoursPerRad, s.TargetDec / kDegPerRad, s.EventJD);
    s.EventAppRA = target.ra;
    s.EventAppDec = target.dec;
    ra_ = target.ra;
    dec_ = target.dec;
  }
  // The point as a place of date, and the same back to J2000.
  pointing::Place Apparent(double shiftHours) const { return {astro::Mod2Pi(ra_ - shiftHours / kHoursPerRad), dec_}; }
  pointing::Place At(double fromJD, double shiftHours) {
    const pointing::Place p = Apparent(shiftHours);
    return pointing::ToJ2000(s_, p.ra, p.dec, fromJD);
  }

 private:
  app::MainState& s_;
  double ra_ = 0, dec_ = 0;
};

// Minutes since the Julian day count's origin of a minute mark, and its tests: the mark's
// instant is a whole minute, so its place among tens, fives, halves and hours is counted
// exactly rather than through fractions of a day.
bool MultipleOf(long long minute, int step) { return minute % step == 0; }

}  // namespace

void DrawDriftLines(ChartDrawing& d) {
  app::MainState& s = d.s;
  double t0 = 0;
  if (d.Goto() && s.EventJD - s.GotoJD < 0.5) t0 = 30;
  if (!d.Goto() && s.EventJD - s.AlignJD < 0.5) t0 = 180;
  DriftPoints drift(s);
  // The drift line's places a step (degrees) apart: point i lies t0 + i step degrees east of
  // the target.
  auto placesEvery = [&](double step) {
    const int count = static_cast<int>(std::floor((360 - t0) / step + 1e-9)) + 1;
    auto shift = [&](int i) { return -(t0 + i * step) / 15; };
    return PlacesOfRun({count, static_cast<int>(std::lround(kDegreesBetweenConversions / step)),
                        [&](int i) { return drift.At(s.GotoJD, shift(i)); },
                        [&](int i) { return drift.Apparent(shift(i)); }, [&](int) { return s.GotoJD; }});
  };

  auto line = [&](const std::vector<pointing::Place>& points, Onto onto, core::Rgb colour, core::Rgb ink,
                  double decShift) {
    std::vector<LabelSegment>& textFree = onto == Onto::Paper ? d.paperTextFreeLines : d.textFreeLines;
    SegmentPen pen(d, colour, ink, onto);
    Projected previous;
    bool first = true;
    for (const pointing::Place& p : points) {
      const Projected q = Project(d.frame, p.ra, p.dec + decShift);
      pen.To(q);
      // The drift line itself stays readable: the chart's texts keep off it.
      if (decShift == 0 && !first && (q.on || previous.on) && !(d.Altaz() && q.alt < 0.5f))
        textFree.push_back({previous.x, previous.y, q.x, q.y});
      previous = q;
      first = false;
    }
  };
  auto lines = [&](const std::vector<pointing::Place>& points, Onto onto) {
    line(points, onto, d.lineColour, PrintLineColour(s), 0);
    if (s.ShowEyepieceFields || s.ShowCameraFrame) {
      const double h = (s.ShowCameraFrame ? s.FrameHeight / 120.0 : s.FieldHigh / 120) / kDegPerRad;
      line(points, onto, kCorridorColour, PrintNameColour(s), -h);
      line(points, onto, kCorridorColour, PrintNameColour(s), h);
    }
  };
  // The picture's line is the same whether or not the chart is printed; the paper's is drawn
  // in finer steps, for the printer's resolution.
  lines(placesEvery(1), Onto::Picture);
  if (d.printing) lines(placesEvery(0.02), Onto::Paper);
}

void DrawTargetArrow(ChartDrawing& d) {
  app::MainState& s = d.s;
  d.picture.SetPenWidth(1);
  const double ra = s.TargetRA / kHoursPerRad, dec = s.TargetDec / kDegPerRad;
  const double scale = s.ChartScale;
  const ChartPoint p0 = Project(d.frame, ra, dec).Point();
  const ChartPoint ends[3] = {
      Project(d.frame, astro::Mod2Pi((s.TargetRA + scale / 400) / kHoursPerRad), dec).Point(),
      Project(d.frame, ra + scale / 3000, dec + scale / 6000).Point(),
      Project(d.frame, ra + scale / 3000, dec - scale / 6000).Point()};
  for (const ChartPoint& e : ends) d.picture.Line(p0.x, p0.y, e.x, e.y, kCorridorColour);
}

void DrawMinuteMarks(ChartDrawing& d) {
  app::MainState& s = d.s;
  const double j = d.Goto() ? s.GotoJD : s.AlignJD;
  const long long base = static_cast<long long>(core::Int(j * 1440 + 0.5));
  const double scale = s.ChartScale;
  DriftPoints drift(s);
  d.picture.SetPenWidth(1);
  // The marks run from two hours before the drawing's instant to two hours after it, or to
  // the event if that comes first; their centres are the drift points of their own minutes.
  constexpr int kFirst = -120;
  auto instant = [&](int k) { return static_cast<double>(base + k) / 1440; };
  int marks = 0;
  while (kFirst + marks <= 120 && !(instant(kFirst + marks) > s.EventJD)) ++marks;
  // Mark i's centre: where the sky that passes at the event stood at the mark's minute.
  auto shift = [&](int i) { return (s.EventJD - instant(kFirst + i)) / astro::kSiderealFactor * 24; };
  const std::vector<pointing::Place> centres =
      PlacesOfRun({marks, kMarksBetweenConversions,
                   [&](int i) { return drift.At(instant(kFirst + i), shift(i)); },
                   [&](int i) { return drift.Apparent(shift(i)); }, [&](int i) { return instant(kFirst + i); }});
  int label = 0;
  bool lastPlaced = false;
  for (int i = 0; i < marks; ++i) {
    const long long minute = base + kFirst + i;
    const double jk = instant(kFirst + i);
    double half = 0.0001 * scale;
    if (scale == 32) {
      half /= 2;
      if (MultipleOf(minute, 10)) half *= 2;
    } else if (MultipleOf(minute, 5)) {
      half *= 2;
    }
    if (MultipleOf(minute, 60)) half *= 2;

    const pointing::Place& centre = centres[i];
    const Projected a = Project(d.frame, centre.ra, centre.dec - half);
    const Projected b = Project(d.frame, centre.ra, centre.dec + half);
    if (d.Altaz() && (a.alt < 0 || b.alt < 0)) continue;
    if (a.on && b.on) {
      d.picture.Line(a.x, a.y, b.x, b.y, d.lineColour);
      d.textFreeLines.push_back({a.x, a.y, b.x, b.y});
      if (d.printing) d.paperTextFreeLines.push_back({a.x, a.y, b.x, b.y});
      if (d.OnPaper()) d.paper->Line(a.x, a.y, b.x, b.y, PrintLineColour(s));
    }

    const Projected c = Project(d.frame, centre.ra, centre.dec);
    bool labelled = scale <= 2;
    if (scale == 32) labelled = MultipleOf(minute, 30);
    if (scale == 8) labelled = MultipleOf(minute, 5);
    if (!c.on || !labelled) continue;
    ChartLabel tick = LabelAt(LabelKind::DriftTime, label, astro::TimeTextOf(jk).substr(0, 5), c.x, c.y, d.lineColour);
    // Once the picture's twelve are used, each later time takes the last one's place.
    if (lastPlaced)
      d.labels.back() = std::move(tick);
    else
      d.labels.push_back(std::move(tick));
    lastPlaced = label == kDriftTimeSlots - 1;
    if (!lastPlaced) ++label;
  }
}

}  // namespace charts
