#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/sincos.h"
#include "astro/time.h"

namespace {

using namespace astro;

WorkDate At(int y, int mo, int d, int h = 0, int mi = 0, double s = 0) {
  WorkDate w;
  w.Year = y;
  w.Month = mo;
  w.Day = d;
  w.Hour = h;
  w.Minute = mi;
  w.Second = s;
  CALJUL(w);
  return w;
}

TEST(Calendar, CalendarDatesToJulianDates) {
  WorkDate j2000 = At(2000, 1, 1, 12);
  EXPECT_DOUBLE_EQ(j2000.JD, 2451545.0);
  EXPECT_DOUBLE_EQ(j2000.Days2000, -0.5);
  EXPECT_EQ(j2000.DayName, "Sat");
  EXPECT_DOUBLE_EQ(At(1582, 10, 15).JD, 2299160.5);
  EXPECT_DOUBLE_EQ(At(1582, 10, 4).JD, 2299159.5);
  WorkDate w1900 = At(1900, 1, 1);
  EXPECT_DOUBLE_EQ(w1900.JD, 2415020.5);
  EXPECT_DOUBLE_EQ(w1900.Days1900, 0.5);
  // Meeus 7.a and 7.b, and a date in January (the month correction of the formula).
  EXPECT_DOUBLE_EQ(At(1957, 10, 4, 19, 26, 24).JD, 2436116.31);
  EXPECT_DOUBLE_EQ(At(333, 1, 27, 12).JD, 1842713.0);
  EXPECT_DOUBLE_EQ(At(2024, 2, 29).JD, 2460369.5);
  EXPECT_EQ(At(2024, 2, 29).DayName, "Thu");
  // T and Tau belong to 0 h UT of the date, whatever the time of day.
  EXPECT_DOUBLE_EQ(At(2010, 6, 1, 18).T, At(2010, 6, 1).T);
  EXPECT_DOUBLE_EQ(At(2010, 6, 1, 18).Tau3, std::pow(At(2010, 6, 1).Tau, 3));
}

TEST(Calendar, JulianDatesToCalendarDates) {
  WorkDate w;
  w.JD = 2451545.0;
  JULCAL(w);
  EXPECT_EQ(w.Year, 2000);
  EXPECT_EQ(w.Month, 1);
  EXPECT_EQ(w.Day, 1);
  EXPECT_EQ(w.Hour, 12);
  EXPECT_EQ(w.Minute, 0);
  EXPECT_NEAR(w.Second, 0, 1e-3);
  EXPECT_EQ(w.DateText, "2000-01-01");
  EXPECT_EQ(w.TimeText, "12:00:00");

  // A few billionths of a day below a whole second still show that second.
  w = At(2014, 3, 7, 21, 15, 42);
  w.JD -= 3e-9;
  JULCAL(w);
  EXPECT_EQ(w.DateText, "2014-03-07");
  EXPECT_EQ(w.TimeText, "21:15:42");
  EXPECT_EQ(w.Second >= 41.999 && w.Second < 42.001, true);

  // Round trips over the calendar reform and across centuries.
  for (double jd : {2299160.5, 2299159.5, 2415020.5, 1842713.0, 2460369.75, 2488069.5}) {
    w.JD = jd;
    JULCAL(w);
    WorkDate back = At(w.Year, w.Month, w.Day, w.Hour, w.Minute, w.Second);
    EXPECT_NEAR(back.JD, jd, 1e-8) << jd;
  }
}

TEST(Calendar, SecondsThatRoundUpCarryInTheTexts) {
  WorkDate w = At(2014, 12, 31, 23, 59, 59.7);
  JULCAL(w);
  EXPECT_EQ(w.TimeText, "00:00:00");
  EXPECT_EQ(w.DateText, "2015-01-01");
  EXPECT_EQ(w.Minute, 59);  // the calendar fields keep the instant itself
}

TEST(Clock, NowJDReadsTheClockAndKeepsJD) {
  platform::FixedClock clock({2014, 3, 7, 21, 15, 42});
  WorkDate w = At(2000, 1, 1, 12);
  double now = NowJD(w, clock);
  EXPECT_DOUBLE_EQ(now, At(2014, 3, 7, 21, 15, 42).JD);
  EXPECT_DOUBLE_EQ(w.JD, 2451545.0);
  EXPECT_EQ(w.Year, 2014);
}

TEST(Sidereal, MeanSiderealTime) {
  AstroState s;
  // Meeus 12.a: 1987 April 10, 0h UT, mean sidereal time 13h 10m 46.3668s at Greenwich.
  s.workDate = At(1987, 4, 10);
  SiderealTime(s);
  EXPECT_NEAR(s.LocalSidereal, 13 + 10 / 60.0 + 46.3668 / 3600, 0.5 / 3600);
  // Meeus 12.b: 19h 21m 00s UT, 8h 34m 57.0896s.
  s.workDate = At(1987, 4, 10, 19, 21);
  SiderealTime(s);
  EXPECT_NEAR(s.LocalSidereal, 8 + 34 / 60.0 + 57.0896 / 3600, 0.5 / 3600);
  // West longitudes and times near 0 h stay in [0, 24).
  for (float lon : {-179.9f, -75.0f, 0.0f, 120.0f}) {
    for (double hour : {0.0, 0.01, 23.99}) {
      s.SiteLongitude = lon;
      s.workDate = At(2020, 1, 1, static_cast<int>(hour), static_cast<int>((hour - int(hour)) * 60));
      SiderealTime(s);
      EXPECT_GE(s.LocalSidereal, 0);
      EXPECT_LT(s.LocalSidereal, 24);
    }
  }
}

TEST(Sidereal, DeltaTFromTheClockYear) {
  EXPECT_DOUBLE_EQ(DeltaTForYear(2014), (66.184 + 2) / 86400);
  EXPECT_DOUBLE_EQ(DeltaTForYear(2015), (66.184 + 3) / 86400);
  EXPECT_DOUBLE_EQ(DeltaTForYear(2009), 66.184 / 86400);
  EXPECT_DOUBLE_EQ(DeltaTForYear(2008), 65.184 / 86400);
}

TEST(Angles, RangeReduction) {
  EXPECT_DOUBLE_EQ(Mod24(-1), 23);
  EXPECT_DOUBLE_EQ(Mod24(24), 0);
  EXPECT_DOUBLE_EQ(Mod24(47.5), 23.5);
  EXPECT_NEAR(Mod2Pi(-0.1), 6.183185307178, 1e-12);
  EXPECT_DOUBLE_EQ(FracTimes(2.75, 60), 45);
  EXPECT_DOUBLE_EQ(FracTimes(-0.25, 60), 45);
}

TEST(Angles, InverseFunctionsAndTheirLimits) {
  EXPECT_NEAR(ArcTanQ(1, -1), -3.9269908169864, 1e-12);
  EXPECT_NEAR(Mod2Pi(ArcTanQ(1, -1)), 2.3561944901916, 1e-12);
  EXPECT_NEAR(ArcTanQ(1, 0), M_PI / 2, 1e-15);
  EXPECT_NEAR(ArcTanQ(-1, 0), -M_PI / 2, 1e-15);
  EXPECT_NEAR(ArcSin(0.5), M_PI / 6, 1e-15);
  EXPECT_NEAR(ArcCos(0.5), M_PI / 3, 1e-15);
  EXPECT_NEAR(ArcSin(1), M_PI / 2, 1e-15);
  EXPECT_NEAR(ArcSin(-1), -M_PI / 2, 1e-15);
  EXPECT_NEAR(ArcCos(1), 0, 1e-15);
  EXPECT_NEAR(ArcCos(-1), M_PI, 1e-15);
  EXPECT_NEAR(ArcSin(1 + 1e-15), M_PI / 2, 1e-15);  // rounding past 1 is the limit, not NaN
}

TEST(Angles, AngularSeparation) {
  const double d2r = 1 / 57.29577951309679;
  EXPECT_NEAR(AngSep(1, 0.3, 1, 0.3 + 0.05 * d2r), 0.05, 1e-9);  // small-angle form
  EXPECT_NEAR(AngSep(0, 0, M_PI / 2, 0), 90, 1e-9);
  EXPECT_EQ(AngSep(2, -0.4, 2, -0.4), 0);
  EXPECT_NEAR(AngSep(0, 0, M_PI, 0), 180, 1e-9);
  // Meeus 17.a: Arcturus and Spica, 32.7930 degrees.
  EXPECT_NEAR(AngSep(213.9154 * d2r, 19.1825 * d2r, 201.2983 * d2r, -11.1614 * d2r), 32.7930, 1e-4);
}

}  // namespace

namespace {

TEST(Angles, SinCosAgreesWithTheLibraryToTheLastPlace) {
  double worst = 0;
  for (int k = -200000; k <= 200000; ++k) {
    double x = k * 0.0500000137;  // about -10000 .. 10000 radians, every quadrant
    double s, c;
    astro::SinCos(x, s, c);
    worst = std::max({worst, std::fabs(s - std::sin(x)), std::fabs(c - std::cos(x))});
  }
  EXPECT_LE(worst, 4.5e-16);
  double s, c;
  astro::SinCos(0, s, c);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(c, 1);
}

}  // namespace
