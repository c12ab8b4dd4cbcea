// The Mount window: a Goto mount through INDI for the selected event. Host, port and device
// (the devices the server announces), Connect and Disconnect, the mount's position of date
// and tracking state live, and for the event: "Slew" to the Coords3 position, "Halt at
// HH:MM:SS" armed to switch tracking off on that second (with Disarm), "Abort" whenever
// connected, the countdowns of the procedure, and whether the computer's clock can be
// trusted. Nothing connects or moves without a button; every failure is said in words.
//
// Slews and the armed halt run on a worker each (the halt must leave on its second whatever
// the windows are drawing); the window looks at them and at the mount five times a second.
#pragma once

#include <QPointer>
#include <QWidget>
#include <atomic>
#include <future>
#include <memory>

#include "platform/clock_sync.h"
#include "platform/mount.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;

namespace gui {

class WindowHost;
class ReticleOverlay;

class MountWindow : public QWidget {
  Q_OBJECT

 public:
  MountWindow(WindowHost& program, std::unique_ptr<platform::Mount> mount,
              std::unique_ptr<platform::ClockSyncSource> clock);
  ~MountWindow() override;

  // One look at the mount, the event and the clock (the window's timer calls it).
  void Tick();

  // Whether a halt is armed, and its instant "HH:MM:SS" (UTC).
  bool HaltArmed() const;
  QString ArmedHaltText() const;

 private:
  void ListDevices();
  void Connect();
  void Disconnect();
  void Slew();
  void Arm();
  void Disarm();
  void Abort();
  void Say(const QString& text);
  void SaveAddress();
  // The mount's position as a red reticle on the chart while connected.
  void ShowReticle(const platform::MountStatus& m);

  WindowHost& program_;
  std::unique_ptr<platform::Mount> mount_;
  std::unique_ptr<platform::ClockSyncSource> clock_;

  QLineEdit* host_ = nullptr;
  QSpinBox* port_ = nullptr;
  QComboBox* device_ = nullptr;
  QPushButton *devices_ = nullptr, *connect_ = nullptr, *disconnect_ = nullptr;
  QLabel *position_ = nullptr, *motion_ = nullptr, *target_ = nullptr, *countdown_ = nullptr, *clockState_ = nullptr,
         *message_ = nullptr;
  QPushButton *slew_ = nullptr, *arm_ = nullptr, *disarm_ = nullptr, *abort_ = nullptr;
  QSpinBox* lowest_ = nullptr;
  QCheckBox* sound_ = nullptr;
  QTimer* timer_ = nullptr;
  QPointer<ReticleOverlay> reticles_[2];  // children of the chart pictures, gone with them

  std::future<platform::MountReply> connecting_, slewing_, halting_, stopping_;
  std::atomic<bool> stopSlew_{false}, stopHalt_{false};
  platform::WallTime haltedAt_{};
  double armedJD_ = 0;      // the instant of the armed halt
  bool lostWhileArmed_ = false;  // the connection went while a halt was armed
  double lastTickJD_ = 0;
  int clockTicks_ = 0;
  bool night_ = false;  // the window's face is the night one
};

// Where the mount's reticle (a child named "MountReticle" of a chart picture) has its centre,
// in the picture's pixels.
QPointF ReticlePlace(const QWidget& reticle);

// What the window says when a halt it was to make will not come.
inline const QString kHaltByHand = "The mount may still be tracking: halt it by hand.";

// The Mount window while it is open, else null.
const MountWindow* OpenMountWindow();

// Opens the Mount window (made on first use, with the INDI mount and the kernel's clock
// state), or brings it to the front.
void ShowMountWindow(WindowHost& program);

}  // namespace gui
