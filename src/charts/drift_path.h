// The J2000 places of a run of drift points: points along the target's circle of declination,
// as the drift line's points a degree (on paper a fiftieth of a degree) apart, or the minute
// marks' centres. Each point's place comes from the full apparent-place conversion at its own
// date; along the run that conversion changes so smoothly that it need not run for every point.
#pragma once

#include <functional>
#include <vector>

#include "pointing/place.h"

namespace charts {

// What a run needs of its points 0 .. count - 1 (places in radians).
struct DriftRun {
  int count = 0;
  int spacing = 1;  // the full conversion runs for every spacing-th point
  std::function<pointing::Place(int)> exact;     // the full conversion of point i
  std::function<pointing::Place(int)> apparent;  // point i as a place of date, before conversion
  std::function<double(int)> date;               // Julian date of point i's conversion
};

// The places of the run's points, right ascension in [0, 2 pi). The full conversion runs, in
// ascending order, for every spacing-th point and for the last, and those points take its
// places as they are. Every other point takes its apparent place's direction moved by the
// quintic, through the six nearest converted points, of what the conversion added to theirs:
// precession, nutation and aberration change by so little over a few degrees that the quintic
// holds every point to within a thousandth of an arcsecond, far below a pixel of the finest
// chart. The nutation the conversion uses steps at each noon (a new whole Julian day), so a run
// is cut there and each part interpolated on its own; a part with fewer than six points to
// convert is converted whole.
std::vector<pointing::Place> PlacesOfRun(const DriftRun& run);

}  // namespace charts
