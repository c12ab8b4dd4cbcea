#include <gtest/gtest.h>

#include "cli_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using cli_test::RunCli;
using Result = cli_test::CliResult;
using nlohmann::json;

namespace fs = std::filesystem;

// The command's standard output read as one JSON object.
json Parsed(const Result& r) {
  json j = json::parse(r.out, nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << "not JSON:\n" << r.out;
  return j.is_object() ? j : json::object();
}

// Angular distance of two places given in degrees, degrees.
double Separation(double ra1, double dec1, double ra2, double dec2) {
  const double r = 3.14159265358979323846 / 180;
  double c = std::sin(dec1 * r) * std::sin(dec2 * r) + std::cos(dec1 * r) * std::cos(dec2 * r) * std::cos((ra1 - ra2) * r);
  return std::acos(std::min(1.0, c)) / r;
}

const std::string kData = std::string("--dir \"") + STARWICK_DATA_DIR + "\"";

TEST(EphemerisCommand, PrintsTheProgramsPlacesAsJson) {
  // 2024 April 24, 0 h UT, at Berlin: the full Moon (23h49m UT on the 23rd) low in the
  // south, Jupiter three days after its conjunction with Uranus, and Polaris as target.
  Result r = RunCli("ephemeris --jd 2460424.5 --lat 52.5 --lon 13.4 --ra 2.5303 --dec 89.2641 --now 2024-04-23T00:00:00 " +
                    kData);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json j = Parsed(r);
  const json &sun = j["sun"], &moon = j["moon"], &target = j["target"];

  EXPECT_EQ(j["jd"], 2460424.5);
  // TT - UTC from the clock's year: 32.184 s + 34 + (2024 - 2009) / 2 whole seconds.
  EXPECT_NEAR(j["delta_t_s"].get<double>(), 73.184, 1e-9);

  // The Sun's geometric longitude 34.31 degrees (almanac: apparent 34.30), below the horizon.
  EXPECT_NEAR(sun["longitude_deg"].get<double>(), 34.31, 0.02);
  EXPECT_NEAR(sun["distance_au"].get<double>(), 1.0057, 0.0003);
  EXPECT_LT(sun["altitude_deg"].get<double>(), -18);

  EXPECT_GT(moon["illuminated"].get<double>(), 0.99);
  EXPECT_NEAR(moon["magnitude"].get<double>(), -12.7, 0.2);
  EXPECT_NEAR(moon["semidiameter_deg"].get<double>(), 0.249, 0.003);
  EXPECT_NEAR(moon["dec_deg"].get<double>(), -15.3, 0.5);
  EXPECT_TRUE(moon.contains("ra_deg") && moon.contains("limb_angle_deg")) << moon;
  // Near the meridian: at most 90 - 52.5 - 15.3 = 22.2 degrees up, plus refraction.
  const double moonAlt = moon["altitude_deg"];
  EXPECT_GT(moonAlt, 19);
  EXPECT_LT(moonAlt, 22.3);

  // The six planets in order, Jupiter and Uranus within a degree of each other.
  const char* names[] = {"Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus"};
  const json& planets = j["planets"];
  ASSERT_EQ(planets.size(), 6u) << planets;
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(planets[k]["number"], k + 2);
    EXPECT_EQ(planets[k].value("name", ""), names[k]);
  }
  const json &venus = planets[1], &jupiter = planets[3], &uranus = planets[5];
  EXPECT_LT(Separation(jupiter["ra_deg"], jupiter["dec_deg"], uranus["ra_deg"], uranus["dec_deg"]), 1.0);
  EXPECT_NEAR(jupiter["magnitude"].get<double>(), -2.0, 0.15);
  EXPECT_NEAR(venus["magnitude"].get<double>(), -3.9, 0.15);

  // Polaris, apparent place of 2024 April: 3h 00m, +89 deg 22.1'; at Berlin about 52 deg up,
  // just east of north.
  EXPECT_NEAR(target["apparent_ra_hours"].get<double>(), 3.01, 0.02);
  EXPECT_NEAR(target["apparent_dec_deg"].get<double>(), 89.368, 0.003);
  EXPECT_NEAR(target["altitude_deg"].get<double>(), 51.9, 0.3);
  const double az = target["azimuth_deg"];
  EXPECT_TRUE(az < 1.5 || az > 358.5) << az;
}

TEST(EphemerisCommand, TargetOnlyWhenAsked) {
  Result r = RunCli("ephemeris --jd 2451545 --lat -33.9 --lon 151.2 --now 2000-01-01T12:00:00 " + kData);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json j = Parsed(r);
  EXPECT_FALSE(j.contains("target"));
  EXPECT_NEAR(j["delta_t_s"].get<double>(), 32.184 + 34 - 5, 1e-9);
}

TEST(EphemerisCommand, BadArgumentsGiveUsageAndExitTwo) {
  const char* cases[] = {
      "ephemeris --lat 52 --lon 13",                         // no --jd
      "ephemeris --jd 2460424.5 --lat north --lon 13",       // not a number
      "ephemeris --jd 2460424.5 --lat 52 --lon 13 --ra 2",   // --ra without --dec
      "ephemeris --jd 2460424.5 --lat 52 --lon 13 --alt 5",  // no such option
      "ephemeris --jd 100 --lat 52 --lon 13",                // outside the years of the series
      "ephemeris --jd 2460424.5 --lat 95 --lon 13",          // no such latitude
      "ephemeris --jd 2460424.5 --lat 52 --lon",             // option without its value
      "ephemeris --jd 2460424.5 --lat 52 --lon 13 --now yesterday",
  };
  for (const char* c : cases) {
    Result r = RunCli(std::string(c) + " " + kData);
    EXPECT_EQ(r.exitCode, 2) << c;
    EXPECT_NE(r.err.find("usage: starwick-cli ephemeris"), std::string::npos) << c << "\n" << r.err;
    EXPECT_TRUE(r.out.empty()) << c;
  }
}

}  // namespace
