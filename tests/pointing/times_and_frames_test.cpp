// The instants of the pointing on the right day (the Goto halt, past alignment stars), the
// objects offered for alignment, and the frame of the equatorial setting-circle value.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "astro/constants.h"
#include "core/text1252.h"
#include "events/site_list.h"
#include "handlers/modes_handlers.h"
#include "handlers/pointing_handlers.h"
#include "pointing/candidates.h"
#include "pointing/goto_time_entry.h"
#include "pointing/pointing.h"
#include "pointing/star_list.h"
#include "pointing_fixture.h"

namespace pointing_test {
namespace {

constexpr double kMinute = 1.0 / 1440;

// The southern target at 00:20 UTC: the evening before the event is on another UTC date.
constexpr EventSetting kAfterMidnight{5.5, 22.0, 51.0f, 0.0f, 2024, 2, 11, 0, 20, 0};

class TimesAndFramesTest : public PointingFixture {
 protected:
  // The Goto frame as the event's selection leaves it: the default halt shown.
  void StartGoto() {
    SelectEvent(kAfterMidnight);
    s.AlignmentMode = Alignment::Goto;
    ShowHalt(events::DefaultGotoJD(s.EventJD));
    s.GotoNights = 0;
  }
  void ShowHalt(double jd) {
    s.GotoJD = s.workDate.JD = jd;
    astro::JULCAL(s.workDate);
    s.form1.UTdate.caption = s.workDate.DateText;
    s.form1.UTtime.caption = s.workDate.TimeText;
  }
  // The halt a time typed into the Goto frame and entered gives, in minutes from the event.
  double TypedHaltMinutes(const std::string& time) {
    s.form1.UTtime.caption = time;
    pointing::UTset_Click(s, io);
    return std::round((s.GotoJD - s.EventJD) / kMinute * 1000) / 1000;
  }
  // A drift-scan exposure of 60 s timed: Initiate at 00:17:00 for the event at 00:20:00.
  void TimeExposure() {
    s.ShowCameraFrame = true;
    s.ExposureLength = 60;
    s.FrameDriftTime = 120;
    s.FrameWidth = 30;
  }
};

// A typed halt is put within the 24 hours before the event, across 0 h UTC too, on the
// night the day buttons moved it to; typing the time shown again changes nothing.
TEST_F(TimesAndFramesTest, TypedHaltFallsWithinTheDayBeforeTheEvent) {
  struct Case {
    const char* what;
    int daysStepped;  // the day buttons pressed before the time is typed
    const char* typed;
    double minutes;   // the halt, minutes from the event
  };
  const Case cases[] = {
      {"the evening before, across 0 h UTC", 0, "23:50:00", -30},
      {"the same UTC date", 0, "00:10:00", -10},
      {"at the event itself", 0, "00:20:00", 0},
      {"a time of day after the event's is the day before", 0, "00:30:00", -1430},
      {"a night earlier after a day back", -1, "23:50:00", -30 - 1440},
      {"a day after the event, as the day buttons left it", 1, "23:50:00", 1410},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartGoto();
    pointing::StepDays(s, io, c.daysStepped);
    EXPECT_EQ(TypedHaltMinutes(c.typed), c.minutes);
    EXPECT_EQ(TypedHaltMinutes(s.form1.UTtime.caption), c.minutes);  // entered again: the same halt
  }
  // The date the frame shows follows: the evening before the event's date.
  StartGoto();
  TypedHaltMinutes("23:50:00");
  EXPECT_EQ(s.form1.UTdate.caption, "2024-02-10");
  EXPECT_NEAR(pointing::HaltOnShownNight(s.EventJD + 0.7, 0, s.EventJD), s.EventJD - 0.3, 1e-9);
  // A halt shown after the event that no day button put there (the event time of a site
  // that sees the event later) leaves a typed time on the event's own night.
  StartGoto();
  s.GotoJD = s.EventJD + 2.0 / 1440;
  EXPECT_EQ(TypedHaltMinutes("23:50:00"), -30);
}

// A halt after the event, or after Initiate while an exposure is timed, is too late, and
// the reason names both times.
TEST_F(TimesAndFramesTest, HaltAfterTheEventOrAfterInitiateIsTooLate) {
  StartGoto();
  struct Case {
    bool exposure;
    double minutes;  // the halt, from the event
    pointing::HaltTiming timing;
    const char* problem;
  };
  const Case cases[] = {
      {true, -10, pointing::HaltTiming::InTime, ""},
      {true, -3, pointing::HaltTiming::InTime, ""},  // Initiate itself
      {true, -2, pointing::HaltTiming::AfterInitiate,
       "The halt at 2024-02-11 00:18:00 UTC is after the drift-scan Initiate time 00:17:00 UTC."},
      {false, -2, pointing::HaltTiming::InTime, ""},
      {false, 0, pointing::HaltTiming::InTime, ""},
      {false, 7, pointing::HaltTiming::AfterEvent,
       "The halt at 2024-02-11 00:27:00 UTC is after the event at 2024-02-11 00:20:00 UTC."},
      {true, 1410, pointing::HaltTiming::AfterEvent,
       "The halt at 2024-02-11 23:50:00 UTC is after the event at 2024-02-11 00:20:00 UTC."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    s.ShowCameraFrame = false;
    if (c.exposure) TimeExposure();
    const double halt = s.EventJD + c.minutes * kMinute;
    EXPECT_EQ(pointing::HaltTimingOf(s, halt), c.timing);
    EXPECT_EQ(pointing::HaltTimingProblem(s, halt), c.problem);
  }
}

// Opened half an hour before the event, the default first star (an hour west) is past: the
// list marks it, and the first listed star still to come becomes the first star.
TEST_F(TimesAndFramesTest, PastStarsAreMarkedAndTheDefaultIsOneStillToCome) {
  clock_.Set({2024, 2, 10, 18, 0, 0});
  Start(Alignment::Altazimuth);
  const double now = s.ClockJD;
  ASSERT_NEAR(now, s.EventJD - 30 * kMinute, 1e-6);
  auto listed = pointing::ListedAlignmentStars(s);
  ASSERT_GE(listed.size(), 3u);
  ASSERT_TRUE(listed.front().past);
  int past = 0;
  for (const auto& l : listed) {
    EXPECT_EQ(l.past, s.CandidateTable[l.row].jd < now);
    EXPECT_EQ(pointing::ListedMark(l), l.past ? "-" : l.tooLate ? "*" : "");
    past += l.past;
  }
  ASSERT_LT(past, static_cast<int>(listed.size())) << "no star still to come";
  EXPECT_NE(pointing::StarListNote(s, listed).find("- past: aligned before now, 2024-02-10 18:00:00 UTC."),
            std::string::npos);

  const int expected = s.CandidateTable[pointing::FirstStarNotPast(listed)->row].star;
  pointing::ChooseStarNotPast(s, io);
  EXPECT_EQ(s.FirstStar, expected);
  EXPECT_EQ(s.NearestStar, expected);  // the default button keeps it
  listed = pointing::ListedAlignmentStars(s);
  ASSERT_FALSE(listed.empty());
  EXPECT_FALSE(listed.front().past);
  EXPECT_GE(s.CandidateTable[s.ChosenRows[0]].jd, now);

  // A first star still to come is kept.
  const int kept = s.FirstStar;
  pointing::ChooseStarNotPast(s, io);
  EXPECT_EQ(s.FirstStar, kept);
}

// The Moon stands among the bright objects (the chart draws it) but is never an alignment
// object: not the default first star, not a candidate, even where it stands on the aim.
TEST_F(TimesAndFramesTest, TheMoonIsNeverOfferedForAlignment) {
  for (Alignment mode : {Alignment::Altazimuth, Alignment::Equatorial}) {
    SCOPED_TRACE(mode);
    Start(mode);
    // The Moon's row put where the default first star would be chosen: on the aim an hour
    // west of the target, at its declination, in right-ascension order.
    const float ra = static_cast<float>((s.TargetRA - 1) / astro::kHoursPerRad);
    const float dec = static_cast<float>(s.TargetDec / astro::kDegPerRad);
    int row = 0;
    while (row <= s.StarCount && s.StarTable[row][app::kStarRA] < ra) ++row;
    s.StarTable.insert(s.StarTable.begin() + row, {ra, dec, -12, 0, 0, 0, 0});
    ++s.StarCount;
    s.ObjectRow[1] = row;

    pointing::SelectFirstStar(s, 0);
    EXPECT_NE(s.FirstStar, row);
    s.AlignJD = s.EventJD - 0.04;
    pointing::ChooseAlignmentStars(s);
    for (const auto& c : s.CandidateTable) EXPECT_NE(c.star, row);
    // Chosen on purpose, it gives no candidates.
    s.FirstStar = row;
    pointing::ChooseAlignmentStars(s);
    for (const auto& c : s.CandidateTable) EXPECT_EQ(c.star, -1);
  }
}

// The degrees, minutes and seconds after " : " in an offset text, in arcseconds.
double SexagesimalArcsec(const std::string& text) {
  const std::string utf8 = core::ToUtf8(text);
  const std::size_t from = utf8.find(" : ");
  EXPECT_NE(from, std::string::npos) << utf8;
  int d = 0, m = 0, sec = 0;
  char sign = '+';
  const std::string rest = utf8.substr(from + 3);
  EXPECT_EQ(std::sscanf(rest.c_str(), "%c%d%*[^0-9]%d' %d", &sign, &d, &m, &sec), 4) << utf8;
  return (sign == '-' ? -1 : 1) * (d * 3600.0 + m * 60 + sec);
}

// The absolute declination an equatorial mount's setting circle is set to is the target's
// declination of date, the same for every star, and says so: checked against ERFA's
// apparent (CIRS) place of the target at the event.
TEST_F(TimesAndFramesTest, AbsoluteDeclinationIsOfDate) {
  Start(Alignment::Equatorial);
  s.OffsetFormat = 0;
  pointing::RecomputePointing(s, io);
  ASSERT_TRUE(s.SolutionFound);

  double ri = 0, di = 0, eo = 0;
  eraAtci13(s.TargetRA * 15 * ERFA_DD2R, s.TargetDec * ERFA_DD2R, 0, 0, 0, 0, s.EventJD + s.DeltaT, 0, &ri, &di, &eo);
  const double ofDate = di * ERFA_DR2AS;
  ASSERT_GT(std::fabs(ofDate - s.TargetDec * 3600), 30);  // far apart enough to tell the frames

  // The frame's text: truncated to the arcsecond, and named.
  const std::string& shown = s.form1.UTalign.caption;
  EXPECT_NEAR(SexagesimalArcsec(shown) + 0.5, ofDate, 1.0) << core::ToUtf8(shown);
  EXPECT_EQ(core::ToUtf8(shown).substr(core::ToUtf8(shown).size() - 10), " (of date)");
  // Every listed star gives the same reading; the heading names the frame.
  const auto listed = pointing::ListedAlignmentStars(s);
  ASSERT_GE(listed.size(), 2u);
  for (const auto& l : listed)
    EXPECT_EQ(SexagesimalArcsec(s.CandidateTable[l.row].offsetText), SexagesimalArcsec(shown));
  EXPECT_NE(pointing::StarListHeading(Alignment::Equatorial, 0, 1).find("declination of date"), std::string::npos);
}

}  // namespace
}  // namespace pointing_test
