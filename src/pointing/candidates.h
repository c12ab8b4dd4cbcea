// Alignment star candidates: the bright stars that follow the first alignment star in
// right ascension near the target's declination, each solved for its alignment time and
// offset, and the nine of them the list and the chart show.
//
// Altazimuth: a candidate's alignment time is the moment it stands at the target's
// azimuth of the event (offset in altitude) or at its altitude (offset in azimuth).
// Equatorial: the moment it has the target's hour angle of the event (offset in
// declination). Times are UT Julian dates, offsets degrees.
#pragma once

#include "app/main_state.h"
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

// Steps 2 to 4: the differences and the pre-point of StarTable row `star` at AlignJD.
EquatorialAlignment EquatorialDifferences(app::MainState& s, int star);

// Step 5: the alignment time that puts a star dRA hours from the target at the target's
// hour angle of the event, DayOffset nights away, folded to within half a day of AlignJD.
double FoldedAlignTime(const app::MainState& s, double dRA);

// EquatorialAlignTime: AlignJD (EventJD when 0) to the new alignment time of StarTable row
// `star`; returns the differences and pre-point of the old AlignJD.
EquatorialAlignment EquatorialAlignTime(app::MainState& s, int star);

// The solves of one candidate: StarTable row FirstStar into CandidateTable row
// CandidateRow, starting from AlignJD. A failed solve marks the row unsolved.
void SolveEquatorialStar(app::MainState& s);
void SolveAltazStar(app::MainState& s);

// Fills CandidateTable and ChosenRows for FirstStar from AlignJD; FirstStar and AlignJD
// are as on entry when it returns. With `firstStarOnly` the walk takes the first star
// alone, for a caller that needs only its time (every slot then names row 0).
void ChooseAlignmentStars(app::MainState& s, bool firstStarOnly = false);

// The five secant steps from AlignJD that bring StarTable row `star` to the target's
// azimuth of the event (axis 1) or its altitude (axis -1); AlignJD becomes the result.
// `apparent` converts the star to its apparent place of each instant first; without it
// the J2000 position goes into the horizon coordinates as it stands (as the chart plots
// it). Returns the last step (days) and leaves the star's altitude and azimuth of the
// last horizon computation in `last`.
double SecantSteps(app::MainState& s, int star, int axis, bool apparent, Horizon& last);

// x brought into [-180, 180] by one turn.
float WrapOffset(double x);

}  // namespace pointing
