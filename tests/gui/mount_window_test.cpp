// The Mount window over a mount double on the demonstration set-up in Goto mode: every slew
// asks, a faulty mount, a past halt or one after the event is refused in words, Abort stops
// slew and tracking on the device's word, a lost connection disarms, and the clock's state
// is shown.
#include <QComboBox>
#include <QPushButton>
#include <cmath>
#include <mutex>

#include "astro/constants.h"
#include "astro/time.h"
#include "gui/main_window.h"
#include "charts/projection.h"
#include "gui/mount_window.h"
#include "gui_fixture.h"
#include "pointing/mount_plan.h"
#include "pointing/place.h"
#include "pointing/pointing.h"
#include "qt/night.h"

namespace {

using gui_test::GuiHarness;

// A mount that answers at once and keeps what it was asked.
class RecordingMount : public platform::Mount {
 public:
  platform::MountReply ListDevices(const platform::MountAddress&, std::vector<std::string>& devices) override {
    devices = {"Telescope Simulator"};
    return {};
  }
  platform::MountReply Connect(const platform::MountAddress& address) override {
    std::lock_guard lock(mutex);
    status.connected = true;
    status.device = address.device;
    status.havePosition = true;
    status.raHours = startRa;
    status.decDeg = startDec;
    status.tracking = true;
    connectedTo = address;
    return {};
  }
  void Disconnect() override {
    std::lock_guard lock(mutex);
    status.connected = false;
  }
  platform::MountStatus Status() const override {
    std::lock_guard lock(mutex);
    return status;
  }
  platform::MountReply Slew(double ra, double dec) override {
    std::lock_guard lock(mutex);
    slews.push_back({ra, dec});
    status.raHours = ra, status.decDeg = dec;
    return {};
  }
  platform::MountReply SetTracking(bool on) override {
    std::lock_guard lock(mutex);
    if (silent) return {};  // the request goes out, the device never answers
    status.tracking = on;
    status.trackingSettled = true;
    status.trackingTime = std::chrono::system_clock::now();
    if (!on) trackingOffJD = platform::JulianDateOf(status.trackingTime);
    return {};
  }
  double TrackingOffJD() const {
    std::lock_guard lock(mutex);
    return trackingOffJD;
  }
  platform::MountReply Abort() override {
    std::lock_guard lock(mutex);
    ++aborts;
    if (!silent) status.slewing = false;
    return {};
  }
  // The connection goes, as when the server stops.
  void Lose() {
    std::lock_guard lock(mutex);
    status.connected = false;
    status.message = "The connection to the INDI server was lost.";
  }

  std::size_t SlewCount() const {
    std::lock_guard lock(mutex);
    return slews.size();
  }

  double startRa = 1.5, startDec = -20.25;  // where Connect finds the mount
  double trackingOffJD = 0;                  // when tracking was last switched off
  mutable std::mutex mutex;
  platform::MountStatus status;
  platform::MountAddress connectedTo;
  std::vector<std::pair<double, double>> slews;
  int aborts = 0;
  bool silent = false;  // requests for tracking and abort get no answer
};

// A kernel that no time server steers.
class FreeRunningClock : public platform::ClockSyncSource {
 public:
  platform::KernelClockReading Read() const override { return {true, 5, 0x0041, 16000000, 16000000}; }
};

class MountWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.CopyDemo();
    ASSERT_EQ(h.Start(), app::StartUpResult::MainWindowShown);
    h.Click(h.Main(), "EqCCD2");  // Goto
    auto mount = std::make_unique<RecordingMount>();
    fake = mount.get();
    window = std::make_unique<gui::MountWindow>(*h.program, std::move(mount), std::make_unique<FreeRunningClock>());
    window->show();
  }
  void ConnectAs(const QString& device) {
    h.Find<QLineEdit>(*window, "MountHost")->setText("127.0.0.1");
    h.Find<QComboBox>(*window, "MountDevice")->setEditText(device);
    h.Click(*window, "MountConnect");
    ASSERT_TRUE(QTest::qWaitFor([&] {
      window->Tick();
      return h.Text(*window, "MountMessage") == "Connected.";
    }));
  }

  // A Goto event an hour from now on the site's meridian, 30 degrees south of the zenith,
  // halted `haltIn` seconds from now.
  void MakeLive(int haltIn) {
    app::MainState& s = h.program->State();
    const auto now = std::chrono::system_clock::now();
    s.EventJD = platform::JulianDateOf(now + std::chrono::hours(1));
    s.TargetAppRA = astro::LocalSiderealTime(s.EventJD, s.SiteLongitude);
    s.TargetAppDec = s.SiteLatitude - 30;
    s.GotoJD = platform::JulianDateOf(now + std::chrono::seconds(haltIn));
    window->Tick();
  }
  bool WaitForMessage(const QString& text) {
    return QTest::qWaitFor([&] {
      window->Tick();
      return h.Text(*window, "MountMessage") == text;
    }, 8000);
  }

  GuiHarness h;
  RecordingMount* fake = nullptr;
  std::unique_ptr<gui::MountWindow> window;
};

TEST_F(MountWindowTest, EverySlewAsksWhereAndHowHighAndAFaultyMountIsRefused) {
  EXPECT_FALSE(h.Find(*window, "MountSlew")->isEnabled());
  EXPECT_FALSE(h.Find(*window, "MountAbort")->isEnabled());
  EXPECT_EQ(h.Text(*window, "ClockState"), "Clock not synchronised: times may be off by 16 s");
  ConnectAs("Telescope Simulator");
  EXPECT_EQ(fake->connectedTo.host, "127.0.0.1");
  EXPECT_EQ(fake->connectedTo.device, "Telescope Simulator");
  EXPECT_TRUE(h.Find(*window, "MountAbort")->isEnabled());
  EXPECT_EQ(h.Text(*window, "MountMotion"), "Tracking on");

  MakeLive(1800);
  app::MainState& s = h.program->State();
  const pointing::MountTarget target = pointing::MountTargetOf(s);
  ASSERT_TRUE(target.valid) << target.why;
  h.dialogs.messages.clear();
  {
    std::lock_guard lock(fake->mutex);
    fake->status.fault = true;
    fake->status.message = "Slew failed.";
  }
  h.Click(*window, "MountSlew");
  EXPECT_EQ(h.dialogs.messages, std::vector<std::string>{"The mount reports a fault: Slew failed."});
  {
    std::lock_guard lock(fake->mutex);
    fake->status.fault = false;
  }
  // Each slew, the second as the first, says where and how high before anything moves;
  // Cancel leaves the mount alone.
  for (int k = 0; k < 2; ++k) {
    h.dialogs.messages.clear();
    const std::size_t before = fake->SlewCount();
    h.Click(*window, "MountSlew");
    ASSERT_TRUE(WaitForMessage("The mount stands at the position, tracking."));
    ASSERT_EQ(h.dialogs.messages.size(), 1u);
    const std::string& asked = h.dialogs.messages[0];
    EXPECT_EQ(asked.rfind("The telescope will move to " + pointing::PositionText(target.raHours, target.decDeg, true) +
                              pointing::kFrameOfDate + ", ", 0), 0u) << asked;
    EXPECT_NE(asked.find("\xB0 at the halt at " + pointing::UtcClock(target.haltJD) + " UTC."), std::string::npos) << asked;
    ASSERT_EQ(fake->SlewCount(), before + 1);
    EXPECT_DOUBLE_EQ(fake->slews.back().first, target.raHours);
    EXPECT_DOUBLE_EQ(fake->slews.back().second, target.decDeg);
  }
  h.dialogs.answers.push_back(platform::Choice::Cancel);
  h.Click(*window, "MountSlew");
  window->Tick();
  EXPECT_EQ(fake->SlewCount(), 2u);
}

TEST_F(MountWindowTest, AbortStopsTheSlewAndTrackingAndSaysSoOnlyFromTheDevicesWord) {
  ConnectAs("Telescope Simulator");
  h.Click(*window, "MountAbort");
  ASSERT_TRUE(WaitForMessage("Motion aborted: the mount reports no slew and tracking off."));
  EXPECT_EQ(fake->aborts, 1);
  EXPECT_FALSE(fake->Status().tracking);

  // A device that takes the requests and never reports back.
  fake->SetTracking(true);
  fake->silent = true;
  h.Click(*window, "MountAbort");
  ASSERT_TRUE(WaitForMessage(platform::kHaltNotConfirmed));
  EXPECT_EQ(fake->aborts, 2);

  h.Click(*window, "MountDisconnect");
  window->Tick();
  EXPECT_FALSE(h.Find(*window, "MountAbort")->isEnabled());
}

TEST_F(MountWindowTest, AHaltAfterTheEventOrOnAMountThatDoesNotTrackIsRefused) {
  ConnectAs("Telescope Simulator");
  MakeLive(1800);
  app::MainState& s = h.program->State();
  s.GotoJD = s.EventJD + 7.0 / 1440;  // seven minutes after the event
  window->Tick();
  EXPECT_FALSE(h.Find(*window, "MountSlew")->isEnabled());
  EXPECT_FALSE(h.Find(*window, "MountArm")->isEnabled());
  EXPECT_EQ(h.Text(*window, "MountTarget").toStdString(), pointing::HaltTimingProblem(s, s.GotoJD));
  EXPECT_NE(h.Text(*window, "MountTarget").indexOf(" is after the event at "), -1);

  MakeLive(1800);
  EXPECT_TRUE(h.Find(*window, "MountArm")->isEnabled());
  fake->SetTracking(false);  // parked
  h.dialogs.messages.clear();
  h.Click(*window, "MountArm");
  EXPECT_EQ(h.dialogs.messages,
            std::vector<std::string>{"The mount is not tracking: a halt would do nothing. Slew to the position first."});
  EXPECT_FALSE(h.Find(*window, "MountDisarm")->isEnabled());
}

TEST_F(MountWindowTest, ALostConnectionDisarmsAndSaysTheMountMustBeHaltedByHand) {
  ConnectAs("Telescope Simulator");
  MakeLive(600);
  h.Click(*window, "MountArm");
  window->Tick();
  ASSERT_TRUE(h.Find(*window, "MountDisarm")->isEnabled());
  ASSERT_TRUE(h.Text(*window, "MountCountdown").startsWith("Halt in 00:")) << h.Text(*window, "MountCountdown").toStdString();

  // Ending the program with the halt armed asks first; Cancel keeps it running.
  h.dialogs.messages.clear();
  h.dialogs.answers.push_back(platform::Choice::Cancel);
  EXPECT_FALSE(h.Main().close());
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_NE(h.dialogs.messages[0].find(gui::kHaltByHand.toStdString()), std::string::npos) << h.dialogs.messages[0];
  EXPECT_TRUE(h.Main().isVisible());

  fake->Lose();
  ASSERT_TRUE(QTest::qWaitFor([&] {
    window->Tick();
    return !h.Find(*window, "MountDisarm")->isEnabled();
  }, 3000));
  EXPECT_TRUE(h.Text(*window, "MountMessage").endsWith(gui::kHaltByHand));
  const QString countdown = h.Text(*window, "MountCountdown");
  EXPECT_TRUE(countdown.startsWith(gui::kHaltByHand)) << countdown.toStdString();
  EXPECT_FALSE(countdown.contains("Halt in")) << countdown.toStdString();
}

TEST_F(MountWindowTest, SlewAndHaltWaitForAPlaceToDriveTo) {
  ConnectAs("Telescope Simulator");
  MakeLive(1800);
  EXPECT_TRUE(h.Find(*window, "MountSlew")->isEnabled());
  // The mode buttons stand in the frame the current mode shows.
  auto choose = [&](const char* inOne, const char* inOther) {
    auto* button = h.Find<QAbstractButton>(h.Main(), inOne);
    h.Click(h.Main(), button != nullptr && button->isVisible() ? inOne : inOther);
    window->Tick();
  };
  choose("Az1", "Az2");  // the altazimuth mode moves the tube by hand
  EXPECT_FALSE(h.Find(*window, "MountSlew")->isEnabled());
  EXPECT_FALSE(h.Find(*window, "MountArm")->isEnabled());
  EXPECT_EQ(h.Text(*window, "MountTarget"), "The mount is driven in the Goto and Equatorial modes.");
  // Back in Goto mode the halt time is the event's, after the exposure's Initiate: said on
  // the target line, and nothing may go until a halt in time is chosen.
  choose("EqCCD1", "EqCCD2");
  app::MainState& s = h.program->State();
  EXPECT_EQ(h.Text(*window, "MountTarget").toStdString(), pointing::HaltTimingProblem(s, s.GotoJD));
  EXPECT_FALSE(h.Find(*window, "MountSlew")->isEnabled());
  MakeLive(1800);
  EXPECT_TRUE(h.Find(*window, "MountSlew")->isEnabled());
  EXPECT_TRUE(h.Find(*window, "MountArm")->isEnabled());
}

TEST_F(MountWindowTest, ArmingRefusesAPastHaltTime) {
  ConnectAs("Telescope Simulator");
  // The demonstration events lie in January 2025, long before the computer's clock: a halt
  // an hour before the event has passed.
  app::MainState& s = h.program->State();
  s.GotoJD = s.EventJD - 1.0 / 24;
  window->Tick();
  EXPECT_TRUE(h.Text(*window, "MountArm").startsWith("Halt at "));
  h.dialogs.messages.clear();
  h.Click(*window, "MountArm");
  EXPECT_EQ(h.dialogs.messages, std::vector<std::string>{"The halt time has passed."});
  EXPECT_FALSE(h.Find(*window, "MountDisarm")->isEnabled());
  EXPECT_TRUE(h.Text(*window, "MountCountdown").isEmpty());

  // Night mode covers the window too.
  h.program->SetNight(true);
  window->Tick();
  EXPECT_EQ(window->palette().color(QPalette::Window), platform::NightPalette().color(QPalette::Window));
}

TEST_F(MountWindowTest, AnArmedHaltSwitchesTrackingOffOnItsSecondAndCanBeDisarmed) {
  ConnectAs("Telescope Simulator");
  app::MainState& s = h.program->State();
  // A halt time 30 s ahead, armed and taken back: tracking stays on.
  MakeLive(30);
  h.Click(*window, "MountArm");
  window->Tick();
  EXPECT_TRUE(h.Find(*window, "MountDisarm")->isEnabled());
  EXPECT_TRUE(h.Text(*window, "MountCountdown").startsWith("Halt in 00:00:"));
  h.Click(*window, "MountDisarm");
  window->Tick();
  EXPECT_EQ(h.Text(*window, "MountMessage"), "Halt disarmed.");
  EXPECT_TRUE(fake->Status().tracking);

  // Two seconds ahead: the halt comes on its second and the window says when.
  MakeLive(2);
  h.Click(*window, "MountArm");
  ASSERT_TRUE(QTest::qWaitFor([&] {
    window->Tick();
    return h.Text(*window, "MountMessage").startsWith("Tracking halted at ");
  }, 5000));
  EXPECT_FALSE(fake->Status().tracking);
  const double late = (fake->TrackingOffJD() - s.GotoJD) * 86400;
  EXPECT_GE(late, 0);
  EXPECT_LT(late, 0.5);
  // "Tracking halted at HH:MM:SS.s UTC", the instant the halt went out.
  const QString said = h.Text(*window, "MountMessage");
  ASSERT_TRUE(said.endsWith(" UTC")) << said.toStdString();
  const QStringList hms = said.mid(19, 10).split(':');
  ASSERT_EQ(hms.size(), 3);
  const double saidSeconds = hms[0].toInt() * 3600 + hms[1].toInt() * 60 + hms[2].toDouble();
  const double off = fake->TrackingOffJD() + 0.5;
  EXPECT_NEAR(saidSeconds, (off - std::floor(off)) * 86400, 0.15);
}

TEST_F(MountWindowTest, TheMountStandsOnTheChartAsARedReticle) {
  h.Click(h.Main(), "Showchart_0");
  app::MainState& s = h.program->State();
  ASSERT_EQ(s.ChartOn, 1);
  // The mount at the pre-point, which it reports as a place of today's date.
  const astro::WorkDate kept = s.workDate;
  const pointing::Place now = pointing::ToApparent(s, s.PrepointRA / astro::kHoursPerRad, s.PrepointDec / astro::kDegPerRad,
                                                   platform::JulianDateOf(std::chrono::system_clock::now()));
  s.workDate = kept;
  fake->startRa = now.ra * astro::kHoursPerRad;
  fake->startDec = now.dec * astro::kDegPerRad;
  ConnectAs("Telescope Simulator");
  window->Tick();
  QWidget* picture = h.Find(h.Main(), ("Picture2_" + std::to_string(s.ActivePicture)).c_str());
  ASSERT_NE(picture, nullptr);
  QWidget* reticle = picture->findChild<QWidget*>("MountReticle");
  ASSERT_NE(reticle, nullptr);
  EXPECT_TRUE(reticle->isVisible());
  const charts::ChartFrame frame = charts::MainChartFrame(s);
  const charts::Projected prepoint =
      charts::Project(frame, s.PrepointRA / astro::kHoursPerRad, s.PrepointDec / astro::kDegPerRad);
  ASSERT_TRUE(prepoint.on);
  const QPointF at = gui::ReticlePlace(*reticle);
  EXPECT_NEAR(at.x(), prepoint.x * picture->width() / frame.boxWidth, 0.5);
  EXPECT_NEAR(at.y(), prepoint.y * picture->height() / frame.boxWidth, 0.5);

  // A text of the chart under the reticle stays as it is, 2 pixels about it too.
  QLabel* label = nullptr;
  for (QLabel* l : picture->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (l->isVisible() && !l->text().isEmpty()) label = l;
  ASSERT_NE(label, nullptr);
  label->move((at - QPointF(label->width() / 2.0, label->height() / 2.0)).toPoint());
  const QRect around = label->geometry().adjusted(-2, -2, 2, 2);
  const QImage with = picture->grab(around).toImage();
  reticle->hide();
  const QImage without = picture->grab(around).toImage();
  reticle->show();
  EXPECT_EQ(with, without);
  // Beyond it the reticle shows.
  const QRect whole = around.adjusted(-30, -30, 30, 30);
  const QImage wider = picture->grab(whole).toImage();
  reticle->hide();
  EXPECT_NE(wider, picture->grab(whole).toImage());
  reticle->show();

  // Disconnected, the reticle goes.
  h.Click(*window, "MountDisconnect");
  window->Tick();
  EXPECT_FALSE(reticle->isVisible());
}

}  // namespace
