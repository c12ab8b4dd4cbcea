// The chart's projector against the chart's own formulas: the horizon routine's altitude and
// azimuth, then the stereographic projection with its arctangents and guards, written out
// here step by step as the reference. Random stars in every mode, scale and mirror must land
// within a hundredth of a chart unit of the reference, and the horizon routine and the chart
// must give the same altitude and azimuth for the same star at the same instant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "astro/angles.h"
#include "astro/astro_state.h"
#include "astro/constants.h"
#include "astro/horizon.h"
#include "astro/time.h"
#include "charts/projection.h"

namespace {

using astro::kDegPerRad;
using astro::kGuard;
using astro::kHalfPi;
using astro::kTwoPi;

// A small deterministic generator, so that a failure can be repeated.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  double Unit() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return double(state_ >> 11) / double(1ull << 53);
  }
  double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }

 private:
  std::uint64_t state_;
};

// The horizon routine's formulas in double precision: altitude (refracted) and azimuth,
// degrees, of (ra, dec) at sidereal time `theta` (radians) and latitude `latDeg`.
void ReferenceHorizon(double ra, double dec, double theta, double latDeg, double& alt, double& az) {
  const double phi = latDeg / kDegPerRad;
  const double H = astro::Mod2Pi(theta - ra);
  const double s = std::cos(dec) * std::cos(H) * std::cos(phi) + std::sin(dec) * std::sin(phi);
  const double h = std::atan(s / std::sqrt(kGuard + 1 - s * s));
  const double cosA = (std::sin(dec) - s * std::sin(phi)) / (std::cos(h) * std::cos(phi) + kGuard);
  const double sinA = std::sqrt(kGuard + std::fabs(1 - cosA * cosA));
  double A = kHalfPi - std::atan(cosA / sinA);
  if (std::sin(H) > 0) A = kTwoPi - A;
  double R = 0;
  if (h > -0.02) R = 1 / std::tan(h + 0.00294 / (h + 0.086)) / 60;
  az = kDegPerRad * A;
  alt = R + kDegPerRad * h;
}

// The chart's projection step from (lambda, delta), radians.
charts::ChartPoint ReferenceProject(const charts::ChartFrame& f, double lambda, double delta, bool mirror) {
  const double d0 = f.dec0;
  const double cosC = std::cos(d0) * std::cos(delta) * std::cos(lambda) + std::sin(delta) * std::sin(d0);
  const double e = std::atan(cosC / std::sqrt(1 - cosC * cosC + kGuard));
  const double s = std::cos(e);
  const double cosP = (std::sin(delta) - cosC * std::sin(d0)) / (s * std::cos(d0) + kGuard);
  double P = kHalfPi - std::atan(cosP / std::sqrt(std::fabs(1 - cosP * cosP) + kGuard));
  if (std::sin(lambda) > 0) P = kTwoPi - P;
  const double r = f.radius * s / (1 + cosC);
  charts::ChartPoint p{f.centreX + r * std::sin(P) - f.xShift, f.centreY - r * std::cos(P)};
  if (mirror && f.mirrorX) p.x = 2 * f.centreX - p.x;
  if (mirror && f.mirrorY) p.y = 2 * f.centreY - p.y;
  return p;
}

enum class Mode { Equatorial, AltazPrepoint, AltazTarget };

// A frame as the chart makes it: 8400 units wide, the given scale, mode and mirror, about a
// random centre, site and instant.
charts::ChartFrame RandomFrame(Random& random, Mode mode, double scale, int mirror, double& latDeg) {
  charts::ChartFrame f;
  f.boxWidth = 8400;
  f.centreX = f.centreY = 4200;
  f.radius = 8400 / scale * 2 * kDegPerRad;
  f.mirrorX = mirror >= 1;
  f.mirrorY = mirror == 2;
  latDeg = random.Between(-70, 70);
  f.siderealRad = random.Between(0, kTwoPi);
  f.site = astro::SiteAt(latDeg, true);
  f.ra0 = random.Between(0, kTwoPi);
  f.dec0 = f.eqDec0 = random.Between(-80, 80) / kDegPerRad;
  if (mode != Mode::Equatorial) {
    f.altaz = true;
    f.dec0 = random.Between(3, 88) / kDegPerRad;  // the centre's altitude
    f.referenceAz = random.Between(0, 360);
    if (mode == Mode::AltazTarget) f.xShift = random.Between(-0.3, 0.3) * 8400;  // the target off the vertical
  }
  return f;
}

TEST(ChartProjector, RandomStarsLandWhereTheChartFormulasPutThemInEveryModeScaleAndMirror) {
  Random random(20250107);
  const struct {
    Mode mode;
    const char* name;
  } modes[] = {{Mode::Equatorial, "equatorial"}, {Mode::AltazPrepoint, "altaz pre-point"}, {Mode::AltazTarget, "altaz target"}};
  for (const auto& mode : modes) {
    for (double scale : {32.0, 8.0, 2.0, 0.5}) {
      for (int mirror : {0, 1, 2}) {
        double latDeg = 0;
        const charts::ChartFrame f = RandomFrame(random, mode.mode, scale, mirror, latDeg);
        // Stars about the projection centre, out to a little beyond the chart's farthest corner.
        const charts::ChartCap cap = charts::CapOf(f);
        const double reach = 2 * std::atan(1.3 * std::hypot(4200 + std::fabs(f.xShift), 4200) / f.radius);
        double worst = 0, worstAlt = 0;
        int onChart = 0, dropped = 0;
        for (int k = 0; k < 100000; ++k) {
          const double dist = reach * std::sqrt(random.Unit()), bearing = random.Between(0, kTwoPi);
          const double dec = std::asin(std::sin(cap.dec) * std::cos(dist) + std::cos(cap.dec) * std::sin(dist) * std::cos(bearing));
          const double ra = cap.ra + std::atan2(std::sin(bearing) * std::sin(dist) * std::cos(cap.dec),
                                                std::cos(dist) - std::sin(cap.dec) * std::sin(dec));
          const bool mirrored = k % 2 == 0;
          charts::ChartPoint expected;
          double expectedAlt = 90;
          if (f.altaz) {
            double az = 0;
            ReferenceHorizon(ra, dec, f.siderealRad, latDeg, expectedAlt, az);
            expected = ReferenceProject(f, astro::Mod2Pi((f.referenceAz - az) / kDegPerRad), expectedAlt / kDegPerRad, mirrored);
          } else {
            expected = ReferenceProject(f, ra - f.ra0, dec, mirrored);
          }
          const charts::Projected p = charts::Project(f, astro::UnitVectorOf(ra, dec), mirrored);
          // The quick test the star layer makes first never drops a star of the chart.
          if (mirrored && p.on) {
            ASSERT_FALSE(charts::SurelyOffChart(f, astro::UnitVectorOf(ra, dec))) << mode.name << " " << scale;
          }
          dropped += mirrored && charts::SurelyOffChart(f, astro::UnitVectorOf(ra, dec));
          worst = std::max(worst, std::hypot(p.x - expected.x, p.y - expected.y));
          if (f.altaz) worstAlt = std::max(worstAlt, std::fabs(p.alt - expectedAlt));
          // How far inside the chart square the star lies (below 0: outside). On the edge itself
          // the two may differ by the hair between them.
          const double margin = std::min({expected.x, 8400 - expected.x, expected.y, 8400 - expected.y});
          const bool inside = margin >= 0;
          if (std::fabs(margin) > 0.1) {
            EXPECT_EQ(p.on, inside) << mode.name << " " << scale << " " << expected.x << " " << expected.y;
          }
          onChart += inside;
        }
        const std::string what = std::string(mode.name) + " scale " + std::to_string(scale) + " mirror " + std::to_string(mirror);
        EXPECT_LT(worst, 0.01) << what;
        EXPECT_LT(worstAlt, 1e-5) << what;  // single precision of the altitude
        EXPECT_GT(onChart, 10000) << what;  // many of the stars fall on the chart square
        EXPECT_GT(dropped, 5000) << what;   // and the quick test leaves out many of the others
      }
    }
  }
}

// The horizon routine and the chart work out a star's altitude and azimuth with the same
// kernel: at the same site and instant they give the same numbers.
TEST(ChartProjector, HorizonRoutineAndChartAgreeOnAltitudeAndAzimuth) {
  Random random(7);
  for (int k = 0; k < 2000; ++k) {
    astro::AstroState s;
    s.SiteLatitude = static_cast<float>(random.Between(-89, 89));
    s.SiteLongitude = static_cast<float>(random.Between(-180, 180));
    s.workDate.JD = random.Between(2451545, 2470000);
    s.RefractionOn = k % 3 != 0;
    astro::SiderealTime(s);
    charts::ChartFrame f;
    f.altaz = true;
    f.siderealRad = s.LocalSidereal / astro::kHoursPerRad;
    f.site = astro::SiteAt(s.SiteLatitude, s.RefractionOn);
    const double ra = random.Between(0, kTwoPi), dec = std::asin(random.Between(-1, 1));
    float chartAlt = 0, chartAz = 0;
    charts::FrameHorizon(f, ra, dec, chartAlt, chartAz);
    double hourAngle = ra;
    astro::HorizonCoords(s, hourAngle, dec);
    EXPECT_NEAR(chartAlt, s.ResultAlt, 2e-5) << k;
    const double azDiff = std::fabs(chartAz - s.ResultAz);
    EXPECT_LT(std::min(azDiff, 360 - azDiff), 4e-5) << k;
    EXPECT_NEAR(charts::Project(f, ra, dec).alt, s.ResultAlt, 2e-5) << k;
    // The projection that leaves its results in the shared fields leaves the same ones.
    const float alt = s.ResultAlt, az = s.ResultAz;
    charts::ProjectPoint(s, f, ra, dec);
    EXPECT_NEAR(s.ResultAlt, alt, 2e-5) << k;
    EXPECT_LT(std::min(std::fabs(s.ResultAz - az), 360 - std::fabs(s.ResultAz - az)), 4e-5) << k;
  }
}

}  // namespace
