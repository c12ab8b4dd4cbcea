// Several stations of one event: every site solved at once, the deployment page's order and
// marks, the combined magnitude and drop, and the pack of the stations' sheets.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "charts/deployment_page.h"
#include "platform/recording_surface.h"
#include "cli_runner.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(DeploymentPage, CombinedMagnitudeAndDrop) {
  struct Case {
    double asteroid, star, combined, drop;
  };
  for (const Case c : {Case{14.0, 12.0, 11.84, 2.16}, Case{12.0, 14.0, 11.84, 0.16}, Case{10.0, 10.0, 9.25, 0.75},
                       Case{18.0, 9.0, 9.00, 9.00}}) {
    EXPECT_NEAR(charts::CombinedMagnitude(c.asteroid, c.star), c.combined, 0.005) << c.asteroid << " " << c.star;
    EXPECT_NEAR(charts::MagnitudeDrop(c.asteroid, c.star), c.drop, 0.005) << c.asteroid << " " << c.star;
  }
}

// The set-up order goes by the alignment, or by the recording start where that is earlier;
// stations without a pointing come last; alignments closer than the gap are marked.
TEST(DeploymentPage, SetUpOrderAndTooCloseMarks) {
  const double minute = 1.0 / 1440, t = 2460000.5;
  struct Station {
    const char* name;
    bool solved;
    double alignMinutes, initiateMinutes;  // initiate 0: no exposure timed
  };
  struct Case {
    std::vector<Station> stations;
    double gap;
    std::vector<std::string> order;
    std::vector<bool> marked;  // in the order
  };
  const std::vector<Case> cases = {
      // A recording start earlier than the station's alignment puts it first.
      {{{"A", true, 0, 0}, {"B", true, 30, 0}, {"C", true, 60, 25}}, 10, {"A", "C", "B"}, {false, false, false}},
      // Alignments 9 minutes apart are too close for one person; 10 minutes are not.
      {{{"A", true, 0, 0}, {"B", true, 9, 0}, {"C", true, 19, 0}}, 10, {"A", "B", "C"}, {true, true, false}},
      // A wider gap marks all three; marks compare alignments, not recording starts.
      {{{"A", true, 0, 0}, {"B", true, 9, 0}, {"C", true, 19, 1}}, 15, {"A", "C", "B"}, {true, true, true}},
      // The unsolved station goes last and is never marked, however close its times.
      {{{"X", false, 0, 0}, {"A", true, 40, 0}, {"B", true, 5, 0}}, 60, {"B", "A", "X"}, {true, true, false}},
  };
  for (std::size_t n = 0; n < cases.size(); ++n) {
    std::vector<charts::DeploymentRow> rows;
    int site = 0;
    for (const Station& s : cases[n].stations) {
      charts::DeploymentRow r;
      r.site = site++;
      r.name = s.name;
      r.solved = s.solved;
      if (s.solved) {
        r.alignJD = t + s.alignMinutes * minute;
        r.initiateJD = s.initiateMinutes > 0 ? t + s.initiateMinutes * minute : 0;
      }
      rows.push_back(r);
    }
    charts::OrderForSetUp(rows, cases[n].gap);
    ASSERT_EQ(rows.size(), cases[n].order.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
      EXPECT_EQ(rows[k].name, cases[n].order[k]) << "case " << n << " row " << k;
      EXPECT_EQ(rows[k].tooClose, cases[n].marked[k]) << "case " << n << " row " << k;
    }
  }
}

// The page itself: a mark beside each station too close to another, a station without a
// pointing named with its reason (in the table and among the chords), the combined magnitude
// and drop, and everything in black on the white page.
TEST(DeploymentPage, DrawsTheMarksTheRefusalAndTheDrop) {
  charts::DeploymentPage page;
  page.eventLine = "(433) Eros";
  page.asteroidMagnitude = 14.0;
  page.starMagnitude = 12.0;
  const double t = 2460000.5, minute = 1.0 / 1440;
  const struct {
    const char* name;
    bool solved;
    double alignMinutes;
  } stations[] = {{"North", true, 0}, {"Middle", true, 4}, {"South", true, 30}, {"Set", false, 0}};
  int site = 0;
  for (const auto& s : stations) {
    charts::DeploymentRow r;
    r.site = site++;
    r.name = s.name;
    r.solved = s.solved;
    r.alignJD = t + s.alignMinutes * minute;
    r.distanceText = "+1.0";
    r.eventTimeText = "21:00:00";
    if (!s.solved) r.problem = "This event has a negative altitude!";
    page.rows.push_back(r);
  }
  charts::OrderForSetUp(page.rows, page.gapMinutes);
  platform::RecordingSurface sheet(11000, 15600);
  charts::DrawDeploymentPage(sheet, page);
  int marks = 0;
  for (const platform::Drawn& d : sheet.Items()) {
    if (d.kind == platform::DrawnKind::Text || d.kind == platform::DrawnKind::Line) {
      EXPECT_EQ(d.colour, core::kBlack) << d;
    }
    marks += d.kind == platform::DrawnKind::Text && d.text == "<< too close";
  }
  EXPECT_EQ(marks, 2);
  EXPECT_NE(sheet.FindText("No pointing: This event has a negative altitude!"), nullptr);
  EXPECT_NE(sheet.FindText("Set  21:00:00  +1.0 km  (no pointing)"), nullptr);
  EXPECT_NE(sheet.FindText("Asteroid 14.0    Star 12.0    Combined magnitude 11.84    Expected drop 2.16 mag"), nullptr);
}

json Parse(const std::string& text) {
  json j = json::parse(text, nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << text;
  return j;
}

// The demonstration's events of several stations: the first of four, the fifth of five.
class AllSitesOfTheDemo : public cli_test::DemoDirTest {};

// Each station of a five-site event, solved with the others, is what `solve --site K
// --json` gives for it, with its site's name.
TEST_F(AllSitesOfTheDemo, JsonIsTheSingleSiteObjects) {
  const char* names[] = {"Frankfurt am Main DE", "Darmstadt DE", "Heidelberg DE", "Speyer DE", "Karlsruhe DE"};
  for (const std::string mode : {"altaz", "equatorial"}) {
    const auto all = Run("solve --event 5 --all-sites --json --mode " + mode);
    ASSERT_EQ(all.exitCode, 0) << all.err;
    json list = Parse(all.out);
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 5u);
    for (int k = 0; k < 5; ++k) {
      const auto one = Run("solve --event 5 --json --mode " + mode + " --site " + std::to_string(k));
      ASSERT_EQ(one.exitCode, 0) << one.err;
      json station = list[k];
      EXPECT_EQ(station.value("site_name", ""), names[k]);
      station.erase("site_name");
      EXPECT_EQ(station, Parse(one.out)) << mode << " site " << k;
    }
  }
}

// The pack of the five stations: the deployment page, then each station's sheet as `sheet
// --site K` prints it, in the order of setting up (here by the alignment times, from the
// station farthest south).
TEST_F(AllSitesOfTheDemo, PackHoldsEachStationsOwnSheetInSetUpOrder) {
  const fs::path pack = dir_ / "pack.pdf";
  const auto r = Run("sheets --event 5 --all-sites --pdf \"" + pack.string() + "\"");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("6 pages printed to"), std::string::npos) << r.out;
  const int order[] = {4, 3, 2, 1, 0};
  std::vector<std::string> pages;
  for (int k = 0; k < 5; ++k) {
    const fs::path one = dir_ / ("site" + std::to_string(k) + ".pdf");
    const auto sheet = Run("sheet --event 5 --site " + std::to_string(k) + " --pdf \"" + one.string() + "\"");
    ASSERT_EQ(sheet.exitCode, 0) << sheet.err;
    pages.push_back(cli_test::RenderedPage(one, 1));
  }
  EXPECT_NE(pages[0], pages[1]);  // the stations' sheets differ, so the comparison can tell them apart
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(cli_test::RenderedPage(pack, i + 2) == pages[order[i]]) << "pack page " << i + 2;
}

// In Goto mode each station halts at its own event time, also a station that sees the event
// before the site nearest home (Karlsruhe, four seconds before Heidelberg): the halt of the
// site nearest home would be after the event there.
TEST_F(AllSitesOfTheDemo, GotoStationsHaltAtTheirOwnEventTime) {
  const auto all = Run("solve --event 1 --all-sites --json --mode goto");
  ASSERT_EQ(all.exitCode, 0) << all.err << all.out;
  json list = Parse(all.out);
  ASSERT_TRUE(list.is_array());
  ASSERT_EQ(list.size(), 4u);
  for (const json& station : list) {
    EXPECT_NEAR(station.value("goto_jd", 0.0), station.value("event_jd", 1.0), 1e-6) << station["site_name"];
    for (const json& m : station["messages"]) EXPECT_EQ(m.get<std::string>().find("after the event"), std::string::npos) << m;
  }
  // Alone, Karlsruhe halts at its own event time too, on the event's night (not the day before).
  const auto alone = Run("solve --event 1 --site 3 --mode goto --json");
  ASSERT_EQ(alone.exitCode, 0) << alone.err;
  const json karlsruhe = Parse(alone.out);
  EXPECT_NEAR(karlsruhe.value("goto_jd", 0.0), karlsruhe.value("event_jd", 1.0), 1e-6);
}

// An event seen from Greenwich and from a station where its target has set: the station is
// listed with the program's message and the command exits 1 after listing both; the pack
// gives the deployment page and Greenwich's sheet, and names the other station.
class StationBelowTheHorizon : public ::testing::Test {
 protected:
  StationBelowTheHorizon() {
    cli_test::PrepareGreenwichDir(dir_);
    cli_test::WriteLines(dir_ / "Events.dat",
                         {"1", "(433) Eros", "14.0", "6.2", "05 30 00.0", "+22 00 00", "12.0", "80", "2.1", "2",
                          "Greenwich", "51.0000", "0.0000", "-5.2", "75", "2024-02-10", "18:30:00",
                          "Honolulu", "21.3000", "-157.8000", "+4.0", "60", "2024-02-10", "18:30:04"});
  }
  cli_test::CliResult Run(const std::string& command) {
    return cli_test::RunCli(command + " --dir \"" + dir_.string() + "\" --now 2024-02-01T00:00:00");
  }
  testing_support::TempDir temp_;
  fs::path dir_ = temp_.path();
};

TEST_F(StationBelowTheHorizon, IsListedWithItsMessage) {
  const auto text = Run("solve --event 1 --all-sites");
  EXPECT_EQ(text.exitCode, 1);
  EXPECT_NE(text.out.find("site 0 Greenwich\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("site 1 Honolulu\nNo solution: This event has a negative altitude!"), std::string::npos)
      << text.out;
  EXPECT_NE(text.err.find("1 of 2 sites of event 1 have no solution"), std::string::npos) << text.err;

  const auto j = Run("solve --event 1 --all-sites --json --mode goto");
  EXPECT_EQ(j.exitCode, 1);
  json list = Parse(j.out);
  ASSERT_TRUE(list.is_array());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[0].contains("goto")) << list[0];
  EXPECT_EQ(list[1].value("problem", ""), "This event has a negative altitude!");
  EXPECT_EQ(list[1].value("site_name", ""), "Honolulu");

  const auto pack = Run("sheets --event 1 --all-sites --pdf \"" + (dir_ / "pack.pdf").string() + "\"");
  ASSERT_EQ(pack.exitCode, 0) << pack.err;
  EXPECT_NE(pack.out.find("message: site 1 Honolulu: This event has a negative altitude!: no sheet"),
            std::string::npos)
      << pack.out;
  EXPECT_EQ(cli_test::PagesOf(dir_ / "pack.pdf"), 2);
}

TEST_F(StationBelowTheHorizon, APackWithoutAnySheetWritesNothing) {
  cli_test::WriteLines(dir_ / "Events.dat",
                       {"1", "(433) Eros", "14.0", "6.2", "05 30 00.0", "+22 00 00", "12.0", "80", "2.1", "1",
                        "Honolulu", "21.3000", "-157.8000", "+4.0", "60", "2024-02-10", "18:30:04"});
  const auto pack = Run("sheets --event 1 --all-sites --pdf \"" + (dir_ / "pack.pdf").string() + "\"");
  EXPECT_EQ(pack.exitCode, 1);
  EXPECT_NE(pack.err.find("no site of event 1 has a pointing: nothing was printed to"), std::string::npos) << pack.err;
  EXPECT_FALSE(fs::exists(dir_ / "pack.pdf"));
  for (const char* bad : {"sheets --all-sites --pdf x.pdf", "sheets --all-sites --event 1 --from 2024-02-10 --pdf x.pdf",
                          "sheets --event 1 --from 2024-02-10 --pdf x.pdf", "solve --event 1 --all-sites --site 0"})
    EXPECT_EQ(Run(bad).exitCode, 2) << bad;
}

}  // namespace
