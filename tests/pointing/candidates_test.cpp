// The candidate walk, the equatorial fold, the windows of the nine, the drift point and
// the chart projection the list relies on.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/constants.h"
#include "charts/projection.h"
#include "handlers/pointing_handlers.h"
#include "pointing/candidates.h"
#include "pointing/place.h"
#include "pointing/pointing.h"
#include "pointing_fixture.h"

namespace pointing_test {
namespace {

using astro::kDegPerRad;
using astro::kHoursPerRad;

class CandidatesTest : public PointingFixture {
 protected:
  // A table of stars at the given right ascensions (hours) and declinations (degrees).
  void Table(std::initializer_list<std::pair<double, double>> stars) {
    s.StarTable.clear();
    for (auto [ra, dec] : stars)
      s.StarTable.push_back({static_cast<float>(ra / kHoursPerRad), static_cast<float>(dec / kDegPerRad), 4, 0, 0, 0, 0});
    s.StarCount = static_cast<int>(s.StarTable.size()) - 1;
  }
};

TEST_F(CandidatesTest, TheWalkGoesOnPastMidnightAndStopsBeyondAThirdOfARadian) {
  SelectEvent({0.2, 10.0, 51.0f, 0.0f, 2024, 10, 1, 23, 0, 0});
  s.AlignmentMode = core::Alignment::Equatorial;
  s.TargetAlt = 40;
  // Rows in right-ascension order; the walk starts at 23h 50m (row 3).
  Table({{0.1667, 10.5}, {0.5, 14.0}, {1.5, 10.0}, {23.8333, 10.0}, {23.9, 9.0}});
  s.FirstStar = 3;
  s.AlignJD = s.EventJD;
  pointing::ChooseAlignmentStars(s);
  EXPECT_EQ(s.CandidateTable[0].star, 3);
  EXPECT_EQ(s.CandidateTable[1].star, 4);
  EXPECT_EQ(s.CandidateTable[2].star, 0);   // 0h 10m: about +0.09 radian after the first star
  EXPECT_EQ(s.CandidateTable[3].star, -1);  // 0h 30m at +14: too far in declination; 1h 30m ends the walk
  double d = s.StarTable[0][0] - s.StarTable[3][0] + astro::kTwoPi;
  EXPECT_NEAR(d, 0.087, 0.001);
  EXPECT_EQ(s.FirstStar, 3);
  EXPECT_EQ(s.AlignJD, s.EventJD);
}

// The search reads only its input and the astronomy it is given: on a copy of the
// astronomy, away from the program, it finds the program's rows to the bit, whatever an
// earlier search left in the table.
TEST_F(CandidatesTest, TheSearchIsAValueOfItsInput) {
  SelectEvent(kSouthernTarget);
  s.TargetAlt = 50;
  s.TargetAz = 200;
  Table({{4.3, 21.0}, {4.6, 22.5}, {4.9, 21.5}, {5.1, 22.0}, {5.3, 23.0}});
  for (core::Alignment mode : {core::Alignment::Altazimuth, core::Alignment::Equatorial}) {
    SCOPED_TRACE(static_cast<int>(mode));
    s.AlignmentMode = mode;
    s.FirstStar = 0;
    s.OffsetAxis = 1;
    s.AlignJD = s.EventJD - 0.04;
    for (auto& row : s.CandidateTable) {  // an earlier search's rows
      row.star = 3;
      row.offsetText = "stale";
      row.jd = 1;
      row.solved = true;
    }
    const astro::AstroState before = s;
    const pointing::CandidateSearch in = pointing::CandidateSearchOf(s);
    pointing::ChooseAlignmentStars(s);

    astro::AstroState apart = before;
    const pointing::CandidateFound found = pointing::SearchCandidates(apart, in, false);
    EXPECT_EQ(found.chosen, s.ChosenRows);
    int solved = 0;
    for (std::size_t r = 0; r < found.rows.size(); ++r) {
      const auto& mine = found.rows[r];
      const auto& program = s.CandidateTable[r];
      EXPECT_EQ(mine.star, program.star);
      EXPECT_EQ(mine.solved, program.solved);
      if (!mine.solved) continue;
      ++solved;
      EXPECT_EQ(mine.jd, program.jd);
      EXPECT_EQ(mine.offset, program.offset);
      EXPECT_NE(program.offsetText, "stale");
    }
    EXPECT_GE(solved, 4);
    for (std::size_t r = 5; r < found.rows.size(); ++r) EXPECT_EQ(s.CandidateTable[r].star, -1);
  }
}

TEST_F(CandidatesTest, EquatorialFoldKeepsAStarAcrossMidnightOnTheEventNight) {
  SelectEvent({0.1, 10.0, 51.0f, 0.0f, 2024, 10, 1, 23, 0, 0});
  Table({{23.9, 10.0}});
  s.AlignJD = 0;
  pointing::EquatorialAlignment a = pointing::EquatorialAlignTime(s, 0);
  EXPECT_NEAR(a.dRA, 23.8, 0.01);
  EXPECT_NEAR((s.AlignJD - s.EventJD) * 1440, -0.2 * 60 * 0.9972695677, 0.5);  // about 12 minutes before
}

TEST_F(CandidatesTest, WithEveryCandidateAfterTheEventTheSpreadEndsAMinuteBefore) {
  SelectEvent(kSouthernTarget);
  s.AlignmentMode = core::Alignment::Equatorial;
  s.TargetAlt = 40;
  s.DistributeOn = true;
  // Stars east of the target cross its hour angle after the event.
  Table({{5.6, 22.0}, {5.7, 22.5}, {5.8, 21.5}, {5.9, 22.0}});
  s.FirstStar = 0;
  s.AlignJD = s.EventJD;
  pointing::ChooseAlignmentStars(s);
  for (int r = 0; r < 4; ++r) EXPECT_GT(s.CandidateTable[r].jd, s.EventJD);
  // hi is one minute before the event, below t0: no later window holds a row, and every
  // slot falls back to the first star.
  for (int row : s.ChosenRows) EXPECT_EQ(row, 0);
}

TEST_F(CandidatesTest, AStarThatNeverReachesTheAzimuthIsSolvedOnTheAltitudeOrLeftOut) {
  SelectEvent(kSouthernTarget);
  s.AlignmentMode = core::Alignment::Altazimuth;
  s.TargetAlt = 50;
  s.TargetAz = 180;
  // From latitude 51 a star 5 degrees from the pole keeps to the north between
  // altitudes 46 and 56, near 50 at the event; one 80 degrees south never rises.
  Table({{21.5, 85.0}, {21.5, -80.0}});
  for (int star : {0, 1}) {
    SCOPED_TRACE(star);
    s.FirstStar = star;
    s.OffsetAxis = 1;
    s.AlignJD = s.EventJD;
    pointing::ChooseAlignmentStars(s);
    const auto& row = s.CandidateTable[0];
    EXPECT_EQ(row.solved, star == 0);
    EXPECT_EQ(s.OffsetAxis, star == 0 ? -1 : 1);
    EXPECT_EQ(s.AlignJD, s.EventJD);
    if (star == 0) {
      EXPECT_EQ(row.axis, -1);
      EXPECT_LE(std::fabs(row.jd - s.EventJD), 0.5);
      pointing::Place p = pointing::ToApparent(s, row.ra, row.dec, row.jd);
      EXPECT_NEAR(pointing::HorizonAt(s, row.jd, p.ra, p.dec).alt, 50, 0.01);
    }
  }
}

TEST_F(CandidatesTest, DriftPointOfNoShiftIsTheTargetItself) {
  SelectEvent(kSouthernTarget);
  pointing::Place p = pointing::DriftPointJ2000(s, s.EventJD, 0);
  EXPECT_NEAR(p.ra * kHoursPerRad, s.TargetRA, 1e-5);
  EXPECT_NEAR(p.dec * kDegPerRad, s.TargetDec, 1e-4);
  pointing::Place west = pointing::DriftPointJ2000(s, s.EventJD, 1);
  EXPECT_NEAR(west.ra * kHoursPerRad, s.TargetRA - 1, 1e-3);
  EXPECT_NEAR(s.EventAppRA * kHoursPerRad, s.TargetAppRA, 1e-9);
}

TEST_F(CandidatesTest, ProjectionCentresAndMirrors) {
  SelectEvent(kSouthernTarget);
  s.AlignmentMode = core::Alignment::Equatorial;
  s.ChartCentre = 1;
  s.ChartScale = 2;
  s.ChartPixelsPerDegree = 8400.0f / 2;
  s.OpticalConfig = 4;  // reversed
  charts::ChartFrame f = charts::MainChartFrame(s);
  charts::ChartPoint c = charts::ProjectPoint(s, f, s.TargetRA / kHoursPerRad, s.TargetDec / kDegPerRad);
  // The guard under the projection's root keeps the centre itself a few units (a fraction
  // of a pixel) off the middle.
  EXPECT_NEAR(c.x, 4200, 5);
  EXPECT_NEAR(c.y, 4200, 5);
  // Half a degree north is up; east is to the left, but the 2 degree chart of a reversing
  // telescope mirrors it to the right.
  charts::ChartPoint north = charts::ProjectPoint(s, f, s.TargetRA / kHoursPerRad, (s.TargetDec + 0.5) / kDegPerRad);
  EXPECT_NEAR(north.y, 4200 - 0.5 * 4200, 10);
  charts::ChartPoint east = charts::ProjectPoint(s, f, (s.TargetRA + 0.05) / kHoursPerRad, s.TargetDec / kDegPerRad);
  EXPECT_GT(east.x, 4200);
  EXPECT_LT(charts::ProjectPoint(s, f, (s.TargetRA + 0.05) / kHoursPerRad, s.TargetDec / kDegPerRad, false).x, 4200);

  // A target-centred altazimuth chart puts the target on the centre line.
  s.AlignmentMode = core::Alignment::Altazimuth;
  s.AlignStarAz = 120;
  f = charts::MainChartFrame(s);
  c = charts::ProjectPoint(s, f, s.TargetRA / kHoursPerRad, s.TargetDec / kDegPerRad, false);
  EXPECT_NEAR(c.x, 4200, 1e-6);
  EXPECT_DOUBLE_EQ(s.workDate.JD, s.EventJD);
}

}  // namespace
}  // namespace pointing_test
