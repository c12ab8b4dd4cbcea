// The pointing of one event for one site as a value: the input of a solve (the working
// directory's files as loaded, an event, a site, the instrument, the alignment mode and the
// time chosen) and its solution, every number of the pointing with the lines the Pointing
// frame shows for that mode.
//
// Units and frames, once for the whole value: times are UT Julian dates (`...JD`); right
// ascensions in hours and declinations in degrees (`raHours`, `decDeg`), J2000 unless the
// name says "ofDate" (apparent place of date); altitudes and azimuths in degrees, apparent
// (refraction included) at the instant stated, azimuth from north through east. Texts are
// Windows-1252 bytes, as the window shows them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/main_state.h"
#include "astro/horizon.h"
#include "core/alignment_mode.h"
#include "core/colour.h"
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

// The telescope and camera a solution was made for, as the buttons leave them, and the sizes
// the charts draw with.
struct InstrumentInUse {
  int telescope = -1, camera = -1;         // the settings' lists, 0-based; -1 none chosen
  std::string telescopeName, cameraName;   // as their buttons read
  double apertureCm = 0;
  float frameWidth = 0, frameHeight = 0;   // the camera frame, arcmin
  double fieldHigh = 0;                    // the eyepiece's high-power field, arcmin
  bool cameraFrame = true;                 // the camera frame is shown, else the eyepiece's fields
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

// How a solve ended; `problem` (and the messages) say why. A refusal once the site is chosen
// (the target below the horizon, no alignment star, a halt after the event) keeps the event
// at the site: its lines, instant, site, instrument and target (and the refused halt); the
// other refusals leave every number empty.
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
  double offsetDeg = 0;                      // on `axis`
  std::string axis;                          // "altitude", "azimuth" (each star its own) or "declination"
  std::string magnitudeText, timeText, offsetText, mark;  // as the list shows them
  bool tooLate = false, past = false;        // after the latest useful time; before the clock
};

// Which way the telescope moves from the alignment star to the pre-point.
enum class OffsetArrow { Up, Down, Left, Right };

// The first alignment star and the offsets (altazimuth and equatorial modes).
struct Alignment {
  int star = -1;  // StarTable row
  double raDeg = 0, decDeg = 0, magnitude = 0;
  double jd = 0;                    // the alignment time
  double alt = 0, az = 0;           // the star as the instructions give it
  std::string axis;                 // "altitude", "azimuth" or "declination"
  double offsetDeg = 0;
  OffsetArrow arrow = OffsetArrow::Up;  // the move the offset asks for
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
  astro::Observer observer;         // the site as the horizon routines read it: place (degrees), refraction
  InstrumentInUse instrument;
  double eventJD = 0;
  Target target;
  std::optional<Alignment> alignment;  // none in Goto mode
  double prepointRaHours = 0, prepointDecDeg = 0;              // J2000
  double prepointRaHoursOfDate = 0, prepointDecDegOfDate = 0;  // apparent, of the event
  std::string prepointTip;  // the offset line's tool tip: the pre-point and when it is reached
  std::optional<Goto> goTo;                                    // Goto mode only
  double gotoJD = 0;  // the Goto frame's time in every mode; kept in a refusal of a halt after the event
  std::vector<Candidate> candidates;
  std::string listHeading, listNote;  // the star list's heading and its note
  // The Pointing frame's lines for this mode, in the order the frame shows them; nothing
  // of another mode.
  std::vector<std::string> instructions;
  ExposurePlan exposure;
  Circumstances circumstances;

  bool solved() const { return outcome == Outcome::Solved; }
};

}  // namespace pointing
