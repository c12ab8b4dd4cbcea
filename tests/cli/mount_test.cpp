// starwick-cli mount against a real indiserver with the telescope simulator: the halt on
// the second with the mount's position after it, and every failure as a message and exit 1.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <future>
#include <ctime>
#include <string>
#include <thread>

#include "cli_runner.h"
#include "platform/mount.h"
#include "support/fake_indi_server.h"
#include "support/indi_server.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono;
namespace fs = std::filesystem;

std::string UtcText(system_clock::time_point t, const char* format) {
  const std::time_t seconds = system_clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[32];
  std::strftime(text, sizeof text, format, &tm);
  return text;
}

// Right ascension on the Greenwich meridian at an instant, hours (mean sidereal time; a
// target there stands 61 degrees high from latitude 51 at declination +22).
double GreenwichMeridianRa(system_clock::time_point t) {
  const double jd = 2440587.5 + duration<double>(t.time_since_epoch()).count() / 86400;
  return std::fmod(18.697374558 + 24.06570982441908 * (jd - 2451545.0), 24.0);
}

std::string RaText(double hours) {
  const long tenths = std::lround(hours * 36000) % 864000;
  char text[32];
  std::snprintf(text, sizeof text, "%02ld %02ld %04.1f", tenths / 36000, tenths / 600 % 60, tenths % 600 / 10.0);
  return text;
}

class MountCommand : public ::testing::Test {
 protected:
  // Event 1 at 05h 30m, event 2 on the meridian at its time, event 3 twelve hours from it.
  void SetUp() override {
    // An event a quarter of an hour from now, on today's date (after a wait when midnight
    // lies within the minutes the tests use), seen from Greenwich.
    while (UtcText(system_clock::now() - minutes(2), "%d") != UtcText(system_clock::now() + minutes(16), "%d"))
      std::this_thread::sleep_for(seconds(30));
    const auto event = system_clock::now() + minutes(15);
    cli_test::PrepareGreenwichDir(dir_);
    std::vector<std::string> lines = {"3"};
    const double meridian = GreenwichMeridianRa(event);
    for (const std::string& ra : {std::string("05 30 00.0"), RaText(meridian), RaText(std::fmod(meridian + 12, 24))})
      lines.insert(lines.end(), {"(433) Eros", "11.5", "6.2", ra, "+22 00 00", "10.8", "80", "2.1", "1", "Greenwich",
                                 "51.0000", "0.0000", "-5.2", "75", UtcText(event, "%Y-%m-%d"), UtcText(event, "%H:%M:%S")});
    cli_test::WriteLines(dir_ / "Events.dat", lines);
    event_ = event;
  }

  cli_test::CliResult Mount(const std::string& arguments, int event = 2) {
    return cli_test::RunCli("mount --dir \"" + dir_.string() + "\" --event " + std::to_string(event) + " " + arguments);
  }
  // The telescope simulator's address, the server started on first use.
  std::string Server() {
    if (server_.port() == 0) {
      EXPECT_TRUE(server_.Start()) << server_.error();
    }
    return "--indi 127.0.0.1:" + std::to_string(server_.port());
  }

  testing_support::TempDir temp_;
  fs::path dir_ = temp_.path();
  testing_support::IndiServer server_;
  system_clock::time_point event_;  // the events' time
};

TEST_F(MountCommand, SlewsToTheGotoPositionThenHalts) {
  const auto halt = ceil<seconds>(system_clock::now()) + seconds(50);  // time for the slew
  cli_test::CliResult r = Mount(Server() + " --device \"Telescope Simulator\" --slew --json --halt " + UtcText(halt, "%H:%M:%S"), 2);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["slewed"], 1);
  EXPECT_LT(std::fabs(j["halt_delay_ms"].get<double>()), 500);
  // Read just after the halt: the Goto position, turned on by the sky since the halt.
  const double since = (j["mount"]["read_jd"].get<double>() - j["halt_jd"].get<double>()) * 86400;
  EXPECT_GE(since, 0);
  const double expected = j["goto"]["ra_hours_of_date"].get<double>() + since * 1.0027379 / 3600;
  EXPECT_NEAR(j["mount"]["ra_hours_of_date"].get<double>() * 3600, expected * 3600, 0.5);
  EXPECT_NEAR(j["mount"]["dec_deg_of_date"].get<double>(), j["goto"]["dec_deg_of_date"].get<double>(), 5.0 / 3600);
  EXPECT_EQ(j["mount"]["tracking"], false);
  EXPECT_EQ(j["halted"].get<std::string>().substr(0, 27), "Tracking halted at " + UtcText(halt, "%H:%M:%S"));
  // The drift is the sidereal turn from the reading to the event.
  const double drift = j["drift_seconds_until_event"];
  EXPECT_NEAR(drift, duration<double>(event_ - halt).count() * 1.0027379, 12);
  const double raAtEvent = std::fmod(j["mount"]["ra_hours_of_date"].get<double>() + drift / 3600, 24);
  EXPECT_NEAR(j["mount_ra_hours_at_event"].get<double>(), raAtEvent, 3e-6);  // as rounded in the JSON

  // A target twelve hours from the meridian is below the horizon: nothing to point at.
  r = Mount(Server() + " --device \"Telescope Simulator\" --slew --halt " + UtcText(halt + seconds(60), "%H:%M:%S"), 3);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("This event has a negative altitude!"), std::string::npos) << r.err;
}

TEST_F(MountCommand, FailuresAreSaidWithExitOne) {
  const std::string device = " --device \"Telescope Simulator\"";
  const std::string inTime = " --halt " + UtcText(system_clock::now() + seconds(30), "%H:%M:%S");
  struct Case {
    std::string arguments, message;
  } cases[] = {
      {Server() + " --device Nonesuch" + inTime, "has no device \"Nonesuch\""},
      {Server() + device + " --halt " + UtcText(system_clock::now() - seconds(90), "%H:%M:%S"),
       "starwick-cli: The halt time has passed."},
      {"--indi 127.0.0.1:1" + device + inTime, "starwick-cli: No INDI server answers at 127.0.0.1:1."},
      // The simulator starts with its tracking off: a halt without a slew would do nothing.
      {Server() + device + inTime, "starwick-cli: The mount is not tracking: a halt would do nothing. Slew to the position first."},
      // Refused before anything moves: the halt after the drift-scan exposure's Initiate.
      {"--indi 127.0.0.1:1" + device + " --halt " + UtcText(event_ - seconds(30), "%H:%M:%S"),
       "is after the drift-scan Initiate time"},
  };
  for (const Case& c : cases) {
    cli_test::CliResult r = Mount(c.arguments);
    EXPECT_EQ(r.exitCode, 1) << c.arguments << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST_F(MountCommand, UsageErrorsExitTwo) {
  const std::vector<std::string> usages = {"--device X",
                                          Server(),
                                          "--indi localhost --device X",
                                          "--indi localhost:99999 --device X",
                                          Server() + " --device X --halt 25:00:00",
                                          Server() + " --device X --halt 1:2:3",
                                          Server() + " --device X --speed 2",
                                          // The mount acts on the computer's clock only.
                                          Server() + " --device X --now 2030-01-01T00:00:00"};
  for (const std::string& arguments : usages) {
    cli_test::CliResult r = Mount(arguments);
    EXPECT_EQ(r.exitCode, 2) << arguments << "\n" << r.err;
    EXPECT_FALSE(r.err.empty());
  }
}

// Devices that misbehave in ways the simulator never does: whatever they do, a halt counts
// only when the device itself reports tracking off with its state Ok, and a position that is
// not in the sky is never printed as one.
TEST_F(MountCommand, AHaltCountsOnlyWhenTheDeviceConfirmsIt) {
  using Behaviour = testing_support::FakeIndiServer::Behaviour;
  struct Case {
    const char* what;
    Behaviour device;
    bool slew;
    int exitCode;
    const char* said;  // on the error stream
  } cases[] = {
      {"no answer to the halt", {.answerTrackOff = false}, false, 1, platform::kHaltNotConfirmed},
      {"tracking still on", {.trackOffKeepsOn = true}, false, 1, platform::kHaltNotConfirmed},
      {"the halt in Alert", {.trackOffState = "Alert"}, false, 1, platform::kHaltNotConfirmed},
      {"the connection closed at the halt", {.closeAtHalt = true}, false, 1, platform::kHaltNotConfirmed},
      {"a position that is not a number", {.positionNanAfterHalt = true}, false, 1,
       "The mount reported a position that is not in the sky."},
      // Ok at the position without a Busy first: the slew has ended, the halt comes on time.
      {"Ok without Busy", {.busyBeforeOk = false}, true, 0, ""},
  };
  const auto halt = ceil<seconds>(system_clock::now()) + seconds(8);
  std::vector<std::unique_ptr<testing_support::FakeIndiServer>> servers;
  std::vector<std::future<cli_test::CliResult>> runs;
  for (const Case& c : cases) {
    servers.push_back(std::make_unique<testing_support::FakeIndiServer>(c.device));
    ASSERT_TRUE(servers.back()->Start());
    const std::string arguments = "--indi 127.0.0.1:" + std::to_string(servers.back()->port()) + " --device \"" +
                                  testing_support::kFakeMountDevice + "\" --json --halt " + UtcText(halt, "%H:%M:%S") +
                                  (c.slew ? " --slew" : "");
    runs.push_back(std::async(std::launch::async, [this, arguments] { return Mount(arguments); }));
  }
  for (std::size_t k = 0; k < runs.size(); ++k) {
    const Case& c = cases[k];
    const cli_test::CliResult r = runs[k].get();
    EXPECT_EQ(r.exitCode, c.exitCode) << c.what << "\n" << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << "\n" << r.err;
    EXPECT_GE(servers[k]->trackOffRequests(), 1) << c.what;
    if (c.exitCode != 0) {
      EXPECT_EQ(r.out.find("halted"), std::string::npos) << c.what << "\n" << r.out;
      continue;
    }
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_LT(std::fabs(j["halt_delay_ms"].get<double>()), 500) << c.what;
    EXPECT_EQ(j["mount"]["tracking"], false) << c.what;
  }
}

}  // namespace
