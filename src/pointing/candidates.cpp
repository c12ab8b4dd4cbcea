/*
 * Runs the alignment-star search and puts its result into the program state. Search walks the
 * bright-object table from the first star, solves each row it takes (equatorial by folding the
 * hour-angle time, altazimuth by secant steps with a fallback to the other axis), then fills nine
 * slots with the best-scoring rows. Each solve starts from the alignment time the one before it
 * left in alignJD_, and writes the astronomy state's workDate through JULCAL. ChooseAlignmentStars
 * copies the state into a CandidateSearch and a PointingPass, runs the search, and writes the
 * results back through AfterSearch, TakePointingPass and TakeCandidateRows.
 */
#include "pointing/candidates.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// Removes whole turns, so 370 gives 10; the sign of the result for a negative x follows
// core::Int's rounding.
double Mod360(double x) { return x - 360 * core::Int(x / 360); }

// One search: the values it reads, the astronomy's working state, and what the solves leave
// as they go (the time the next solve starts from, the axis, the last star's place).
class Search {
 public:
  // The search starts from the caller's alignment time, and its first altazimuth solve tries the
  // caller's axis.
  Search(astro::AstroState& a, const CandidateSearch& in) : a_(a), in_(in), alignJD_(in.startJD) { out_.axis = in.axis; }

  CandidateFound Run(bool firstStarOnly);

 private:
  struct Star {
    float ra = 0, dec = 0, mag = 0;
  };
  // Reads the row's right ascension, declination (radians) and magnitude; the row must lie inside
  // the table.
  Star StarOf(int row) const {
    const auto& cells = (*in_.objects.table)[static_cast<std::size_t>(row)];
    return {cells[app::kStarRA], cells[app::kStarDec], cells[app::kStarMag]};
  }

  void Solve(int r, int starRow, const Star& star);
  void SolveEquatorial(int r, const Star& star);
  void SolveAltaz(int r, const Star& star);
  bool SecantSolve(const Star& star, int axis, Horizon& last);
  void WriteSolvedRow(int r, const Star& star);

  astro::AstroState& a_;
  const CandidateSearch& in_;
  double alignJD_;
  CandidateFound out_;
};

// The caller must set alignJD_, starAlt, starAz and workDate first; it writes the row's offset
// itself afterwards.
void Search::WriteSolvedRow(int r, const Star& star) {
  auto& row = out_.rows[static_cast<std::size_t>(r)];
  row.ra = star.ra;
  row.dec = star.dec;
  row.magText = core::Format(star.mag, "0.0");
  row.timeText = a_.workDate.TimeText;
  row.jd = alignJD_;
  row.axis = out_.axis;
  row.alt = out_.starAlt;
  row.az = out_.starAz;
  row.solved = true;
}

// One try of the altazimuth solve on `axis`: true when the solution is accepted. The
// star's altitude and azimuth of the last horizon computation are left in `last`.
bool Search::SecantSolve(const Star& star, int axis, Horizon& last) {
  const double step = SecantStepsOf(a_, in_.targetAlt, in_.targetAz, star.ra, star.dec, axis, true, alignJD_, last);
  // The solve must stay within half a day of the time it started from, and its last step must be
  // at most half a day; the negated form also rejects NaN.
  if (!(std::fabs(alignJD_ - out_.lastStartJD) <= 0.5) || !(std::fabs(step) <= 0.5)) return false;
  // On axis 1 the azimuth must match to 0.005° and the altitude may differ by up to 30°; on the
  // other axis the altitude must match to 0.005°.
  if (axis == 1) return std::fabs(in_.targetAz - last.az) <= 0.005 && std::fabs(in_.targetAlt - last.alt) <= 30;
  return std::fabs(in_.targetAlt - last.alt) <= 0.005;
}

void Search::SolveEquatorial(int r, const Star& star) {
  auto& row = out_.rows[static_cast<std::size_t>(r)];
  // Zero means there is no alignment time yet, so the solve starts at the event.
  if (alignJD_ == 0) alignJD_ = in_.eventJD;
  row.jd = alignJD_;
  const EquatorialAlignment eq = EquatorialDifferencesOf(a_, in_.targetRaHours, in_.targetDecDeg, star.ra, star.dec, alignJD_);
  // This folded time is what the next row's solve starts from.
  alignJD_ = FoldedAlignTimeOf(alignJD_, in_.eventJD, in_.dayOffset, eq.dRA);
  const Horizon h = HorizonAt(a_, alignJD_, eq.star.ra, eq.star.dec);
  out_.starAlt = h.alt;
  out_.starAz = h.az;
  // Must come before WriteSolvedRow, which copies workDate's time text.
  astro::JULCAL(a_.workDate);
  out_.found = true;
  WriteSolvedRow(r, star);
  // The row keeps dDec in single precision; offsets keeps the full double.
  row.offset = static_cast<float>(eq.dDec);
  out_.offsets[static_cast<std::size_t>(r)] = eq.dDec;
}

void Search::SolveAltaz(int r, const Star& star) {
  auto& row = out_.rows[static_cast<std::size_t>(r)];
  if (alignJD_ == 0) alignJD_ = in_.eventJD;
  // Recorded so that a failed try can put the time back, and so that SecantSolve can measure how
  // far the solve drifted.
  out_.lastStartJD = alignJD_;
  row.jd = out_.lastStartJD;  // an unsolved row keeps the time its solve started from

  const int entryAxis = out_.axis;
  Horizon last;
  bool accepted = SecantSolve(star, out_.axis, last);
  if (!accepted) {
    // A star that cannot reach the target's azimuth is tried on the altitude, and back.
    alignJD_ = out_.lastStartJD;
    // Axis 1 becomes -1, and -1 becomes 1.
    out_.axis = -out_.axis;
    accepted = SecantSolve(star, out_.axis, last);
  }
  // Both tries failed: the time and the axis go back to their values on entry, so the next row
  // starts as this one did, and the row stays unsolved.
  if (!accepted) {
    alignJD_ = out_.lastStartJD;
    out_.axis = entryAxis;
    return;
  }

  out_.found = true;
  // Sets the solved time so that JULCAL gives the row its time text.
  a_.workDate.JD = alignJD_;
  out_.starAlt = last.alt;
  out_.starAz = last.az;
  astro::JULCAL(a_.workDate);
  // For example, with targetAz 5 and starAz 355 on axis -1, the offset is -350, which WrapOffset
  // turns into 10.
  const double offset = out_.axis == 1 ? in_.targetAlt - out_.starAlt : in_.targetAz - out_.starAz;
  out_.offset = WrapOffset(offset);
  WriteSolvedRow(r, star);
  row.offset = out_.offset;
  out_.offsets[static_cast<std::size_t>(r)] = out_.offset;
}

void Search::Solve(int r, int starRow, const Star& star) {
  // Every row tried is recorded here, whether or not it solves.
  out_.lastRow = r;
  auto& row = out_.rows[static_cast<std::size_t>(r)];
  row.solved = false;
  // If the target is below the horizon or the row is not valid, the row stays unsolved and
  // alignJD_ is unchanged.
  if (in_.targetAlt < 0 || !ValidStarRow(in_.objects, starRow)) return;
  if (in_.mode == core::Alignment::Equatorial)
    SolveEquatorial(r, star);
  else
    SolveAltaz(r, star);
}

CandidateFound Search::Run(bool firstStarOnly) {
  out_.lastStartJD = alignJD_;
  // Returns with found false when the first star is not an alignment row.
  if (!AlignmentRow(in_.objects, in_.firstStar)) return std::move(out_);

  // The walk: stars near the target's declination that follow the first star by at most
  // 0.3 radian of right ascension, going on past 0 h. It stops when it comes round to the
  // first star again, so a table whose stars all lie close together is walked once.
  const int count = in_.objects.starCount + 1;
  const double firstRA = StarOf(in_.firstStar).ra;
  int filled = 0;
  out_.rows[static_cast<std::size_t>(filled++)].star = in_.firstStar;
  const int capacity = firstStarOnly ? 1 : static_cast<int>(out_.rows.size());
  for (int k = 1; k < count && filled < capacity; ++k) {
    const int star = (in_.firstStar + k) % count;
    if (!AlignmentRow(in_.objects, star)) continue;
    // Takes only stars whose declination lies within 2° of the target's.
    if (std::fabs(StarOf(star).dec * kDegPerRad - in_.targetDecDeg) > 2) continue;
    // For example, with firstRA 6.2 and a star at 0.1, d is -6.1, which becomes 0.18 and is taken.
    double d = StarOf(star).ra - firstRA;
    if (d > astro::kPi)
      d = astro::kTwoPi - d;
    else if (d < -astro::kPi)
      d += astro::kTwoPi;
    if (d > 0.3) break;
    out_.rows[static_cast<std::size_t>(filled++)].star = star;
  }

  // Rows are solved in walk order, so each one starts from the time the row before it left.
  for (int r = 0; r < filled; ++r) {
    const int starRow = out_.rows[static_cast<std::size_t>(r)].star;
    Solve(r, starRow, StarOf(starRow));
    // A planet moves between the alignment times: it is solved again at its place of its
    // own time (the table keeps the place the chart draws).
    const int body = BodyOfRow(in_.objects.objectRow, starRow);
    if (body > 1 && out_.rows[static_cast<std::size_t>(r)].solved) {
      // The second solve starts from the alignment time the first solve left.
      if (const std::optional<BodyPlace> moved = BodyAt(a_, body, out_.rows[static_cast<std::size_t>(r)].jd, in_.eventJD))
        Solve(r, starRow, {moved->ra, moved->dec, moved->mag});
    }
  }

  auto& rows = out_.rows;
  // hi is the latest solved time, at least a day before the event; when it falls after the event
  // it is capped to one minute before the event.
  double hi = in_.eventJD - 1;
  for (int r = 0; r < filled; ++r)
    if (rows[static_cast<std::size_t>(r)].solved) hi = std::max(hi, rows[static_cast<std::size_t>(r)].jd);
  if (hi > in_.eventJD) hi = in_.eventJD - 1.0 / 1440;

  // slots[0] stays 0, the first star; slots 1 to 8 are filled below.
  std::array<int, 9> slots{};
  const double t0 = rows[0].jd;
  // With t0 0 and hi 3, t1 is 1 and t2 is 2. Slots 1–2 take rows in [t0, t1], slots 3–5 rows in
  // [t1, t2], and slots 6–8 rows in [t2, hi].
  const double t1 = t0 + (hi - t0) / 3, t2 = (t1 + hi) / 2;
  for (int slot = 1; slot < 9; ++slot) {
    double from = t0, to = in_.eventJD;
    if (in_.distribute) {
      from = slot <= 2 ? t0 : slot <= 5 ? t1 : t2;
      to = slot <= 2 ? t1 : slot <= 5 ? t2 : hi;
    }
    // A score of 180 or more is never chosen; a slot that finds no row names row 0.
    double best = 180;
    int chosen = 0;
    for (int r = 1; r < filled; ++r) {
      const auto& row = rows[static_cast<std::size_t>(r)];
      if (!row.solved || row.jd < from || row.jd > to) continue;
      // Skips rows already named by an earlier slot; row 0 can still repeat.
      if (std::find(slots.begin(), slots.begin() + slot, r) != slots.begin() + slot) continue;
      // Bright stars with small offsets score lowest: a magnitude of 2.0 with an offset of 3°
      // scores 6.
      double score = std::fabs(core::Val(row.magText)) * std::fabs(row.offset);
      if (score < best) {
        best = score;
        chosen = r;
      }
    }
    slots[static_cast<std::size_t>(slot)] = chosen;
  }
  // A stable sort, so equal times, such as repeated row 0, keep their slot order.
  std::stable_sort(slots.begin(), slots.end(), [&](int x, int y) {
    return rows[static_cast<std::size_t>(x)].jd < rows[static_cast<std::size_t>(y)].jd;
  });
  out_.chosen = slots;
  return std::move(out_);
}

}  // namespace

double SecantStepsOf(astro::AstroState& a, float targetAlt, float targetAz, double ra, double dec, int axis,
                     bool apparent, double& alignJD, Horizon& last) {
  // Near north the azimuth runs through 360/0; the shift keeps the interpolation on one
  // side of that seam.
  double shift = (targetAz > 270 || targetAz < 90) ? 180 : 0;
  // With targetAz 350, the shift is 180 and the aim is 170; a star at azimuth 10 reads 190, so the
  // values stay continuous across north.
  double aim = axis == 1 ? Mod360(targetAz + shift) : targetAlt;
  auto value = [&](double jd) {
    Place p{ra, dec};
    if (apparent) p = ToApparent(a, ra, dec, jd);
    last = HorizonAt(a, jd, p.ra, p.dec);
    return axis == 1 ? Mod360(last.az + shift) : static_cast<double>(last.alt);
  };
  double step = 0;
  for (int k = 0; k < kSecantSteps; ++k) {
    double t = alignJD, h = kSecantStep;
    double w = value(t - h);
    double v = value(t);
    // step is measured from t - h. For example, with aim 100, w 99 and v 101, step is 0.5·h, so
    // the new time is t - 0.5·h.
    if (v != w) step = (aim - w) / (v - w) * h;  // equal values: the step keeps its last value
    alignJD = t - h + step;
    // Come back to the instant it started from, every further step would repeat this one
    // to the bit: the solve has converged.
    if (alignJD == t) break;
  }
  return step;
}

// Removes one turn at most: 400 gives 40, and 600 gives 240.
float WrapOffset(double x) {
  if (x > 180) x -= 360;
  if (x < -180) x += 360;
  return static_cast<float>(x);
}

EquatorialAlignment EquatorialDifferencesOf(const astro::AstroState& a, double targetRaHours, double targetDecDeg,
                                            double starRa, double starDec, double jd) {
  EquatorialAlignment e;
  Place target = ToApparent(a, targetRaHours / kHoursPerRad, targetDecDeg / kDegPerRad, jd);
  e.star = ToApparent(a, starRa, starDec, jd);
  // Not reduced, so the difference can pass ±12 hours.
  e.dRA = (e.star.ra - target.ra) * kHoursPerRad;
  e.dDec = (e.star.dec - target.dec) * kDegPerRad;
  // The star's apparent right ascension paired with the target's apparent declination, converted
  // back to J2000.
  Place prepoint = ToJ2000(a, e.star.ra, target.dec, jd);
  e.prepointRA = prepoint.ra * kHoursPerRad;
  e.prepointDec = prepoint.dec * kDegPerRad;
  return e;
}

EquatorialAlignment EquatorialDifferences(app::MainState& s, int star) {
  return EquatorialDifferencesOf(s, s.TargetRA, s.TargetDec, s.StarTable[star][app::kStarRA],
                                 s.StarTable[star][app::kStarDec], s.AlignJD);
}

double FoldedAlignTimeOf(double alignJD, double eventJD, int dayOffset, double dRA) {
  double p = alignJD - eventJD;
  // d is the sidereal-scaled time from the event; each fold below moves it one sidereal factor
  // toward p.
  double d = kSiderealFactor * (dayOffset + dRA / 24);
  if (d - p > 0.5) d -= kSiderealFactor;
  if (d - p < -0.5) d += kSiderealFactor;
  return eventJD + d;
}

double FoldedAlignTime(const app::MainState& s, double dRA) {
  return FoldedAlignTimeOf(s.AlignJD, s.EventJD, s.DayOffset, dRA);
}

EquatorialAlignment EquatorialAlignTime(app::MainState& s, int star) {
  // As in SolveEquatorial, zero means the time starts from the event.
  if (s.AlignJD == 0) s.AlignJD = s.EventJD;
  EquatorialAlignment a = EquatorialDifferences(s, star);
  s.AlignJD = FoldedAlignTime(s, a.dRA);
  return a;
}

CandidateSearch CandidateSearchOf(const app::MainState& s) {
  CandidateSearch in;
  in.objects = BrightObjectsOf(s);
  in.targetRaHours = s.TargetRA;
  in.targetDecDeg = s.TargetDec;
  in.targetAlt = s.TargetAlt;
  in.targetAz = s.TargetAz;
  in.eventJD = s.EventJD;
  in.mode = s.AlignmentMode;
  in.dayOffset = s.DayOffset;
  in.distribute = s.DistributeOn;
  in.firstStar = s.FirstStar;
  in.startJD = s.AlignJD;
  in.axis = s.OffsetAxis;
  return in;
}

CandidateFound SearchCandidates(astro::AstroState& a, const CandidateSearch& in, bool firstStarOnly) {
  return Search(a, in).Run(firstStarOnly);
}

void TakeCandidateRows(app::MainState& s, CandidateFound&& found) {
  s.form1.Column[0].caption.clear();
  s.SavedFirstStar = s.FirstStar;
  // Only the rows are moved out; offsets and chosen are still read from found below.
  s.CandidateTable = std::move(found.rows);
  // The list's offset texts in the program's form, each of the offset as solved.
  for (std::size_t r = 0; r < s.CandidateTable.size(); ++r) {
    auto& row = s.CandidateTable[r];
    if (!row.solved) continue;
    // The equatorial text is given the target's declination less the star's, hence the negation.
    row.offsetText = s.AlignmentMode == core::Alignment::Equatorial
                         ? EquatorialOffsetOrWhy(s, -found.offsets[r], s.TargetAppDec, true)
                         : AltazOffsetOrWhy(s, row.axis, found.offsets[r]);
  }
  s.ChosenRows = found.chosen;
}

PointingPass PointingPassOf(const app::MainState& s) {
  PointingPass p;
  p.alignJD = s.AlignJD;
  p.axis = s.OffsetAxis;
  p.alignOffset = s.AlignOffset;
  p.alignDecOffset = s.AlignDecOffset;
  p.starAlt = s.AlignStarAlt;
  p.starAz = s.AlignStarAz;
  p.prepointRA = s.PrepointRA;
  p.prepointDec = s.PrepointDec;
  p.found = s.SolutionFound;
  p.candidateRow = s.CandidateRow;
  p.alignStartJD = s.AlignStartJD;
  return p;
}

void TakePointingPass(app::MainState& s, const PointingPass& p) {
  s.AlignJD = p.alignJD;
  s.OffsetAxis = p.axis;
  s.AlignOffset = p.alignOffset;
  s.AlignDecOffset = p.alignDecOffset;
  s.AlignStarAlt = p.starAlt;
  s.AlignStarAz = p.starAz;
  s.PrepointRA = p.prepointRA;
  s.PrepointDec = p.prepointDec;
  s.SolutionFound = p.found;
  s.CandidateRow = p.candidateRow;
  s.AlignStartJD = p.alignStartJD;
}

void AfterSearch(PointingPass& p, const CandidateFound& found, core::Alignment mode) {
  p.found = found.found;
  p.candidateRow = found.lastRow;
  p.alignStartJD = found.lastStartJD;
  p.axis = found.axis;
  // Without a solution, the pass keeps its earlier star position and offset.
  if (!found.found) return;
  p.starAlt = found.starAlt;
  p.starAz = found.starAz;
  if (mode != core::Alignment::Equatorial) p.alignOffset = found.offset;
}

void ChooseAlignmentStars(app::MainState& s, bool firstStarOnly) {
  // s serves as the astronomy state, so the search leaves its workDate changed; the pass is read
  // before anything is written back.
  CandidateFound found = SearchCandidates(s, CandidateSearchOf(s), firstStarOnly);
  PointingPass pass = PointingPassOf(s);
  AfterSearch(pass, found, s.AlignmentMode);
  TakePointingPass(s, pass);
  TakeCandidateRows(s, std::move(found));
}

}  // namespace pointing
