#include <gtest/gtest.h>

#include <erfa.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "astro/constants.h"
#include "astro/planets.h"
#include "astro/series_file.h"
#include "astro/time.h"
#include "astro/vsop87.h"

namespace {

using namespace astro;

const char* const kPlanetNames[] = {"earth", "", "mercury", "venus", "mars", "jupiter", "saturn", "uranus"};

Vsop87 LoadVsop(int n) {
  std::string error;
  auto v = Vsop87::Load(std::string(STARWICK_DATA_DIR "/source/ephemeris/vsop87d_") + kPlanetNames[n] + ".csv",
                        &error);
  EXPECT_TRUE(v.has_value()) << error;
  return v.value_or(Vsop87());
}

double JulianDate(int year, int month = 1, int day = 1) {
  WorkDate w;
  w.Year = year;
  w.Month = month;
  w.Day = day;
  CALJUL(w);
  return w.JD;
}

// Difference of two angles, radians, taken into (-pi, pi].
double AngleDiff(double a, double b) { return std::remainder(a - b, 2 * 3.14159265358979323846); }

class PlanetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(LoadSeries(s, STARWICK_DATA_DIR "/Planet.dat", &error)) << error;
  }
  // The work date set to the instant's date, as the callers leave it before PlanetPlace.
  void SetWorkDate(double jd) {
    s.workDate.JD = jd;
    JULCAL(s.workDate);
    CALJUL(s.workDate);
  }
  AstroState s;
};

// Largest heliocentric deviations from VSOP87D, arcseconds.
struct Deviation {
  double l = 0, b = 0, rAsAngle = 0;
};

// Compares the file's place of planet n with VSOP87D from jd0 to jd1 every `step` days
// (both ends included). The radius deviation is taken as the angle it would turn the
// geocentric direction by at the planet's least distance from the Earth (|r - 1| AU).
Deviation Compare(const SeriesFile& file, const Vsop87& vsop, int n, int eventYear, double jd0, double jd1,
                  double step) {
  Deviation d;
  for (double jd = jd0;; jd = std::min(jd + step, jd1)) {
    HeliocentricPlace p = PlanetHeliocentric(file, jd, n, eventYear);
    HeliocentricPlace v = vsop.At(jd);
    d.l = std::max(d.l, std::fabs(AngleDiff(p.l, v.l)) * kArcsecPerRad);
    d.b = std::max(d.b, std::fabs(p.b - v.b) * kArcsecPerRad);
    d.rAsAngle = std::max(d.rAsAngle, std::fabs(p.r - v.r) / std::fabs(v.r - 1) * kArcsecPerRad);
    if (jd >= jd1) break;
  }
  return d;
}

TEST_F(PlanetsTest, InnerPlanetTermsFollowVsop87dOverACentury) {
  struct Case {
    int n;
    double limit;  // arcseconds, longitude and latitude
  };
  for (Case c : {Case{2, 15}, Case{3, 6}, Case{4, 6}}) {
    Vsop87 vsop = LoadVsop(c.n);
    Deviation d = Compare(*s.series, vsop, c.n, 2000, JulianDate(1950), JulianDate(2050), 5.3);
    EXPECT_LT(d.l, c.limit) << kPlanetNames[c.n];
    EXPECT_LT(d.b, c.limit) << kPlanetNames[c.n];
    EXPECT_LT(d.rAsAngle, 4 * c.limit) << kPlanetNames[c.n];
    RecordProperty(std::string(kPlanetNames[c.n]) + "_max_arcsec",
                   std::to_string(d.l) + " " + std::to_string(d.b) + " " + std::to_string(d.rAsAngle));
  }
}

TEST_F(PlanetsTest, OuterPlanetRecordsFollowVsop87dOverEachFiveYears) {
  struct Case {
    int n;
    double limit;  // arcseconds
  };
  for (Case c : {Case{5, 10}, Case{6, 2}, Case{7, 2}}) {
    Vsop87 vsop = LoadVsop(c.n);
    Deviation worst;
    for (int k = 0; k < kOuterRecords; ++k) {
      const int year = 1950 + 5 * k;
      Deviation d = Compare(*s.series, vsop, c.n, year, JulianDate(year), JulianDate(year + 5), 2);
      worst.l = std::max(worst.l, d.l);
      worst.b = std::max(worst.b, d.b);
      worst.rAsAngle = std::max(worst.rAsAngle, d.rAsAngle);
    }
    EXPECT_LT(worst.l, c.limit) << kPlanetNames[c.n];
    EXPECT_LT(worst.b, c.limit) << kPlanetNames[c.n];
    EXPECT_LT(worst.rAsAngle, c.limit) << kPlanetNames[c.n];
    RecordProperty(std::string(kPlanetNames[c.n]) + "_max_arcsec",
                   std::to_string(worst.l) + " " + std::to_string(worst.b) + " " + std::to_string(worst.rAsAngle));
  }
}

TEST_F(PlanetsTest, OuterRecordLongitudeStartsWithinTheFirstTurn) {
  for (int n = 5; n <= 7; ++n)
    for (int k = 0; k < kOuterRecords; ++k) {
      const int year = 1950 + 5 * k;
      double l = PlanetHeliocentric(*s.series, JulianDate(year), n, year).l;
      EXPECT_GE(l, -1e-6) << n << " " << year;
      EXPECT_LT(l, kTwoPi) << n << " " << year;
    }
}

TEST(OuterRecords, EventYearChoosesTheFiveYearRecordHeldToTheTable) {
  struct Case {
    int year, index;
  };
  const Case cases[] = {{1950, 0}, {1954, 0}, {1955, 1}, {1949, 0}, {1946, 0}, {1945, 0}, {0, 0},
                        {2044, 18}, {2045, 19}, {2049, 19}, {2050, 19}, {2100, 19}};
  for (Case c : cases) EXPECT_EQ(OuterRecordIndex(c.year), c.index) << c.year;
}

TEST_F(PlanetsTest, EventYearSelectsTheRecordThatHoldsTheInstant) {
  Vsop87 jupiter = LoadVsop(5);
  auto deviation = [&](double jd, int eventYear) {
    HeliocentricPlace p = PlanetHeliocentric(*s.series, jd, 5, eventYear);
    return std::fabs(AngleDiff(p.l, jupiter.At(jd).l)) * kArcsecPerRad;
  };
  // 1946..1949 read the 1950 record, so an instant in early 1950 is right for them...
  const double early1950 = JulianDate(1950, 2, 1);
  EXPECT_LT(deviation(early1950, 1948), 10);
  // ... the last five years read the twentieth record, and later years are held to it.
  const double mid2047 = JulianDate(2047, 6, 1);
  EXPECT_LT(deviation(mid2047, 2045), 10);
  EXPECT_LT(deviation(mid2047, 2049), 10);
  EXPECT_EQ(PlanetHeliocentric(*s.series, mid2047, 5, 2070).l, PlanetHeliocentric(*s.series, mid2047, 5, 2047).l);
  // The record of another five years is far off: the choice matters.
  EXPECT_GT(deviation(mid2047, 2044), 60);
}

// Reference geocentric place of planet n at jd, as the program refers it (light-time and
// annual aberration, the nutation of date kept, then brought to the J2000 axes by
// precession alone): VSOP87D for the planet and the Earth, the exact light-time and
// aberration, and ERFA's obliquity, nutation (IAU 2000A) and precession (IAU 2006).
class ReferencePlaces {
 public:
  ReferencePlaces() : earth_(LoadVsop(0)) {
    for (int n = 2; n <= 7; ++n) planets_[n] = LoadVsop(n);
  }

  void Place(double jd, int n, double& ra, double& dec) const {
    const double kDaysPerAu = 0.0057755183;  // light-time
    double e[3], ePlus[3], eMinus[3], p[3];
    Cartesian(earth_.At(jd), e);
    Cartesian(earth_.At(jd + 0.01), ePlus);
    Cartesian(earth_.At(jd - 0.01), eMinus);
    double g[3], lightTime = 0;
    for (int pass = 0; pass < 3; ++pass) {
      Cartesian(planets_[n].At(jd - lightTime), p);
      for (int k = 0; k < 3; ++k) g[k] = p[k] - e[k];
      lightTime = std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]) * kDaysPerAu;
    }
    // Annual aberration: the direction shifted by the Earth's velocity (units of c).
    double dist = std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
    double ecl[3];
    for (int k = 0; k < 3; ++k) ecl[k] = g[k] / dist + (ePlus[k] - eMinus[k]) / 0.02 * kDaysPerAu;
    // Ecliptic of date to the mean equator of date, to the true equator, to J2000 axes.
    double eps = eraObl06(jd, 0);
    double mean[3] = {ecl[0], ecl[1] * std::cos(eps) - ecl[2] * std::sin(eps),
                      ecl[1] * std::sin(eps) + ecl[2] * std::cos(eps)};
    double dpsi, deps, nut[3][3], pb[3][3], ofDate[3], j2000Axes[3];
    eraNut06a(jd, 0, &dpsi, &deps);
    eraNumat(eps, dpsi, deps, nut);
    eraRxp(nut, mean, ofDate);
    eraPmat06(jd, 0, pb);
    eraTrxp(pb, ofDate, j2000Axes);
    eraC2s(j2000Axes, &ra, &dec);
    ra = eraAnp(ra);
  }

 private:
  static void Cartesian(const HeliocentricPlace& h, double out[3]) {
    out[0] = h.r * std::cos(h.b) * std::cos(h.l);
    out[1] = h.r * std::cos(h.b) * std::sin(h.l);
    out[2] = h.r * std::sin(h.b);
  }
  Vsop87 earth_;
  Vsop87 planets_[8];
};

TEST_F(PlanetsTest, GeocentricPlacesFollowAnIndependentReduction) {
  // The program's planetary aberration is a short periodic series: for Mercury it departs
  // from the light-time and aberration it stands for by up to about 65", for the others by
  // a few arcseconds. The heliocentric deviations of the tables grow by r / distance seen
  // from the Earth (Mars in 2018: 3.6 times). The limits hold these, while any slip in the
  // reduction (aberration ~20", nutation ~17", precession ~50" a year, the Sun's place)
  // shows.
  static const ReferencePlaces reference;
  const double limit[] = {0, 0, 70, 10, 15, 10, 5, 5};
  double worst[8] = {};
  for (double jd = JulianDate(2018); jd < JulianDate(2032); jd += 13.7) {
    for (int n = 2; n <= 7; ++n) {
      SetWorkDate(jd);
      ASSERT_TRUE(PlanetPlace(s, jd, n, s.workDate.Year));
      double ra, dec;
      reference.Place(jd, n, ra, dec);
      double sep = std::hypot(AngleDiff(s.ResultRA, ra) * std::cos(dec), s.ResultDec - dec) * kArcsecPerRad;
      worst[n] = std::max(worst[n], sep);
    }
  }
  for (int n = 2; n <= 7; ++n) {
    EXPECT_LT(worst[n], limit[n]) << kPlanetNames[n];
    RecordProperty(std::string(kPlanetNames[n]) + "_geocentric_max_arcsec", std::to_string(worst[n]));
  }
}

TEST_F(PlanetsTest, MagnitudesStayInTheirRanges) {
  struct Range {
    int n;
    float low, high;
  };
  // Jupiter reached -2.94 at its opposition of 2022 September. Mercury and Venus pass
  // inferior conjunction many times in these years: there the phase angle is near 180
  // degrees and their magnitude laws must still give a faint planet.
  for (Range r : {Range{2, -2.7f, 8.0f}, Range{3, -4.9f, -3.0f}, Range{5, -2.95f, -1.6f}, Range{6, -0.6f, 1.5f},
                  Range{7, 5.3f, 6.0f}}) {
    float low = 99, high = -99;
    for (double jd = JulianDate(2020); jd < JulianDate(2036); jd += 1.3) {
      SetWorkDate(jd);
      ASSERT_TRUE(PlanetPlace(s, jd, r.n, s.workDate.Year));
      low = std::min(low, s.PlanetMag);
      high = std::max(high, s.PlanetMag);
    }
    EXPECT_GE(low, r.low) << kPlanetNames[r.n];
    EXPECT_LE(high, r.high) << kPlanetNames[r.n];
    // The range is actually swept, not a constant inside it.
    EXPECT_GT(high - low, 0.15f) << kPlanetNames[r.n];
  }
}

TEST(PlanetPlace, WithoutSeriesFileLeavesThePreviousResults) {
  AstroState s;
  s.ResultRA = 1.25;
  s.ResultDec = -0.5;
  s.PlanetMag = 3.5f;
  EXPECT_FALSE(PlanetPlace(s, 2451545, 5, 2000));
  EXPECT_EQ(s.ResultRA, 1.25);
  EXPECT_EQ(s.ResultDec, -0.5);
  EXPECT_EQ(s.PlanetMag, 3.5f);
}

}  // namespace
