/*
 * Solves one event for every site and turns the results into a printable pack. SolveStations
 * chooses the event once, reads each site's texts from the loaded event lines and solves each site
 * from its own copy of the input. DeploymentOf makes one row per station and orders the rows for
 * setting up, and PlanStationPack joins the two and records why nothing can be printed.
 * PrintStationPack draws the page, then for each solved row, in page order, replays the choice of
 * event and site on a fresh copy of the loaded state (SheetRun) before printing that station's
 * sheet.
 */
#include "handlers/station_pack.h"

#include <algorithm>
#include <cmath>

#include "astro/constants.h"
#include "astro/time.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/text1252.h"
#include "events/events_file.h"
#include "handlers/chart_view.h"
#include "handlers/modes_handlers.h"
#include "platform/scripted_dialogs.h"
#include "pointing/goto_time_entry.h"
#include "pointing/place.h"
#include "pointing/pointing.h"

namespace charts {

namespace {

// Strips spaces only, not tabs, from both ends: "  ab " gives "ab". An all-space text gives "":
// find_last_not_of returns npos, npos + 1 wraps to 0 so the first erase empties it, and erase(0,
// npos) on the empty string then does nothing.
std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

// The angle between two places of date, degrees.
double Separation(double ra1Hours, double dec1Deg, double ra2Hours, double dec2Deg) {
  const double d1 = dec1Deg / astro::kDegPerRad, d2 = dec2Deg / astro::kDegPerRad;
  const double dra = (ra1Hours - ra2Hours) / astro::kHoursPerRad;
  const double c = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(dra);
  // Spherical law of cosines. Rounding can push c a hair past ±1, where acos would return NaN, so
  // it is clamped first; two equal places then give 0 rather than NaN.
  return std::acos(std::clamp(c, -1.0, 1.0)) * astro::kDegPerRad;
}

const std::string kDegree(1, core::kDegreeSign);

// Goto solutions are told by where and when to halt. Others are told by their alignment star: the
// candidate list's own number, magnitude and offset texts when the star is listed, otherwise the
// magnitude to one decimal and the offset to two. Expects alignment to be set whenever goTo is
// not; RowOf calls this only for solved rows.
std::string AlignmentText(const pointing::PointingSolution& p) {
  if (p.goTo)
    return pointing::PositionText(p.goTo->raHoursOfDate, p.goTo->decDegOfDate, true) + pointing::kFrameOfDate +
           "  halt " + astro::TimeTextOf(p.goTo->haltJD);
  const pointing::Alignment& a = *p.alignment;
  const auto listed = std::find_if(p.candidates.begin(), p.candidates.end(),
                                   [&](const pointing::Candidate& c) { return c.star == a.star; });
  if (listed != p.candidates.end())
    return "star " + std::to_string(listed->number) + "  " + Trimmed(listed->magnitudeText) + "  " +
           astro::TimeTextOf(a.jd) + "  " + Trimmed(listed->offsetText);
  return "star " + core::Format(a.magnitude, "0.0") + "  " + astro::TimeTextOf(a.jd) + "  " +
         core::Format(a.offsetDeg, "0.00") + kDegree + " " + a.axis;
}

DeploymentRow RowOf(const Station& st) {
  DeploymentRow r;
  r.site = st.site;
  r.name = st.name;
  r.distanceKm = core::Val(st.distanceText);
  r.distanceText = st.distanceText;
  r.probabilityText = st.probabilityText;
  r.eventTimeText = st.timeText;
  const pointing::PointingSolution& p = st.solution;
  r.solved = p.solved();
  // An unsolved row keeps only its site texts and the reason; its times and alignment texts stay
  // at their defaults.
  if (!r.solved) {
    r.problem = ProblemOf(p);
    return r;
  }
  // The row's alignment time is the halt time in Goto and the alignment star's time otherwise.
  r.alignJD = p.goTo ? p.goTo->haltJD : p.alignment->jd;
  r.alignText = AlignmentText(p);
  r.prepointText = pointing::PositionText(p.prepointRaHours, p.prepointDecDeg, true) + pointing::kFrameJ2000;
  // When the exposure carries a none text, that text replaces the recording interval and
  // initiateJD stays unset.
  if (p.exposure.none) {
    r.recordingText = *p.exposure.none;
  } else {
    r.initiateJD = p.exposure.initiateJD;
    r.recordingText = astro::TimeTextOf(p.exposure.initiateJD) + " to " + astro::TimeTextOf(p.exposure.shutterCloseJD);
  }
  const pointing::Circumstances& c = p.circumstances;
  // Both places are of date, and the separation is rounded to whole degrees, for example "alt 25,
  // 40° from the target".
  r.moonText = "alt " + Trimmed(c.moonAltitudeText) + ", " +
               core::Format(Separation(c.moonRaHoursOfDate, c.moonDecDegOfDate, p.target.raHoursOfDate,
                                       p.target.decDegOfDate),
                            "0") +
               kDegree + " from the target";
  r.sunText = "alt " + Trimmed(c.sunAltitudeText);
  return r;
}

}  // namespace

// chosen is tested first, so an event that could not be chosen is never all solved. A chosen event
// with an empty list counts as all solved (all_of of nothing) but, in AnySolved, as none solved.
bool Stations::AllSolved() const {
  return chosen && std::all_of(list.begin(), list.end(), [](const Station& s) { return s.solution.solved(); });
}

bool Stations::AnySolved() const {
  return chosen && std::any_of(list.begin(), list.end(), [](const Station& s) { return s.solution.solved(); });
}

// The first case that applies wins: the solution's own problem text, then the fixed texts for a
// target below the horizon or no alignment star, then the last message. "no solution" is used only
// when there are no messages either.
std::string ProblemOf(const pointing::PointingSolution& p) {
  if (!p.problem.empty()) return p.problem;
  if (p.outcome == pointing::Outcome::BelowHorizon) return pointing::kNegativeAltitudeMessage;
  if (p.outcome == pointing::Outcome::NoAlignmentStar) return pointing::kNoAlignmentStarMessage;
  return p.messages.empty() ? "no solution" : p.messages.back();
}

// input is taken by value, so setting its files pointer here, and the site in each copy, leaves
// the caller's value unchanged.
Stations SolveStations(const pointing::WorkingFiles& files, pointing::SolveInput input) {
  Stations out;
  input.files = &files;
  const pointing::EventChoice choice = pointing::ChooseEventToSolve(files, input.event, input.mode);
  out.messages = choice.messages;
  // Without a chosen state the result stays unchosen, with an empty list and the choice's problem;
  // the choice's messages are kept either way.
  if (choice.outcome != pointing::Outcome::Solved || !choice.state) {
    out.problem = choice.problem;
    return out;
  }
  out.chosen = true;
  const app::MainState& s = *choice.state;
  // In the selected event's block the first line is the event line, the asteroid magnitude is one
  // line below it and the star magnitude five lines below it.
  const int block = s.SelectedBlock;
  out.eventLine = events::EventLine(s, block);
  out.asteroidMagnitude = core::Val(events::EventLine(s, block + 1));
  out.starMagnitude = core::Val(events::EventLine(s, block + 5));
  for (int k = 0; k < s.SiteCount; ++k) {
    // Site k's lines follow the event header, kSiteLines per site; site 2, for example, starts at
    // block + kHeaderLines + 2 * kSiteLines. Its name is the first line, and distance,
    // probability, date and time are at offsets 3 to 6.
    const int line = block + events::kHeaderLines + events::kSiteLines * k;
    Station st;
    st.site = k;
    st.name = Trimmed(events::EventLine(s, line));
    st.distanceText = Trimmed(events::EventLine(s, line + 3));
    st.probabilityText = Trimmed(events::EventLine(s, line + 4));
    st.dateText = Trimmed(events::EventLine(s, line + 5));
    st.timeText = Trimmed(events::EventLine(s, line + 6));
    pointing::SolveInput in = input;
    in.site = k;
    // In Goto mode each station halts at its own event time, unless a halt is given.
    st.solution = pointing::Solve(choice, in);
    // Stations are pushed in site order, so list[k] is site k; PrintStationPack indexes the list
    // this way.
    out.list.push_back(std::move(st));
  }
  return out;
}

DeploymentPage DeploymentOf(const Stations& stations, core::Alignment mode, double gapMinutes) {
  DeploymentPage page;
  page.eventLine = stations.eventLine;
  // Every site shares the event's date, so it is taken from the first station; an empty list gives
  // an empty date.
  page.dateText = stations.list.empty() ? std::string() : stations.list.front().dateText;
  page.modeText = mode == core::Alignment::Goto         ? "Goto"
                  : mode == core::Alignment::Equatorial ? "Equatorial"
                                                        : "Altazimuth";
  page.gapMinutes = gapMinutes;
  page.asteroidMagnitude = stations.asteroidMagnitude;
  page.starMagnitude = stations.starMagnitude;
  for (const Station& st : stations.list) page.rows.push_back(RowOf(st));
  // Ordering runs once all rows exist, with the same gap that the page records.
  OrderForSetUp(page.rows, gapMinutes);
  return page;
}

std::string WithoutSheet(const Station& station) {
  return "site " + std::to_string(station.site) + " " + station.name + ": " + ProblemOf(station.solution);
}

StationPack PlanStationPack(const pointing::WorkingFiles& files, int event, core::Alignment mode, double gapMinutes) {
  StationPack pack;
  pack.event = event;
  pack.mode = mode;
  pointing::SolveInput in;
  in.event = event;
  in.mode = mode;
  pack.stations = SolveStations(files, in);
  // nothing stays empty only when the event was chosen and at least one station solved. The page
  // is laid out in every case.
  if (!pack.stations.chosen)
    pack.nothing = pack.stations.problem;
  else if (!pack.stations.AnySolved())
    pack.nothing = "no site of event " + std::to_string(event) + " has a pointing";
  pack.page = DeploymentOf(pack.stations, mode, gapMinutes);
  return pack;
}

namespace {

// One station's sheet from the loaded files, as the program started afresh prints it for
// that site alone: a copy of the loaded state (the files are read once for the whole pack),
// message boxes that record what they are told, the clock of the loading.
struct SheetRun {
  // Declaration order matters: dialogs and clock are constructed before io, which is built from
  // references to them.
  app::MainState s;
  platform::ScriptedDialogs dialogs;
  platform::FixedClock clock;
  app::Services io{dialogs, clock};

  // Each run copies the loaded state and the loading clock, so choices made for one station never
  // reach the next.
  explicit SheetRun(const pointing::WorkingFiles& files) : s(files.state), clock(files.now) {}

  // The event and the station chosen, the chart shown as the sheet draws it; false when
  // the event could not be chosen.
  bool Choose(const StationPack& pack, const Station& station) {
    // The mode is set before the event is chosen, so the choice is made in the pack's mode.
    s.AlignmentMode = pack.mode;
    if (!pointing::ChooseEvent(s, io, pack.event)) return false;
    pointing::ChooseSite(s, io, station.site);
    // A Goto station halts at its own event time, as it was solved.
    if (pack.mode == core::Alignment::Goto) {
      // The station's own event time goes into the time field, and the set button's handler
      // applies it, as a user would.
      s.form1.UTtime.caption = station.timeText;
      pointing::UTset_Click(s, io);
    }
    ChartView sheet;
    sheet.scale = kSheetScale;
    ShowChartView(s, io, sheet);
    return true;
  }

  // A sheet exists only for a target at or above the horizon. Outside Goto it also needs a valid
  // first alignment-star row and a solution found.
  bool HasPointing() const {
    return s.TargetAlt >= 0 && (s.AlignmentMode == core::Alignment::Goto ||
                                (pointing::ValidStarRow(s, s.FirstStar) && s.SolutionFound));
  }
};

}  // namespace

PackPrinted PrintStationPack(const pointing::WorkingFiles& files, const StationPack& pack, bool colour,
                             platform::DrawSurface& printer) {
  PackPrinted out;
  DrawDeploymentPage(printer, pack.page);
  // Rows are walked in page order, which is set-up order; unsolved rows get no sheet.
  for (const DeploymentRow& row : pack.page.rows) {
    if (!row.solved) continue;
    // row.site indexes the list directly, because SolveStations stores site k at index k.
    const Station& station = pack.stations.list[static_cast<std::size_t>(row.site)];
    SheetRun run(files);
    if (!run.Choose(pack, station)) {
      out.problem = "event " + std::to_string(pack.event) + " could not be selected";
      return out;
    }
    // The page is ended before each sheet, so the deployment page and every sheet each get a page
    // of their own.
    printer.EndPage();
    // A failure returns at once with the sheets counted so far and a problem set, which tells the
    // caller to abandon the document.
    if (!run.HasPointing()) {
      out.problem = "site " + std::to_string(station.site) + " " + station.name + " has no sheet";
      return out;
    }
    PrintSheet(run.s, run.io, colour, printer);
    ++out.sheets;
    // Messages from all runs are merged with duplicates dropped, first occurrence kept, so a
    // warning raised at every station appears once.
    for (const std::string& m : run.dialogs.messages)
      if (std::find(out.messages.begin(), out.messages.end(), m) == out.messages.end()) out.messages.push_back(m);
  }
  return out;
}

}  // namespace charts
