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

namespace {

using cli_test::RunCli;
using Result = cli_test::CliResult;

namespace fs = std::filesystem;

// The number after the last of `anchors`, each searched for after the one before.
double NumberAfter(const std::string& json, std::initializer_list<std::string> anchors) {
  std::size_t pos = 0;
  for (const std::string& a : anchors) {
    pos = json.find(a, pos);
    if (pos == std::string::npos) {
      ADD_FAILURE() << "no " << a << " in\n" << json;
      return NAN;
    }
    pos += a.size();
  }
  return std::strtod(json.c_str() + pos, nullptr);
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
  const std::string& j = r.out;
  for (const char* key : {"\"jd\"", "\"delta_t_s\"", "\"sun\"", "\"longitude_deg\"", "\"distance_au\"", "\"moon\"",
                          "\"semidiameter_deg\"", "\"illuminated\"", "\"limb_angle_deg\"", "\"planets\"", "\"number\"",
                          "\"name\"", "\"magnitude\"", "\"target\"", "\"apparent_ra_hours\"", "\"apparent_dec_deg\"",
                          "\"azimuth_deg\""})
    EXPECT_NE(j.find(key), std::string::npos) << key;
  EXPECT_EQ(j.front(), '{');
  EXPECT_EQ(j.substr(j.size() - 2), "}\n");

  EXPECT_EQ(NumberAfter(j, {"\"jd\": "}), 2460424.5);
  // TT - UTC from the clock's year: 32.184 s + 34 + (2024 - 2009) / 2 whole seconds.
  EXPECT_NEAR(NumberAfter(j, {"\"delta_t_s\": "}), 73.184, 1e-9);

  // The Sun's geometric longitude 34.31 degrees (almanac: apparent 34.30), below the horizon.
  EXPECT_NEAR(NumberAfter(j, {"\"sun\"", "\"longitude_deg\": "}), 34.31, 0.02);
  EXPECT_NEAR(NumberAfter(j, {"\"sun\"", "\"distance_au\": "}), 1.0057, 0.0003);
  EXPECT_LT(NumberAfter(j, {"\"sun\"", "\"altitude_deg\": "}), -18);

  EXPECT_GT(NumberAfter(j, {"\"moon\"", "\"illuminated\": "}), 0.99);
  EXPECT_NEAR(NumberAfter(j, {"\"moon\"", "\"magnitude\": "}), -12.7, 0.2);
  EXPECT_NEAR(NumberAfter(j, {"\"moon\"", "\"semidiameter_deg\": "}), 0.249, 0.003);
  EXPECT_NEAR(NumberAfter(j, {"\"moon\"", "\"dec_deg\": "}), -15.3, 0.5);
  // Near the meridian: at most 90 - 52.5 - 15.3 = 22.2 degrees up, plus refraction.
  double moonAlt = NumberAfter(j, {"\"moon\"", "\"altitude_deg\": "});
  EXPECT_GT(moonAlt, 19);
  EXPECT_LT(moonAlt, 22.3);

  // The six planets in order, Jupiter and Uranus within a degree of each other.
  const char* names[] = {"Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus"};
  std::size_t pos = j.find("\"planets\"");
  for (int n = 2; n <= 7; ++n) {
    pos = j.find("\"number\": " + std::to_string(n), pos);
    ASSERT_NE(pos, std::string::npos) << n;
    EXPECT_EQ(j.compare(j.find("\"name\": ", pos) + 8, std::string(names[n - 2]).size() + 2,
                        "\"" + std::string(names[n - 2]) + "\""),
              0)
        << n;
  }
  double jupiterRa = NumberAfter(j, {"\"Jupiter\"", "\"ra_deg\": "});
  double jupiterDec = NumberAfter(j, {"\"Jupiter\"", "\"dec_deg\": "});
  double uranusRa = NumberAfter(j, {"\"Uranus\"", "\"ra_deg\": "});
  double uranusDec = NumberAfter(j, {"\"Uranus\"", "\"dec_deg\": "});
  EXPECT_LT(Separation(jupiterRa, jupiterDec, uranusRa, uranusDec), 1.0);
  EXPECT_NEAR(NumberAfter(j, {"\"Jupiter\"", "\"magnitude\": "}), -2.0, 0.15);
  EXPECT_NEAR(NumberAfter(j, {"\"Venus\"", "\"magnitude\": "}), -3.9, 0.15);

  // Polaris, apparent place of 2024 April: 3h 00m, +89 deg 22.1'; at Berlin about 52 deg up,
  // just east of north.
  EXPECT_NEAR(NumberAfter(j, {"\"target\"", "\"apparent_ra_hours\": "}), 3.01, 0.02);
  EXPECT_NEAR(NumberAfter(j, {"\"target\"", "\"apparent_dec_deg\": "}), 89.368, 0.003);
  EXPECT_NEAR(NumberAfter(j, {"\"target\"", "\"altitude_deg\": "}), 51.9, 0.3);
  double az = NumberAfter(j, {"\"target\"", "\"azimuth_deg\": "});
  EXPECT_TRUE(az < 1.5 || az > 358.5) << az;
}

TEST(EphemerisCommand, TargetOnlyWhenAsked) {
  Result r = RunCli("ephemeris --jd 2451545 --lat -33.9 --lon 151.2 --now 2000-01-01T12:00:00 " + kData);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.find("\"target\""), std::string::npos);
  EXPECT_NEAR(NumberAfter(r.out, {"\"delta_t_s\": "}), 32.184 + 34 - 5, 1e-9);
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
