// The mount through INDI against a real indiserver with the telescope simulator: the slew to
// the Goto position, the halt on the second, abort, and the failures said in words.
#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <thread>

#include "handlers/modes_handlers.h"
#include "handlers/pointing_handlers.h"
#include "indi/indi_mount.h"
#include "pointing/mount_plan.h"
#include "pointing/pointing_fixture.h"
#include "support/fake_indi_server.h"
#include "support/indi_server.h"

namespace {

using namespace std::chrono;
using platform::MountAddress;
using testing_support::IndiServer;
using testing_support::kSimulatorDevice;

// Sidereal seconds per solar second: the rate at which a halted mount's right ascension grows.
constexpr double kSiderealRate = 1.00273790935;

MountAddress Simulator(const IndiServer& server) { return {"127.0.0.1", server.port(), kSimulatorDevice}; }

class IndiMountTest : public pointing_test::PointingFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(server.Start()) << server.error(); }

  IndiServer server;
  indi::IndiMount mount;
};

TEST_F(IndiMountTest, SlewsToTheGotoPositionAndHaltsOnTheSecond) {
  // The Goto position of an event, halted an hour before it, as the Goto frame shows it.
  SelectEvent(pointing_test::kSouthernTarget);
  s.AlignmentMode = core::Alignment::Goto;
  s.TimeSource = app::TimeFrom::SiteEvent;
  pointing::ApplyPointingTime(s, io, false);
  s.form1.UTtime.caption = "17:30:00";
  pointing::UTset_Click(s, io);
  const pointing::MountTarget target = pointing::MountTargetOf(s);
  ASSERT_TRUE(target.valid) << target.why;

  std::vector<std::string> devices;
  ASSERT_TRUE(mount.ListDevices(Simulator(server), devices).ok);
  EXPECT_EQ(devices, std::vector<std::string>{kSimulatorDevice});

  platform::MountReply r = mount.Connect(Simulator(server));
  ASSERT_TRUE(r.ok) << r.message;
  r = platform::SlewAndWait(mount, target.raHours, target.decDeg, nullptr);
  ASSERT_TRUE(r.ok) << r.message;
  platform::MountStatus m = mount.Status();
  EXPECT_LE(platform::SeparationArcsec(m.raHours, m.decDeg, target.raHours, target.decDeg), 5);
  EXPECT_TRUE(m.tracking);

  // A halt three seconds ahead; then the sky turns under the halted mount.
  EXPECT_EQ(platform::HaltAt(mount, system_clock::now() - milliseconds(1), nullptr).message, "The halt time has passed.");
  const auto when = system_clock::now() + seconds(3);
  r = platform::HaltAt(mount, when, nullptr);
  ASSERT_TRUE(r.ok) << r.message;
  ASSERT_TRUE(platform::WaitForMount(mount, [](const platform::MountStatus& n) { return !n.tracking; }, seconds(3)));
  std::this_thread::sleep_for(seconds(2));
  m = mount.Status();
  const double since = duration<double>(m.positionTime - when).count();
  ASSERT_GT(since, 0.5);
  const double expected = target.raHours + since * kSiderealRate / 3600;
  EXPECT_NEAR(m.raHours * 3600, expected * 3600, 0.5) << "seconds of time";
  EXPECT_NEAR(m.decDeg, target.decDeg, 5.0 / 3600);
}

TEST_F(IndiMountTest, StoppingEverythingEndsTheSlewAndTrackingOnTheDevicesWord) {
  ASSERT_TRUE(mount.Connect(Simulator(server)).ok);
  const platform::MountStatus start = mount.Status();
  const double dec = start.decDeg > 0 ? start.decDeg - 60 : start.decDeg + 60;
  ASSERT_TRUE(mount.Slew(start.raHours, dec).ok);
  ASSERT_TRUE(platform::WaitForMount(
      mount, [&](const platform::MountStatus& n) { return std::fabs(n.decDeg - start.decDeg) > 1; }, seconds(10)));
  const platform::MountReply r = platform::StopEverything(mount);
  ASSERT_TRUE(r.ok) << r.message;
  // The simulator itself reports the slew ended and tracking off.
  const platform::MountStatus m = mount.Status();
  EXPECT_FALSE(m.slewing);
  EXPECT_FALSE(m.tracking);
  EXPECT_TRUE(m.trackingSettled);
  const double stopped = m.decDeg;
  std::this_thread::sleep_for(milliseconds(2500));
  EXPECT_NEAR(mount.Status().decDeg, stopped, 1.0 / 3600);
  EXPECT_GT(std::fabs(stopped - dec), 1);  // it stopped on the way
  // Halted, the sky turns on under the mount: its right ascension of date grows.
  const double ra = mount.Status().raHours;
  std::this_thread::sleep_for(milliseconds(2500));
  EXPECT_GT(std::fmod(mount.Status().raHours - ra + 24, 24) * 3600, 1.0) << "seconds of time";
}

TEST_F(IndiMountTest, ServerStoppedDuringTheWaitIsSaidAndNothingBreaks) {
  ASSERT_TRUE(mount.Connect(Simulator(server)).ok);
  auto halt = std::async(std::launch::async, [&] { return platform::HaltAt(mount, system_clock::now() + seconds(20), nullptr); });
  std::this_thread::sleep_for(milliseconds(500));
  server.Stop();
  ASSERT_EQ(halt.wait_for(seconds(5)), std::future_status::ready);
  platform::MountReply r = halt.get();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "The mount was disconnected before the halt: The connection to the INDI server was lost.");
  EXPECT_FALSE(mount.Status().connected);
  EXPECT_EQ(mount.Slew(5, 20).message, "The mount is not connected.");
  EXPECT_EQ(mount.SetTracking(false).message, "The mount is not connected.");
}

TEST_F(IndiMountTest, UnknownDeviceAndMissingServerAreSaid) {
  MountAddress wrong = Simulator(server);
  wrong.device = "Telescope Simulater";
  mount.SetConnectTimeout(seconds(3));
  platform::MountReply r = mount.Connect(wrong);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "The INDI server at 127.0.0.1:" + std::to_string(server.port()) +
                           " has no device \"Telescope Simulater\" (it announces \"Telescope Simulator\").");
  EXPECT_FALSE(mount.Status().connected);

  // A server that closes every connection at once: the connection failed, nothing was lost.
  testing_support::FakeIndiServer closing({.closeAtOnce = true});
  ASSERT_TRUE(closing.Start());
  r = mount.Connect({"127.0.0.1", closing.port(), testing_support::kFakeMountDevice});
  EXPECT_FALSE(r.ok);
  // Whether the client library saw the connection made before it closed depends on timing.
  const std::string where = "127.0.0.1:" + std::to_string(closing.port());
  EXPECT_TRUE(r.message == "Could not connect: the server at " + where + " closed the connection." ||
              r.message == "No INDI server answers at " + where + ".")
      << r.message;
  EXPECT_EQ(mount.Status().message, "");

  const MountAddress gone = Simulator(server);
  server.Stop();
  r = mount.Connect(gone);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "No INDI server answers at 127.0.0.1:" + std::to_string(gone.port) + ".");
}

}  // namespace
