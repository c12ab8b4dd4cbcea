// starwick-cli chart on the demonstration set-up: every label the chart shows has its size
// beside its place, lies wholly on the chart and keeps 2 pixels from every other label and
// from the symbols of the bright stars.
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

// The least room between two labels, or a label and a bright star's symbol: 2 pixels of 15
// chart units.
constexpr int kGap = 30;

struct Box {
  double left, top, right, bottom;
  // The room between two boxes: negative when they overlap.
  double RoomTo(const Box& o) const {
    return std::max(std::max(o.left - right, left - o.right), std::max(o.top - bottom, top - o.bottom));
  }
};

TEST_F(DemoCharts, LabelsKeepTheirGapAndStayOnTheChartAt32And8Degrees) {
  int charts = 0, labels = 0, names = 0, brightStars = 0;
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
          if (l["kind"] == "constellation") ++names;
          const Box box{double(left), double(top), double(left + width), double(top + height)};
          for (std::size_t b = 0; b < a; ++b) {
            const json& o = shown[b];
            const int ol = o["left"], ot = o["top"], ow = o["width"], oh = o["height"];
            EXPECT_GE(box.RoomTo(Box{double(ol), double(ot), double(ol + ow), double(ot + oh)}), kGap)
                << options << ": " << l.dump() << " is close to " << o.dump();
          }
          // The symbols of the stars of plotted magnitude 4.5 and brighter.
          for (const json& star : j["stars"]) {
            const double radius = star["symbol_radius"], x = star["x"], y = star["y"];
            if (radius <= 0 || star["plotted_magnitude"].get<double>() > 4.5) continue;
            ++brightStars;
            EXPECT_GE(box.RoomTo(Box{x - radius, y - radius, x + radius, y + radius}), kGap - 1)
                << options << ": " << l.dump() << " is close to the star " << star.dump();
          }
        }
      }
  EXPECT_GE(charts, 14);
  EXPECT_GE(labels, 50);
  EXPECT_GE(names, 14);
  EXPECT_GT(brightStars, 0);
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
      return l["kind"] == "constellation" && l["text"] == c["name"] && l["left"].get<int>() + l["width"].get<int>() / 2.0 == x &&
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
