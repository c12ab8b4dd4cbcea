// The pointing of one event for one site as a value: Solve takes the working directory's
// files as loaded, an event, a site, the instrument, the alignment mode and the time chosen,
// and returns every number of the pointing, with the lines the Pointing frame shows for that
// mode. Nothing shared is written and no window is read: each call works on a private copy
// of the loaded program, so the same input gives the same bits whatever ran before.
//
// Units and frames, once for the whole value: times are UT Julian dates (`...JD`); right
// ascensions in hours and declinations in degrees (`raHours`, `decDeg`), J2000 unless the
// name says "ofDate" (apparent place of date); altitudes and azimuths in degrees, apparent
// (refraction included) at the instant stated, azimuth from north through east. Texts are
// Windows-1252 bytes, as the window shows them.
//
// Several stations of one event are several calls with the same WorkingFiles and another
// `site`; with the event chosen once (ChooseEventToSolve) each call copies that choice and
// computes its own site only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_state.h"
#include "app/services.h"
#include "core/colour.h"
#include "core/alignment_mode.h"
#include "platform/clock.h"

namespace pointing {

// The messages of a computation of the pointing about the selected event itself.
inline constexpr const char* kNegativeAltitudeMessage = "This event has a negative altitude!";
inline constexpr const char* kNoAlignmentStarMessage =
    "No alignment star reaches the target: there is no pointing for this event.";

// The working directory as the program's start-up loads it: the settings, the events and
// the program's data files; `state` is what the start-up leaves, before the command's own
// event is chosen. Read once, then solved as often as needed.
struct WorkingFiles {
  app::MainState state;
  platform::CivilTime now;            // the clock of the loading (TT - UT follows its year)
  std::vector<std::string> messages;  // what the loading said (a missing Tycho-2 catalogue...)
  bool loaded = false;                // false: no Starwick.ini or a data file unusable
};

// Loads the working directory `dir` (the program's data files from there or from
// `dataDirs`) with the clock reading `now`. The messages the start-up gives about the event
// it selects by itself are left out: a solution states its own.
WorkingFiles LoadWorkingFiles(const std::filesystem::path& dir, const std::vector<std::filesystem::path>& dataDirs,
                              platform::CivilTime now);

// The instrument: the telescope and camera of the settings' lists (0-based), -1 for the
// ones the settings choose at start-up.
struct Instrument {
  int telescope = -1;
  int camera = -1;
};

// The time chosen: the alignment time (or the Goto halt) moved by `dayOffset` steps of the
// day buttons; in Goto mode the halt typed as "HH:MM:SS" (empty: the event's time); the
// first alignment star as a StarTable row (-1: the program's own choice).
struct TimeChoice {
  int dayOffset = 0;
  std::string halt;
  int firstStar = -1;
};

struct SolveInput {
  const WorkingFiles* files = nullptr;
  int event = 0;  // from 1, in file order
  int site = -1;  // from 0, in the order of the site list (its central-line row not counted); -1: nearest home
  core::Alignment mode = core::Alignment::Altazimuth;
  Instrument instrument;
  int offsetForm = -1;  // 0 absolute, 1 relative, 2 turns, 3 fields; -1 as the program starts
  int offsetAxis = 0;   // altazimuth mode: 1 altitude, -1 azimuth, 0 as the program chooses
  TimeChoice time;
};

// How a solve ended. Every outcome but Solved leaves the numbers empty; `problem` (and the
// messages) say why.
enum class Outcome {
  Solved,
  NoFiles,          // the working directory could not be loaded
  NoSuchEvent,      // no such event in Events.dat
  NotSelected,      // the event could not be selected
  NoSuchSite,       // the event has no such site
  BelowHorizon,     // "This event has a negative altitude!"
  NoAlignmentStar,  // no alignment star reaches the target
  HaltAfterEvent,   // a Goto halt after the event: nothing to record
  OtherChoice,      // Solve(choice, input): the choice was made for other files, another event or mode
};

struct Target {
  double raHours = 0, decDeg = 0;              // J2000
  double raHoursOfDate = 0, decDegOfDate = 0;  // apparent, of the event
  double alt = 0, az = 0;                      // at the event, at the site
};

// One of the nine alignment stars the list shows, by its list number.
struct Candidate {
  int number = 0;                            // 1 to 9, as listed
  int star = -1;                             // StarTable row
  double raDeg = 0, decDeg = 0;              // J2000
  double jd = 0;                             // its alignment time
  double alt = 0, az = 0;                    // apparent, at its alignment time
  double offsetDeg = 0;                      // on the mode's axis
  std::string magnitudeText, timeText, offsetText, mark;  // as the list shows them
  bool tooLate = false, past = false;        // after the latest useful time; before the clock
};

// The first alignment star and the offsets (altazimuth and equatorial modes).
struct Alignment {
  int star = -1;  // StarTable row
  double raDeg = 0, decDeg = 0, magnitude = 0;
  double jd = 0;                    // the alignment time
  double alt = 0, az = 0;           // the star as the instructions give it
  std::string axis;                 // "altitude", "azimuth" or "declination"
  double offsetDeg = 0;
};

struct Goto {
  double haltJD = 0;
  double raHoursOfDate = 0, decDegOfDate = 0;  // where the mount is driven, apparent of date
  double raHours = 0, decDeg = 0;              // the same place, J2000
  bool tooLate = false;                        // after the event or the drift-scan Initiate time
  std::string haltProblem;                     // why, or empty
};

// The drift-scan exposure: times and lengths, and the texts of the exposure frame.
struct ExposurePlan {
  std::optional<std::string> none;  // why no exposure is timed; the rest is then empty
  double initiateJD = 0, shutterOpenJD = 0, shutterCloseJD = 0;
  double delaySeconds = 0, exposureSeconds = 0;
  std::optional<double> limitingMagnitude;  // none without an aperture
  std::string texts[5];                     // Initiate, Delay, Shutter Open, Expose, Shutter Close
  std::string magnitudeText;                // "Mag Limit 12.3", or empty
};

// The Sun and Moon circumstances the solution used.
struct Circumstances {
  double moonRaHoursOfDate = 0, moonDecDegOfDate = 0;  // the Moon at the event
  double moonIllumination = 0;                         // 0 to 1
  std::string moonlight;                               // the rating, " 56%  23°"
  core::Rgb moonlightColour;
  std::string moonAltitudeText, sunAltitudeText;       // the site list's columns for the site
};

struct PointingSolution {
  Outcome outcome = Outcome::NoFiles;
  std::string problem;                // the refusal, for the outcomes that have one
  std::vector<std::string> messages;  // what the program said while solving, each once

  int event = 0, site = 0;
  core::Alignment mode = core::Alignment::Altazimuth;
  std::string eventLine, siteLine;  // the event's name line and the site's name line
  double eventJD = 0;
  Target target;
  std::optional<Alignment> alignment;  // none in Goto mode
  double prepointRaHours = 0, prepointDecDeg = 0;              // J2000
  double prepointRaHoursOfDate = 0, prepointDecDegOfDate = 0;  // apparent, of the event
  std::optional<Goto> goTo;                                    // Goto mode only
  double gotoJD = 0;                                           // the Goto frame's time in every mode
  std::vector<Candidate> candidates;
  std::string listHeading, listNote;  // the star list's heading and its note
  // The Pointing frame's lines for this mode, in the order the frame shows them; nothing
  // of another mode.
  std::vector<std::string> instructions;
  ExposurePlan exposure;
  Circumstances circumstances;

  bool solved() const { return outcome == Outcome::Solved; }
};

// The steps of a solve on a program's state, for the commands that show the window's own
// views of an event: selects event n as a click on its date button does (the month shown
// first), false when it could not be selected; chooses site k (from 0, the central-line row
// of the site list not counted) as a click on its row does.
bool ChooseEvent(app::MainState& s, app::Services& io, int n);
void ChooseSite(app::MainState& s, app::Services& io, int k);

// Solves input.event at input.site; never throws for bad input (the outcome says what is
// wrong). Deterministic: the clock is input.files->now.
PointingSolution Solve(const SolveInput& input);

// A solve that also hands over the program as it stood once the site was solved, for the
// readers that still compute from the program's numbers (the mount plan's altitudes from
// the slew to the halt). `state` is null when the event or the site could not be chosen;
// it is kept for a solution refused after that (the target below the horizon, no
// alignment star, a halt after the event). Solve(input) gives the same solution.
struct SolvedSite {
  PointingSolution solution;
  std::shared_ptr<const app::MainState> state;
  // What the program said on the way, each once, without the refusal's own message (the
  // target below the horizon, no alignment star), which a reader of `state` says itself.
  std::vector<std::string> stepMessages;
};
SolvedSite SolveSite(const SolveInput& input);

// An event chosen once in one mode, for solving several of its sites: choosing the event
// (the page of its month, its sites, the pointing at the site nearest home) is most of a
// solve's work, and every site starts from the same choice. Solve(choice, input) gives the
// same bits as Solve(input) for an input of that event and mode.
struct EventChoice {
  const WorkingFiles* files = nullptr;
  int event = 0;
  core::Alignment mode = core::Alignment::Altazimuth;
  Outcome outcome = Outcome::Solved;  // NoFiles, NoSuchEvent or NotSelected when it failed
  std::string problem;
  std::vector<std::string> messages;
  std::shared_ptr<const app::MainState> state;  // the program with the event chosen
};
EventChoice ChooseEventToSolve(const WorkingFiles& files, int event, core::Alignment mode);
// `input` must name the files, event and mode of `chosen` (otherwise the outcome is OtherChoice).
PointingSolution Solve(const EventChoice& chosen, const SolveInput& input);

}  // namespace pointing
