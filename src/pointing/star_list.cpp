#include "pointing/star_list.h"

#include "astro/time.h"
#include "core/numeric.h"
#include "pointing/exposure.h"

namespace pointing {
namespace {

std::string Count(int n, const char* one, const char* many) { return std::to_string(n) + (n == 1 ? one : many); }

}  // namespace

std::string StarListHeading(core::Alignment mode, int form, int axis) {
  if (mode == core::Alignment::Equatorial) {
    // The columns as the altazimuth list has them: magnitude, the time to halt tracking, and
    // the declination to set (a setting circle's reading is of date).
    const char* words[] = {"declination of date", "rel declination", "declination knob", "rel declination"};
    return std::string("         Mag       Halt UTC       Adjust ") + words[form & 3];
  }
  const char* altitude[] = {"absolute altitude", "relative altitude", "altitude knob", "relative altitude"};
  const char* azimuth[] = {"absolute azimuth", "relative azimuth", "azimuth knob", "relative azimuth"};
  return std::string("         Mag         UTC          Adjust ") + (axis == 1 ? altitude : azimuth)[form & 3];
}

std::vector<ListedStar> ListedAlignmentStars(const app::MainState& s) {
  std::vector<ListedStar> listed;
  if (s.AlignmentMode == core::Alignment::Goto) return listed;
  const double latest = LatestAlignmentJD(s);
  for (int i = 0; i < 9; ++i) {
    const int row = s.ChosenRows[i];
    const auto& c = s.CandidateTable[row];
    if (!c.solved || c.jd > s.EventJD || (s.AlignmentMode == core::Alignment::Altazimuth && c.alt < 0)) continue;
    bool repeated = false;
    for (int j = 0; j < i && !repeated; ++j) {
      const auto& earlier = s.CandidateTable[s.ChosenRows[j]];
      repeated = earlier.ra == c.ra && earlier.dec == c.dec;
    }
    if (!repeated) listed.push_back({i + 1, row, c.jd > latest, s.ClockJD > 0 && c.jd < s.ClockJD});
  }
  return listed;
}

std::string ListedMark(const ListedStar& star) {
  if (star.past) return std::string(1, kPastMark);
  return star.tooLate ? std::string(1, kTooLateMark) : std::string();
}

void WriteStarList(app::Form1& f, const std::string& heading, const std::vector<ListRowTexts>& rows,
                   const std::string& note) {
  f.Heading.caption = heading;
  for (auto& c : f.Column) c.caption.clear();
  // Number, magnitude, time and offset, in every mode in this order, under the heading's names.
  f.Column[2].left = 840;
  f.Column[3].left = 1500;
  for (const ListRowTexts& row : rows) {
    f.Column[0].caption += row.number + '\n';
    f.Column[1].caption += row.magnitude + '\n';
    f.Column[2].caption += row.time + '\n';
    f.Column[3].caption += row.offset + '\n';
  }
  f.StarListNote.caption = note;
}

const ListedStar* FirstStarNotPast(const std::vector<ListedStar>& listed) {
  if (listed.empty() || !listed.front().past) return nullptr;
  for (const ListedStar& l : listed)
    if (!l.past) return &l;
  return nullptr;
}

std::string StarListNote(const app::MainState& s, const std::vector<ListedStar>& listed) {
  if (s.AlignmentMode == core::Alignment::Goto) return {};
  std::string note;
  const int shown = static_cast<int>(listed.size());
  if (shown < 9) {
    // Why each of the nine places is empty: the choice repeats the first star when too few
    // candidates have a solution, and the list leaves out what cannot be aligned on.
    int distinct = 0, afterEvent = 0, belowHorizon = 0;
    for (int i = 0; i < 9; ++i) {
      const auto& c = s.CandidateTable[s.ChosenRows[i]];
      bool repeated = false;
      for (int j = 0; j < i && !repeated; ++j) repeated = s.ChosenRows[j] == s.ChosenRows[i];
      if (repeated || !c.solved) continue;
      ++distinct;
      if (c.jd > s.EventJD)
        ++afterEvent;
      else if (s.AlignmentMode == core::Alignment::Altazimuth && c.alt < 0)
        ++belowHorizon;
    }
    std::string why;
    auto add = [&why](const std::string& reason) { why += (why.empty() ? "" : "; ") + reason; };
    if (s.CandidateTable[s.ChosenRows[0]].jd > s.EventJD) {
      // The others are chosen among the stars aligning from the first one's time up to the
      // event: there are none when the first aligns after it.
      add("the alignment time is after the event");
    } else {
      if (distinct < 9) add("only " + Count(distinct, " bright star", " bright stars") + " near the target's declination");
      if (afterEvent > 0) add(Count(afterEvent, " aligns", " align") + " after the event");
      if (belowHorizon > 0) add(Count(belowHorizon, " is", " are") + " below the horizon");
    }
    note = Count(shown, " alignment star", " alignment stars") + ", not 9: " + why + ".";
  }
  bool anyLate = false, anyPast = false;
  for (const auto& l : listed) {
    anyLate = anyLate || (l.tooLate && !l.past);
    anyPast = anyPast || l.past;
  }
  if (anyPast) {
    if (!note.empty()) note += "\n";
    astro::WorkDate now;
    now.JD = s.ClockJD;
    astro::JULCAL(now);
    note += std::string(1, kPastMark) + " past: aligned before now, " + now.DateText + " " + now.TimeText + " UTC.";
  }
  if (anyLate) {
    if (!note.empty()) note += "\n";
    note += std::string(1, kTooLateMark) + " too late: ";
    note += DriftScanTimed(s) ? "after the drift-scan Initiate time " + astro::TimeTextOf(LatestAlignmentJD(s)) + "."
                              : "less than five minutes before the event.";
  }
  return note;
}

}  // namespace pointing
