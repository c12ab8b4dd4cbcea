/*
 * Drives a Goto telescope mount through an INDI server from a separate window. It lists devices,
 * connects, slews to the selected event's Goto coordinates, arms a stop of tracking at the planned
 * instant, and aborts motion. It also shows countdowns, the clock's state and a reticle for the
 * mount on the chart. Each slow device call runs in a std::async worker kept in a std::future. The
 * 200 ms timer's Tick collects each finished result once, reports it, and re-derives every
 * control's enabled state from the mount status and the procedure's target. Workers are told to
 * stand down through the atomic flags stopSlew_ and stopHalt_, and a self-clearing QPointer keeps
 * the window to one instance.
 */
#include "gui/mount_window.h"

#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "astro/constants.h"
#include "charts/projection.h"
#include "gui/binder.h"
#include "gui/frame_check_window.h"
#include "gui/preferences.h"
#include "gui/widgets.h"
#include "gui/window_host.h"
#include "indi/indi_mount.h"
#include "pointing/mount_plan.h"
#include "pointing/place.h"
#include "pointing/pointing.h"
#include "qt/night.h"
#include "qt/qt_text.h"
#include <QPainter>

namespace gui {
namespace {

using namespace std::chrono;

// This is the computer's clock as a Julian date, the single time base for refusals, countdowns and
// the reticle's position of date.
double NowJD() { return platform::JulianDateOf(system_clock::now()); }

QString HaltClock(double jd) { return QString::fromStdString(pointing::UtcClock(jd)); }

// Ready is true only for a valid future whose result can be taken without blocking. Since get()
// leaves the future invalid, Tick reports each result exactly once.
template <class T>
bool Ready(const std::future<T>& f) {
  return f.valid() && f.wait_for(seconds(0)) == std::future_status::ready;
}

template <class T>
bool Running(const std::future<T>& f) {
  return f.valid() && f.wait_for(seconds(0)) != std::future_status::ready;
}

// The mount settings in "Starwick.prefs", beside the window places and night mode.
QSettings Prefs(const app::MainState& s) {
  // A fresh QSettings is opened on the preferences file in workDir in INI format at each call. Its
  // changes are written out when the caller's copy is destroyed.
  return QSettings(QString::fromStdString((s.workDir / kPreferencesFile).string()), QSettings::IniFormat);
}

// The Mount window of the program: one at a time, gone with the window.
QPointer<MountWindow>& TheMountWindow() {
  // The QPointer turns null when the window is deleted, so ShowMountWindow then builds a new
  // window.
  static QPointer<MountWindow> window;
  return window;
}

}  // namespace

// The mount's position on the chart: a red reticle over the chart picture, drawn by itself so
// that following the mount never redraws the chart.
class ReticleOverlay : public QWidget {
 public:
  // The overlay lets mouse events pass through to the chart beneath and paints no background of
  // its own. It stays hidden until the first Place.
  explicit ReticleOverlay(QWidget* picture) : QWidget(picture) {
    setObjectName("MountReticle");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
  }
  // Shows the reticle at chart position (x, y) of a chart `boxWidth` twips wide.
  void Place(double x, double y, double boxWidth) {
    // The overlay is re-fitted to the picture on each call, so a resized picture still gets a
    // full-size overlay. Both axes scale by boxWidth. For example, with boxWidth 8400 and a
    // picture 420 pixels wide, x = 4200 twips lands at 210 pixels.
    setGeometry(parentWidget()->rect());
    const QPointF at(x * width() / boxWidth, y * height() / boxWidth);
    // A mount standing still costs no repaint: an overlay already showing at the same pixel
    // returns at once.
    if (isVisible() && at == at_) return;
    at_ = at;
    // Raising keeps the overlay above siblings that the chart may add or raise later.
    raise();
    show();
    update();
  }
  // Where the reticle's centre stands, in the picture's pixels.
  QPointF At() const { return at_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The chart's texts stay readable: the reticle keeps 2 pixels clear of each.
    QRegion clear(rect());
    // Only visible direct-child labels that hold text are cut out, each grown by 2 pixels on every
    // side. The overlay itself is not a QLabel, so it is never cut.
    for (const QLabel* label : parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
      if (label->isVisible() && !label->text().isEmpty()) clear -= label->geometry().adjusted(-2, -2, 2, 2);
    p.setClipRegion(clear);
    p.setPen(QPen(platform::NightMode() ? QColor(255, 0, 0) : QColor(255, 40, 40), 1.5));
    // A circle of radius 9 is drawn with four ticks that run from 4.5 to 18 pixels out along each
    // axis. The ticks leave the circle's middle open.
    const double r = 9;
    p.drawEllipse(at_, r, r);
    p.drawLine(at_ + QPointF(-2 * r, 0), at_ + QPointF(-r / 2, 0));
    p.drawLine(at_ + QPointF(r / 2, 0), at_ + QPointF(2 * r, 0));
    p.drawLine(at_ + QPointF(0, -2 * r), at_ + QPointF(0, -r / 2));
    p.drawLine(at_ + QPointF(0, r / 2), at_ + QPointF(0, 2 * r));
  }

 private:
  QPointF at_;
};

// The window takes ownership of the mount and the clock source. It registers itself as the one
// mount window before building anything.
MountWindow::MountWindow(WindowHost& program, std::unique_ptr<platform::Mount> mount,
                         std::unique_ptr<platform::ClockSyncSource> clock)
    : program_(program), mount_(std::move(mount)), clock_(std::move(clock)) {
  TheMountWindow() = this;
  setObjectName("MountWindow");
  setWindowTitle("Mount");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);

  auto* layout = new QVBoxLayout(this);
  auto* server = new QGroupBox("INDI server", this);
  auto* form = new QFormLayout(server);
  host_ = new QLineEdit(server);
  host_->setObjectName("MountHost");
  port_ = new QSpinBox(server);
  port_->setObjectName("MountPort");
  // The device combo is editable, so a device name can be typed before the server has been asked
  // for its list.
  port_->setRange(1, 65535);
  device_ = new QComboBox(server);
  device_->setObjectName("MountDevice");
  device_->setEditable(true);
  device_->setMinimumContentsLength(24);
  devices_ = new QPushButton("Devices", server);
  devices_->setToolTip("Ask the server which devices it has");
  auto* deviceRow = new QHBoxLayout;
  deviceRow->addWidget(device_, 1);
  deviceRow->addWidget(devices_);
  form->addRow("Host", host_);
  form->addRow("Port", port_);
  form->addRow("Device", deviceRow);
  connect_ = new QPushButton("Connect", server);
  connect_->setObjectName("MountConnect");
  disconnect_ = new QPushButton("Disconnect", server);
  disconnect_->setObjectName("MountDisconnect");
  auto* connectRow = new QHBoxLayout;
  connectRow->addWidget(connect_);
  connectRow->addWidget(disconnect_);
  form->addRow(connectRow);
  lowest_ = new QSpinBox(server);
  lowest_->setObjectName("MountLowest");
  // The lowest altitude, from 0 to 80 degrees, is passed to SlewRefusal on each Slew.
  lowest_->setRange(0, 80);
  lowest_->setSuffix(QString(QChar(0xB0)));
  lowest_->setToolTip("No slew to a place that stands lower than this now, at the halt or between");
  form->addRow("Lowest altitude", lowest_);
  layout->addWidget(server);

  auto* state = new QGroupBox("Mount", this);
  auto* stateLayout = new QVBoxLayout(state);
  position_ = new QLabel(state);
  position_->setObjectName("MountPosition");
  motion_ = new QLabel(state);
  motion_->setObjectName("MountMotion");
  stateLayout->addWidget(position_);
  stateLayout->addWidget(motion_);
  layout->addWidget(state);

  auto* event = new QGroupBox("Selected event", this);
  auto* grid = new QGridLayout(event);
  target_ = new QLabel(event);
  target_->setObjectName("MountTarget");
  target_->setWordWrap(true);
  slew_ = new QPushButton("Slew", event);
  slew_->setObjectName("MountSlew");
  slew_->setToolTip("Drive the mount to the Goto coordinates (of date); it then tracks until the halt");
  arm_ = new QPushButton("Halt at", event);
  arm_->setObjectName("MountArm");
  arm_->setToolTip("Switch tracking off on this second of the computer's clock");
  disarm_ = new QPushButton("Disarm", event);
  disarm_->setObjectName("MountDisarm");
  abort_ = new QPushButton("Abort", event);
  abort_->setObjectName("MountAbort");
  abort_->setToolTip("Stop every motion of the mount at once: the slew, and tracking");
  QFont big = abort_->font();
  big.setBold(true);
  abort_->setFont(big);
  countdown_ = new QLabel(event);
  countdown_->setObjectName("MountCountdown");
  countdown_->setFont(big);
  sound_ = new QCheckBox("Sound at 10 s and at 0", event);
  sound_->setObjectName("CountdownSound");
  grid->addWidget(target_, 0, 0, 1, 4);
  grid->addWidget(slew_, 1, 0);
  grid->addWidget(arm_, 1, 1);
  grid->addWidget(disarm_, 1, 2);
  grid->addWidget(abort_, 1, 3);
  grid->addWidget(countdown_, 2, 0, 1, 4);
  grid->addWidget(sound_, 3, 0, 1, 4);
  auto* check = new QPushButton("Check Frame...", event);
  check->setObjectName("MountCheckFrame");
  check->setToolTip("Solve a camera frame taken after pointing and see where the target will pass in it");
  grid->addWidget(check, 4, 0, 1, 2);
  connect(check, &QPushButton::clicked, this, [this] { ShowFrameCheckWindow(program_); });
  layout->addWidget(event);

  clockState_ = new QLabel(this);
  clockState_->setObjectName("ClockState");
  clockState_->setWordWrap(true);
  message_ = new QLabel(this);
  message_->setObjectName("MountMessage");
  message_->setWordWrap(true);
  layout->addWidget(clockState_);
  layout->addWidget(message_);

  // Defaults apply when the preferences hold no value: host localhost, port 7624, an empty device,
  // sound off, and kLowestSlewAltitude as the lowest altitude.
  QSettings prefs = Prefs(program_.State());
  host_->setText(prefs.value("mount/host", "localhost").toString());
  port_->setValue(prefs.value("mount/port", 7624).toInt());
  device_->setEditText(prefs.value("mount/device", "").toString());
  sound_->setChecked(prefs.value("countdown/sound", false).toBool());
  lowest_->setValue(prefs.value("mount/lowest", static_cast<int>(pointing::kLowestSlewAltitude)).toInt());

  connect(devices_, &QPushButton::clicked, this, [this] { ListDevices(); });
  connect(connect_, &QPushButton::clicked, this, [this] { Connect(); });
  connect(disconnect_, &QPushButton::clicked, this, [this] { Disconnect(); });
  connect(slew_, &QPushButton::clicked, this, [this] { Slew(); });
  connect(arm_, &QPushButton::clicked, this, [this] { Arm(); });
  connect(disarm_, &QPushButton::clicked, this, [this] { Disarm(); });
  connect(abort_, &QPushButton::clicked, this, [this] { Abort(); });
  // The lowest altitude and the sound choice are saved at every change. Host, port and device are
  // saved only by SaveAddress, on Connect.
  connect(lowest_, qOverload<int>(&QSpinBox::valueChanged), this, [this](int degrees) {
    QSettings p = Prefs(program_.State());
    p.setValue("mount/lowest", degrees);
  });
  connect(sound_, &QCheckBox::toggled, this, [this](bool on) {
    QSettings p = Prefs(program_.State());
    p.setValue("countdown/sound", on);
  });

  // night_ records the mode the window face was set for; Tick redoes the face only when the
  // program's mode differs.
  night_ = platform::NightMode();
  SetWindowFace(this);

  // A precise 200 ms timer gives five ticks a second. Tick is also called once right away, so the
  // window shows its state before the first timeout.
  timer_ = new QTimer(this);
  timer_->setTimerType(Qt::PreciseTimer);
  connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
  timer_->start(200);
  Tick();
}

MountWindow::~MountWindow() {
  // The workers end within a few hundredths of a second once told to; a halt still waiting
  // for the device's word gives up after kConfirmTimeout.
  stopSlew_ = stopHalt_ = true;
  if (slewing_.valid()) slewing_.wait();
  if (halting_.valid()) halting_.wait();
  if (connecting_.valid()) connecting_.wait();
  if (stopping_.valid()) stopping_.wait();
  mount_->Disconnect();
}

bool MountWindow::HaltArmed() const { return Running(halting_); }

QString MountWindow::ArmedHaltText() const { return HaltClock(armedJD_); }

void MountWindow::Say(const QString& text) { message_->setText(text); }

void MountWindow::SaveAddress() {
  QSettings prefs = Prefs(program_.State());
  prefs.setValue("mount/host", host_->text());
  prefs.setValue("mount/port", port_->value());
  prefs.setValue("mount/device", device_->currentText());
}

void MountWindow::ListDevices() {
  // Listing is refused while connected or while a connect is under way. It then runs on the GUI
  // thread under a wait cursor, with an address that names no device.
  if (mount_->Status().connected || Running(connecting_)) {
    Say("Disconnect before asking for the devices.");
    return;
  }
  platform::MountAddress address{host_->text().toStdString(), port_->value(), ""};
  std::vector<std::string> names;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  platform::MountReply r = mount_->ListDevices(address, names);
  QApplication::restoreOverrideCursor();
  if (!r.ok) {
    Say(QString::fromStdString(r.message));
    return;
  }
  // A device name already typed is kept. With none typed, the first announced device is offered;
  // with no devices announced, the empty text stays.
  const QString typed = device_->currentText();
  device_->clear();
  for (const auto& n : names) device_->addItem(QString::fromStdString(n));
  device_->setEditText(typed.isEmpty() && !names.empty() ? QString::fromStdString(names[0]) : typed);
  Say(names.empty() ? "The server announces no device." : QString("The server announces %1 device(s).").arg(names.size()));
}

void MountWindow::Connect() {
  // A second Connect while one is running is ignored. A new attempt clears lostWhileArmed_, which
  // removes the stop-by-hand warning from the countdown.
  if (Running(connecting_)) return;
  SaveAddress();
  platform::MountAddress address{host_->text().toStdString(), port_->value(), device_->currentText().toStdString()};
  Say("Connecting to " + QString::fromStdString(platform::AddressText(address)) + "...");
  lostWhileArmed_ = false;
  connecting_ = std::async(std::launch::async, [this, address] { return mount_->Connect(address); });
}

void MountWindow::Disconnect() {
  // Any running slew or halt worker is told to stand down, and the mount is disconnected
  // synchronously. Their futures are left for Tick to collect.
  stopSlew_ = stopHalt_ = true;
  mount_->Disconnect();
  Say("Disconnected.");
}

void MountWindow::Slew() {
  app::MainState& s = program_.State();
  const pointing::MountTarget target = pointing::MountTargetOf(s);
  // The refusal is checked before the running test, so a refused slew is explained even while
  // another slew runs. stopSlew_ is reset only after the user confirms, just before the worker
  // starts.
  const std::string refused = pointing::SlewRefusal(target, mount_->Status(), NowJD(), lowest_->value());
  if (!refused.empty()) {
    program_.Io().dialogs.Message(refused);
    return;
  }
  if (Running(slewing_)) return;
  // Every slew says where the telescope goes and how high, before anything moves.
  if (program_.Io().dialogs.AskOkCancel(pointing::SlewQuestion(target, NowJD())) != platform::Choice::Ok) return;
  stopSlew_ = false;
  Say("Slewing to " + platform::ToQString(pointing::PositionText(target.raHours, target.decDeg, true)) + "...");
  slewing_ = std::async(std::launch::async, [this, target] {
    // SlewAndWait receives the stop flag as a callback, which lets Disconnect, Abort or the
    // destructor cut the wait short.
    return platform::SlewAndWait(*mount_, target.raHours, target.decDeg, [this] { return stopSlew_.load(); });
  });
}

void MountWindow::Arm() {
  app::MainState& s = program_.State();
  const pointing::MountTarget target = pointing::MountTargetOf(s);
  const std::string refused = pointing::ArmRefusal(target, mount_->Status(), NowJD());
  if (!refused.empty()) {
    program_.Io().dialogs.Message(refused);
    return;
  }
  if (Running(halting_)) return;
  stopHalt_ = false;
  // armedJD_ keeps the instant that was armed, so the countdown and the button keep it even if the
  // plan's halt time changes later. The worker writes the actual stop time into haltedAt_, which
  // Tick reads after get().
  const platform::WallTime when = platform::WallTimeOfJulianDate(target.haltJD);
  armedJD_ = target.haltJD;
  Say("Halt armed for " + HaltClock(target.haltJD) + " UTC.");
  halting_ = std::async(std::launch::async, [this, when] {
    return platform::HaltAt(*mount_, when, [this] { return stopHalt_.load(); }, &haltedAt_);
  });
}

void MountWindow::Disarm() {
  // Disarm blocks until the halt worker returns, then empties the future. Tick therefore never
  // reports the cancelled halt's reply.
  if (!Running(halting_)) return;
  stopHalt_ = true;
  halting_.wait();
  halting_ = {};
  Say("Halt disarmed.");
}

void MountWindow::Abort() {
  // The slew worker and the armed halt stand down; the mount is told to stop slewing and
  // to switch tracking off, and the window waits for the device to report both.
  stopSlew_ = stopHalt_ = true;
  if (Running(stopping_)) return;
  Say("Stopping the mount...");
  stopping_ = std::async(std::launch::async, [this] { return platform::StopEverything(*mount_); });
}

void MountWindow::Tick() {
  app::MainState& s = program_.State();
  if (platform::NightMode() != night_) {  // the program switched between day and night
    night_ = platform::NightMode();
    SetWindowFace(this);
  }
  const double now = NowJD();
  // Results are collected in this order: connect, slew, halt, stop. Each one overwrites the
  // message, so when several finish in the same tick, the last one is what remains shown.
  if (Ready(connecting_)) {
    platform::MountReply r = connecting_.get();
    Say(r.ok ? "Connected." : QString::fromStdString(r.message));
  }
  if (Ready(slewing_)) {
    platform::MountReply r = slewing_.get();
    Say(r.ok ? "The mount stands at the position, tracking." : QString::fromStdString(r.message));
  }
  const platform::MountStatus m = mount_->Status();
  if (Ready(halting_)) {
    platform::MountReply r = halting_.get();
    // A successful stop reports its instant. A failed stop while the link is down sets
    // lostWhileArmed_ and the by-hand warning. A failure while still connected is shown only if no
    // stop was asked for, since Disconnect and Abort post their own message.
    if (r.ok) {
      Say(QString::fromStdString(pointing::HaltedText(platform::JulianDateOf(haltedAt_))));
    } else if (!m.connected) {
      // The halt will not come: whatever the mount does now, it does on its own.
      lostWhileArmed_ = true;
      Say(QString::fromStdString(r.message) + "\n" + kHaltByHand);
    } else if (!stopHalt_) {
      Say(QString::fromStdString(r.message));
    }
  }
  if (Ready(stopping_)) {
    platform::MountReply r = stopping_.get();
    Say(r.ok ? "Motion aborted: the mount reports no slew and tracking off." : QString::fromStdString(r.message));
  }

  // Address fields and Connect are enabled only while disconnected with no connect pending. Abort
  // is enabled only while connected with no stop pending.
  const bool connected = m.connected;
  const bool busy = Running(connecting_);
  host_->setEnabled(!connected && !busy);
  port_->setEnabled(!connected && !busy);
  device_->setEnabled(!connected && !busy);
  devices_->setEnabled(!connected && !busy);
  connect_->setEnabled(!connected && !busy);
  disconnect_->setEnabled(connected);
  abort_->setEnabled(connected && !Running(stopping_));
  // Slew and Halt at only where the procedure has a place to drive to: not in the altazimuth
  // mode, not before an alignment star is computed. The target line says why.
  const pointing::MountTarget target = pointing::MountTargetOf(s);
  // A halt out of the procedure's time is said on the target line and nothing may go.
  const std::string late = target.valid ? pointing::HaltTimingProblem(s, target.haltJD) : std::string();
  // Slew and Halt at both need a connection, a valid target, no timing problem, and no worker of
  // their own kind running.
  slew_->setEnabled(connected && target.valid && late.empty() && !Running(slewing_));
  arm_->setEnabled(connected && target.valid && late.empty() && !Running(halting_));
  disarm_->setEnabled(Running(halting_));
  // Without a known position, the motion line shows the status message only while disconnected,
  // such as the reason a link went down.
  if (connected && m.havePosition) {
    position_->setText(platform::ToQString(pointing::PositionText(m.raHours, m.decDeg, true) + pointing::kFrameOfDate));
    motion_->setText(m.fault     ? QString::fromStdString(m.message)
                     : m.slewing ? QString("Slewing")
                     : m.tracking ? QString("Tracking on")
                                  : QString("Tracking off"));
  } else {
    position_->setText(connected ? "No position yet" : "Not connected");
    motion_->setText(!connected && !m.message.empty() ? QString::fromStdString(m.message) : QString());
  }

  const bool armed = Running(halting_);
  // The target line has three cases: the timing problem for a valid but late target, the slew
  // position with its altitude at the halt, or the reason there is no target.
  if (target.valid && !late.empty()) {
    target_->setText(platform::ToQString(late));
    arm_->setText("Halt at " + HaltClock(target.haltJD));
  } else if (target.valid) {
    target_->setText("Slew to  " +
                     platform::ToQString(pointing::PositionText(target.raHours, target.decDeg, true) + pointing::kFrameOfDate) +
                     QString::asprintf(", %.1f", target.altitudeAtHalt) + QChar(0xB0) + " high at the halt");
    arm_->setText("Halt at " + HaltClock(armed ? armedJD_ : target.haltJD));
  } else {
    target_->setText(platform::ToQString(target.why));
    arm_->setText("Halt at");
  }

  // The countdowns of the procedure, the armed halt first among them.
  QStringList lines;
  // A halt armed before the halt time was changed keeps its own instant, and says so.
  if (armed && std::fabs(armedJD_ - target.haltJD) * 86400 > 0.5)
    lines << "Armed halt in " + QString::fromStdString(pointing::CountdownClock(now, armedJD_)) +
                 " (the halt time has changed since: disarm and arm again to take it)";
  // After the connection was lost with a halt armed, no halt countdown runs: the warning
  // stands in its place until the next Connect.
  if (lostWhileArmed_) lines << kHaltByHand;
  for (const pointing::CountdownStep& step : pointing::Countdowns(s, now))
    if (!(lostWhileArmed_ && step.text.rfind("Halt in", 0) == 0)) lines << QString::fromStdString(step.text);
  countdown_->setText(lines.join("\n"));
  // lastTickJD_ is 0 before the first tick, so no beep can sound then. CountdownSoundDue judges
  // the span between two consecutive ticks.
  if (sound_->isChecked() && lastTickJD_ != 0 && pointing::CountdownSoundDue(s, lastTickJD_, now)) QApplication::beep();
  lastTickJD_ = now;

  ShowReticle(m);

  // The count starts at 0, so the clock is assessed on the first tick and then every 25 ticks ×
  // 200 ms = 5 s. The text turns bold whenever the assessment carries a warning.
  if (clockTicks_++ % 25 == 0) {  // every five seconds
    const platform::ClockState c = platform::AssessClock(clock_->Read());
    clockState_->setText(platform::ToQString(c.text));
    QFont f = clockState_->font();
    f.setBold(!c.warning.empty());
    clockState_->setFont(f);
  }
}

void MountWindow::ShowReticle(const platform::MountStatus& m) {
  const app::MainState& s = program_.State();
  // The chart pictures are the main window's Picture2(0) and Picture2(1).
  QWidget* pictures[2] = {nullptr, nullptr};
  // The chart pictures are looked up on each call through the main window's object name and their
  // control names. An overlay is created at most once per picture, and both overlays are hidden
  // before the active one is placed again.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "Form1")
      for (int k = 0; k < 2; ++k) pictures[k] = top->findChild<QWidget*>(ControlName("Picture2", k));
  for (int k = 0; k < 2; ++k) {
    if (pictures[k] && !reticles_[k]) reticles_[k] = new ReticleOverlay(pictures[k]);
    if (reticles_[k]) reticles_[k]->hide();
  }
  // Any ActivePicture other than 0 selects the second picture.
  const int active = s.ActivePicture == 0 ? 0 : 1;
  // With no link, no position, the chart off, no overlay or no events, both reticles stay hidden.
  if (!m.connected || !m.havePosition || s.ChartOn != 1 || !reticles_[active] || s.EventCount <= 0) return;
  // The mount's place of date, now, as a J2000 position projected like every other point.
  const pointing::Place j2000 = pointing::ToJ2000(s, m.raHours / astro::kHoursPerRad, m.decDeg / astro::kDegPerRad, NowJD());
  const charts::ChartFrame frame = charts::CurrentChartFrame(s);
  const charts::Projected p = charts::Project(frame, j2000.ra, j2000.dec);
  if (p.on) reticles_[active]->Place(p.x, p.y, frame.boxWidth > 0 ? frame.boxWidth : 8400);
}

QPointF ReticlePlace(const QWidget& reticle) {
  // Any widget that is not a reticle overlay gives (-1, -1).
  auto* overlay = dynamic_cast<const ReticleOverlay*>(&reticle);
  return overlay ? overlay->At() : QPointF(-1, -1);
}

// This returns null while no mount window exists.
const MountWindow* OpenMountWindow() { return TheMountWindow().data(); }

void ShowMountWindow(WindowHost& program) {
  QPointer<MountWindow>& window = TheMountWindow();
  if (!window) {
    // Each new window gets an INDI mount and the kernel clock source. At application quit the
    // current window is deleted, so its destructor waits for the workers and disconnects before
    // the program ends.
    window = new MountWindow(program, std::make_unique<indi::IndiMount>(), std::make_unique<platform::KernelClockSource>());
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete TheMountWindow().data(); });
  }
  // An existing window is brought forward and given focus instead of being built again.
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace gui
