/*
 * Solves one event's pointing for one site by replaying the window's handlers on a private copy of
 * a loaded MainState, with scripted dialogs and a fixed clock. LoadWorkingFiles runs the start-up
 * once. ChooseEventToSolve copies that state and selects the event. SolveChosen copies the choice
 * again and applies the site, instrument, offset form, axis, first star, halt and day steps in the
 * window's order. It then either refuses or fills a PointingSolution from the resulting state, and
 * messages gathered along the way go into the solution once each.
 */
#include "handlers/pointing_solve.h"

#include <algorithm>
#include <cmath>

#include "astro/constants.h"
#include "astro/horizon.h"
#include "astro/time.h"
#include "core/text_fields.h"
#include "events/event_view.h"
#include "events/events_file.h"
#include "events/navigator.h"
#include "handlers/modes_handlers.h"
#include "handlers/navigator_handlers.h"
#include "handlers/offsets_handlers.h"
#include "handlers/pointing_handlers.h"
#include "handlers/site_list_handlers.h"
#include "handlers/star_list_handlers.h"
#include "handlers/startup.h"
#include "platform/scripted_dialogs.h"
#include "pointing/exposure.h"
#include "pointing/goto_solution.h"
#include "pointing/offsets.h"
#include "pointing/place.h"
#include "pointing/pointing.h"
#include "pointing/star_frame.h"
#include "pointing/star_list.h"

namespace pointing {
namespace {

using astro::kDegPerRad;
using astro::kHoursPerRad;

// These texts are compared with recorded dialog messages, both to filter the start-up's output and
// to say a refusal's reason.
const std::string kNegativeAltitude = kNegativeAltitudeMessage;
const std::string kNoAlignmentStar = kNoAlignmentStarMessage;

// A private run of the program: a copy of the loaded state, message boxes that answer every
// question OK and record what they were told, and the clock of the loading.
struct Scratch {
  // A copy of the source state: the handlers run on a Scratch change only this copy.
  app::MainState s;
  platform::ScriptedDialogs dialogs;
  platform::FixedClock clock;
  // Declared after dialogs and clock, so both are constructed before io is bound to them.
  app::Services io{dialogs, clock};

  Scratch(const WorkingFiles& files, const app::MainState& from) : s(from), clock(files.now) {}
  explicit Scratch(const WorkingFiles& files) : Scratch(files, files.state) {}

  // Adds the message unless it was said already.
  void Say(const std::string& why) {
    auto& shown = dialogs.messages;
    // A text that a handler already showed is not recorded a second time.
    if (std::find(shown.begin(), shown.end(), why) == shown.end()) dialogs.Message(why);
  }
};

PointingSolution Refused(PointingSolution&& p, Outcome outcome, std::string problem = {}) {
  p.outcome = outcome;
  p.problem = std::move(problem);
  return std::move(p);
}

// The axis an offset is made on: in altazimuth mode that of `axis` (1 altitude, -1 azimuth).
const char* AxisName(core::Alignment mode, int axis) {
  // Equatorial mode always offsets in declination, whatever the axis. In the other modes any axis
  // but 1, including 0, counts as azimuth.
  if (mode == core::Alignment::Equatorial) return "declination";
  return axis == 1 ? "altitude" : "azimuth";
}

Circumstances CircumstancesOf(const app::MainState& s) {
  Circumstances c;
  c.moonRaHoursOfDate = s.EventMoonRA * kHoursPerRad;
  c.moonDecDegOfDate = s.EventMoonDec * kDegPerRad;
  c.moonIllumination = MoonIlluminationAt(s, astro::ObserverOf(s), s.EventJD);
  c.moonlight = s.MoonlightText;
  c.moonlightColour = s.MoonlightColour;
  const auto at = [&](const std::vector<std::string>& column) {
    // A CurrentSite outside the column, such as -1, gives an empty text instead of indexing out of
    // range.
    return s.CurrentSite >= 0 && s.CurrentSite < static_cast<int>(column.size()) ? column[s.CurrentSite] : std::string();
  };
  c.moonAltitudeText = at(s.MoonAltText);
  c.sunAltitudeText = at(s.SunAltText);
  return c;
}

// The event at the site: what a solution keeps even when its halt comes after the event.
void FillEvent(PointingSolution& p, const app::MainState& s) {
  p.event = s.SelectedEvent;
  p.site = s.CurrentSite;
  p.mode = s.AlignmentMode;
  p.eventLine = events::EventLine(s, s.SelectedBlock);
  p.siteLine = events::CurrentSiteLine(s);
  p.eventJD = s.EventJD;
  p.observer = astro::ObserverOf(s);
  p.instrument = InstrumentInUseOf(s);
  p.target = {s.TargetRA, s.TargetDec, s.TargetAppRA, s.TargetAppDec, s.TargetAlt, s.TargetAz};
}

void Fill(PointingSolution& p, app::MainState& s) {
  FillEvent(p, s);
  // Precondition: in the star modes FirstStar must be a valid StarTable row. SolveChosen checks
  // ValidStarRow before it reaches Fill.
  const bool onStar = s.AlignmentMode != core::Alignment::Goto;
  if (onStar) {
    const auto& star = s.StarTable[s.FirstStar];
    Alignment a;
    a.star = s.FirstStar;
    // StarTable holds radians, so the values are converted to degrees here.
    a.raDeg = star[app::kStarRA] * kDegPerRad;
    a.decDeg = star[app::kStarDec] * kDegPerRad;
    a.magnitude = star[app::kStarMag];
    const bool altaz = s.AlignmentMode == core::Alignment::Altazimuth;
    a.jd = ShownAlignJD(s);
    const Horizon shown = ShownStarHorizon(s);
    a.alt = shown.alt;
    a.az = shown.az;
    a.axis = AxisName(s.AlignmentMode, s.OffsetAxis);
    // Altazimuth records AlignOffset and equatorial records AlignDecOffset, matching the axis that
    // AxisName gives.
    a.offsetDeg = altaz ? s.AlignOffset : s.AlignDecOffset;
    p.alignment = a;
  }
  p.prepointRaHours = s.PrepointRA;
  p.prepointDecDeg = s.PrepointDec;
  // The pre-point is kept in J2000 hours and degrees. It is converted to the place of the event's
  // date to give the of-date pair.
  const Place ofDate = ToApparent(s, s.PrepointRA / kHoursPerRad, s.PrepointDec / kDegPerRad, s.EventJD);
  p.prepointRaHoursOfDate = ofDate.ra * kHoursPerRad;
  p.prepointDecDegOfDate = ofDate.dec * kDegPerRad;
  p.gotoJD = s.GotoJD;
  if (!onStar) {
    const GotoPlace place = GotoOfDate(s);
    Goto g;
    g.haltJD = s.GotoJD;
    g.raHoursOfDate = place.raHours;
    g.decDegOfDate = place.decDeg;
    g.raHours = s.PrepointRA;
    g.decDeg = s.PrepointDec;
    // Any timing other than InTime marks the halt too late. An AfterEvent halt never gets here,
    // because SolveChosen refuses it first.
    g.tooLate = HaltTimingOf(s, s.GotoJD) != HaltTiming::InTime;
    g.haltProblem = HaltTimingProblem(s, s.GotoJD);
    p.goTo = g;
  }

  // The stars the list shows, as a drawing of the chart lists them (the program is left as
  // solved: nothing is placed on a chart).
  const std::vector<ListedStar> listed = ListedAlignmentStars(s);
  for (const ListedStar& l : listed) {
    const auto& row = s.CandidateTable[l.row];
    // Each listed row carries its own axis, so the candidates' axis names can differ from the
    // alignment's.
    p.candidates.push_back({.number = l.number, .star = row.star, .raDeg = row.ra * kDegPerRad,
                            .decDeg = row.dec * kDegPerRad, .jd = row.jd, .alt = row.alt, .az = row.az,
                            .offsetDeg = row.offset, .axis = AxisName(s.AlignmentMode, row.axis), .magnitudeText = row.magText, .timeText = row.timeText,
                            .offsetText = row.offsetText, .mark = ListedMark(l), .tooLate = l.tooLate,
                            .past = l.past});
  }
  // Goto mode lists no stars (the window's list keeps what it showed before).
  if (onStar) {
    p.listHeading = StarListHeading(s.AlignmentMode, s.OffsetFormat, s.OffsetAxis);
    p.listNote = StarListNote(s, listed);
  }
  // p.alignment was set above in the star modes, so the arrow can be written through it. In Goto
  // mode p.goTo was set, and GotoInstructions dereferences it.
  if (onStar) {
    const StarFrame frame = StarFrameOf(s);
    p.instructions.assign(frame.lines.begin(), frame.lines.end());
    p.prepointTip = frame.tip;
    p.alignment->arrow = frame.arrow;
  } else {
    p.instructions = GotoInstructions(*p.goTo);
  }
  p.exposure = ExposurePlanOf(DriftScanOf(s));
  p.circumstances = CircumstancesOf(s);
}

}  // namespace

WorkingFiles LoadWorkingFiles(const std::filesystem::path& dir, const std::vector<std::filesystem::path>& dataDirs,
                              platform::CivilTime now) {
  WorkingFiles files;
  files.now = now;
  files.state.workDir = dir;
  files.state.dataDirs = dataDirs;
  platform::ScriptedDialogs dialogs;
  platform::FixedClock clock(now);
  app::Services io{dialogs, clock};
  // The files count as loaded only when the start-up reaches the main window. Otherwise every
  // later choice or solve on them is refused with NoFiles.
  files.loaded = app::Form1_Load(files.state, io) == app::StartUpResult::MainWindowShown;
  files.messages = std::move(dialogs.messages);
  if (files.loaded) {
    // The start-up selects the next event to come; what it said about that event alone
    // belongs to no solution asked for.
    const std::string aboutEvent[] = {kNegativeAltitude, kNoAlignmentStar, kAfterEventMessage};
    // Removes every copy of those three texts; the start-up's other messages stay.
    std::erase_if(files.messages, [&](const std::string& m) {
      return std::find(std::begin(aboutEvent), std::end(aboutEvent), m) != std::end(aboutEvent);
    });
  }
  return files;
}

bool ChooseEvent(app::MainState& s, app::Services& io, int n) {
  const int start = events::EventStart(s, n);
  // The line at start + 9 + 5 of the event's record is read as its date: four characters from
  // position 1 give the year, and two from position 6 give the month. These choose the month page
  // shown.
  const std::string& date = events::EventLine(s, start + 9 + 5);
  s.NavYear = core::IntOf(core::Mid(date, 1, 4));
  s.NavMonth = core::IntOf(core::Mid(date, 6, 2));
  s.SelectedEvent = s.NextEventNumber = n;
  events::ShowEventPage(s, io, 0);
  // SelectedEvent is set to n before the page is shown. Only if showing the page changed it, and n
  // lies on that page, is its date button clicked.
  const int k = n - s.PageFirstEvent;
  if (s.SelectedEvent != n && k >= 0 && k < static_cast<int>(s.form1.EventDate.size()))
    events::EventDate_Click(s, io, k);
  // Returns false when the page moved the selection and n's button was not on it, or when the
  // click did not select n.
  return s.SelectedEvent == n;
}

void ChooseSite(app::MainState& s, app::Services& io, int k) {
  // k counts sites from 0 without the central-line row, so rows at or after CentralRow shift down
  // one. For example, with CentralRow 2, k 1 selects row 1 and k 2 selects row 3.
  events::SelectSiteListRow(s, io, k + (s.CentralRow <= k ? 1 : 0));
}

namespace {

// Copies the messages said so far into the solution, each once.
void TakeMessages(PointingSolution& p, const std::vector<std::string>& said) {
  for (const std::string& m : said)
    if (std::find(p.messages.begin(), p.messages.end(), m) == p.messages.end()) p.messages.push_back(m);
}

PointingSolution Refusal(const SolveInput& in, Outcome outcome, std::string problem,
                         const std::vector<std::string>& said) {
  // A refusal carries only the event, site, mode, messages, outcome and problem. Nothing from a
  // state is filled.
  PointingSolution p;
  p.event = in.event;
  p.site = in.site;
  p.mode = in.mode;
  TakeMessages(p, said);
  return Refused(std::move(p), outcome, std::move(problem));
}

}  // namespace

EventChoice ChooseEventToSolve(const WorkingFiles& files, int event, core::Alignment mode) {
  EventChoice c;
  c.files = &files;
  c.event = event;
  c.mode = mode;
  if (!files.loaded) {
    c.outcome = Outcome::NoFiles;
    c.problem = "the working directory is not loaded";
    return c;
  }
  Scratch run(files);
  app::MainState& s = run.s;
  // Events are numbered from 1 to EventCount. Outside that range the outcome is NoSuchEvent, but
  // the copied state and messages are still stored.
  if (event < 1 || event > s.EventCount) {
    c.outcome = Outcome::NoSuchEvent;
    c.problem = "there is no event " + std::to_string(event) + " in " + (s.workDir / "Events.dat").string() +
                ", which holds " + std::to_string(s.EventCount);
  } else {
    // The mode is set before selecting, so the selection computes the pointing in the requested
    // mode.
    s.AlignmentMode = mode;
    if (!ChooseEvent(s, run.io, event)) {
      c.outcome = Outcome::NotSelected;
      c.problem = "event " + std::to_string(event) + " could not be selected";
    }
  }
  c.messages = std::move(run.dialogs.messages);
  // Stored read-only and shared: each solve copies it into its own Scratch, so one choice serves
  // many sites.
  c.state = std::make_shared<const app::MainState>(std::move(s));
  return c;
}

namespace {

// Solve(chosen, in); the program as solved and what it said on the way into `kept` when it
// is asked for and the site could be chosen.
PointingSolution SolveChosen(const EventChoice& chosen, const SolveInput& in, SolvedSite* kept) {
  // The files are matched by pointer identity, together with the event and mode. A default choice
  // with null files is refused as well.
  if (!chosen.files || chosen.files != in.files || chosen.event != in.event || chosen.mode != in.mode)
    return Refusal(in, Outcome::OtherChoice, "the event was chosen for another input", {});
  if (chosen.outcome != Outcome::Solved || !chosen.state) return Refusal(in, chosen.outcome, chosen.problem, chosen.messages);

  Scratch run(*in.files, *chosen.state);
  // Starts from the choice's messages, so whatever the event selection said reaches every site's
  // solution.
  run.dialogs.messages = chosen.messages;
  app::MainState& s = run.s;
  app::Services& io = run.io;
  const auto refuse = [&](Outcome outcome, std::string problem = {}) {
    return Refusal(in, outcome, std::move(problem), run.dialogs.messages);
  };
  // A negative site keeps the site that was current when the event was chosen.
  if (in.site >= 0) {
    if (in.site >= s.SiteCount)
      return refuse(Outcome::NoSuchSite, "event " + std::to_string(in.event) + " has no site " +
                                             std::to_string(in.site) + "; its sites are 0 to " +
                                             std::to_string(s.SiteCount - 1));
    ChooseSite(s, io, in.site);
  }
  if (in.instrument.telescope >= 0) Tel_Click(s, io, in.instrument.telescope);
  if (in.instrument.camera >= 0) Cam_Click(s, io, in.instrument.camera);
  if (in.offsetForm >= 0) Info_Click(s, io, in.offsetForm);
  // Axis 1 clicks Direction 0 (altitude) and any other non-zero value clicks Direction 1
  // (azimuth). The axis is only applied in altazimuth mode.
  if (in.offsetAxis != 0 && in.mode == core::Alignment::Altazimuth)
    Direction_Click(s, io, in.offsetAxis == 1 ? 0 : 1);
  if (in.time.firstStar >= 0 && in.mode != core::Alignment::Goto && s.StarCount > 0)
    StepFirstStar(s, io, in.time.firstStar - s.FirstStar);
  // The halt is typed before the day buttons move it, as in the window.
  if (!in.time.halt.empty() && in.mode == core::Alignment::Goto) {
    s.form1.UTtime.caption = in.time.halt;
    UTset_Click(s, io);
  }
  StepDays(s, io, in.time.dayOffset);

  // What the steps said, before a refusal adds its own.
  PointingSolution steps;
  // The messages are copied before any refusal calls Say, so stepMessages leaves out the refusal's
  // own text, as SolvedSite describes.
  if (kept) TakeMessages(steps, run.dialogs.messages);
  const auto keep = [&] {
    if (!kept) return;
    // Moves s out of the scratch. Each branch calls keep last, after FillEvent or Fill has read s.
    kept->state = std::make_shared<const app::MainState>(std::move(s));
    kept->stepMessages = std::move(steps.messages);
  };
  // The checks run in a fixed order: below the horizon first, then a missing alignment star
  // outside Goto, then a Goto halt after the event.
  if (s.TargetAlt < 0) {
    run.Say(kNegativeAltitude);
    PointingSolution p = refuse(Outcome::BelowHorizon);
    FillEvent(p, s);
    keep();
    return p;
  }
  if (in.mode != core::Alignment::Goto && (!ValidStarRow(s, s.FirstStar) || !s.SolutionFound)) {
    run.Say(kNoAlignmentStar);
    PointingSolution p = refuse(Outcome::NoAlignmentStar);
    FillEvent(p, s);
    keep();
    return p;
  }
  // A halt after the event leaves nothing to record.
  if (in.mode == core::Alignment::Goto && HaltTimingOf(s, s.GotoJD) == HaltTiming::AfterEvent) {
    PointingSolution p = refuse(Outcome::HaltAfterEvent, HaltTimingProblem(s, s.GotoJD));
    FillEvent(p, s);
    // The halt time is kept so the refusal still shows when the halt would have been.
    p.gotoJD = s.GotoJD;
    keep();
    return p;
  }

  PointingSolution p;
  Fill(p, s);
  p.outcome = Outcome::Solved;
  // Taken after Fill, so any messages Fill's calls produce are included too.
  TakeMessages(p, run.dialogs.messages);
  keep();
  return p;
}

}  // namespace

PointingSolution Solve(const EventChoice& chosen, const SolveInput& in) {
  // A Goto input that matches the choice ignores the choice's state and solves from the files
  // directly. A Goto input that does not match falls through to SolveChosen and is refused as
  // OtherChoice.
  if (in.mode == core::Alignment::Goto && chosen.files == in.files && chosen.event == in.event && chosen.mode == in.mode)
    return SolveGoto(in);
  return SolveChosen(chosen, in, nullptr);
}

PointingSolution Solve(const SolveInput& in) {
  if (!in.files) return Refusal(in, Outcome::NoFiles, "the working directory is not loaded", {});
  // Goto inputs skip event selection here, so no EventChoice is built for them.
  if (in.mode == core::Alignment::Goto) return SolveGoto(in);
  return Solve(ChooseEventToSolve(*in.files, in.event, in.mode), in);
}

SolvedSite SolveSite(const SolveInput& in) {
  SolvedSite solved;
  if (!in.files) {
    solved.solution = Refusal(in, Outcome::NoFiles, "the working directory is not loaded", {});
    return solved;
  }
  // SolveSite always goes through SolveChosen, even in Goto mode, so that a state can be kept.
  solved.solution = SolveChosen(ChooseEventToSolve(*in.files, in.event, in.mode), in, &solved);
  return solved;
}

}  // namespace pointing
