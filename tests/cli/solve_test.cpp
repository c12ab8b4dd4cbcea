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

#include "app/settings.h"
#include "app/settings_handlers.h"
#include "astro/angles.h"
#include "core/text1252.h"
#include "pointing/pointing.h"
#include "pointing/pointing_handlers.h"

namespace {

using Result = cli_test::CliResult;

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

double NumberAfter(const std::string& text, const std::string& anchor, std::size_t from = 0) {
  std::size_t pos = text.find(anchor, from);
  if (pos == std::string::npos) {
    ADD_FAILURE() << "no " << anchor << " in\n" << text;
    return 0;
  }
  return std::strtod(text.c_str() + pos + anchor.size(), nullptr);
}

TEST_F(SolveCommand, AltazimuthSolutionAsJson) {
  Result r = Solve("--event 1 --json");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string& j = r.out;
  EXPECT_NE(j.find("\"mode\": \"altaz\""), std::string::npos);
  EXPECT_NE(j.find("\"axis\": \"altitude\""), std::string::npos);
  EXPECT_NE(j.find("\"Procedure2\": \"2)  Point a stationary telescope at the star.\""), std::string::npos);
  // The fixture has no Tycho-2 catalogue: the start-up's chart says so, and nothing else is said.
  std::size_t messages = j.find("\"messages\": [\n    \"The Tycho-2 catalogue in ");
  EXPECT_NE(messages, std::string::npos) << j;
  EXPECT_EQ(j.find("\",\n", messages), std::string::npos) << j;
  double event = NumberAfter(j, "\"event_jd\": ");
  double align = NumberAfter(j, "\"jd\": ", j.find("\"alignment\""));
  EXPECT_LT(align, event);
  EXPECT_GT(align, event - 0.5);
  // The first of the listed stars is the alignment star, at the alignment time.
  std::size_t stars = j.find("\"stars\"");
  EXPECT_EQ(NumberAfter(j, "\"number\": ", stars), 1);
  EXPECT_NEAR(NumberAfter(j, "\"jd\": ", stars), align, 1e-6);
  EXPECT_NEAR(NumberAfter(j, "\"ra_deg\": ", stars), NumberAfter(j, "\"star_ra_deg\": "), 1e-5);
}

// The star's altitude given is the apparent one the offset comes from: with the offset it
// is the target's. Each listed star says whether it aligns too late, and the note says
// what the mark means.
TEST_F(SolveCommand, StarAltitudeAndTooLateStarsAsJson) {
  Result r = Solve("--event 1 --axis altitude --json");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string& j = r.out;
  ASSERT_NE(j.find("\"axis\": \"altitude\""), std::string::npos) << j;
  EXPECT_NEAR(NumberAfter(j, "\"star_altitude_deg\": ") + NumberAfter(j, "\"offset_deg\": "),
              NumberAfter(j, "\"altitude_deg\": ", j.find("\"target\"")), 2e-4);
  int stars = 0, late = 0;
  for (std::size_t at = j.find("\"too_late\": "); at != std::string::npos; at = j.find("\"too_late\": ", at + 1)) {
    ++stars;
    late += j.compare(at + 12, 4, "true") == 0;
  }
  EXPECT_GE(stars, 2);
  const std::size_t note = j.find("\"star_list_note\": ");
  ASSERT_NE(note, std::string::npos);
  EXPECT_EQ(late > 0, j.find("* too late: ", note) < j.find('\n', note)) << j;
  Result text = Solve("--event 1 --axis altitude");
  EXPECT_EQ(late > 0, text.out.find("* too late: ") != std::string::npos) << text.out;
}

TEST_F(SolveCommand, GotoCoordinatesForAHaltAnHourBeforeTheEvent) {
  Result r = Solve("--event 1 --mode goto --halt 17:30:00 --json");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string& j = r.out;
  EXPECT_NE(j.find("\"alignment\": null"), std::string::npos);
  EXPECT_NEAR(NumberAfter(j, "\"goto_jd\": "), NumberAfter(j, "\"event_jd\": ") - 1.0 / 24, 2e-6);
  double ra = NumberAfter(j, "\"apparent_ra_hours\": "), dec = NumberAfter(j, "\"apparent_dec_deg\": ");
  std::string coords = core::ToUtf8(pointing::PositionText(astro::Mod24(ra - 1 / 0.9972695677), dec, true));
  coords.insert(coords.size() - 1, "\\");  // the closing double quote of the seconds, escaped in JSON
  EXPECT_NE(j.find("\"Coords3\": \"" + coords + " (of date)\""), std::string::npos) << coords << "\n" << j;
  // The same place in both frames, for a hand controller that takes either.
  std::size_t place = j.find("\"goto\": {");
  ASSERT_NE(place, std::string::npos) << j;
  EXPECT_NEAR(NumberAfter(j, "\"ra_hours_of_date\": ", place), astro::Mod24(ra - 1 / 0.9972695677), 1e-6);
  EXPECT_NEAR(NumberAfter(j, "\"dec_deg_of_date\": ", place), dec, 1e-6);
  const double ra2000 = NumberAfter(j, "\"ra_hours_j2000\": ", place), dec2000 = NumberAfter(j, "\"dec_deg_j2000\": ", place);
  EXPECT_NEAR(ra2000, NumberAfter(j, "\"ra_hours\": ", j.find("\"prepoint\"")), 1e-6);
  EXPECT_GT(std::fabs(ra2000 - astro::Mod24(ra - 1 / 0.9972695677)), 1e-4);  // precession since 2000 moves it
  std::string j2000 = core::ToUtf8(pointing::PositionText(ra2000, dec2000, true));
  j2000.insert(j2000.size() - 1, "\\");
  EXPECT_NE(j.find("\"GotoJ2000\": \"" + j2000 + " (J2000)\""), std::string::npos) << j;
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
  const std::string& j = r.out;
  EXPECT_NE(j.find("\"mode\": \"equatorial\""), std::string::npos) << j;
  EXPECT_NE(j.find("\"centre\": \"target\""), std::string::npos);
  EXPECT_EQ(NumberAfter(j, "\"scale\": "), 2);
  EXPECT_EQ(NumberAfter(j, "\"centre_x\": "), 4200);
  EXPECT_EQ(NumberAfter(j, "\"pixels_per_degree\": "), 4200);
  // Telescope OP 1 with neither eyepieces nor camera frame shown: a normal plot.
  EXPECT_NE(j.find("\"plot_caption\": \"Normal  Plot\""), std::string::npos);
  EXPECT_NE(j.find("\"control\": \"AzLabel("), std::string::npos);
  EXPECT_NE(j.find("\"control\": \"LineTick("), std::string::npos);  // every minute labelled at 2 degrees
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
