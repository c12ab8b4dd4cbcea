// The drift line's places: the full apparent-place conversion runs for a few points of each
// run and the rest are interpolated; every point must still land where the full conversion
// puts it, far below a pixel of the finest chart, for targets from pole to pole, over decades,
// for the screen's minute points, the paper's fiftieths of a minute and the minute marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "astro/astro_state.h"
#include "astro/constants.h"
#include "astro/series_file.h"
#include "astro/unit_vector.h"
#include "charts/drift_path.h"
#include "pointing/place.h"

namespace {

using astro::kDegPerRad;

double Separation(const pointing::Place& a, const pointing::Place& b) {
  const astro::UnitVector u = astro::UnitVectorOf(a.ra, a.dec), v = astro::UnitVectorOf(b.ra, b.dec);
  const double dx = u.x - v.x, dy = u.y - v.y, dz = u.z - v.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

class DriftPath : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(astro::LoadSeries(s, std::filesystem::path(STARWICK_DATA_DIR) / "Planet.dat", &error)) << error;
  }
  // The target's apparent place of the event, and the drift point `shiftHours` west of it taken
  // as a place of date fromJD back to J2000: the full conversion, as the chart makes it.
  void Target(double raHours, double decDeg, double eventJD) {
    target = pointing::ToApparent(s, raHours / astro::kHoursPerRad, decDeg / kDegPerRad, eventJD);
  }
  pointing::Place Apparent(double shiftHours) const {
    return {std::fmod(target.ra - shiftHours / astro::kHoursPerRad + 4 * astro::kPi, 2 * astro::kPi), target.dec};
  }
  pointing::Place Exact(double fromJD, double shiftHours) {
    const pointing::Place a = Apparent(shiftHours);
    return pointing::ToJ2000(s, a.ra, a.dec, fromJD);
  }
  astro::AstroState s;
  pointing::Place target;
};

// A thousandth of an arcsecond: a pixel of the half-degree chart is 0.5 / 560 degree, 3.2".
constexpr double kFarBelowAPixel = 0.001 / astro::kArcsecPerRad;

TEST_F(DriftPath, InterpolatedPointsLandWhereTheFullConversionPutsThem) {
  struct Run {
    double step;  // degrees between the drift line's points; 0: minute marks
    int count, spacing;
  };
  // The screen's drift line, the paper's, the minute marks (two hours either side).
  const Run runs[] = {{1, 361, 8}, {0.02, 18001, 400}, {0, 241, 8}};
  const double decs[] = {-89.6, -61, -20, 0, 33, 75, 89.6};
  // 1991, 2025, 2047 and one whose marks cross noon, where the nutation steps.
  const double events[] = {2451545.0 - 3000, 2460700.6, 2469000.3, 2461100.03};
  for (const Run& run : runs) {
    for (const double dec : decs) {
      for (const double eventJD : events) {
        Target(std::fmod(3.7 * dec + 100, 24), dec, eventJD);
        const double from = eventJD - 0.06;
        auto date = [&](int i) { return run.step > 0 ? from : from - 0.08 + i / 1440.0; };
        auto shift = [&](int i) {
          return run.step > 0 ? -(i * run.step) / 15 : (eventJD - date(i)) / astro::kSiderealFactor * 24;
        };
        int calls = 0;
        const std::vector<pointing::Place> places = charts::PlacesOfRun(
            {run.count, run.spacing,
             [&](int i) {
               ++calls;
               return Exact(date(i), shift(i));
             },
             [&](int i) { return Apparent(shift(i)); }, date});
        ASSERT_EQ(static_cast<int>(places.size()), run.count);
        // Where the marks cross noon, a part too short to interpolate is converted whole.
        const bool noon = std::floor(date(0)) != std::floor(date(run.count - 1));
        EXPECT_LE(calls, run.count / run.spacing + (noon ? 6 * run.spacing : 2));
        double worst = 0;
        for (int i = 0; i < run.count; i += run.count > 1000 ? 7 : 1) {
          const pointing::Place want = Exact(date(i), shift(i));
          worst = std::max(worst, Separation(places[i], want));
          ASSERT_GE(places[i].ra, 0);
          ASSERT_LT(places[i].ra, 2 * astro::kPi);
          if (run.step > 0 && i % run.spacing == 0) {
            EXPECT_EQ(places[i].ra, want.ra) << i;  // the converted points as they come
            EXPECT_EQ(places[i].dec, want.dec) << i;
          }
        }
        EXPECT_LT(worst, kFarBelowAPixel) << "dec " << dec << " event " << eventJD << " step " << run.step;
      }
    }
  }
}

TEST_F(DriftPath, ShortPartsAreConvertedWholeAndTheLastPointIsConvertedLast) {
  struct Case {
    int count;
    double newDayAt;  // the point where a new Julian day begins
    int converted;
  };
  // Spacing 4: eighteen points convert 0, 4, .., 16 and 17; seventeen only five points and so
  // all seventeen; a new day at point 9 leaves two short parts, at point 24 two long ones.
  const Case cases[] = {{0, 99, 0}, {1, 99, 1}, {17, 99, 17}, {18, 99, 6}, {25, 99, 7}, {25, 9, 25}, {48, 24, 14}};
  for (const Case& c : cases) {
    std::vector<int> order;
    auto place = [](int i) { return pointing::Place{0.001 * i, 0.2}; };
    const std::vector<pointing::Place> places = charts::PlacesOfRun(
        {c.count, 4,
         [&](int i) {
           order.push_back(i);
           return place(i);
         },
         [&](int i) { return pointing::Place{0.001 * i + 1e-4, 0.2001}; },
         [&](int i) { return i < c.newDayAt ? 2460000.9 : 2460001.1; }});
    ASSERT_EQ(static_cast<int>(places.size()), c.count);
    EXPECT_EQ(static_cast<int>(order.size()), c.converted) << c.count;
    if (c.count == 0) continue;
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(order.back(), c.count - 1);  // what the conversion leaves behind is the last point's
    for (int i = 0; i < c.count; ++i) EXPECT_NEAR(places[i].ra, 0.001 * i, 1e-12) << c.count << " " << i;
  }
}

}  // namespace
