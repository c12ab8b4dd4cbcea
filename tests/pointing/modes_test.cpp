// Alignment modes, time navigation, the Goto frame and the alignment-star list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "astro/angles.h"
#include "astro/constants.h"
#include "charts/chart_star_list.h"
#include "charts/projection.h"
#include "handlers/chart_handlers.h"
#include "handlers/modes_handlers.h"
#include "handlers/pointing_handlers.h"
#include "handlers/star_list_handlers.h"
#include "pointing/modes.h"
#include "pointing/pointing.h"
#include "pointing/star_list.h"
#include "pointing_fixture.h"

namespace pointing_test {
namespace {

using astro::kHoursPerRad;

class ModesTest : public PointingFixture {
 protected:
  double FirstStarHours() { return s.StarTable[s.FirstStar][0] * kHoursPerRad; }
  int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }
};

TEST_F(ModesTest, FirstStarIsTheBrightStarNearestAnHourWestOfTheTarget) {
  Start(Alignment::Altazimuth);
  double ra = FirstStarHours();
  EXPECT_NEAR(ra, s.TargetRA - 1, 0.5);
  // No star of the table lies nearer the aim by the weighted distance.
  const double aimRA = (s.TargetRA - 1) / kHoursPerRad, aimDec = s.TargetDec / astro::kDegPerRad;
  auto distance = [&](int row) {
    return std::hypot(std::fabs(s.StarTable[row][0] - aimRA) / 10, std::fabs(s.StarTable[row][1] - aimDec));
  };
  for (int row = 0; row <= s.StarCount; ++row) EXPECT_GE(distance(row), distance(s.FirstStar));
}

// The nearest star to the aim gives way when it would align too late (here two minutes
// before the event) and an earlier one is at hand; alone, it stays.
TEST_F(ModesTest, TheDefaultStarNeverAlignsTooLateWhileAnEarlierOneWould) {
  SelectEvent(kSouthernTarget);
  s.AlignmentMode = core::Alignment::Altazimuth;
  const float dec = static_cast<float>(s.TargetDec / astro::kDegPerRad);
  auto star = [&](double hours) {
    return std::array<float, 7>{static_cast<float>(hours / kHoursPerRad), dec, 3, 0, 0, 0, 0};
  };
  s.StarTable = {star(2.5), star(s.TargetRA - 2.0 / 60)};  // three hours west; two minutes west
  s.StarCount = 1;
  pointing::SelectFirstStar(s, 0);
  EXPECT_EQ(s.FirstStar, 0);
  EXPECT_EQ(s.NearestStar, 0);

  s.StarTable = {star(s.TargetRA - 2.0 / 60)};
  s.StarCount = 0;
  pointing::SelectFirstStar(s, 0);
  EXPECT_EQ(s.FirstStar, 0);
}

TEST_F(ModesTest, QuarterHourForwardMovesTheStarEastAndTheTimeLater) {
  Start(Alignment::Altazimuth);
  const double ra = FirstStarHours(), time = s.CandidateTable[0].jd;
  pointing::TimeChange1_Click(s, io, 4);  // "15m"
  EXPECT_EQ(s.form1.TimeChange1[4].back, core::kRegisteredGreen);
  EXPECT_EQ(s.form1.TimeChange1[0].back, core::kButtonGrey);
  EXPECT_EQ(s.form1.TimeChange1[6].picture, "Arrow(1)");
  pointing::TimeChange1_Click(s, io, 6);  // forward
  double moved = FirstStarHours() - ra;
  EXPECT_GT(moved, 0.05);
  EXPECT_LT(moved, 0.5);
  EXPECT_NEAR((s.CandidateTable[0].jd - time) * 24, moved, 0.2);  // a star further east aligns later
  pointing::TimeChange1_Click(s, io, 0);  // "Wk" puts the day arrows on
  EXPECT_EQ(s.form1.TimeChange1[5].picture, "Arrow(2)");
}

TEST_F(ModesTest, AForwardStepPast24HoursGoesOnFromZero) {
  SelectEvent(kSouthernTarget);
  s.AlignmentMode = core::Alignment::Altazimuth;
  const float dec = static_cast<float>(s.TargetDec / astro::kDegPerRad);
  s.StarTable = {{static_cast<float>(0.1 / kHoursPerRad), dec, 3, 0, 0, 0, 0},
                 {static_cast<float>(12.0 / kHoursPerRad), dec, 3, 0, 0, 0, 0},
                 {static_cast<float>(23.8 / kHoursPerRad), dec, 3, 0, 0, 0, 0}};
  s.StarCount = 2;
  s.CandidateTable[0].solved = false;
  s.FirstStar = 2;
  pointing::SelectFirstStar(s, 0.5);  // aim 24.3 h, that is 0.3 h
  EXPECT_EQ(s.FirstStar, 0);
}

TEST_F(ModesTest, NowPicksTheStarStandingWhereTheTargetWillStand) {
  SelectEvent(kSouthernTarget);
  s.AlignmentMode = core::Alignment::Altazimuth;
  s.TimeSource = app::TimeFrom::SiteEvent;
  pointing::ApplyPointingTime(s, io, false);
  // The evening before the event, 18:00 UT.
  platform::FixedClock evening({2024, 2, 9, 18, 0, 0});
  app::Services at{dialogs, evening};
  pointing::UTNow1_Click(s, at);
  EXPECT_EQ(s.DayOffset, -1);
  double aim = astro::Mod24(s.TargetAppRA - (s.EventJD - (s.EventJD - 1 - 0.5 / 24 + 5.0 / 1440)) / 0.9972695677 * 24);
  EXPECT_NEAR(FirstStarHours(), aim, 0.8);
}

TEST_F(ModesTest, GotoCoordinatesAnHourBeforeTheEvent) {
  Start(Alignment::Altazimuth);
  pointing::EqCCD2_Click(s, io);
  EXPECT_EQ(s.AlignmentMode, core::Alignment::Goto);
  EXPECT_EQ(s.form1.EqCCD1.value, 1);
  EXPECT_EQ(s.ChartCentre, 1);
  EXPECT_EQ(s.form1.Frame4.top, 8880);
  EXPECT_NEAR(s.GotoJD, s.EventJD, 1e-6);

  s.form1.UTtime.caption = "17:30:00";  // the event is at 18:30:00
  pointing::UTset_Click(s, io);
  EXPECT_EQ(s.ChartCentre, -1);  // the Goto controls work on the pre-point view
  double expected = astro::Mod24(s.TargetAppRA - 1 / 0.9972695677);
  std::string text = pointing::PositionText(expected, s.TargetAppDec, true);
  EXPECT_EQ(s.form1.Coords3.caption, text + " (of date)");
  // Beneath, the same place in J2000: brought back to the date it is the Goto place.
  pointing::Place back =
      pointing::ToApparent(s, s.PrepointRA / kHoursPerRad, s.PrepointDec / astro::kDegPerRad, s.EventJD);
  EXPECT_NEAR(std::fabs(astro::Mod24(back.ra * kHoursPerRad - expected + 12) - 12) * 3600, 0, 0.01);
  EXPECT_NEAR((back.dec * astro::kDegPerRad - s.TargetAppDec) * 3600, 0, 0.1);
  EXPECT_EQ(s.form1.GotoJ2000.caption, pointing::PositionText(s.PrepointRA, s.PrepointDec, true) + " (J2000)");
  EXPECT_NE(s.form1.GotoJ2000.caption.substr(0, 12), text.substr(0, 12));
  EXPECT_EQ(s.form1.UTtime.back, pointing::kEventNight);
  EXPECT_TRUE(dialogs.messages.empty());

  // A time of day after the event's is typed for the day before; the day button moves the
  // halt past the event.
  s.form1.UTtime.caption = "18:30:01";
  pointing::UTset_Click(s, io);
  EXPECT_EQ(s.form1.UTdate.caption, "2024-02-09");
  EXPECT_TRUE(dialogs.messages.empty());
  pointing::StepDays(s, io, 1);
  EXPECT_NEAR(s.GotoJD, s.EventJD + 1.0 / 86400, 1e-6);
  EXPECT_EQ(s.form1.UTtime.back, pointing::kAfterEvent);
  EXPECT_EQ(s.form1.Label32.back, pointing::kAfterEvent);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], "The alignment time is after the event.");
}

TEST_F(ModesTest, GotoStepsAndNow) {
  Start(Alignment::Goto);
  pointing::EqCCD1_Click(s, io);
  pointing::TimeChange2_Click(s, io, 3);  // "10m"
  pointing::TimeChange2_Click(s, io, 7);  // back
  EXPECT_EQ(s.form1.UTtime.caption, "18:20:00");
  EXPECT_EQ(s.StepSign2, -1);
  EXPECT_EQ(s.TimeSource, app::TimeFrom::GotoControls);

  platform::FixedClock late({2024, 2, 10, 23, 59, 30});
  app::Services at{dialogs, late};
  pointing::UTnow2_Click(s, at);  // the start of the next minute, on the next day
  EXPECT_EQ(s.form1.UTdate.caption, "2024-02-11");
  EXPECT_EQ(s.form1.UTtime.caption, "00:00:00");

  // Typing a time: Enter applies it and moves on to the Enter button.
  pointing::UTtime_GotFocus(s, io);
  EXPECT_EQ(s.form1.UTtime.back, core::kWhite);
  EXPECT_EQ(s.form1.UTtime.fore, pointing::kAfterEvent);
  s.form1.UTtime.caption = "18:00:00";
  EXPECT_EQ(pointing::UTtime_KeyPress(s, io, 13), 0);
  EXPECT_EQ(s.form1.focus, "UTset");
  // "Now" chose no night: the typed time falls within the 24 hours before the event.
  EXPECT_EQ(s.form1.UTdate.caption, "2024-02-10");
  EXPECT_EQ(pointing::UTtime_KeyPress(s, io, '5'), '5');
}

TEST_F(ModesTest, TargetButtonChoosesTheScaleByTheCameraFrame) {
  for (auto [width, scale] : {std::pair{15.0f, 0.5f}, std::pair{25.0f, 2.0f}}) {
    Start(Alignment::Altazimuth);
    s.FrameWidth = width;
    s.ChartScale = 32;
    pointing::Target_Click(s, io);
    EXPECT_EQ(s.ChartScale, scale);
    EXPECT_EQ(s.PrepointScale, 32);
    EXPECT_EQ(s.form1.Target.back, core::kRegisteredGreen);
    charts::Prepoint_Click(s, io);
    EXPECT_EQ(s.ChartScale, 32);
    EXPECT_EQ(s.ChartCentre, -1);
  }
}

TEST_F(ModesTest, ModeButtonsSetUpTheFrame) {
  Start(Alignment::Altazimuth);
  pointing::Eq1_Click(s, io);
  EXPECT_EQ(s.AlignmentMode, core::Alignment::Equatorial);
  EXPECT_EQ(s.form1.Frame4.top, 4920);
  EXPECT_FALSE(s.form1.Direction[0].visible);
  EXPECT_EQ(s.form1.Info[0].left, 240);
  EXPECT_EQ(s.form1.TimeChange1[0].left, 3000);
  pointing::Az1_Click(s, io);
  EXPECT_EQ(s.AlignmentMode, core::Alignment::Altazimuth);
  EXPECT_TRUE(s.form1.Direction[1].visible);
  EXPECT_EQ(s.form1.UTNow1.left, 2340);

  s.ShownMonthEventCount = -1;  // no month laid out
  s.form1.Coords3.caption = "kept?";
  pointing::Eq2_Click(s, io);
  EXPECT_EQ(s.AlignmentMode, core::Alignment::Altazimuth);
  EXPECT_EQ(s.form1.Coords3.caption, "");  // the event display was cleared
}

TEST_F(ModesTest, TheListShowsEachChosenStarOnTheChartOnce) {
  Start(Alignment::Altazimuth);
  charts::ChartFrame frame = charts::MainChartFrame(s);
  auto numbered = [](const charts::StarNumbers& placed, int slot) {
    return std::any_of(placed.numbers.begin(), placed.numbers.end(),
                       [&](const charts::ChartLabel& n) { return n.slot == slot && n.text == std::to_string(slot + 1); });
  };
  const charts::StarNumbers placed = charts::ShowStarList(s, frame);
  EXPECT_EQ(s.form1.Heading.caption, "         Mag         UTC          Adjust relative altitude");
  std::set<int> distinct(s.ChosenRows.begin(), s.ChosenRows.end());
  int listed = Lines(s.form1.Column[0].caption);
  EXPECT_GE(listed, 1);
  EXPECT_LE(listed, static_cast<int>(distinct.size()));
  EXPECT_EQ(s.form1.Column[0].caption.substr(0, 2), "1\n");  // the first star heads the list
  EXPECT_TRUE(numbered(placed, 0));
  for (int k = 1; k < 4; ++k) EXPECT_EQ(Lines(s.form1.Column[k].caption), listed);

  // A candidate whose time falls after the event is neither listed nor numbered.
  int late = -1;
  for (int i = 1; i < 9 && late < 0; ++i)
    if (s.ChosenRows[i] != 0) late = i;
  if (late > 0) {
    s.CandidateTable[s.ChosenRows[late]].jd = s.EventJD + 0.01;
    const charts::StarNumbers again = charts::ShowStarList(s, frame);
    EXPECT_EQ(Lines(s.form1.Column[0].caption), listed - 1);
    EXPECT_FALSE(numbered(again, late));
    EXPECT_EQ(s.form1.Column[0].caption.find(std::to_string(late + 1) + "\n"), std::string::npos);
  }
}

// The nine are the same nine at every scale: the chart's zoom only decides which numbers
// stand on it.
TEST_F(ModesTest, TheListIsTheSameAtEveryScale) {
  for (Alignment mode : {Alignment::Altazimuth, Alignment::Equatorial}) {
    SCOPED_TRACE(mode);
    Start(mode);
    auto rows = [](const std::vector<pointing::ListedStar>& listed) {
      std::vector<int> r;
      for (const auto& l : listed) r.push_back(l.row);
      return r;
    };
    const auto wide = charts::ShowStarList(s, charts::MainChartFrame(s));
    const std::string column = s.form1.Column[0].caption;
    ASSERT_GE(wide.listed.size(), 2u);
    EXPECT_EQ(rows(wide.listed), rows(pointing::ListedAlignmentStars(s)));

    s.ChartPixelsPerDegree = 8400.0f / 0.5f;
    const auto narrow = charts::ShowStarList(s, charts::MainChartFrame(s));
    EXPECT_EQ(rows(narrow.listed), rows(wide.listed));
    EXPECT_EQ(s.form1.Column[0].caption, column);
    EXPECT_LT(narrow.numbers.size(), wide.listed.size());  // half a degree holds fewer of them
  }
}

// A star aligning after the recording would start is listed with a mark that the note
// explains: after the drift-scan Initiate time while an exposure is timed, otherwise less
// than five minutes before the event.
TEST_F(ModesTest, StarsThatAlignTooLateAreMarked) {
  Start(Alignment::Altazimuth);
  const auto listed = pointing::ListedAlignmentStars(s);
  ASSERT_GE(listed.size(), 2u);
  EXPECT_FALSE(listed.front().tooLate);  // the first star aligns about an hour before
  // All but the last star align in good time; the last is moved below.
  for (const auto& l : listed) {
    double& jd = s.CandidateTable[l.row].jd;
    jd = std::min(jd, s.EventJD - 10.0 / 1440);
  }
  auto& last = s.CandidateTable[listed.back().row];

  struct Case {
    bool camera;
    double minutesBefore;
    bool late;
    const char* note;
  };
  s.ExposureLength = 60;  // Initiate 3 minutes before the event
  s.FrameDriftTime = 120;
  s.FrameWidth = 30;
  const Case cases[] = {
      {false, 6, false, ""},
      {false, 4, true, "* too late: less than five minutes before the event."},
      {true, 4, false, ""},
      {true, 2, true, "* too late: after the drift-scan Initiate time 18:27:00."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    s.ShowCameraFrame = c.camera;
    last.jd = s.EventJD - c.minutesBefore / 1440;
    const auto marked = charts::ShowStarList(s, charts::MainChartFrame(s)).listed;
    EXPECT_EQ(marked.back().tooLate, c.late);
    const std::string number = std::to_string(marked.back().number);
    EXPECT_NE(s.form1.Column[0].caption.find(number + (c.late ? "*\n" : "\n")), std::string::npos);
    const std::string& note = s.form1.StarListNote.caption;
    EXPECT_EQ(note.substr(note.find('*') == std::string::npos ? note.size() : note.find('*')), c.note);
  }
}

// Fewer than nine: the note says how many and why.
TEST_F(ModesTest, AShortListSaysHowManyAndWhy) {
  Start(Alignment::Altazimuth);
  s.ChosenRows = {0, 0, 0, 0, 0, 0, 0, 0, 0};  // no other candidate could be solved
  auto listed = pointing::ListedAlignmentStars(s);
  EXPECT_EQ(listed.size(), 1u);
  EXPECT_EQ(pointing::StarListNote(s, listed),
            "1 alignment star, not 9: only 1 bright star near the target's declination.");

  Start(Alignment::Altazimuth);
  std::set<int> distinct(s.ChosenRows.begin(), s.ChosenRows.end());
  ASSERT_EQ(distinct.size(), 9u);
  s.CandidateTable[s.ChosenRows[8]].jd = s.EventJD + 0.001;
  s.CandidateTable[s.ChosenRows[7]].alt = -1;
  listed = pointing::ListedAlignmentStars(s);
  EXPECT_EQ(listed.size(), 7u);
  EXPECT_EQ(pointing::StarListNote(s, listed),
            "7 alignment stars, not 9: 1 aligns after the event; 1 is below the horizon.");
}

TEST_F(ModesTest, ListButtonsToggle) {
  pointing::List_Click(s, io);
  EXPECT_TRUE(s.form1.StarList.visible);
  EXPECT_EQ(s.form1.List.back, core::kRegisteredGreen);
  pointing::MoveList_Click(s, io);
  EXPECT_EQ(s.form1.StarList.left, 6000);
  EXPECT_EQ(s.form1.MoveList.picture, "Image13");
  // The equatorial list's columns are those of the altazimuth one: magnitude, time, offset.
  EXPECT_EQ(pointing::StarListHeading(core::Alignment::Equatorial, 2, -1), "         Mag       Halt UTC       Adjust declination knob");
  EXPECT_EQ(pointing::StarListHeading(core::Alignment::Altazimuth, 2, -1), "         Mag         UTC          Adjust azimuth knob");
}

TEST_F(ModesTest, StepFirstStarFallsBackWhenNoStarHasASolution) {
  Start(Alignment::Altazimuth);
  const int before = s.FirstStar;
  // A target in the north, high above the reach of the stars near its declination,
  // which stand in the north only below the horizon: no row can be solved.
  s.TargetAlt = 89.9f;
  s.TargetAz = 0;
  s.NearestStar = before;
  pointing::StarDefault_Click(s, io);
  EXPECT_FALSE(s.SolutionFound);
  EXPECT_EQ(s.FirstStar, before);
}

}  // namespace
}  // namespace pointing_test
