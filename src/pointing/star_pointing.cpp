#include "pointing/star_pointing.h"

#include <utility>

#include "astro/constants.h"
#include "astro/moon.h"
#include "astro/time.h"
#include "core/numeric.h"
#include "core/text_fields.h"

namespace pointing {
namespace {

using astro::kDegPerRad;
using astro::kHoursPerRad;

// One run of the passes: the input, the astronomy's working state, and what the passes
// leave as they go.
class Passes {
 public:
  Passes(astro::AstroState& a, std::vector<std::array<float, 7>>& table, const StarPointingInput& in)
      : a_(a), table_(table), in_(in) {
    out_.pass = in.from;
    objects_ = in.search.objects;
    objects_.table = &table_;
  }

  StarPointing Altazimuth();
  StarPointing Equatorial();

 private:
  // The passes start on the calendar of the event's date, whatever the astronomy last
  // worked on: the powers of tau that the place conversions read until the first body is
  // placed are that date's, so the same input gives the same pointing whatever ran before.
  void Start() {
    PutOnDateOf(a_, Event().eventJD);
    out_.ran = true;
  }

  // The event, its target, the mode and the options the passes solve for.
  const CandidateSearch& Event() const { return in_.search; }
  struct Star {
    double ra = 0, dec = 0;  // J2000, radians, as the table holds them
  };
  Star FirstStar() const {
    const auto& cells = table_[static_cast<std::size_t>(Event().firstStar)];
    return {cells[app::kStarRA], cells[app::kStarDec]};
  }

  const CandidateFound& Search(bool firstStarOnly);
  void AltazPass();
  void PlaceBodies(int from, int to, double jd);
  void RateMoonlight();
  void StateAlignmentTime(double jd);
  void AltazPrepoint(const app::MainState::Candidate& first);

  astro::AstroState& a_;
  std::vector<std::array<float, 7>>& table_;
  const StarPointingInput& in_;
  BrightObjects objects_;  // the rows of table_
  StarPointing out_;
};

// A search from the pass's alignment time and axis over the table as the pass placed it.
const CandidateFound& Passes::Search(bool firstStarOnly) {
  CandidateSearch search = Event();
  search.objects = objects_;
  search.startJD = out_.pass.alignJD;
  search.axis = out_.pass.axis;
  out_.candidates = SearchCandidates(a_, search, firstStarOnly);
  AfterSearch(out_.pass, out_.candidates, Event().mode);
  return out_.candidates;
}

// Bodies `from` to `to` (1 the Moon, 2 to 7 the planets) at instant jd.
void Passes::PlaceBodies(int from, int to, double jd) {
  for (int body = from; body <= to; ++body) PlaceBodyRow(a_, table_, objects_, body, jd, Event().eventJD);
}

// The Moon at the event and the moonlight rating at the event's sites.
void Passes::RateMoonlight() {
  if (!astro::MoonPlace(a_, Event().eventJD + a_.DeltaT)) return;
  a_.EventMoonRA = a_.MoonRA;
  a_.EventMoonDec = a_.MoonDec;
  out_.moonlight = astro::MoonlightRating(a_, Event().eventJD, in_.sites);
}

void Passes::StateAlignmentTime(double jd) {
  a_.workDate.JD = jd;
  astro::JULCAL(a_.workDate);
  out_.alignText = a_.workDate.DateText + "    " + a_.workDate.TimeText;
}

// One pass of the altazimuth choice: the nine stars from the alignment time, the alignment
// time of the first star, and the Moon and planets at that time.
void Passes::AltazPass() {
  const CandidateFound& found = Search(false);
  out_.pass.alignJD = found.rows[static_cast<std::size_t>(found.chosen[0])].jd;
  PlaceBodies(2, 7, out_.pass.alignJD);
  PlaceBodies(1, 1, out_.pass.alignJD);
}

// The altazimuth pre-point: where the tube points at the alignment time once the star, at
// the apparent altitude and azimuth its offset was computed from, is centred and the
// offset made; as a J2000 place.
void Passes::AltazPrepoint(const app::MainState::Candidate& first) {
  double alt = first.alt, az = first.az;
  (out_.pass.axis == 1 ? alt : az) += out_.pass.alignOffset;
  const Place there = ApparentOfHorizon(a_, first.jd, alt, az);
  const Place j2000 = ToJ2000(a_, there.ra, there.dec, first.jd);
  out_.pass.prepointRA = j2000.ra * kHoursPerRad;
  out_.pass.prepointDec = j2000.dec * kDegPerRad;
}

StarPointing Passes::Altazimuth() {
  PointingPass& p = out_.pass;
  Start();
  // A first solve from the previous alignment time gives the pre-point, and the
  // equatorial estimate of the first star's time starts the passes on the right night.
  // Only the first star's time is used here (the passes below choose the nine afresh,
  // and the first star always heads them), so the walk stops at it.
  {
    const CandidateFound& found = Search(true);
    p.alignJD = found.rows[static_cast<std::size_t>(found.chosen[0])].jd;
  }
  const Star star = FirstStar();
  const EquatorialAlignment eq =
      EquatorialDifferencesOf(a_, Event().targetRaHours, Event().targetDecDeg, star.ra, star.dec, p.alignJD);
  p.prepointRA = eq.prepointRA;
  p.prepointDec = eq.prepointDec;
  p.alignJD = FoldedAlignTimeOf(p.alignJD, Event().eventJD, Event().dayOffset, eq.dRA);
  RateMoonlight();

  // The pre-point view needs the Moon and planets at the final time: a second pass.
  p.axis = in_.preferredAxis;
  AltazPass();
  if (in_.prepointView) AltazPass();

  // The first star may have no solution (it never reaches the target's azimuth or
  // altitude within half a day).
  const auto& first = out_.candidates.rows[static_cast<std::size_t>(out_.candidates.chosen[0])];
  p.found = out_.solved = first.solved;
  if (!first.solved) return std::move(out_);
  p.alignJD = first.jd;
  StateAlignmentTime(p.alignJD);
  p.alignOffset = WrapOffset(first.offset);
  // The frame gives the first star's offset on the axis it was solved on, which a later
  // candidate's change of axis must not relabel.
  p.axis = first.axis;
  AltazPrepoint(first);

  // Refines the time at which the star, as the chart plots it, stands at the target's
  // azimuth (or altitude): the chart centres on it there.
  const Star plotted = FirstStar();
  Horizon last;
  SecantStepsOf(a_, Event().targetAlt, Event().targetAz, plotted.ra, plotted.dec, p.axis, false, p.alignJD, last);
  p.starAlt = last.alt;
  p.starAz = last.az;
  a_.workDate.JD = p.alignJD;
  astro::JULCAL(a_.workDate);
  return std::move(out_);
}

StarPointing Passes::Equatorial() {
  PointingPass& p = out_.pass;
  if (Event().targetAlt < 0 || !ValidStarRow(objects_, Event().firstStar)) return std::move(out_);
  Start();
  Search(false);
  if (p.alignJD == 0) p.alignJD = Event().eventJD;

  // The passes from the alignment time, each with the planets placed at the time it starts
  // from, until the time comes back to the bit. The time is then the one at which the
  // star's (or a planet's) place gives that same time, whatever time the passes started
  // from on its night, and the planets stand where they are at the alignment time the
  // chart and the frame state.
  constexpr int kMaxPasses = 12;  // a star settles in three or four, a planet in a few more
  EquatorialAlignment eq;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    PlaceBodies(2, 7, p.alignJD);
    const double from = p.alignJD;
    const Star star = FirstStar();
    eq = EquatorialDifferencesOf(a_, Event().targetRaHours, Event().targetDecDeg, star.ra, star.dec, from);
    p.alignJD = FoldedAlignTimeOf(from, Event().eventJD, Event().dayOffset, eq.dRA);
    if (p.alignJD == from) break;
  }
  out_.solved = p.found;
  p.prepointRA = eq.prepointRA;
  p.prepointDec = eq.prepointDec;
  p.alignDecOffset = -eq.dDec;

  const Horizon h = HorizonAt(a_, p.alignJD, eq.star.ra, eq.star.dec);
  p.starAlt = h.alt;
  p.starAz = h.az;
  StateAlignmentTime(p.alignJD);
  RateMoonlight();
  PlaceBodies(1, 1, p.alignJD);
  a_.workDate.JD = p.alignJD;
  return std::move(out_);
}

// The event's sites, for the Moon's altitude at each.
std::vector<astro::SitePosition> EventSites(const app::MainState& s) {
  std::vector<astro::SitePosition> sites;
  const int block = s.SelectedBlock;
  const int size = static_cast<int>(s.EventList.size());
  if (block <= 0 || block + 8 >= size) return sites;
  const int count = core::IntOf(s.EventList[block + 8]);
  for (int i = 0; i < count; ++i) {
    const int line = block + 9 + 7 * i;
    if (line + 2 >= size) break;
    sites.push_back({static_cast<float>(core::Val(s.EventList[line + 1])),
                     static_cast<float>(core::Val(s.EventList[line + 2]))});
  }
  return sites;
}

}  // namespace

StarPointing SolveStarPointing(astro::AstroState& a, std::vector<std::array<float, 7>>& objects,
                               const StarPointingInput& in) {
  Passes passes(a, objects, in);
  return in.search.mode == core::Alignment::Equatorial ? passes.Equatorial() : passes.Altazimuth();
}

StarPointingInput StarPointingInputOf(const app::MainState& s) {
  StarPointingInput in;
  in.search = CandidateSearchOf(s);
  in.from = PointingPassOf(s);
  in.preferredAxis = s.PreferredAxis;
  in.prepointView = s.ChartCentre == -1;
  in.sites = EventSites(s);
  return in;
}

void TakeStarPointing(app::MainState& s, StarPointing&& p) {
  if (!p.ran) return;
  TakePointingPass(s, p.pass);
  TakeCandidateRows(s, std::move(p.candidates));
  if (p.alignText) s.AlignText = *p.alignText;
  if (p.moonlight) {
    s.MoonlightText = p.moonlight->caption;
    s.MoonlightColour = p.moonlight->colour;
  }
}

}  // namespace pointing
