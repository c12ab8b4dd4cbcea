#include "pointing/modes.h"

#include <algorithm>
#include <cmath>

#include "astro/constants.h"
#include "pointing/exposure.h"
#include "pointing/place.h"

namespace pointing {
namespace {

using astro::kDegPerRad;
using astro::kHoursPerRad;

// The StarTable row nearest (raRad, decRad) among those `allowed` takes, or -1.
template <class Allowed>
int NearestRow(const app::MainState& s, double raRad, double decRad, Allowed allowed) {
  double best = 0.1;
  int nearest = -1;
  const int last = std::min(s.StarCount, static_cast<int>(s.StarTable.size()) - 1);
  for (int row = 0; row <= last; ++row) {
    if (!AlignmentRow(s, row) || !allowed(row)) continue;
    double dRA = std::fabs(s.StarTable[row][app::kStarRA] - raRad) / 10;
    double dDec = std::fabs(s.StarTable[row][app::kStarDec] - decRad);
    double distance = std::sqrt(dRA * dRA + dDec * dDec);
    if (distance < best) {
      best = distance;
      nearest = row;
    }
  }
  return nearest;
}

// The equatorial estimate of a star's alignment time: the moment it has the target's hour
// angle of the event, on the night DayOffset days from it.
double EstimatedAlignJD(const app::MainState& s, int row) {
  double dRA = s.StarTable[row][app::kStarRA] * kHoursPerRad - s.TargetRA;
  dRA -= 24 * std::floor((dRA + 12) / 24);  // into [-12, 12)
  return s.EventJD + astro::kSiderealFactor * (s.DayOffset + dRA / 24);
}

}  // namespace

void SelectNearestStar(app::MainState& s, double raRad, double decRad) {
  int row = NearestRow(s, raRad, decRad, [](int) { return true; });
  if (row >= 0) s.NearestStar = row;
  s.FirstStar = s.NearestStar;
}

void SelectFirstStar(app::MainState& s, double shiftHours) {
  if (s.AlignmentMode == core::Alignment::Goto) return;
  double aim = s.TargetRA - 1;
  if (shiftHours != 0) {
    // The present first alignment star: its solved row, else its table row.
    const auto& row0 = s.CandidateTable[0];
    double ra = row0.solved ? row0.ra : 0;
    if (!row0.solved && s.FirstStar >= 0 && s.FirstStar < static_cast<int>(s.StarTable.size()))
      ra = s.StarTable[s.FirstStar][app::kStarRA];
    aim = ra * kHoursPerRad + shiftHours;
  }
  if (aim < 0) aim += 24;
  if (aim >= 24) aim -= 24;
  SelectNearestStar(s, aim / kHoursPerRad, s.TargetDec / kDegPerRad);
  // The default star is never one that aligns too late while an earlier one would do (the
  // bright stars nearest an hour west may stand close to the target, or east of it).
  if (shiftHours == 0 && ValidStarRow(s, s.FirstStar) && TooLate(s, EstimatedAlignJD(s, s.FirstStar))) {
    int earlier = NearestRow(s, aim / kHoursPerRad, s.TargetDec / kDegPerRad,
                             [&s](int row) { return !TooLate(s, EstimatedAlignJD(s, row)); });
    if (earlier >= 0) s.NearestStar = s.FirstStar = earlier;
  }
}

void LayOutPointingFrame(app::MainState& s, int mode) {
  app::Form1& f = s.form1;
  bool altaz = mode == 1;
  for (int i = 0; i < 5; ++i) f.TimeChange1[i].left = (altaz ? 240 : 3000) + 300 * i;
  f.TimeChange1[5].left = altaz ? 1800 : 4560;
  f.TimeChange1[6].left = altaz ? 2070 : 4830;
  f.UTNow1.left = altaz ? 2340 : 5100;
  const int infoAltaz[] = {3000, 3750, 4450, 4950};
  const int infoEquatorial[] = {240, 990, 1690, 2190};
  for (int i = 0; i < 4; ++i) f.Info[i].left = altaz ? infoAltaz[i] : infoEquatorial[i];
  for (auto& d : f.Direction) d.visible = altaz;
}

}  // namespace pointing
