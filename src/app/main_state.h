// The working state of the program: one record, owned by the main window from start-up
// to the end, that every handler reads and writes.
//
// It extends the astronomy routines' shared record (WorkDate, DeltaT, the result fields),
// so those routines take it directly. The controls of the windows are models grouped per
// window (Form1 main window, Form3 setup window, Form4 site selection); a handler changes
// the models and the window layer renders them. Control arrays are indexed from 0 as the
// windows name them. Texts are Windows-1252.
//
// Event numbers count from 1, line indices of EventList from 0, sites and rows from 0.
// Counts and indices that grow with the events file are ints, so any file size works.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/settings_record.h"
#include "astro/astro_state.h"
#include "catalog/catalogues.h"
#include "catalog/constellations.h"
#include "core/alignment_mode.h"
#include "core/control.h"
#include "help/help_marks.h"

namespace app {

// Widths of the main window (twips) for its three layouts.
constexpr int kNarrowWidth = 6097;   // start-up layout
constexpr int kEditorWidth = 14010;  // event editor open
constexpr int kChartWidth = 14590;   // star chart shown
// The names of the chart's centre lines: their width, and the altitude's place at the left
// edge, where each drawing starts them before the labels are laid out.
constexpr int kEdgeLabelWidth = 1800;
constexpr int kEdgeLabelHeight = 240;
constexpr int kAltLabelLeft = 120;
constexpr int kAzLabelTop = 8040;  // the azimuth's name stands at the bottom edge

// Constellation names a chart picture can show.
constexpr int kConstellationNames = 16;
// The font sizes (points) of the chart's star names, small so that a long name fits, and
// of its constellation names.
constexpr double kStarNamePoints = 6;
constexpr double kConstellationNamePoints = 7;

// Main window. Toggle buttons show their "on" picture when value is 1, "off" when 0.
struct Form1 {
  core::Control window;  // caption, width, height, visible of the window itself
  std::string focus;     // the control that has the keyboard focus, e.g. "SiteDist(3)"
  bool KeyPreview = false;  // the window sees every key press before the focused control

  // Telescope and camera buttons, and the chart toggles they enable.
  std::array<core::Control, 6> Tel;
  std::array<core::Control, 3> Cam;
  core::Control TelFrame, FinFrame, VidFinder, CCDFrame, Orientation, Algrid, Eqgrid, Mlight, Tlight;
  core::Control Const;  // the constellation figures, beside the grid buttons
  core::Control FieldSize, Label19;
  std::array<core::Control, 4> Info;       // offset forms: Absolute, Relative, Turns, Fields
  std::array<core::Control, 2> Direction;  // preferred offset direction
  core::Control Az1, Eq1, EqCCD1;          // alignment modes of the Goto frame Frame3

  // Chart area.
  std::array<core::Control, 2> Picture2;
  core::Control Frame4, Frame6, StarList, MoveList;
  core::Control Zoom0, Zoom2, Zoom8, Zoom32;
  std::array<core::Control, 2> Showchart;
  core::Control Target, Prepoint, List, PrintChart1;
  // "Print Options" frame Frame6: colour or black-only printing, and OK that prints.
  core::Control Option1, Option2, PrintOptions;
  // The drift corridor controls of the Goto frame: the corridor window, its length, the
  // automatic placement of its rows and its printing.
  core::Control TimeLine, Extend, Auto, PrintChart2;

  // --- Pointing frames (drift-through pointing) ---
  // Frame4 "Pointing" (altazimuth and equatorial modes).
  core::Control Az2, Eq2, EqCCD2;  // alignment modes
  core::Control Procedure1, Procedure2, Procedure3, Procedure4;
  core::Control Up, Dn, Lt, Rt;  // offset arrows
  std::array<core::Control, 7> TimeChange1;  // "Wk" "Dy" "4h" "1h" "15m", back and forward arrows
  core::Control UTNow1, StarDefault;
  // Frame3 "Pointing" (Goto mode).
  core::Control Frame3, Label32, UTset, UTnow2;
  core::Control GotoJ2000;  // the Goto coordinates in J2000, for hand controllers that take J2000
  std::array<core::Control, 9> TimeChange2;  // "Wk" "Dy" "Hr" "10m" "1m" "10s" "1s", back and forward arrows
  // The alignment-star list and the chart's labels (9 or 1 per picture, blocks per picture).
  core::Control Heading, Distribute;
  core::Control StarListNote;  // how many stars the list holds and why, when fewer than nine
  std::array<core::Control, 4> Column;
  std::array<core::Control, 18> StarNumber;
  std::array<core::Control, 2> AltLabel, AzLabel;
  // The chart's other labels, placed in chart units on their picture: names of stars and
  // bodies (9 a picture), minute-mark times (12 a picture), the horizon or zenith label,
  // the Sun's altitude and the magnitude tip under the mouse (1 a picture).
  std::array<core::Control, 18> StarName, PlanetName;
  std::array<core::Control, 24> LineTick;
  std::array<core::Control, 2> Hor, Label55, Label64;
  // The constellations' Latin names (kConstellationNames a picture).
  std::array<core::Control, 2 * kConstellationNames> ConstName;
  // The plot aspect caption beside the chart and its heading.
  core::Control PlotAspect, PlotAsp;
  // Frame2 "Drift-Scan Exposure".
  core::Control Frame2, Magnitude;
  std::array<core::Control, 8> SetExposure;
  // --- end of the pointing frames ---

  // Navigator and event display.
  core::Control Frame1;  // caption "No events" until a month is shown
  core::Control Label42;
  std::array<core::Control, 22> EventDate;
  core::Control EventPrev, EventNext;
  std::array<core::Control, 12> Nav;
  std::array<core::Control, 5> Sit;
  core::Control Frame5;  // "n Sites"
  core::ListBox SiteList;
  core::Control Coords2, ScopeOffset, Coords3, UTdate, UTalign, UTtime;
  std::array<core::Control, 5> Exposure;
  core::Control ScanSim;

  // Event editor: frames, buttons, header fields and the ten site rows.
  core::Control Frame7, Frame8, SiteGroups;
  core::Control Editor, ExitEditor, ClearEditor, SaveEvent, SaveMod, DeletePast, Restore, ImportEvents;
  core::Control SortSites, CopyTime;
  std::array<core::Control, 2> Delete;  // Delete(1) "Delete Event"
  core::Control ObjectName, ObjectMag, Duration, RAhh, RAmm, RAss, DECdd, DECmm, DECss, StarMag, Uncertainty;
  std::array<core::Control, 11> SiteProb;  // rows 0..9, and SiteProb(10) the central-line probability
  std::array<core::Control, 10> SiteNum, SiteName, SiteLat, SiteLong, SiteDist, UTCdate, UTCtime;
  core::ScrollBar VScroll1;

  // Site groups.
  std::array<core::Control, 6> SiteGroup;  // option buttons
  std::array<core::Control, 6> GroupName;
  core::Control SaveSites, LoadSites, DeleteGroup;

  Form1();
};

// Drift corridor window ("Drift Corridor"). Two pictures of 8019 by 11430 twips, of which
// the one last drawn is shown; each holds six row labels and 31 minute labels per row.
constexpr int kCorridorPictureWidth = 8019;
constexpr int kCorridorPictureHeight = 11430;
// The row labels: centred over x = 4062 as the sheet prints them, and wide enough for the
// date and hour in the window's small font.
constexpr int kCorridorRowLabelWidth = 1785;
constexpr int kCorridorRowLabelHeight = 135;
constexpr int kCorridorRowLabelLeft = 4062 - kCorridorRowLabelWidth / 2;
// The labels' colours on the black picture: the rows' starts, and the minutes a little lighter.
constexpr core::Rgb kCorridorRowLabelColour{0, 192, 192};
constexpr core::Rgb kCorridorMinuteColour{0, 224, 224};
struct Form2 {
  core::Control window;
  std::array<core::Control, 2> Picture1;
  std::array<core::Control, 6> Label3, Label4;                   // row labels of Picture1(0), Picture1(1)
  std::array<std::array<core::Control, 31>, 6> RowA, RowB;       // minute labels Row0a..Row5a, Row0b..Row5b
  Form2();
};

// Setup window. Its controls are the settings: the widgets are views of `settings`.
struct Form3 {
  core::Control window;
  Settings settings;
  // The settings as last read from or written to "Starwick.ini": "CANCEL" returns to them.
  Settings saved;
  Form3() { window.visible = false; }
};

// Site selection window (the browsing controls come with the windows).
struct Form4 {
  core::Control window;
  core::Control Label1;       // name of the editor row being replaced
  core::Control Label2;       // details of the chosen site
  int Label3 = -1;            // the request: -1 home site, else the editor row 0..9
  std::string Dir1;           // directory listed
  core::ListBox File1;        // site files of Dir1
  core::ListBox List1;        // sites of the chosen file
  core::Control Command3;     // "Accept site"
  std::vector<std::string> siteLines;  // lines of the chosen file, 96 characters each
  std::string siteFileName;            // the chosen file, without directory
  Form4() { window.visible = false; }
};
// (List1.listIndex is the chosen site's line of siteLines.)

// The columns of a StarTable row (see StarTable).
enum StarColumn : std::size_t { kStarRA, kStarDec, kStarMag, kStarColour, kStarChartX, kStarChartY };

// The columns of a FieldStarTable row (see FieldStarTable); the eighth is unused.
enum FieldStarColumn : std::size_t {
  kFieldRA,
  kFieldDec,
  kFieldPlottedMag,
  kFieldChartX,
  kFieldChartY,
  kFieldCatalogueMag,
  kFieldColour
};

// Where ApplyPointingTime takes the Goto frame's halt time from.
enum class TimeFrom : int {
  GotoControls = 0,  // the UTdate and UTtime controls
  SiteEvent = 1,     // the selected site's event time (altazimuth and equatorial modes)
  Now = 2,           // the start of the next UT minute
  Step = 3           // the controls moved by StepSign2 x TimeStep2
};

struct MainState : astro::AstroState {
  std::filesystem::path workDir;  // the user's files lie here, and any data file of their own
  // Where the program's read-only data files are looked for when the working directory
  // holds no copy (app/program_files.h); none in tests that ship them in workDir.
  std::vector<std::filesystem::path> dataDirs;

  Form1 form1;
  Form2 form2;
  Form3 form3;
  Form4 form4;
  help::HelpMarks help;  // the question marks of both windows and the help window Form5

  double AlignStartJD = 0;

  // The events file in memory: element 0 the event count, then the event blocks.
  std::vector<std::string> EventList;
  int EventCount = 0;
  // The first line of each event block (event n at n - 1) and, last, the line after the
  // last block: rebuilt from EventList whenever the list changes.
  std::vector<int> EventBlockStarts;
  // The bytes of "Events.dat" as read when the read found a fault: before the next write
  // replaces or deletes the file they are kept in a copy beside it. Unreadable: the file
  // is there but could not be read, and it is then never replaced.
  std::optional<std::string> EventsFileDamaged;
  bool EventsFileUnreadable = false;
  int NextEventNumber = 0;
  int SelectedEvent = 0;
  int SelectedBlock = 0;  // first line of the selected event in EventList
  int PageFirstEvent = 0;
  int MonthEventCount = 0;
  int NavYear = 0, NavMonth = 0;
  int ShownMonthEventCount = -1;  // the events of the month the navigator lays out; -1 until one is
  int SiteCount = 0;
  int CurrentSite = 0;
  double EventJD = 0;

  // Editor site rows: name, latitude, longitude, distance, probability, date, time.
  std::vector<std::array<std::string, 7>> EditorSites = std::vector<std::array<std::string, 7>>(200);
  int EditorTop = 0;
  int EditorOpen = -1;
  int ChartWasOn = -1;

  std::vector<std::string> StarNames;

  // The constellation figures and names, drawn on the 32 and 8 degree charts while switched
  // on for the scale shown (on at 32 degrees and off at 8 as the program starts).
  // Constellations.dat is read by the first drawing that draws them.
  bool ConstellationsAt32 = true, ConstellationsAt8 = false;
  bool ConstellationsRead = false;
  catalog::Loaded<catalog::Constellation> Constellations;
  int ConstellationSegments = 0;  // the figures' line segments of the last drawing

  // The bright-object table: stars of "Star.dat" near the target's declination, sorted by
  // right ascension, with the Moon and the planets inserted at their sorted rows. Columns
  // (StarColumn): kStarRA right ascension (radians, J2000), kStarDec declination (radians),
  // kStarMag magnitude, kStarColour colour index (hundredths), kStarChartX and kStarChartY
  // the chart x and y of the last chart the star was on; the seventh is unused.
  // Rows 0 .. StarCount are in use.
  std::vector<std::array<float, 7>> StarTable;
  int StarCount = -1;
  // Rows of the Moon (1) and the planets Mercury (2) .. Uranus (7); -1 when not in the table.
  std::array<int, 8> ObjectRow{-1, -1, -1, -1, -1, -1, -1, -1};

  // Values derived from the settings at start-up (telescope and camera in use).
  std::string CatalogPath;
  catalog::ProblemLatch TychoProblem;  // the catalogue problem last shown
  int ScopeIndex = 0, CameraIndex = 0, FinderCameraIndex = 0;
  double OpticalConfig = 0, Aperture = 0;   // Aperture in cm
  double FieldLow = 0, FieldHigh = 0;       // arcmin
  float FrameWidth = 0, FrameHeight = 0;    // arcmin
  double FinderField = 0;                   // degrees
  core::Alignment AlignmentMode = core::Alignment::None;
  double AltRate = 0, AzRate = 0;           // degrees per knob turn
  int LabelFlags = 0;
  bool ShowFinderField = false, ShowVideoFinderField = false, ShowEyepieceFields = false, ShowCameraFrame = false;
  bool ZenithUp = true, AltazGrid = false, EquatorialGrid = false, MoonlightOn = false, TwilightOn = false;

  // Capabilities of the six telescopes, set whenever the settings are read.
  std::array<bool, 6> HasLowPower{}, HasHighPower{}, HasFinder{}, HasVideoFinder{}, HasAltRate{}, HasAzRate{};

  // Chart, pointing and printing state (start values of start-up).
  int OffsetFormat = 3;
  float ChartScale = 32, ZoomScale = 32;
  int ActivePicture = 1;
  float ChartPixelsPerDegree = 0;
  int ChartCentre = -1;
  int ChartOn = -1;
  int ChartBoxWidth = 0;  // start-up width of Picture2(0), twips
  int ChartCentreX = 0, ChartCentreY = 0;  // the centre of the last chart drawn, chart units
  bool StarListShown = false, StarListRight = true;
  bool PrintInColour = false;
  int PrintOptionsState = -1;
  float ChartInset = 0.5f;
  float ChartHeightRatio = 0.468f;
  int CorridorHours = 1;
  bool AutoCorridor = true;
  int CorridorPicture = 1;
  bool PrintCorridor = false;
  std::string TargetFieldWidth = "1";  // degrees across the printed target field: "1" or "2"
  bool CentreOnPrepoint = false;
  int StarTableCapacity = 5000;
  int HoverStar = -1;
  // The Tycho-2 stars placed on the last 8, 2 or 0.5 degree chart, rows 0 .. StarTableCapacity.
  // Columns (FieldStarColumn): kFieldRA right ascension (radians, -1 an unused row), kFieldDec
  // declination (radians), kFieldPlottedMag plotted magnitude, kFieldChartX and kFieldChartY
  // chart x and y, kFieldCatalogueMag catalogue magnitude, kFieldColour colour index (hundredths).
  std::vector<std::array<float, 8>> FieldStarTable;
  // The StarTable rows the last drawing placed on the chart (their columns 4 and 5 are its),
  // with the magnitude each was plotted at and the radius of its symbol's halo in chart
  // units (0 for a star too faint to be drawn).
  struct PlacedStar {
    int row = 0;
    float plottedMagnitude = 0;
    float symbolRadius = 0;
  };
  std::vector<PlacedStar> PlacedStarRows;
  int PreferredAxis = 1, OffsetAxis = 1;
  int PlotAspectCode = 3;
  double TimeStep1 = 1.0 / 180, TimeStep2 = 1.0 / 86400;
  int StepSign2 = 1;
  int ExposureMargin = 4;

  // ---- Event selection, site list and event editor ----
  // The selected event's circumstances at the current site, written by ShowSites.
  double GotoJD = 0;                         // default halt time of the Goto frame, UT Julian date
  int GotoNights = 0;                        // whole days the day and week buttons moved the halt
                                             // from the 24 hours before the event (- earlier)
  double TargetAppRA = 0, TargetAppDec = 0;  // apparent place of the event date, hours and degrees
  double ObjectMagnitude = 0;                // magnitude of the occulting object
  double CombinedMagnitude = 0;              // star and object together, to 0.01
  double EventDuration = 0;                  // maximum duration, seconds
  float FrameDriftTime = 0;                  // seconds a star takes to drift across the camera frame
  float ExposureLength = 0;                  // drift-scan exposure, seconds
  int ExposureDelay = 0;                     // drift-scan delay, seconds
  int CentralRow = -1;                       // SiteList row of the central line
  bool ListClickActive = true;               // false while ShowSites itself selects a SiteList row
  std::string UncertaintyText;               // plus-minus sign, time uncertainty, "s"
  std::string EventDayName;                  // weekday of the event at the site current when it was chosen
  std::string MoonlightText;                 // the moonlight rating: " 56%  23°", empty without the Moon
  core::Rgb MoonlightColour = core::kButtonGrey;  // the rating's colour (kept while the text is empty)
  std::vector<std::string> SunAltText;       // Sun column of the site list, one per site
  std::vector<std::string> ListedMoonAltText;  // Moon column as the site list shows it (made with the list)
  std::string BrightStarProblem;             // the last problem of "Star.dat" shown
  // Registered editor rows: EditorSites rows in use. SiteCount stays the selected event's
  // site count, which the site list relies on while the editor holds other rows.
  int EditorSiteCount = 0;

  // Set by the event selection for the pointing and chart code, which own their use.
  double AlignJD = 0;     // alignment time, UT Julian date; 0 none yet
  double ClockJD = 0;     // the computer's clock at the last pointing computation, UT Julian date; 0 not read
  int DayOffset = 0;      // whole days between the event night and the alignment night
  TimeFrom TimeSource = TimeFrom::GotoControls;  // what ApplyPointingTime reads; GotoControls again after each reading
  int InitiateShift = 0;  // minutes the drift-scan start is moved
  float PanX = 0, PanY = 0;  // chart pan offsets

  // --- Drift-through pointing ---
  // Pointing solution (times UT Julian dates; right ascensions J2000 hours, declinations
  // J2000 degrees, altitudes and azimuths degrees, unless a field says otherwise).
  float TargetAlt = 0, TargetAz = 0;          // the target at EventJD
  float AlignStarAlt = 0, AlignStarAz = 0;    // the first alignment star at AlignJD, as the chart centres it
  float AlignOffset = 0;                      // its offset, degrees, [-180, 180]
  double AlignDecOffset = 0;                  // equatorial: the target's declination less the star's, apparent at AlignJD, degrees
  double PrepointRA = 0, PrepointDec = 0;     // the pre-point
  bool SolutionFound = false;
  int FirstStar = 0, NearestStar = 0, SavedFirstStar = 0;  // StarTable rows
  float PrepointScale = 32;                   // chart scale kept for the pre-point view
  std::string AlignText;                      // "YYYY-MM-DD    HH:MM:SS" of the alignment
  double EventAppRA = 0, EventAppDec = 0;     // the target's apparent place of EventJD, radians (for the chart)
  double AfterEventShownJD = 0;               // the event whose alignment or halt time was reported as after it

  // Candidate alignment stars and the nine chosen ones.
  struct Candidate {
    int star = -1;            // StarTable row; -1 an empty row
    std::string magText;      // "0.0"
    std::string timeText;     // "HH:MM:SS" of the alignment time
    std::string offsetText;   // the list's offset text
    double jd = 0;            // alignment time
    float offset = 0;         // degrees
    int axis = 1;             // OffsetAxis of the solve: 1 offset in altitude (declination), -1 in azimuth
    float ra = 0, dec = 0;    // J2000, radians
    float alt = 0, az = 0;    // apparent altitude and azimuth at the alignment time, degrees (the offset's)
    bool solved = false;      // false when the last solve of this row failed
  };
  std::array<Candidate, 150> CandidateTable;
  std::array<int, 9> ChosenRows{};
  int CandidateRow = 0;
  bool DistributeOn = false;

  // --- end of drift-through pointing ---
};

// The directory of the Tycho-2 catalogue: CatalogPath as the settings give it, taken from
// the working directory when it is relative.
std::string CatalogDirectory(const MainState& s);

// True when the file `name` exists in the working directory.
bool FileExists(const MainState& s, const std::string& name);

// The path of `name` in the working directory.
std::filesystem::path WorkFile(const MainState& s, const std::string& name);

}  // namespace app
