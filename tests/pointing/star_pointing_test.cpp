// The pointing passes as a value: run on a copy of the astronomy, away from the program, they
// give the window's pointing to the bit and leave the astronomy as the window's run leaves it;
// whatever the astronomy worked on before, the same input gives the same bits.
#include <gtest/gtest.h>

#include "events/site_list.h"
#include "handlers/pointing_handlers.h"
#include "pointing/place.h"
#include "pointing/star_pointing.h"
#include "pointing_fixture.h"

namespace pointing_test {
namespace {

// Jupiter 45 minutes of right ascension west of the target on a January evening of 2025.
constexpr EventSetting kNearJupiter{5.5, 22.0, 51.0f, 0.0f, 2025, 1, 10, 20, 0, 0};

struct PassCase {
  const char* name;
  Alignment mode;
  bool prepointView;
  bool onJupiter;  // the first alignment object is the planet, else the first star of the table
  bool bodies;     // the table holds the Moon's and planets' rows
};

class StarPointingTest : public PointingFixture, public ::testing::WithParamInterface<PassCase> {};

TEST_P(StarPointingTest, ThePassesAreAValueOfTheirInput) {
  const PassCase c = GetParam();
  SelectEvent(kNearJupiter);
  if (c.bodies) events::InsertMoonAndPlanets(s, kNearJupiter.year);
  const int jupiter = s.ObjectRow[5];
  ASSERT_EQ(pointing::AlignmentRow(s, jupiter), c.bodies);
  s.AlignmentMode = c.mode;
  s.TimeSource = app::TimeFrom::SiteEvent;
  pointing::ApplyPointingTime(s, io, false);
  s.FirstStar = c.onJupiter ? jupiter : 0;
  s.ChartCentre = c.prepointView ? -1 : 0;
  s.AlignJD = s.EventJD - 0.25;  // as a computation before may leave the time
  const auto tableBefore = s.StarTable;

  const astro::AstroState before = s;
  const pointing::StarPointingInput in = pointing::StarPointingInputOf(s);
  pointing::RecomputePointing(s, io);
  ASSERT_TRUE(s.SolutionFound);

  astro::AstroState apart = before;
  auto mineObjects = tableBefore;
  const pointing::StarPointing mine = pointing::SolveStarPointing(apart, mineObjects, in);
  // Whatever the astronomy worked on before (the Moon placed a year away, a calendar of
  // another date), the same input gives the same pointing to the bit.
  astro::AstroState elsewhere = before;
  pointing::BodyAt(elsewhere, 1, s.EventJD + 365.3, s.EventJD);
  pointing::PutOnDateOf(elsewhere, s.EventJD - 700.6);
  pointing::BodyAt(elsewhere, 5, s.EventJD + 123.4, s.EventJD);
  auto againObjects = tableBefore;
  const pointing::StarPointing again = pointing::SolveStarPointing(elsewhere, againObjects, in);
  EXPECT_EQ(again.pass.alignJD, mine.pass.alignJD);
  EXPECT_EQ(again.pass.prepointRA, mine.pass.prepointRA);
  EXPECT_EQ(again.pass.prepointDec, mine.pass.prepointDec);
  EXPECT_EQ(again.pass.alignOffset, mine.pass.alignOffset);
  EXPECT_EQ(again.pass.alignDecOffset, mine.pass.alignDecOffset);
  EXPECT_EQ(again.candidates.rows[1].jd, mine.candidates.rows[1].jd);
  EXPECT_EQ(againObjects, mineObjects);
  EXPECT_EQ(elsewhere.workDate.Tau2, apart.workDate.Tau2);
  ASSERT_TRUE(mine.ran);
  EXPECT_TRUE(mine.solved);
  EXPECT_EQ(mine.pass.alignJD, s.AlignJD);
  EXPECT_EQ(mine.pass.axis, s.OffsetAxis);
  EXPECT_EQ(mine.pass.alignOffset, s.AlignOffset);
  EXPECT_EQ(mine.pass.alignDecOffset, s.AlignDecOffset);
  EXPECT_EQ(mine.pass.starAlt, s.AlignStarAlt);
  EXPECT_EQ(mine.pass.starAz, s.AlignStarAz);
  EXPECT_EQ(mine.pass.prepointRA, s.PrepointRA);
  EXPECT_EQ(mine.pass.prepointDec, s.PrepointDec);
  ASSERT_TRUE(mine.alignText.has_value());
  EXPECT_EQ(*mine.alignText, s.AlignText);
  EXPECT_EQ(mine.candidates.chosen, s.ChosenRows);
  for (std::size_t r = 0; r < s.CandidateTable.size(); ++r) {
    EXPECT_EQ(mine.candidates.rows[r].star, s.CandidateTable[r].star);
    EXPECT_EQ(mine.candidates.rows[r].jd, s.CandidateTable[r].jd);
    EXPECT_EQ(mine.candidates.rows[r].offset, s.CandidateTable[r].offset);
  }
  // The Moon and planets stand at the alignment time, where the program's table has them.
  for (int body = 1; body <= 7 && c.bodies; ++body) {
    const auto row = static_cast<std::size_t>(s.ObjectRow[body]);
    for (int cell : {app::kStarRA, app::kStarDec, app::kStarMag}) EXPECT_EQ(mineObjects[row][cell], s.StarTable[row][cell]) << body;
    EXPECT_NE(mineObjects[row][app::kStarRA], tableBefore[row][app::kStarRA]) << body;
  }
  // The astronomy is left as the window's run leaves it, for the chart that draws with it.
  EXPECT_EQ(apart.workDate.JD, s.workDate.JD);
  EXPECT_EQ(apart.workDate.Tau, s.workDate.Tau);
  EXPECT_EQ(apart.workDate.T, s.workDate.T);
  EXPECT_EQ(apart.LocalSidereal, s.LocalSidereal);
}

// A first star that never reaches the target's azimuth or altitude within half a day (the
// target near the zenith in the north, a star that culminates 61 degrees up in the south):
// no alignment, said in the offset's place and the list's note, with no arrow and no time.
using NoAlignmentTest = PointingFixture;

TEST_F(NoAlignmentTest, AStarThatNeverReachesTheTargetGivesNoAlignment) {
  SelectEvent(kSouthernTarget);
  s.StarTable = {{static_cast<float>(5.0 / astro::kHoursPerRad), static_cast<float>(22.0 / astro::kDegPerRad), 4, 0, 0, 0, 0}};
  s.StarCount = 0;
  s.AlignmentMode = Alignment::Altazimuth;
  s.TimeSource = app::TimeFrom::SiteEvent;
  pointing::ApplyPointingTime(s, io, false);
  s.TargetAlt = 89;
  s.TargetAz = 0.5;
  s.FirstStar = 0;
  s.AlignJD = s.EventJD - 0.04;
  s.form1.UTalign.caption = "an earlier time";

  astro::AstroState apart = s;
  auto objects = s.StarTable;
  const pointing::StarPointing alone = pointing::SolveStarPointing(apart, objects, pointing::StarPointingInputOf(s));
  EXPECT_TRUE(alone.ran);
  EXPECT_FALSE(alone.solved);
  EXPECT_FALSE(alone.alignText.has_value());

  pointing::RecomputePointing(s, io);
  EXPECT_FALSE(s.SolutionFound);
  const std::string why = "No alignment: the star never reaches the target's azimuth or altitude within half a day.";
  EXPECT_EQ(s.form1.ScopeOffset.caption, why);
  EXPECT_EQ(s.form1.StarListNote.caption, why);
  EXPECT_EQ(s.form1.UTalign.caption, "");
  for (const core::Control* arrow : {&s.form1.Up, &s.form1.Dn, &s.form1.Lt, &s.form1.Rt}) EXPECT_FALSE(arrow->visible);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, StarPointingTest,
    ::testing::Values(PassCase{"AltazimuthOnAStar", Alignment::Altazimuth, false, false, true},
                      PassCase{"AltazimuthPrepointViewOnJupiter", Alignment::Altazimuth, true, true, true},
                      PassCase{"EquatorialOnAStar", Alignment::Equatorial, false, false, true},
                      PassCase{"EquatorialOnJupiter", Alignment::Equatorial, false, true, true},
                      PassCase{"EquatorialWithoutMoonOrPlanets", Alignment::Equatorial, false, false, false}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pointing_test
