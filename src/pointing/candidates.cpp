#include "pointing/candidates.h"

#include <algorithm>
#include <cmath>

#include "astro/constants.h"
#include "astro/horizon.h"
#include "astro/time.h"
#include "core/format.h"
#include "core/numeric.h"
#include "pointing/offsets.h"

namespace pointing {
namespace {

using astro::kDegPerRad;
using astro::kHoursPerRad;
using astro::kSiderealFactor;

double Mod360(double x) { return x - 360 * core::Int(x / 360); }

// Writes the cells a solve shares: position, magnitude, time and the solved time.
void WriteSolvedRow(app::MainState& s, int star, app::MainState::Candidate& row) {
  row.ra = s.StarTable[star][app::kStarRA];
  row.dec = s.StarTable[star][app::kStarDec];
  row.magText = core::Format(s.StarTable[star][app::kStarMag], "0.0");
  row.timeText = s.workDate.TimeText;
  row.jd = s.AlignJD;
  row.axis = s.OffsetAxis;
  row.alt = s.AlignStarAlt;
  row.az = s.AlignStarAz;
  row.solved = true;
}

// One try of the altazimuth solve on `axis`: true when the solution is accepted. The
// star's altitude and azimuth of the last horizon computation are left in `last`.
bool SecantSolve(app::MainState& s, int star, int axis, Horizon& last) {
  double step = SecantSteps(s, star, axis, true, last);
  if (!(std::fabs(s.AlignJD - s.AlignStartJD) <= 0.5) || !(std::fabs(step) <= 0.5)) return false;
  if (axis == 1) return std::fabs(s.TargetAz - last.az) <= 0.005 && std::fabs(s.TargetAlt - last.alt) <= 30;
  return std::fabs(s.TargetAlt - last.alt) <= 0.005;
}

}  // namespace

double SecantSteps(app::MainState& s, int star, int axis, bool apparent, Horizon& last) {
  // Near north the azimuth runs through 360/0; the shift keeps the interpolation on one
  // side of that seam.
  double shift = (s.TargetAz > 270 || s.TargetAz < 90) ? 180 : 0;
  double aim = axis == 1 ? Mod360(s.TargetAz + shift) : s.TargetAlt;
  const double ra = s.StarTable[star][app::kStarRA], dec = s.StarTable[star][app::kStarDec];
  auto value = [&](double jd) {
    Place p{ra, dec};
    if (apparent) p = ToApparent(s, ra, dec, jd);
    last = HorizonAt(s, jd, p.ra, p.dec);
    return axis == 1 ? Mod360(last.az + shift) : static_cast<double>(last.alt);
  };
  double step = 0;
  for (int k = 0; k < kSecantSteps; ++k) {
    double t = s.AlignJD, h = kSecantStep;
    double w = value(t - h);
    double v = value(t);
    if (v != w) step = (aim - w) / (v - w) * h;  // equal values: the step keeps its last value
    s.AlignJD = t - h + step;
    // Come back to the instant it started from, every further step would repeat this one
    // to the bit: the solve has converged.
    if (s.AlignJD == t) break;
  }
  return step;
}

float WrapOffset(double x) {
  if (x > 180) x -= 360;
  if (x < -180) x += 360;
  return static_cast<float>(x);
}

EquatorialAlignment EquatorialDifferences(app::MainState& s, int star) {
  EquatorialAlignment a;
  Place target = ToApparent(s, s.TargetRA / kHoursPerRad, s.TargetDec / kDegPerRad, s.AlignJD);
  a.star = ToApparent(s, s.StarTable[star][app::kStarRA], s.StarTable[star][app::kStarDec], s.AlignJD);
  a.dRA = (a.star.ra - target.ra) * kHoursPerRad;
  a.dDec = (a.star.dec - target.dec) * kDegPerRad;
  Place prepoint = ToJ2000(s, a.star.ra, target.dec, s.AlignJD);
  a.prepointRA = prepoint.ra * kHoursPerRad;
  a.prepointDec = prepoint.dec * kDegPerRad;
  return a;
}

double FoldedAlignTime(const app::MainState& s, double dRA) {
  double p = s.AlignJD - s.EventJD;
  double d = kSiderealFactor * (s.DayOffset + dRA / 24);
  if (d - p > 0.5) d -= kSiderealFactor;
  if (d - p < -0.5) d += kSiderealFactor;
  return s.EventJD + d;
}

EquatorialAlignment EquatorialAlignTime(app::MainState& s, int star) {
  if (s.AlignJD == 0) s.AlignJD = s.EventJD;
  EquatorialAlignment a = EquatorialDifferences(s, star);
  s.AlignJD = FoldedAlignTime(s, a.dRA);
  return a;
}

void SolveEquatorialStar(app::MainState& s) {
  auto& row = s.CandidateTable[s.CandidateRow];
  row.solved = false;
  if (s.TargetAlt < 0 || !ValidStarRow(s, s.FirstStar)) return;
  row.jd = s.AlignJD == 0 ? s.EventJD : s.AlignJD;
  EquatorialAlignment a = EquatorialAlignTime(s, s.FirstStar);
  Horizon h = HorizonAt(s, s.AlignJD, a.star.ra, a.star.dec);
  s.AlignStarAlt = h.alt;
  s.AlignStarAz = h.az;
  astro::JULCAL(s.workDate);
  s.SolutionFound = true;
  WriteSolvedRow(s, s.FirstStar, row);
  row.offsetText = EquatorialOffsetOrWhy(s, -a.dDec, s.TargetAppDec, true);
  row.offset = static_cast<float>(a.dDec);
}

void SolveAltazStar(app::MainState& s) {
  if (s.AlignmentMode == core::Alignment::Equatorial) {
    SolveEquatorialStar(s);
    return;
  }
  auto& row = s.CandidateTable[s.CandidateRow];
  row.solved = false;
  if (s.TargetAlt < 0 || !ValidStarRow(s, s.FirstStar)) return;
  if (s.AlignJD == 0) s.AlignJD = s.EventJD;
  s.AlignStartJD = s.AlignJD;
  row.jd = s.AlignStartJD;  // an unsolved row keeps the time its solve started from

  const int entryAxis = s.OffsetAxis;
  Horizon last;
  bool accepted = SecantSolve(s, s.FirstStar, s.OffsetAxis, last);
  if (!accepted) {
    // A star that cannot reach the target's azimuth is tried on the altitude, and back.
    s.AlignJD = s.AlignStartJD;
    s.OffsetAxis = -s.OffsetAxis;
    accepted = SecantSolve(s, s.FirstStar, s.OffsetAxis, last);
  }
  if (!accepted) {
    s.AlignJD = s.AlignStartJD;
    s.OffsetAxis = entryAxis;
    return;
  }

  s.SolutionFound = true;
  s.workDate.JD = s.AlignJD;
  s.AlignStarAlt = last.alt;
  s.AlignStarAz = last.az;
  astro::JULCAL(s.workDate);
  double offset = s.OffsetAxis == 1 ? s.TargetAlt - s.AlignStarAlt : s.TargetAz - s.AlignStarAz;
  s.AlignOffset = WrapOffset(offset);
  WriteSolvedRow(s, s.FirstStar, row);
  row.offset = s.AlignOffset;
  row.offsetText = AltazOffsetOrWhy(s, s.OffsetAxis, s.AlignOffset);
}

void ChooseAlignmentStars(app::MainState& s, bool firstStarOnly) {
  s.SolutionFound = false;
  s.SavedFirstStar = s.FirstStar;
  s.AlignStartJD = s.AlignJD;
  const double entryJD = s.AlignJD;
  s.form1.Column[0].caption.clear();
  for (auto& row : s.CandidateTable) {
    row.star = -1;
    row.solved = false;
  }
  if (!AlignmentRow(s, s.FirstStar)) return;

  // The walk: stars near the target's declination that follow the first star by at most
  // 0.3 radian of right ascension, going on past 0 h. It stops when it comes round to the
  // first star again, so a table whose stars all lie close together is walked once.
  const int count = s.StarCount + 1;
  const double firstRA = s.StarTable[s.FirstStar][app::kStarRA];
  int filled = 0;
  s.CandidateTable[filled++].star = s.FirstStar;
  const int capacity = firstStarOnly ? 1 : static_cast<int>(s.CandidateTable.size());
  for (int k = 1; k < count && filled < capacity; ++k) {
    int star = (s.FirstStar + k) % count;
    if (!AlignmentRow(s, star)) continue;
    if (std::fabs(s.StarTable[star][app::kStarDec] * kDegPerRad - s.TargetDec) > 2) continue;
    double d = s.StarTable[star][app::kStarRA] - firstRA;
    if (d > astro::kPi)
      d = astro::kTwoPi - d;
    else if (d < -astro::kPi)
      d += astro::kTwoPi;
    if (d > 0.3) break;
    s.CandidateTable[filled++].star = star;
  }

  for (int r = 0; r < filled; ++r) {
    s.FirstStar = s.CandidateTable[r].star;
    s.CandidateRow = r;
    SolveAltazStar(s);
    // A planet moves between the alignment times: it is solved again at its place of its
    // own time (the table keeps the place the chart draws).
    const int body = BodyOfRow(s, s.FirstStar);
    if (body > 1 && s.CandidateTable[r].solved) {
      const auto drawn = s.StarTable[s.FirstStar];
      if (PlaceBodyRow(s, body, s.CandidateTable[r].jd)) SolveAltazStar(s);
      s.StarTable[s.FirstStar] = drawn;
    }
  }

  auto& rows = s.CandidateTable;
  double hi = s.EventJD - 1;
  for (int r = 0; r < filled; ++r)
    if (rows[r].solved) hi = std::max(hi, rows[r].jd);
  if (hi > s.EventJD) hi = s.EventJD - 1.0 / 1440;

  std::array<int, 9> slots{};
  const double t0 = rows[0].jd;
  const double t1 = t0 + (hi - t0) / 3, t2 = (t1 + hi) / 2;
  for (int slot = 1; slot < 9; ++slot) {
    double from = t0, to = s.EventJD;
    if (s.DistributeOn) {
      from = slot <= 2 ? t0 : slot <= 5 ? t1 : t2;
      to = slot <= 2 ? t1 : slot <= 5 ? t2 : hi;
    }
    double best = 180;
    int chosen = 0;
    for (int r = 1; r < filled; ++r) {
      if (!rows[r].solved || rows[r].jd < from || rows[r].jd > to) continue;
      if (std::find(slots.begin(), slots.begin() + slot, r) != slots.begin() + slot) continue;
      double score = std::fabs(core::Val(rows[r].magText)) * std::fabs(rows[r].offset);
      if (score < best) {
        best = score;
        chosen = r;
      }
    }
    slots[slot] = chosen;
  }
  std::stable_sort(slots.begin(), slots.end(), [&](int a, int b) { return rows[a].jd < rows[b].jd; });
  s.ChosenRows = slots;

  s.FirstStar = s.SavedFirstStar;
  s.AlignJD = entryJD;
}

}  // namespace pointing
