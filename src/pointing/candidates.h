// Alignment star candidates: the bright stars that follow the first alignment star in
// right ascension near the target's declination, each solved for its alignment time and
// offset, and the nine of them the list and the chart show.
//
// Altazimuth: a candidate's alignment time is the moment it stands at the target's
// azimuth of the event (offset in altitude) or at its altitude (offset in azimuth).
// Equatorial: the moment it has the target's hour angle of the event (offset in
// declination). Times are UT Julian dates, offsets degrees.
#pragma once

#include <array>
#include <vector>

#include "app/main_state.h"
#include "astro/astro_state.h"
#include "core/alignment_mode.h"
#include "pointing/place.h"

namespace pointing {

constexpr double kSecantStep = 0.0001;  // day: the secant's time step
constexpr int kSecantSteps = 5;

// The equatorial alignment of one star at AlignJD.
struct EquatorialAlignment {
  double dRA = 0;         // star less target, apparent, hours (not reduced)
  double dDec = 0;        // star less target, apparent, degrees
  Place star;             // the star's apparent place of AlignJD
  double prepointRA = 0;  // J2000 hours: the star's apparent right ascension at the target's declination
  double prepointDec = 0; // J2000 degrees
};

// Steps 2 to 4: the differences and the pre-point of a star (J2000, radians) at instant jd,
// for a target at a J2000 place in hours and degrees; of StarTable row `star` at AlignJD.
EquatorialAlignment EquatorialDifferencesOf(const astro::AstroState& a, double targetRaHours, double targetDecDeg,
                                            double starRa, double starDec, double jd);
EquatorialAlignment EquatorialDifferences(app::MainState& s, int star);

// Step 5: the alignment time that puts a star dRA hours from the target at the target's
// hour angle of the event, dayOffset nights away, folded to within half a day of alignJD.
double FoldedAlignTimeOf(double alignJD, double eventJD, int dayOffset, double dRA);
double FoldedAlignTime(const app::MainState& s, double dRA);

// EquatorialAlignTime: AlignJD (EventJD when 0) to the new alignment time of StarTable row
// `star`; returns the differences and pre-point of the old AlignJD.
EquatorialAlignment EquatorialAlignTime(app::MainState& s, int star);

// The search from the program's FirstStar and AlignJD into CandidateTable (with the list's
// offset texts) and ChosenRows; FirstStar and AlignJD are as on entry when it returns.
void ChooseAlignmentStars(app::MainState& s, bool firstStarOnly = false);

// The five secant steps from alignJD that bring a star (J2000, radians) to the target's
// azimuth of the event (axis 1) or its altitude (axis -1); alignJD becomes the result.
// `apparent` converts the star to its apparent place of each instant first; without it
// the J2000 position goes into the horizon coordinates as it stands (as the chart plots
// it). Returns the last step (days) and leaves the star's altitude and azimuth of the
// last horizon computation in `last`.
double SecantStepsOf(astro::AstroState& a, float targetAlt, float targetAz, double ra, double dec, int axis,
                     bool apparent, double& alignJD, Horizon& last);

// x brought into [-180, 180] by one turn.
float WrapOffset(double x);

// The search for the alignment stars as a value: what it reads of the event and the mode,
// and what it finds. The astronomy's working state it converts places with is passed beside
// it and left as the search leaves it.
struct CandidateSearch {
  BrightObjects objects;  // the event's table of bright objects
  double targetRaHours = 0, targetDecDeg = 0;  // J2000
  float targetAlt = 0, targetAz = 0;           // at the event
  double eventJD = 0;
  core::Alignment mode = core::Alignment::Altazimuth;
  int dayOffset = 0;
  bool distribute = false;  // the nine spread over the night
  int firstStar = 0;
  double startJD = 0;  // the alignment time the search starts from; 0 none yet
  int axis = 1;        // the altazimuth offset's axis to try first: 1 altitude, -1 azimuth
};

struct CandidateFound {
  std::array<app::MainState::Candidate, 150> rows;
  std::array<double, 150> offsets{};  // each row's offset before single precision, degrees
  std::array<int, 9> chosen{};         // the nine rows the list shows, in time order
  bool found = false;                  // some star was solved
  // As the last solve leaves them: its row, the time it started from, its axis, and its
  // star's altitude, azimuth and altazimuth offset.
  int lastRow = 0;
  double lastStartJD = 0;
  int axis = 1;
  float starAlt = 0, starAz = 0, offset = 0;
};

// The search: the first star and the stars that follow it, each solved from the time the one
// before it left (the first from `startJD`), a planet again at its own time; and the nine of
// them. With `firstStarOnly` the walk takes the first star alone (every slot then names row 0).
CandidateFound SearchCandidates(astro::AstroState& a, const CandidateSearch& in, bool firstStarOnly);
CandidateSearch CandidateSearchOf(const app::MainState& s);

// The numbers a pointing pass reads and leaves: it starts from those the pointing before it
// left (the alignment time is where its solves start from) and returns them as it leaves them.
struct PointingPass {
  double alignJD = 0;  // altazimuth: the chart's centring time once solved; 0 none yet
  int axis = 1;        // the altazimuth offset's axis: 1 altitude, -1 azimuth
  float alignOffset = 0;      // altazimuth: the first star's offset, [-180, 180]
  double alignDecOffset = 0;  // equatorial: the target's declination less the star's, apparent
  float starAlt = 0, starAz = 0;  // the first star at alignJD, as the chart centres it
  double prepointRA = 0, prepointDec = 0;  // J2000 hours, degrees
  bool found = false;         // the last search solved some star (altazimuth: the first star)
  int candidateRow = 0;       // the last search's last row
  double alignStartJD = 0;    // the time its last solve started from
};
PointingPass PointingPassOf(const app::MainState& s);
void TakePointingPass(app::MainState& s, const PointingPass& p);

// What a search leaves of the pass: whether it found a star, its last row and start time, the
// axis and, when it found one, the star's altitude and azimuth (and altazimuth offset).
void AfterSearch(PointingPass& p, const CandidateFound& found, core::Alignment mode);

// The found rows and the nine into the program's CandidateTable and ChosenRows, each solved
// row with the list's offset text of the program's form.
void TakeCandidateRows(app::MainState& s, CandidateFound&& found);

}  // namespace pointing
