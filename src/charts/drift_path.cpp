#include "charts/drift_path.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/unit_vector.h"

namespace charts {

namespace {

// The points of the interpolating polynomial: the quintic through six converted points.
constexpr int kPoints = 6;

astro::UnitVector Minus(const astro::UnitVector& a, const astro::UnitVector& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Points first .. end - 1 of the run, all converted at dates of one whole Julian day.
void PlacesOfPart(const DriftRun& run, int first, int end, std::vector<pointing::Place>& places) {
  const int spacing = std::max(run.spacing, 1);
  std::vector<int> nodes;
  for (int i = first; i < end - 1; i += spacing) nodes.push_back(i);
  nodes.push_back(end - 1);
  if (static_cast<int>(nodes.size()) < kPoints || spacing == 1) {
    for (int i = first; i < end; ++i) places[i] = run.exact(i);
    return;
  }
  // At each converted point, what the conversion added to the apparent place's direction.
  std::vector<astro::UnitVector> added;
  added.reserve(nodes.size());
  for (int i : nodes) {
    places[i] = run.exact(i);
    const pointing::Place a = run.apparent(i);
    added.push_back(Minus(astro::UnitVectorOf(places[i].ra, places[i].dec), astro::UnitVectorOf(a.ra, a.dec)));
  }
  const int last = static_cast<int>(nodes.size()) - 1;
  for (int j = 0; j < last; ++j) {
    // The polynomial through the kPoints nodes about the interval from node j to node j + 1.
    const int k = std::clamp(j - (kPoints / 2 - 1), 0, last + 1 - kPoints);
    const int* x = &nodes[k];
    const astro::UnitVector* d = &added[k];
    double inverse[kPoints];  // of the Lagrange weights' denominators
    for (int n = 0; n < kPoints; ++n) {
      double product = 1;
      for (int m = 0; m < kPoints; ++m)
        if (m != n) product *= x[n] - x[m];
      inverse[n] = 1 / product;
    }
    for (int i = nodes[j] + 1; i < nodes[j + 1]; ++i) {
      double w[kPoints];
      for (int n = 0; n < kPoints; ++n) {
        w[n] = inverse[n];
        for (int m = 0; m < kPoints; ++m)
          if (m != n) w[n] *= i - x[m];
      }
      const pointing::Place a = run.apparent(i);
      astro::UnitVector u = astro::UnitVectorOf(a.ra, a.dec);
      for (int n = 0; n < kPoints; ++n) {
        u.x += w[n] * d[n].x;
        u.y += w[n] * d[n].y;
        u.z += w[n] * d[n].z;
      }
      places[i] = {astro::Mod2Pi(std::atan2(u.y, u.x)), std::atan2(u.z, std::hypot(u.x, u.y))};
    }
  }
}

}  // namespace

std::vector<pointing::Place> PlacesOfRun(const DriftRun& run) {
  std::vector<pointing::Place> places(static_cast<std::size_t>(std::max(run.count, 0)));
  for (int first = 0; first < run.count;) {
    int end = first + 1;
    const double day = std::floor(run.date(first));
    while (end < run.count && std::floor(run.date(end)) == day) ++end;
    PlacesOfPart(run, first, end, places);
    first = end;
  }
  return places;
}

}  // namespace charts
