// starwick-cli chart on the demonstration set-up: every label the chart shows has its size
// beside its place, lies wholly on the chart and overlaps no other label.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "cli_runner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class DemoCharts : public ::testing::Test {
 protected:
  DemoCharts() {
    dir_ = fs::temp_directory_path() / ("starwick-chart-labels-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::copy(fs::path(STARWICK_DATA_DIR) / "demo", dir_, fs::copy_options::recursive);
  }
  ~DemoCharts() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  cli_test::CliResult Chart(const std::string& options) {
    return cli_test::RunCli("chart --json " + options + " --dir \"" + dir_.string() + "\" --now 2025-01-01T00:00:00");
  }
  fs::path dir_;
};

TEST_F(DemoCharts, LabelsNeitherOverlapNorLeaveTheChartAt32And8Degrees) {
  int charts = 0, labels = 0;
  for (int event = 1; event <= 7; ++event)
    for (const char* mode : {"altaz", "equatorial"})
      for (const char* scale : {"32", "8"}) {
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
}

}  // namespace
