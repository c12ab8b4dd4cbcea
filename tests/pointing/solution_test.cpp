// The pointing solution checked against the sky: at the alignment time the alignment star
// really stands where the instructions say, and the offset really leads to the target.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/horizon.h"
#include "core/format.h"
#include "core/text1252.h"
#include "events/site_list.h"
#include "handlers/modes_handlers.h"
#include "handlers/pointing_handlers.h"
#include "pointing/candidates.h"
#include "pointing/modes.h"
#include "pointing/place.h"
#include "pointing/pointing.h"
#include "pointing_fixture.h"

namespace pointing_test {
namespace {

using astro::kDegPerRad;
using astro::kHoursPerRad;
using pointing::Horizon;
using pointing::Place;

// Where a J2000 position stands in the sky at instant jd, computed afresh.
Horizon SkyPlace(app::MainState& s, double ra, double dec, double jd) {
  Place p = pointing::ToApparent(s, ra, dec, jd);
  return pointing::HorizonAt(s, jd, p.ra, p.dec);
}

double AzimuthGap(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

class SolutionTest : public PointingFixture {
 protected:
  // What the navigator does when an event is chosen in an offset mode.
  void Recompute(Alignment mode, int preferredAxis) {
    s.PreferredAxis = preferredAxis;
    s.DayOffset = 0;
    s.OffsetAxis = 1;
    SolveFirstStar(mode);
  }

  Horizon TargetAtEvent() {
    return SkyPlace(s, s.TargetRA / kHoursPerRad, s.TargetDec / kDegPerRad, s.EventJD);
  }
};

TEST_F(SolutionTest, AltazimuthAlignmentPutsTheStarOnTheTargetsAzimuthAndTheOffsetOnTheTarget) {
  for (int axis : {1, -1}) {
    SCOPED_TRACE(axis);
    SelectEvent(kSouthernTarget);
    Recompute(Alignment::Altazimuth, axis);
    ASSERT_TRUE(dialogs.messages.empty());
    ASSERT_TRUE(s.SolutionFound);
    Horizon target = TargetAtEvent();
    EXPECT_NEAR(s.TargetAlt, target.alt, 1e-4);
    EXPECT_NEAR(s.TargetAz, target.az, 1e-4);

    // The first alignment star heads the nine, and the frame shows its time and offset.
    const auto& first = s.CandidateTable[s.ChosenRows[0]];
    ASSERT_EQ(s.ChosenRows[0], 0);
    ASSERT_EQ(first.star, s.FirstStar);
    EXPECT_EQ(s.form1.UTalign.caption.substr(14), first.timeText);
    EXPECT_EQ(s.OffsetAxis, first.axis);

    int checked = 0;
    for (int row : s.ChosenRows) {
      const auto& c = s.CandidateTable[row];
      ASSERT_TRUE(c.solved);
      Horizon star = SkyPlace(s, s.StarTable[c.star][0], s.StarTable[c.star][1], c.jd);
      if (c.axis == 1) {
        EXPECT_LE(AzimuthGap(star.az, target.az), 0.005);
        EXPECT_NEAR(star.alt + c.offset, target.alt, 0.005);
      } else {
        EXPECT_NEAR(star.alt, target.alt, 0.005);
        EXPECT_LE(AzimuthGap(star.az + c.offset, target.az), 0.005);
      }
      EXPECT_LE(c.jd, s.EventJD + 1e-9);
      ++checked;
    }
    EXPECT_EQ(checked, 9);
    if (axis == -1) {
      EXPECT_EQ(first.axis, -1);  // this target is within reach of the first star's altitude
    }

    // The offset the frame gives is the first star's.
    Horizon star = SkyPlace(s, s.StarTable[s.FirstStar][0], s.StarTable[s.FirstStar][1], first.jd);
    if (s.OffsetAxis == 1)
      EXPECT_NEAR(star.alt + s.AlignOffset, target.alt, 0.005);
    else
      EXPECT_LE(AzimuthGap(star.az + s.AlignOffset, target.az), 0.005);
  }
}

TEST_F(SolutionTest, AltazimuthPrepointIsWhereTheTubePointsAfterTheOffset) {
  constexpr double kArcsecond = 1.0 / 3600;
  for (int axis : {1, -1}) {
    SCOPED_TRACE(axis);
    SelectEvent(kSouthernTarget);
    Recompute(Alignment::Altazimuth, axis);
    ASSERT_TRUE(s.SolutionFound);
    const auto& first = s.CandidateTable[s.ChosenRows[0]];

    // The star's place at the alignment time shown, computed afresh, moved by the offset on
    // its axis: there the tube points.
    Horizon star = SkyPlace(s, s.StarTable[s.FirstStar][0], s.StarTable[s.FirstStar][1], first.jd);
    double alt = star.alt, az = star.az;
    (s.OffsetAxis == 1 ? alt : az) += s.AlignOffset;
    Horizon prepoint = SkyPlace(s, s.PrepointRA / kHoursPerRad, s.PrepointDec / kDegPerRad, first.jd);
    EXPECT_NEAR(prepoint.alt, alt, kArcsecond);
    EXPECT_LE(AzimuthGap(prepoint.az, az) * std::cos(alt / kDegPerRad), kArcsecond);

    // The altitude and azimuth shown for the star are the apparent ones the offset comes
    // from: with the offset they give the target's.
    Horizon shown = pointing::ShownStarHorizon(s);
    EXPECT_NEAR(shown.alt, star.alt, kArcsecond);
    EXPECT_LE(AzimuthGap(shown.az, star.az), kArcsecond);
    if (s.OffsetAxis == 1)
      EXPECT_NEAR(shown.alt + s.AlignOffset, s.TargetAlt, 1e-4);
    else
      EXPECT_LE(AzimuthGap(shown.az + s.AlignOffset, s.TargetAz), 1e-4);
    // The pre-point chart's centre lines name them.
    s.ChartCentre = -1;
    EXPECT_EQ(pointing::CentreLinesHorizon(s).alt, shown.alt);
    EXPECT_EQ(pointing::CentreLinesHorizon(s).az, shown.az);
  }
}

// The inverse of the horizon coordinates returns the place they came from, refraction
// included, from the zenith down to the horizon.
TEST_F(SolutionTest, HorizonPlaceTurnsBackIntoThePlaceOfDate) {
  SelectEvent(kSouthernTarget);
  const double jd = s.EventJD;
  struct Case {
    double ra, dec;  // radians, of date
  };
  for (bool refraction : {true, false}) {
    s.RefractionOn = refraction;
    for (Case c : {Case{1.2, 0.5}, Case{4.0, -0.2}, Case{0.3, 1.4}, Case{5.9, 0.05}}) {
      SCOPED_TRACE(c.ra);
      Horizon h = pointing::HorizonAt(s, jd, c.ra, c.dec);
      if (h.alt < 0) continue;
      Place back = pointing::ApparentOfHorizon(s, jd, h.alt, h.az);
      // Single-precision altitudes and azimuths hold a place to about 0.1".
      EXPECT_NEAR((astro::Mod2Pi(back.ra - c.ra + 1) - 1) * std::cos(c.dec) * kDegPerRad * 3600, 0, 0.3);
      EXPECT_NEAR((back.dec - c.dec) * kDegPerRad * 3600, 0, 0.3);
    }
  }
}

TEST_F(SolutionTest, AnAlignmentAfterTheEventIsSaidOnce) {
  for (Alignment mode : {Alignment::Altazimuth, Alignment::Equatorial}) {
    SCOPED_TRACE(mode);
    SelectEvent(kSouthernTarget);
    Recompute(mode, 1);
    dialogs.messages.clear();
    pointing::TimeChange1_Click(s, io, 1);  // "Dy"
    pointing::TimeChange1_Click(s, io, 6);  // a night later: after the event
    ASSERT_GT(s.AlignJD, s.EventJD);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "The alignment time is after the event.");
    pointing::RecomputePointing(s, io);  // the same time again: said already
    EXPECT_EQ(dialogs.messages.size(), 1u);
    pointing::TimeChange1_Click(s, io, 5);  // back to the event's night
    EXPECT_EQ(dialogs.messages.size(), 1u);
  }
  // A Goto halt after the event.
  SelectEvent(kSouthernTarget);
  s.AlignmentMode = core::Alignment::Goto;
  dialogs.messages.clear();
  s.form1.UTtime.caption = "18:45:00";  // typed: the day before the event
  s.TimeSource = app::TimeFrom::GotoControls;
  pointing::ApplyPointingTime(s, io, false);
  ASSERT_TRUE(dialogs.messages.empty());
  s.TimeStep2 = 1;  // a day later: after the event
  s.StepSign2 = 1;
  s.TimeSource = app::TimeFrom::Step;
  pointing::ApplyPointingTime(s, io, false);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], "The alignment time is after the event.");
}

TEST_F(SolutionTest, EquatorialPrepointHasTheTargetsHourAngleAtTheHaltTime) {
  SelectEvent(kSouthernTarget);
  s.ShowCameraFrame = true;
  s.FrameHeight = 9;
  Recompute(Alignment::Equatorial, 1);
  ASSERT_TRUE(dialogs.messages.empty());
  const double halt = s.AlignJD;
  EXPECT_LT(std::fabs(halt - s.EventJD), 0.5);

  Place prepoint = pointing::ToApparent(s, s.PrepointRA / kHoursPerRad, s.PrepointDec / kDegPerRad, halt);
  double prepointHA = prepoint.ra;
  s.workDate.JD = halt;
  astro::HorizonCoords(s, prepointHA, prepoint.dec);
  Place target = pointing::ToApparent(s, s.TargetRA / kHoursPerRad, s.TargetDec / kDegPerRad, s.EventJD);
  double targetHA = target.ra;
  s.workDate.JD = s.EventJD;
  astro::HorizonCoords(s, targetHA, target.dec);

  double gap = std::fabs(astro::Mod2Pi(prepointHA - targetHA + 1) - 1) * kDegPerRad;
  EXPECT_LE(gap, 0.005);
  EXPECT_NEAR(prepoint.dec * kDegPerRad, target.dec * kDegPerRad, 0.001);

  // The alignment star shares the pre-point's right ascension, and declination offset
  // leads from it to the target.
  Place star = pointing::ToApparent(s, s.StarTable[s.FirstStar][0], s.StarTable[s.FirstStar][1], halt);
  EXPECT_NEAR(astro::Mod2Pi(star.ra - prepoint.ra + 1) - 1, 0, 1e-5);
  const auto& first = s.CandidateTable[0];
  EXPECT_NEAR(-first.offset, (target.dec - star.dec) * kDegPerRad, 0.001);

  // Equatorial mode: the halt time in ScopeOffset, the declination offset in UTalign.
  EXPECT_EQ(s.form1.ScopeOffset.caption, s.AlignText);
  EXPECT_EQ(s.form1.Procedure4.caption, "4)  Halt tracking at this UTC time.");
  EXPECT_NE(s.form1.UTalign.caption.find(" camera fields "), std::string::npos);  // Fields, the start-up form
}

TEST_F(SolutionTest, EquatorialAlignmentOnAPlanetTakesItsPlaceAtTheHaltTime) {
  // Jupiter 45 minutes of right ascension west of the target, a January evening of 2025; the
  // passes start six hours before the event, as a computation before may leave the time.
  constexpr EventSetting kNearJupiter{5.5, 22.0, 51.0f, 0.0f, 2025, 1, 10, 20, 0, 0};
  SelectEvent(kNearJupiter);
  s.GotoJD = s.EventJD;
  events::InsertMoonAndPlanets(s, kNearJupiter.year);
  const int jupiter = s.ObjectRow[5];
  ASSERT_TRUE(pointing::AlignmentRow(s, jupiter));
  s.AlignmentMode = Alignment::Equatorial;
  s.TimeSource = app::TimeFrom::SiteEvent;
  pointing::ApplyPointingTime(s, io, false);
  s.FirstStar = jupiter;
  s.AlignJD = s.EventJD - 0.25;
  pointing::RecomputePointing(s, io);
  ASSERT_TRUE(s.SolutionFound);
  ASSERT_GT(std::fabs(s.AlignJD - (s.EventJD - 0.25)), 0.1);

  // The planet's row holds its place at the halt time, and that place gives the same halt time.
  app::MainState fresh = s;
  ASSERT_TRUE(pointing::PlaceBodyRow(fresh, 5, s.AlignJD));
  EXPECT_EQ(s.StarTable[jupiter][app::kStarRA], fresh.StarTable[jupiter][app::kStarRA]);
  EXPECT_EQ(s.StarTable[jupiter][app::kStarDec], fresh.StarTable[jupiter][app::kStarDec]);
  const pointing::EquatorialAlignment eq = pointing::EquatorialDifferences(fresh, jupiter);
  EXPECT_NEAR(pointing::FoldedAlignTime(fresh, eq.dRA), s.AlignJD, 0.001 / 86400);  // a millisecond
  // The star list's first row is the same alignment.
  EXPECT_EQ(s.CandidateTable[0].star, jupiter);
  EXPECT_NEAR(s.CandidateTable[0].jd, s.AlignJD, 0.001 / 86400);
}

TEST_F(SolutionTest, TargetJustWestOfNorthConvergesAcrossTheSeam) {
  // A circumpolar target low in the north: its azimuth at the event lies just short of
  // 360 degrees and the stars cross the seam on their way to it.
  SelectEvent({17.5, 65.0, 51.0f, 0.0f, 2024, 2, 10, 20, 30, 0});
  s.AlignmentMode = core::Alignment::Altazimuth;
  // The event moved to the moment the target, passing below the pole, stands at azimuth
  // 359.9 degrees (found by bisection on a bracketing minute).
  // Azimuth as a signed angle from north, so that it runs smoothly through the seam.
  auto azimuthAt = [&](double jd) {
    s.EventJD = jd;
    double az = TargetAtEvent().az;
    return az > 180 ? az - 360 : az;
  };
  const double day = s.EventJD;
  double lo = 0, hi = 0;
  for (int minute = 0; minute < 1440 && hi == 0; ++minute) {
    double a = azimuthAt(day + minute / 1440.0), b = azimuthAt(day + (minute + 1) / 1440.0);
    if (std::fabs(a) < 10 && (a + 0.1) * (b + 0.1) <= 0) lo = day + minute / 1440.0, hi = lo + 1 / 1440.0;
  }
  ASSERT_NE(hi, 0);
  bool rising = azimuthAt(hi) > azimuthAt(lo);
  for (int k = 0; k < 40; ++k) {
    double mid = (lo + hi) / 2;
    ((azimuthAt(mid) < -0.1) == rising ? lo : hi) = mid;
  }
  s.EventJD = lo;
  s.form1.Nav[8].caption.clear();
  Place app = pointing::ToApparent(s, s.TargetRA / kHoursPerRad, s.TargetDec / kDegPerRad, s.EventJD);
  s.TargetAppRA = app.ra * kHoursPerRad;
  s.TargetAppDec = app.dec * kDegPerRad;
  Horizon t = TargetAtEvent();
  s.TargetAlt = t.alt;
  s.TargetAz = t.az;
  ASSERT_NEAR(s.TargetAz, 359.9, 0.001);

  pointing::SelectFirstStar(s, 0);
  s.AlignJD = s.EventJD - 0.04;
  s.PreferredAxis = 1;
  pointing::RecomputePointing(s, io);
  ASSERT_TRUE(s.CandidateTable[0].solved);
  EXPECT_EQ(s.OffsetAxis, 1);
  const auto& first = s.CandidateTable[0];
  Horizon star = SkyPlace(s, s.StarTable[first.star][0], s.StarTable[first.star][1], first.jd);
  EXPECT_LE(AzimuthGap(star.az, s.TargetAz), 0.005);
}

TEST_F(SolutionTest, NegativeAltitudeIsReportedAndClearsTheInstructions) {
  SelectEvent({17.5, -30.0, 51.0f, 0.0f, 2024, 2, 10, 20, 30, 0});
  s.AlignmentMode = core::Alignment::Altazimuth;
  s.TimeSource = app::TimeFrom::SiteEvent;
  pointing::ApplyPointingTime(s, io, false);
  ASSERT_LT(s.TargetAlt, 0);
  s.form1.UTalign.caption = "earlier";
  pointing::SelectFirstStar(s, 0);
  pointing::RecomputePointing(s, io);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], "This event has a negative altitude!");
  // No instruction of an earlier computation stays beside it: the frame says why.
  EXPECT_EQ(s.form1.UTalign.caption, "");
  EXPECT_EQ(s.form1.ScopeOffset.caption, "No alignment: the target is below the horizon at the event.");

  // Equatorial mode shows no message, and the same texts.
  s.AlignmentMode = core::Alignment::Equatorial;
  s.form1.UTalign.caption = "earlier";
  s.form1.Coords2.caption = "earlier";
  pointing::RecomputePointing(s, io);
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(s.form1.UTalign.caption, "");
  EXPECT_EQ(s.form1.Coords2.caption, "");
  EXPECT_EQ(s.form1.ScopeOffset.caption, "No alignment: the target is below the horizon at the event.");
}

TEST_F(SolutionTest, DayAndWeekBackAlignOnEarlierNightsInGreen) {
  for (Alignment mode : {Alignment::Altazimuth, Alignment::Equatorial}) {
    SCOPED_TRACE(mode);
    SelectEvent(kSouthernTarget);
    Recompute(mode, 1);
    const double sameNight = s.AlignJD;
    core::Rgb blue = pointing::kEventNight;
    EXPECT_EQ(mode == Alignment::Altazimuth ? s.form1.UTalign.back : s.form1.ScopeOffset.back, blue);

    for (auto [button, days] : {std::pair{1, 1}, std::pair{0, 7}}) {
      SCOPED_TRACE(days);
      SelectEvent(kSouthernTarget);
      Recompute(mode, 1);
      pointing::TimeChange1_Click(s, io, button);  // "Dy" or "Wk"
      pointing::TimeChange1_Click(s, io, 5);       // back
      EXPECT_EQ(s.DayOffset, -days);
      double shown = mode == Alignment::Altazimuth ? s.CandidateTable[s.ChosenRows[0]].jd : s.AlignJD;
      EXPECT_NEAR(shown - sameNight, -days * astro::kSiderealFactor, 0.002);
      EXPECT_EQ(mode == Alignment::Altazimuth ? s.form1.UTalign.back : s.form1.ScopeOffset.back, pointing::kEarlierNight);
    }
  }
}

TEST_F(SolutionTest, CoordinatesOfTheStarAreItsApparentPlaceRoundedToTheSecond) {
  SelectEvent(kSouthernTarget);
  Recompute(Alignment::Altazimuth, 1);
  Place p = pointing::ToApparent(s, s.StarTable[s.FirstStar][0], s.StarTable[s.FirstStar][1], s.EventJD);
  std::string expected = core::Format(s.StarTable[s.FirstStar][2], "0.0") + "v  " +
                         pointing::PositionText(p.ra * kHoursPerRad, p.dec * kDegPerRad, true) + " (of date)";
  EXPECT_EQ(s.form1.Coords2.caption, expected);
  EXPECT_EQ(s.form1.Procedure2.caption, "2)  Point a stationary telescope at the star.");
  EXPECT_EQ(s.form1.Procedure3.caption, "3)  Centre star at this UTC time.");
  EXPECT_EQ(s.form1.UTalign.caption, s.AlignText);
  EXPECT_EQ(s.AlignText.size(), 22u);
}

// The alignment label's colour by the alignment time: a bound met exactly keeps the colour.
TEST(AlignmentColourTest, NightBeforeEventNightAndAfter) {
  const double event = 2460350.27;
  const core::Rgb kept{1, 2, 3};
  struct Case {
    double jd;
    core::Rgb colour;
  };
  const Case cases[] = {{event - 1, pointing::kEarlierNight}, {event - 0.61, pointing::kEarlierNight},
                        {event - 0.6, kept},                    {event - 0.3, pointing::kEventNight},
                        {event, kept},                          {event + 0.001, pointing::kAfterEvent}};
  for (const Case& c : cases) EXPECT_EQ(pointing::AlignmentColour(c.jd, event, kept), c.colour) << c.jd - event;
  EXPECT_EQ(pointing::kAfterEvent, (core::Rgb{255, 0, 0}));
}

// The Goto frame's colour of a halt time follows the same nights, but a halt at the event's
// own instant is on the event's night, where the alignment label keeps its colour.
TEST(AlignmentColourTest, GotoTimeColourDiffersOnlyAtTheEventInstant) {
  const double event = 2460350.27;
  const core::Rgb kept{1, 2, 3};
  struct Case {
    double jd;
    core::Rgb goto_, alignment;
  };
  const Case cases[] = {{event - 1, pointing::kEarlierNight, pointing::kEarlierNight},
                        {event - 0.6, kept, kept},
                        {event - 0.3, pointing::kEventNight, pointing::kEventNight},
                        {event, pointing::kEventNight, kept},
                        {event + 0.001, pointing::kAfterEvent, pointing::kAfterEvent}};
  for (const Case& c : cases) {
    EXPECT_EQ(pointing::GotoTimeColour(c.jd, event, kept), c.goto_) << c.jd - event;
    EXPECT_EQ(pointing::AlignmentColour(c.jd, event, kept), c.alignment) << c.jd - event;
  }
}

TEST(PositionTextTest, RoundsOrTruncatesToTheWholeSecond) {
  const std::string deg(1, core::kDegreeSign);
  // 5h 59m 59.6s rounds up to 6h; -0.5" stays within the same second when truncated.
  EXPECT_EQ(pointing::PositionText(5 + 59.0 / 60 + 59.6 / 3600, -(12 + 30.0 / 60 + 59.7 / 3600), true),
            "06h 00m 00s  -12" + deg + " 31' 00\"");
  EXPECT_EQ(pointing::PositionText(5 + 59.0 / 60 + 59.6 / 3600, -(12 + 30.0 / 60 + 59.7 / 3600), false),
            "05h 59m 59s  -12" + deg + " 30' 59\"");
}

}  // namespace
}  // namespace pointing_test
