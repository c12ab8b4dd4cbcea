// A Goto mount as the program drives it: connect to a device, read its position of date,
// slew to a position of date, switch sidereal tracking on and off, stop all motion. The
// INDI front end (src/indi) implements it over the device protocol's client library; tests
// use a double. Every failure comes back as a value with its reason in words, never as an
// exception, so that a handler can show it in a message.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace platform {

using WallTime = std::chrono::system_clock::time_point;

// Where the mount's server is and which of its devices is the mount.
struct MountAddress {
  std::string host = "localhost";
  int port = 7624;
  std::string device;
};

// The mount as last reported by its device.
struct MountStatus {
  bool connected = false;
  std::string device;
  bool havePosition = false;
  double raHours = 0;    // right ascension of date, hours
  double decDeg = 0;     // declination of date, degrees
  WallTime positionTime; // when the position above arrived (system clock)
  bool slewing = false;
  bool tracking = false;
  bool trackingSettled = false;  // the device reported its tracking switch done: Idle or Ok, neither Busy nor Alert
  WallTime trackingTime; // when the tracking state above arrived (system clock)
  bool fault = false;    // the device marked its position or motion as failed, or sent a
                         // position that is not a place in the sky
  std::string message;   // the last failure or device message, empty when none
};

// The answer to a request: done, or refused or failed with the reason.
struct MountReply {
  bool ok = true;
  std::string message;
  static MountReply Done() { return {}; }
  static MountReply Failed(std::string why) { return {false, std::move(why)}; }
};

class Mount {
 public:
  virtual ~Mount() = default;
  // The devices the server at `address` announces (its device field is not used).
  virtual MountReply ListDevices(const MountAddress& address, std::vector<std::string>& devices) = 0;
  // Connects to the server and to the device, waiting until its position is known.
  virtual MountReply Connect(const MountAddress& address) = 0;
  virtual void Disconnect() = 0;
  virtual MountStatus Status() const = 0;
  // Starts a slew to a position of date, after which the mount tracks; returns at once.
  virtual MountReply Slew(double raHours, double decDeg) = 0;
  virtual MountReply SetTracking(bool on) = 0;
  // Stops any motion at once.
  virtual MountReply Abort() = 0;
};

// Waits until `done` holds for the mount's status, looking every 20 ms; false when the
// time ran out first.
bool WaitForMount(const Mount& mount, const std::function<bool(const MountStatus&)>& done,
                  std::chrono::milliseconds timeout);

// Angular distance between two positions (hours, degrees), arcseconds.
double SeparationArcsec(double ra1Hours, double dec1Deg, double ra2Hours, double dec2Deg);

// Slews to a position of date and waits until the mount stands tracking there. A mount that
// stands off by more than `toleranceArcsec` after a slew (some drivers, the INDI telescope
// simulator among them, end a long slew where the turning sky has moved the target) is sent
// again, up to `attempts` slews in all. Five arcseconds are a small part of any camera field
// and finer than any mount's pointing, yet coarse enough for a simulator slowed by a busy
// computer, which ends each short correcting slew a few arcseconds off. Fails with the reason when the mount faults,
// disconnects, does not stand within `timeout` per slew, or `cancelled` answers true.
MountReply SlewAndWait(Mount& mount, double raHours, double decDeg, const std::function<bool()>& cancelled,
                       std::chrono::seconds timeout = std::chrono::seconds(180), double toleranceArcsec = 5,
                       int attempts = 5);

// The text of an address, "host:port".
std::string AddressText(const MountAddress& address);

// Reads "HOST:PORT" (the port 1 to 65535); false when the text is not such an address.
bool ParseMountAddress(const std::string& text, MountAddress& out);

// How long a device has to confirm a halt or an abort.
inline constexpr std::chrono::seconds kConfirmTimeout{5};

// What is said when a device did not confirm that its tracking is off.
inline constexpr const char* kHaltNotConfirmed = "The mount did not confirm the halt: it may still be tracking.";

// Whether the device has reported, after `since`, its tracking off with the switch done (Idle or
// Ok: drivers report tracking off as Idle).
bool TrackingOffConfirmed(const MountStatus& m, WallTime since);

// Waits until the instant `when` of the system clock and switches tracking off. Refuses an
// instant already past; gives up, with the reason, when the mount disconnects during the
// wait or `cancelled` answers true (asked every 20 ms). `haltedAt` receives the instant at
// which the halt went out. The halt counts only when the device reports its tracking off,
// its switch done (Idle or Ok), within kConfirmTimeout; otherwise the reply is kHaltNotConfirmed.
MountReply HaltAt(Mount& mount, WallTime when, const std::function<bool()>& cancelled, WallTime* haltedAt = nullptr);

// Stops every motion: aborts any slew and switches tracking off, then waits until the device
// reports both (no slew, tracking off and done) within kConfirmTimeout. Fails, with what the
// device did not confirm, otherwise.
MountReply StopEverything(Mount& mount);

}  // namespace platform

namespace platform {

// Julian date (UT) of an instant of the system clock, and back; the system clock counts
// UTC seconds from 1970-01-01 00:00, Julian date 2440587.5.
double JulianDateOf(WallTime t);
WallTime WallTimeOfJulianDate(double jd);

}  // namespace platform
