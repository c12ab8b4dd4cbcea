#include "pointing/modes.h"

#include <algorithm>
#include <cmath>

#include "astro/constants.h"

namespace pointing {
namespace {

using astro::kDegPerRad;
using astro::kHoursPerRad;

}  // namespace

void SelectNearestStar(app::MainState& s, double raRad, double decRad) {
  double best = 0.1;
  const int last = std::min(s.StarCount, static_cast<int>(s.StarTable.size()) - 1);
  for (int row = 0; row <= last; ++row) {
    double dRA = std::fabs(s.StarTable[row][app::kStarRA] - raRad) / 10;
    double dDec = std::fabs(s.StarTable[row][app::kStarDec] - decRad);
    double distance = std::sqrt(dRA * dRA + dDec * dDec);
    if (distance < best) {
      best = distance;
      s.NearestStar = row;
    }
  }
  s.FirstStar = s.NearestStar;
}

void SelectFirstStar(app::MainState& s, double shiftHours) {
  if (s.AlignmentMode == 3) return;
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
