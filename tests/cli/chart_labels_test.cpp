// starwick-cli chart on the demonstration set-up: every label the chart shows has its size
// beside its place, lies wholly on the chart and overlaps no other label.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "cli_runner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class DemoCharts : public cli_test::DemoDirTest {
 protected:
  cli_test::CliResult Chart(const std::string& options) { return Run("chart --json " + options); }
};

TEST_F(DemoCharts, LabelsNeitherOverlapNorLeaveTheChartAt32And8Degrees) {
  int charts = 0, labels = 0, names = 0;
  for (int event = 1; event <= 7; ++event)
    for (const char* mode : {"altaz", "equatorial"})
      // The 8 degree charts with their constellations switched on: every kind of label.
      for (const char* scale : {"32", "8 --toggle const"}) {
        const std::string options = "--event " + std::to_string(event) + " --mode " + mode + " --scale " + scale;
        const cli_test::CliResult r = Chart(options);
        if (r.exitCode != 0) continue;  // an event without a chart at this site
        const json j = json::parse(r.out, nullptr, false);
        ASSERT_TRUE(j.is_object()) << options << "\n" << r.out;
        ++charts;
        const json& shown = j["labels"];
        for (std::size_t a = 0; a < shown.size(); ++a) {
          const json& l = shown[a];
          ASSERT_TRUE(l.contains("width") && l.contains("height")) << l.dump();
          const int left = l["left"], top = l["top"], width = l["width"], height = l["height"];
          EXPECT_GT(width, 0) << l.dump();
          EXPECT_GT(height, 0) << l.dump();
          EXPECT_TRUE(left >= 0 && top >= 0 && left + width <= 8400 && top + height <= 8400)
              << options << ": " << l.dump() << " leaves the chart";
          ++labels;
          if (l["control"].get<std::string>().rfind("ConstName", 0) == 0) ++names;
          for (std::size_t b = 0; b < a; ++b) {
            const json& o = shown[b];
            const int ol = o["left"], ot = o["top"], ow = o["width"], oh = o["height"];
            const bool overlap = left < ol + ow && ol < left + width && top < ot + oh && ot < top + height;
            EXPECT_FALSE(overlap) << options << ": " << l.dump() << " overlaps " << o.dump();
          }
        }
      }
  EXPECT_GE(charts, 14);
  EXPECT_GE(labels, 50);
  EXPECT_GE(names, 14);
}

// The constellations drawn: each name with its abbreviation at the middle of its label, and
// the number of line segments of the figures; none once the Const button is pressed.
TEST_F(DemoCharts, ConstellationsAreListedWithTheirLabelsAndSegments) {
  const cli_test::CliResult r = Chart("--event 1 --scale 32");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json j = json::parse(r.out);
  ASSERT_TRUE(j.contains("constellations") && j.contains("constellation_segments")) << r.out;
  EXPECT_GT(j["constellation_segments"].get<int>(), 10);
  const json& named = j["constellations"];
  ASSERT_FALSE(named.empty());
  bool orion = false;
  for (const json& c : named) {
    orion = orion || (c["abbr"] == "Ori" && c["name"] == "Orion");
    EXPECT_EQ(c["abbr"].get<std::string>().size(), 3u) << c.dump();
    const double x = c["x"], y = c["y"];
    const bool labelled = std::any_of(j["labels"].begin(), j["labels"].end(), [&](const json& l) {
      return l["caption"] == c["name"] && l["left"].get<int>() + l["width"].get<int>() / 2.0 == x &&
             l["top"].get<int>() + l["height"].get<int>() / 2.0 == y;
    });
    EXPECT_TRUE(labelled) << c.dump();
  }
  EXPECT_TRUE(orion) << named.dump();

  const json off = json::parse(Chart("--event 1 --scale 32 --toggle const").out);
  EXPECT_TRUE(off["constellations"].empty());
  EXPECT_EQ(off["constellation_segments"], 0);
}

}  // namespace
