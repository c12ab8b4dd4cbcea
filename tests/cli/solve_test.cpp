// starwick-cli solve on a working directory with one event seen from two English sites.
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "support/temp_dir.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/settings.h"
#include "astro/angles.h"
#include "core/text1252.h"
#include "handlers/pointing_handlers.h"
#include "handlers/settings_handlers.h"
#include "pointing/pointing.h"

namespace {

using Result = cli_test::CliResult;
using nlohmann::json;

namespace fs = std::filesystem;

class SolveCommand : public ::testing::Test {
 protected:
  SolveCommand() {
    cli_test::PrepareGreenwichDir(dir_);
    Write("Events.dat", {"1", "(433) Eros", "11.5", "6.2", "05 30 00.0", "+22 00 00", "10.8", "80", "2.1", "2",
                         "Greenwich", "51.0000", "0.0000", "-5.2", "75", "2024-02-10", "18:30:00",
                         "Oxford", "51.7500", "-1.2500", "12.0", "60", "2024-02-10", "18:30:05"});
  }

  void Write(const std::string& name, const std::vector<std::string>& lines) { cli_test::WriteLines(dir_ / name, lines); }

  Result Solve(const std::string& arguments) {
    return cli_test::RunCli("solve --dir \"" + dir_.string() + "\" --now 2024-02-01T00:00:00 " + arguments);
  }

  testing_support::TempDir temp_;
  fs::path dir_ = temp_.path();
};

// The command's standard output read as one JSON object.
json Parsed(const Result& r) {
  json j = json::parse(r.out, nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << "not JSON:\n" << r.out;
  EXPECT_TRUE(j.is_object()) << r.out;
  return j.is_object() ? j : json::object();
}

TEST_F(SolveCommand, AltazimuthSolutionAsJson) {
  Result r = Solve("--event 1 --json");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json j = Parsed(r);
  EXPECT_EQ(j.value("mode", ""), "altaz");
  EXPECT_EQ(j["alignment"].value("axis", ""), "altitude");
  EXPECT_EQ(j["instructions"].at(1), "2)  Point a stationary telescope at the star.");
  // The fixture has no Tycho-2 catalogue: the start-up's chart says so, and nothing else is said.
  ASSERT_EQ(j["messages"].size(), 1u) << j["messages"];
  EXPECT_EQ(j["messages"][0].get<std::string>().rfind("The Tycho-2 catalogue in ", 0), 0u) << j["messages"];
  const double event = j["event_jd"], align = j["alignment"]["jd"];
  EXPECT_LT(align, event);
  EXPECT_GT(align, event - 0.5);
  // The first of the listed stars is the alignment star, at the alignment time.
  ASSERT_FALSE(j["stars"].empty());
  const json& first = j["stars"][0];
  EXPECT_EQ(first["number"], 1);
  EXPECT_NEAR(first["jd"].get<double>(), align, 1e-6);
  EXPECT_NEAR(first["ra_deg"].get<double>(), j["alignment"]["star_ra_deg"].get<double>(), 1e-5);
}

// The star's altitude given is the apparent one the offset comes from: with the offset it
// is the target's. Each listed star says whether it aligns too late, and the note says
// what the mark means.
TEST_F(SolveCommand, StarAltitudeAndTooLateStarsAsJson) {
  Result r = Solve("--event 1 --axis altitude --json");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json j = Parsed(r);
  ASSERT_EQ(j["alignment"]["axis"], "altitude") << r.out;
  EXPECT_NEAR(j["alignment"]["star_altitude_deg"].get<double>() + j["alignment"]["offset_deg"].get<double>(),
              j["target"]["altitude_deg"].get<double>(), 2e-4);
  int late = 0;
  for (const json& star : j["stars"]) late += star.at("too_late").get<bool>();
  EXPECT_GE(j["stars"].size(), 2u);
  EXPECT_EQ(late > 0, j["star_list_note"].get<std::string>().find("* too late: ") != std::string::npos) << r.out;
  Result text = Solve("--event 1 --axis altitude");
  EXPECT_EQ(late > 0, text.out.find("* too late: ") != std::string::npos) << text.out;
}

TEST_F(SolveCommand, GotoCoordinatesForAHaltAnHourBeforeTheEvent) {
  Result r = Solve("--event 1 --mode goto --halt 17:30:00 --json");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json j = Parsed(r);
  EXPECT_TRUE(j["alignment"].is_null());
  EXPECT_NEAR(j["goto_jd"].get<double>(), j["event_jd"].get<double>() - 1.0 / 24, 2e-6);
  const double ra = j["target"]["apparent_ra_hours"], dec = j["target"]["apparent_dec_deg"];
  // The Goto frame's lines: the halt, then the place of date and the same place J2000.
  ASSERT_EQ(j["instructions"].size(), 6u) << r.out;
  EXPECT_EQ(j["instructions"][3].get<std::string>(),
            core::ToUtf8(pointing::PositionText(astro::Mod24(ra - 1 / 0.9972695677), dec, true)) + " (of date)");
  // The same place in both frames, for a hand controller that takes either.
  const json& place = j["goto"];
  ASSERT_TRUE(place.is_object()) << r.out;
  EXPECT_NEAR(place["ra_hours_of_date"].get<double>(), astro::Mod24(ra - 1 / 0.9972695677), 1e-6);
  EXPECT_NEAR(place["dec_deg_of_date"].get<double>(), dec, 1e-6);
  const double ra2000 = place["ra_hours_j2000"], dec2000 = place["dec_deg_j2000"];
  EXPECT_NEAR(ra2000, j["prepoint"]["ra_hours"].get<double>(), 1e-6);
  EXPECT_GT(std::fabs(ra2000 - astro::Mod24(ra - 1 / 0.9972695677)), 1e-4);  // precession since 2000 moves it
  EXPECT_EQ(j["instructions"][4].get<std::string>(), core::ToUtf8(pointing::PositionText(ra2000, dec2000, true)) + " (J2000)");
}

// --halt is a time within the 24 hours before the event, --day-offset moves it by whole
// days; a halt after the event gives no coordinates and exit 1, one after the drift-scan
// Initiate time is marked.
TEST_F(SolveCommand, GotoHaltOnTheDayBeforeTheEvent) {
  struct Case {
    const char* arguments;
    int exitCode;
    double minutes;  // the halt, from the event
  };
  const Case cases[] = {
      {"--halt 18:20:00", 0, -10},
      {"--halt 18:40:00", 0, -1430},  // the evening before, not ten minutes after
      {"--halt 18:20:00 --day-offset -1", 0, -10 - 1440},
      {"--halt 18:20:00 --day-offset 1", 1, 1430},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    Result r = Solve(std::string("--event 1 --mode goto --json ") + c.arguments);
    ASSERT_EQ(r.exitCode, c.exitCode) << r.err;
    if (c.exitCode != 0) {
      EXPECT_TRUE(r.out.empty()) << r.out;
      EXPECT_NE(r.err.find("message: The alignment time is after the event."), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("starwick-cli: The halt at 2024-02-11 18:20:00 UTC is after the event at 2024-02-10 "
                           "18:30:00 UTC."),
                std::string::npos)
          << r.err;
      continue;
    }
    const json j = Parsed(r);
    EXPECT_NEAR((j["goto_jd"].get<double>() - j["event_jd"].get<double>()) * 1440, c.minutes, 1e-3);
    EXPECT_FALSE(j["goto"]["too_late"].get<bool>());
  }
  // The camera's 60 s exposure starts at 18:27:00: a halt after it is marked, and the
  // instructions are still given.
  Result r = Solve("--event 1 --mode goto --halt 18:28:00");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("4)  Halt tracking at the time displayed\n* The halt at 2024-02-10 18:28:00 UTC is after the "
                       "drift-scan Initiate time 18:27:00 UTC.\n"),
            std::string::npos)
      << r.out;
}

// Alignment times already past are marked; the first star is one still to come.
TEST_F(SolveCommand, PastAlignmentTimesAreMarked) {
  auto solveAt = [this](const std::string& now) {
    return cli_test::RunCli("solve --dir \"" + dir_.string() + "\" --now " + now + " --event 1 --json");
  };
  // Half an hour before the event: the star an hour west is past, the first is a later one.
  Result r = solveAt("2024-02-10T18:00:00");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json j = Parsed(r);
  const double now = j["event_jd"].get<double>() - 30.0 / 1440;
  EXPECT_GE(j["alignment"]["jd"].get<double>(), now);
  ASSERT_FALSE(j["stars"].empty());
  for (const json& star : j["stars"]) EXPECT_FALSE(star.at("past").get<bool>()) << star;
  // After the event every star is past, in the JSON and in the text.
  r = solveAt("2024-02-10T19:00:00");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  j = Parsed(r);
  for (const json& star : j["stars"]) EXPECT_TRUE(star.at("past").get<bool>()) << star;
  EXPECT_NE(j["star_list_note"].get<std::string>().find("- past: aligned before now, 2024-02-10 19:00:00 UTC."),
            std::string::npos);
  r = cli_test::RunCli("solve --dir \"" + dir_.string() + "\" --now 2024-02-10T19:00:00 --event 1");
  EXPECT_NE(r.out.find("\n1- "), std::string::npos) << r.out;
}

TEST_F(SolveCommand, TextShowsTheFrameAndTheOtherSite) {
  Result r = Solve("--event 1 --site 1 --mode equatorial --form relative");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("site 1 Oxford"), std::string::npos);
  EXPECT_NE(r.out.find("4)  Halt tracking at this UTC time.\n2024-02-10    "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("3)  Adjust relative declination."), std::string::npos);
  EXPECT_NE(r.out.find("Mag Limit "), std::string::npos);
}

TEST_F(SolveCommand, BadRequestsAreNamed) {
  EXPECT_EQ(Solve("").exitCode, 2);
  EXPECT_EQ(Solve("--event 1 --mode sideways").exitCode, 2);
  Result r = Solve("--event 4");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Events.dat"), std::string::npos);
  r = Solve("--event 1 --site 5");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("no site 5"), std::string::npos);

  // Numbers are checked before they become integers or loop counts.
  for (const char* bad : {"--event 1e20", "--event inf", "--event 1 --site 1e20", "--event 1 --site -3",
                          "--event 1 --day-offset 1e20", "--event 1 --day-offset 100000", "--event 1 --day-offset nan"}) {
    r = Solve(bad);
    EXPECT_EQ(r.exitCode, 2) << bad;
    EXPECT_EQ(r.err.rfind("starwick-cli: ", 0), 0u) << bad << ": " << r.err;
  }
}

// The start-up's messages reach the command's output: a second event whose site lies
// beyond the pole is named, and the first is still solved.
TEST_F(SolveCommand, StartUpMessagesAreShown) {
  Write("Events.dat", {"2", "(433) Eros", "11.5", "6.2", "05 30 00.0", "+22 00 00", "10.8", "80", "2.1", "1",
                       "Greenwich", "51.0000", "0.0000", "-5.2", "75", "2024-02-10", "18:30:00",
                       "(7) Iris", "11.5", "6.2", "05 30 00.0", "+22 00 00", "10.8", "80", "2.1", "1",
                       "Nowhere", "1e308", "0.0000", "-5.2", "75", "2024-02-11", "18:30:00"});
  Result r = Solve("--event 1");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("message: Events.dat, line 28: the latitude \"1e308\" lies beyond 90 degrees!"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Event 1  (433) Eros"), std::string::npos);
}

}  // namespace

namespace {

// starwick-cli chart on the same working directory.
class ChartCommand : public SolveCommand {
 protected:
  Result Chart(const std::string& arguments) {
    return cli_test::RunCli("chart --dir \"" + dir_.string() + "\" --now 2024-02-01T00:00:00 " + arguments);
  }
};

TEST_F(ChartCommand, JsonDescribesTheDrawingAsTheButtonsLeftIt) {
  Result r = Chart("--event 1 --mode equatorial --scale 2 --centre target --toggle eqgrid --json");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const json j = Parsed(r);
  EXPECT_EQ(j.value("mode", ""), "equatorial");
  EXPECT_EQ(j.value("centre", ""), "target");
  EXPECT_EQ(j["scale"], 2);
  EXPECT_EQ(j["centre_x"], 4200);
  EXPECT_EQ(j["pixels_per_degree"], 4200);
  // Telescope OP 1 with neither eyepieces nor camera frame shown: a normal plot.
  EXPECT_EQ(j.value("plot_aspect_text", ""), "Normal  Plot");
  auto labelled = [&j](const std::string& kind) {
    for (const json& l : j["labels"])
      if (l.value("kind", "") == kind) return true;
    return false;
  };
  EXPECT_TRUE(labelled("azimuth"));
  EXPECT_TRUE(labelled("drift_time"));  // every minute labelled at 2 degrees
  // The start-up's message of the missing Tycho-2 catalogue is not dropped.
  EXPECT_NE(r.err.find("message: The Tycho-2 catalogue in "), std::string::npos) << r.err;
}

TEST_F(ChartCommand, PngIsTheWindowsPictureWithItsLabels) {
  const fs::path png = dir_ / "chart.png";
  Result r = Chart("--event 1 --scale 8 --png \"" + png.string() + "\"");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string bytes = cli_test::ReadWhole(png);
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  auto big = [&bytes](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  EXPECT_EQ(big(16), 560u);
  EXPECT_EQ(big(20), 560u);
}

TEST_F(ChartCommand, BadArgumentsGiveTheUsage) {
  for (const char* arguments : {"--event 1 --scale 3", "--event 1 --toggle stars", "--event 1 --centre moon", "--scale 8"}) {
    Result r = Chart(arguments);
    EXPECT_EQ(r.exitCode, 2) << arguments;
    EXPECT_NE(r.err.find("usage: starwick-cli chart"), std::string::npos) << arguments << "\n" << r.err;
  }
}

}  // namespace

namespace {

// An event whose target is below the horizon at Greenwich, and the next one to come, which
// the start-up selects: a command about the first says why it has no answer, exits 1 and
// shows nothing of the second.
TEST_F(SolveCommand, AnEventWithoutASolutionGivesItsMessageAndNothingElse) {
  Write("Events.dat", {"2", "(433) Eros", "11.5", "6.2", "17 10 51.0", "+22 00 00", "10.8", "80", "2.1", "1",
                       "Greenwich", "51.0000", "0.0000", "-5.2", "75", "2024-02-10", "18:30:00",
                       "(7) Iris", "11.5", "6.2", "05 30 00.0", "+22 00 00", "10.8", "80", "2.1", "1",
                       "Greenwich", "51.0000", "0.0000", "-5.2", "75", "2024-02-12", "18:30:00"});
  const std::string common = " --dir \"" + dir_.string() + "\" --now 2024-02-11T00:00:00";
  ASSERT_EQ(cli_test::RunCli("solve --event 2" + common).exitCode, 0);
  const std::string png = " --png \"" + (dir_ / "c.png").string() + "\"", pdf = " --pdf \"" + (dir_ / "s.pdf").string() + "\"";
  for (const std::string& arguments :
       {std::string("solve --event 1"), std::string("solve --event 1 --mode goto --json"),
        std::string("solve --event 1 --mode equatorial"), std::string("chart --event 1 --json"),
        "sheet --event 1" + pdf, "corridor --event 1" + png, std::string("sites --event 1")}) {
    Result r = cli_test::RunCli(arguments + common);
    EXPECT_EQ(r.exitCode, 1) << arguments << "\n" << r.out << r.err;
    const std::string message = "message: This event has a negative altitude!\n";
    const std::size_t said = r.err.find(message);
    EXPECT_NE(said, std::string::npos) << arguments << "\n" << r.err;
    EXPECT_EQ(r.err.find("negative altitude", said + message.size()), std::string::npos)
        << "said twice: " << arguments << "\n" << r.err;
    EXPECT_EQ(r.out.find("Iris"), std::string::npos) << arguments << "\n" << r.out;
    EXPECT_EQ(r.err.find("Iris"), std::string::npos) << arguments << "\n" << r.err;
    // Only the site list names the event it was asked about.
    if (arguments.rfind("sites", 0) == 0)
      EXPECT_NE(r.out.find("Nav(0): (433) Eros"), std::string::npos) << r.out;
    else
      EXPECT_TRUE(r.out.empty()) << arguments << "\n" << r.out;
  }
  // The print commands leave no file behind.
  EXPECT_FALSE(fs::exists(dir_ / "s.pdf"));
  EXPECT_FALSE(fs::exists(dir_ / "c.png"));
}

// --site K is the same site for every command: from 0, in the order of the site list, whose
// central-line row (here between the second and the third site) is not counted.
TEST_F(SolveCommand, SiteNumbersMeanTheSameSiteInEveryCommand) {
  const char* names[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo"};
  const char* distances[] = {"+20", "+5", "-3", "-10", "-25"};
  std::vector<std::string> lines = {"1", "(433) Eros", "11.5", "6.2", "05 30 00.0", "+22 00 00", "10.8", "80", "2.1", "5"};
  for (int k = 0; k < 5; ++k)
    for (std::string line : {std::string(names[k]), std::to_string(50.5 + 0.2 * k), std::to_string(-1.0 + 0.5 * k),
                             std::string(distances[k]), std::string("75"), std::string("2024-02-10"),
                             "18:30:0" + std::to_string(k)})
      lines.push_back(line);
  Write("Events.dat", lines);
  for (int k = 0; k < 5; ++k) {
    const std::string site = " --site " + std::to_string(k);
    Result listed = cli_test::RunCli("sites --event 1" + site + " --dir \"" + dir_.string() + "\"");
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    const std::size_t marked = listed.out.find("\n> ");
    ASSERT_NE(marked, std::string::npos) << listed.out;
    const std::string row = listed.out.substr(marked + 1, listed.out.find('\n', marked + 1) - marked - 1);
    EXPECT_NE(row.find(std::string("    ") + names[k] + " "), std::string::npos) << k << "\n" << listed.out;
    Result solved = Solve("--event 1" + site);
    ASSERT_EQ(solved.exitCode, 0) << solved.err;
    EXPECT_NE(solved.out.find("  site " + std::to_string(k) + " " + names[k] + "\n"), std::string::npos)
        << k << "\n" << solved.out;
  }
  Result beyond = Solve("--event 1 --site 5");
  EXPECT_EQ(beyond.exitCode, 1);
  EXPECT_NE(beyond.err.find("event 1 has no site 5; its sites are 0 to 4"), std::string::npos) << beyond.err;
}

}  // namespace
