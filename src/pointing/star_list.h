// The alignment-star list: up to nine alignment stars beside the chart with their
// magnitudes, alignment times and offsets, their numbers on the chart, and the buttons
// that show, move and spread the list and choose the first alignment star. A drawing of the
// chart numbers the stars on it and the redraw then fills the list (charts/chart_star_list.h);
// the presenter of a solution writes it through the same WriteStarList.
#pragma once

#include <string>
#include <vector>

#include "app/main_state.h"
#include "app/services.h"

namespace pointing {

// One listed alignment star.
struct ListedStar {
  int number = 0;        // 1 to 9: its place among the nine, and its number on the chart
  int row = 0;           // its CandidateTable row
  bool tooLate = false;  // it aligns after the recording would start
  bool past = false;     // its alignment time had passed when the pointing was computed (ClockJD)
};

// The mark beside the number of a star that aligns too late, and of one whose time is past
// (a past star takes that mark alone).
inline constexpr char kTooLateMark = '*';
inline constexpr char kPastMark = '-';
// The mark of a listed star: kPastMark, kTooLateMark, or nothing.
std::string ListedMark(const ListedStar& star);

// The heading of the list for the mode, the offset form and the axis.
std::string StarListHeading(core::Alignment mode, int form, int axis);

// The alignment stars every list shows (the window, the printed sheet, the command line):
// the nine chosen rows less those without a solution, those aligning after the event, in
// altazimuth mode those below the horizon at their time, and repeats. They do not depend
// on the chart's scale or centre. Nothing in Goto mode.
std::vector<ListedStar> ListedAlignmentStars(const app::MainState& s);

// The first listed star whose alignment time has not passed, when the list's first star's
// has; nothing otherwise (the first star still to come, or every star past).
const ListedStar* FirstStarNotPast(const std::vector<ListedStar>& listed);

// One row of the list beside the chart as it shows it: the number with its mark, the
// magnitude, the alignment time and the offset.
struct ListRowTexts {
  std::string number, magnitude, time, offset;
};

// Writes the list beside the chart: its heading, its four columns (number, magnitude, time
// and offset, one row a line, placed under the heading's names) and the note under them.
void WriteStarList(app::Form1& f, const std::string& heading, const std::vector<ListRowTexts>& rows,
                   const std::string& note);

// Under the list: how many stars it holds and why when fewer than nine, and what the marks
// of a star that aligns too late and of one already past mean; empty when there is nothing
// to say.
std::string StarListNote(const app::MainState& s, const std::vector<ListedStar>& listed);

}  // namespace pointing
