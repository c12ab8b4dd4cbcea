/*
 * Solves each site of one event and turns the solutions into deployment-page rows. SolveStations
 * chooses the event once, reads each site's texts from the event's lines at fixed offsets, and
 * solves every site from its own copy of the input. Each resulting Station holds those texts and
 * its solution. DeploymentOf passes each Station through RowOf, which builds the alignment,
 * recording, Moon and Sun texts, and then puts the rows into set-up order. ProblemOf gives the
 * words for a station without a solution, both in rows and in the command-line output.
 */
#include "cli/stations.h"

#include <algorithm>
#include <cmath>

#include "astro/constants.h"
#include "astro/time.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/text1252.h"
#include "events/events_file.h"
#include "pointing/goto_time_entry.h"
#include "pointing/place.h"
#include "pointing/pointing.h"

namespace cli {

namespace {

// Only spaces are removed, not tabs. An all-space text becomes empty, because find_last_not_of
// gives npos and npos + 1 wraps to 0. For example, "  ab " gives "ab".
std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

// The angle between two places of date, degrees.
double Separation(double ra1Hours, double dec1Deg, double ra2Hours, double dec2Deg) {
  const double d1 = dec1Deg / astro::kDegPerRad, d2 = dec2Deg / astro::kDegPerRad;
  const double dra = (ra1Hours - ra2Hours) / astro::kHoursPerRad;
  // This is the spherical law of cosines; the right-ascension difference is converted from hours
  // to radians first.
  const double c = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(dra);
  // Rounding can push c slightly past ±1, where acos would return NaN; clamping makes two
  // identical places give exactly 0.
  return std::acos(std::clamp(c, -1.0, 1.0)) * astro::kDegPerRad;
}

const std::string kDegree(1, core::kDegreeSign);

// This is called only for solved solutions, as RowOf checks. A solution without goTo is read as
// having an alignment.
std::string AlignmentText(const pointing::PointingSolution& p) {
  if (p.goTo)
    return pointing::PositionText(p.goTo->raHoursOfDate, p.goTo->decDegOfDate, true) + pointing::kFrameOfDate +
           "  halt " + astro::TimeTextOf(p.goTo->haltJD);
  const pointing::Alignment& a = *p.alignment;
  // When the alignment star is in the list, its number and the list's own magnitude and offset
  // texts are reused, so the row matches the Pointing frame. Otherwise the magnitude is shown to
  // one decimal and the offset to two decimals, with its axis.
  const auto listed = std::find_if(p.candidates.begin(), p.candidates.end(),
                                   [&](const pointing::Candidate& c) { return c.star == a.star; });
  if (listed != p.candidates.end())
    return "star " + std::to_string(listed->number) + "  " + Trimmed(listed->magnitudeText) + "  " +
           astro::TimeTextOf(a.jd) + "  " + Trimmed(listed->offsetText);
  return "star " + core::Format(a.magnitude, "0.0") + "  " + astro::TimeTextOf(a.jd) + "  " +
         core::Format(a.offsetDeg, "0.00") + kDegree + " " + a.axis;
}

charts::DeploymentRow RowOf(const Station& st) {
  charts::DeploymentRow r;
  r.site = st.site;
  r.name = st.name;
  // The distance is parsed from the events file's text; distanceText keeps the text as read.
  r.distanceKm = core::Val(st.distanceText);
  r.distanceText = st.distanceText;
  r.probabilityText = st.probabilityText;
  r.eventTimeText = st.timeText;
  const pointing::PointingSolution& p = st.solution;
  r.solved = p.solved();
  // An unsolved row carries only the site's texts and the problem; its times and alignment fields
  // stay at their defaults.
  if (!r.solved) {
    r.problem = ProblemOf(p);
    return r;
  }
  // In Goto mode the halt time stands for the alignment time.
  r.alignJD = p.goTo ? p.goTo->haltJD : p.alignment->jd;
  r.alignText = AlignmentText(p);
  r.prepointText = pointing::PositionText(p.prepointRaHours, p.prepointDecDeg, true) + pointing::kFrameJ2000;
  // Without exposure timing, the recording text is the reason and initiateJD is left at its
  // default.
  if (p.exposure.none) {
    r.recordingText = *p.exposure.none;
  } else {
    r.initiateJD = p.exposure.initiateJD;
    r.recordingText = astro::TimeTextOf(p.exposure.initiateJD) + " to " + astro::TimeTextOf(p.exposure.shutterCloseJD);
  }
  const pointing::Circumstances& c = p.circumstances;
  // The Moon's separation is measured between places of date and rounded to whole degrees, giving
  // for example "alt 12, 45° from the target".
  r.moonText = "alt " + Trimmed(c.moonAltitudeText) + ", " +
               core::Format(Separation(c.moonRaHoursOfDate, c.moonDecDegOfDate, p.target.raHoursOfDate,
                                       p.target.decDegOfDate),
                            "0") +
               kDegree + " from the target";
  r.sunText = "alt " + Trimmed(c.sunAltitudeText);
  return r;
}

}  // namespace

bool Stations::AllSolved() const {
  // The result is false when no event was chosen. A chosen event with an empty site list gives
  // true, because all_of is true on an empty range.
  return chosen && std::all_of(list.begin(), list.end(), [](const Station& s) { return s.solution.solved(); });
}

// The explicit problem comes first, then the outcome's fixed message, then the last message, and
// finally "no solution".
std::string ProblemOf(const pointing::PointingSolution& p) {
  if (!p.problem.empty()) return p.problem;
  if (p.outcome == pointing::Outcome::BelowHorizon) return pointing::kNegativeAltitudeMessage;
  if (p.outcome == pointing::Outcome::NoAlignmentStar) return pointing::kNoAlignmentStarMessage;
  return p.messages.empty() ? "no solution" : p.messages.back();
}

Stations SolveStations(const pointing::WorkingFiles& files, pointing::SolveInput input) {
  Stations out;
  input.files = &files;
  const pointing::EventChoice choice = pointing::ChooseEventToSolve(files, input.event, input.mode);
  out.messages = choice.messages;
  // A missing state counts as failure even when the outcome says Solved, since the state is
  // dereferenced below.
  if (choice.outcome != pointing::Outcome::Solved || !choice.state) {
    out.problem = choice.problem;
    return out;
  }
  out.chosen = true;
  const app::MainState& s = *choice.state;
  const int block = s.SelectedBlock;
  out.eventLine = events::EventLine(s, block);
  // The asteroid and star magnitudes are read from fixed lines after the event's first line, at
  // block + 1 and block + 5.
  out.asteroidMagnitude = core::Val(events::EventLine(s, block + 1));
  out.starMagnitude = core::Val(events::EventLine(s, block + 5));
  const bool ownHalt = input.mode == core::Alignment::Goto && input.time.halt.empty();
  for (int k = 0; k < s.SiteCount; ++k) {
    // Each site's lines follow the header at a fixed stride of kSiteLines: the name is at 0,
    // distance at 3, probability at 4, date at 5 and time at 6.
    const int line = block + events::kHeaderLines + events::kSiteLines * k;
    Station st;
    st.site = k;
    st.name = Trimmed(events::EventLine(s, line));
    st.distanceText = Trimmed(events::EventLine(s, line + 3));
    st.probabilityText = Trimmed(events::EventLine(s, line + 4));
    st.dateText = Trimmed(events::EventLine(s, line + 5));
    st.timeText = Trimmed(events::EventLine(s, line + 6));
    // Each site gets a fresh copy, so the halt set for one station does not carry over to the
    // next.
    pointing::SolveInput in = input;
    in.site = k;
    // Each station halts at its own event time. On the way there the halt shown is the
    // event time of the site nearest home, after the event at a station that sees it
    // earlier: a message of that passing state is not the station's.
    if (ownHalt) in.time.halt = st.timeText;
    st.solution = pointing::Solve(choice, in);
    // The message is removed only for a solved Goto solution whose own halt is at or before its
    // event. std::erase drops every copy of that message.
    if (ownHalt && st.solution.solved() && st.solution.goTo && st.solution.goTo->haltJD <= st.solution.eventJD)
      std::erase(st.solution.messages, std::string(pointing::kAfterEventMessage));
    out.list.push_back(std::move(st));
  }
  return out;
}

charts::DeploymentPage DeploymentOf(const Stations& stations, core::Alignment mode, double gapMinutes) {
  charts::DeploymentPage page;
  page.eventLine = stations.eventLine;
  // The page date is the first station's date, or empty when there are no stations.
  page.dateText = stations.list.empty() ? std::string() : stations.list.front().dateText;
  // Any mode other than Goto or Equatorial, None included, is shown as Altazimuth.
  page.modeText = mode == core::Alignment::Goto         ? "Goto"
                  : mode == core::Alignment::Equatorial ? "Equatorial"
                                                        : "Altazimuth";
  page.gapMinutes = gapMinutes;
  page.asteroidMagnitude = stations.asteroidMagnitude;
  page.starMagnitude = stations.starMagnitude;
  for (const Station& st : stations.list) page.rows.push_back(RowOf(st));
  charts::OrderForSetUp(page.rows, gapMinutes);
  return page;
}

}  // namespace cli
