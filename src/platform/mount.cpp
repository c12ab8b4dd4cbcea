/*
 * Commands a mount and confirms them from its own reports. Each command is sent through `Mount`,
 * then `WaitForMount` polls `Status()` until a condition holds or a deadline passes, and the
 * result is read from one last status. `SlewAndWait` repeats a slew until the reported position is
 * within tolerance. `HaltAt` stops tracking at a set instant, and `StopEverything` aborts motion
 * and tracking at once. Address parsing and Julian date conversion go alongside.
 */
#include "platform/mount.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace platform {

// `done` is tested before the deadline, so a zero timeout still looks once; false means only that
// time ran out. It polls every 20 ms.
bool WaitForMount(const Mount& mount, const std::function<bool(const MountStatus&)>& done,
                  std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (done(mount.Status())) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Example: 1 h of right ascension apart at dec 0 is 15 degrees, which gives 54000 arcseconds.
double SeparationArcsec(double ra1Hours, double dec1Deg, double ra2Hours, double dec2Deg) {
  constexpr double kRad = 0.017453292519943295;  // radians per degree
  const double a1 = ra1Hours * 15 * kRad, a2 = ra2Hours * 15 * kRad, d1 = dec1Deg * kRad, d2 = dec2Deg * kRad;
  // The haversine form stays exact for the few arcseconds this is asked about.
  const double h = std::pow(std::sin((d2 - d1) / 2), 2) + std::cos(d1) * std::cos(d2) * std::pow(std::sin((a2 - a1) / 2), 2);
  // The clamp keeps rounding from pushing sqrt(h) past 1, where asin would give NaN.
  return 2 * std::asin(std::min(1.0, std::sqrt(h))) / kRad * 3600;
}

// Each attempt sends the slew afresh. `off` keeps the last measured distance for the failure text;
// with attempts <= 0 it reports 0.
MountReply SlewAndWait(Mount& mount, double raHours, double decDeg, const std::function<bool()>& cancelled,
                       std::chrono::seconds timeout, double toleranceArcsec, int attempts) {
  double off = 0;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    MountReply sent = mount.Slew(raHours, decDeg);
    if (!sent.ok) return sent;
    // The wait ends on any of disconnection, fault, slew end or cancel; the checks below decide
    // which, cancel first.
    const bool stood = WaitForMount(
        mount, [&](const MountStatus& m) { return !m.connected || m.fault || !m.slewing || (cancelled && cancelled()); },
        timeout);
    const MountStatus m = mount.Status();
    if (cancelled && cancelled()) return MountReply::Failed("The slew was stopped.");
    if (!m.connected) return MountReply::Failed("The mount was disconnected during the slew" + (m.message.empty() ? "." : ": " + m.message));
    if (m.fault) return MountReply::Failed(m.message.empty() ? "The mount reported a fault during the slew." : m.message);
    if (!stood) return MountReply::Failed("The slew did not end within " + std::to_string(timeout.count()) + " s.");
    // The position that ended the slew may be the last one of the motion: one more report.
    const WallTime seen = m.positionTime;
    // The result is ignored: after 3 s without a new report, the status at hand is used.
    WaitForMount(mount, [&](const MountStatus& n) { return n.positionTime != seen; }, std::chrono::seconds(3));
    const MountStatus settled = mount.Status();
    off = SeparationArcsec(settled.raHours, settled.decDeg, raHours, decDeg);
    if (off <= toleranceArcsec) return MountReply::Done();
  }
  char text[160];
  std::snprintf(text, sizeof text, "The mount stands %.0f arcseconds from the position after %d slews.", off, attempts);
  return MountReply::Failed(text);
}

std::string AddressText(const MountAddress& address) { return address.host + ":" + std::to_string(address.port); }

// Splits at the last colon, so the host may hold colons. The port must be 1 to 5 digits within
// 1–65535. Example: "scope:7624" gives "scope" and 7624, while ":7624" and "scope:" are refused.
// `out` is untouched on failure.
bool ParseMountAddress(const std::string& text, MountAddress& out) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
  const std::string port = text.substr(colon + 1);
  if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
  const long p = std::strtol(port.c_str(), nullptr, 10);
  if (p < 1 || p > 65535) return false;
  out.host = text.substr(0, colon);
  out.port = static_cast<int>(p);
  return true;
}

// The tracking report must be no older than `since`, so a "not tracking" from before the request
// does not count.
bool TrackingOffConfirmed(const MountStatus& m, WallTime since) {
  return m.connected && m.trackingTime >= since && !m.tracking && m.trackingSettled;
}

// Sleeps in steps of at most 20 ms, checking connection and cancel at each, until 20 ms remain;
// then it yields until `when`.
MountReply HaltAt(Mount& mount, WallTime when, const std::function<bool()>& cancelled, WallTime* haltedAt) {
  using namespace std::chrono;
  if (when <= system_clock::now()) return MountReply::Failed("The halt time has passed.");
  for (;;) {
    if (!mount.Status().connected) {
      std::string why = mount.Status().message;
      return MountReply::Failed("The mount was disconnected before the halt" + (why.empty() ? "." : ": " + why));
    }
    if (cancelled && cancelled()) return MountReply::Failed("The halt was disarmed.");
    const auto left = when - system_clock::now();
    if (left <= milliseconds(20)) break;
    std::this_thread::sleep_for(std::min<system_clock::duration>(left - milliseconds(20), milliseconds(20)));
  }
  // The last few milliseconds spun away, so that the halt leaves on the instant.
  while (system_clock::now() < when) std::this_thread::yield();
  // Taken before the request, so only a report made after it can confirm; `haltedAt` gets it even
  // if the request fails.
  const WallTime sent = system_clock::now();
  if (haltedAt) *haltedAt = sent;
  MountReply r = mount.SetTracking(false);
  if (!r.ok) return r;
  // The request went out; only the device's own report says that the mount stopped.
  if (!WaitForMount(mount, [&](const MountStatus& m) { return !m.connected || TrackingOffConfirmed(m, sent); }, kConfirmTimeout) ||
      !TrackingOffConfirmed(mount.Status(), sent))
    return MountReply::Failed(kHaltNotConfirmed);
  return MountReply::Done();
}

// Both requests are always sent. Only when both are refused does it fail at once; otherwise it
// waits for the slew to end and tracking to be reported off.
MountReply StopEverything(Mount& mount) {
  const WallTime sent = std::chrono::system_clock::now();
  MountReply aborted = mount.Abort();
  MountReply off = mount.SetTracking(false);
  if (!aborted.ok && !off.ok) return aborted;
  const auto stopped = [&](const MountStatus& m) { return !m.slewing && TrackingOffConfirmed(m, sent); };
  WaitForMount(mount, [&](const MountStatus& m) { return !m.connected || stopped(m); }, kConfirmTimeout);
  const MountStatus m = mount.Status();
  if (stopped(m)) return MountReply::Done();
  if (!m.connected) return MountReply::Failed("The mount was disconnected: it may still be moving or tracking.");
  if (m.slewing) return MountReply::Failed("The mount did not confirm that its slew stopped.");
  return MountReply::Failed(off.ok ? kHaltNotConfirmed : off.message);
}

}  // namespace platform

namespace platform {

// 2440587.5 is the Julian date of the system clock's epoch; example: epoch + 86400 s gives
// 2440588.5.
double JulianDateOf(WallTime t) {
  const double seconds = std::chrono::duration<double>(t.time_since_epoch()).count();
  return 2440587.5 + seconds / 86400.0;
}

// The inverse; duration_cast cuts toward zero to WallTime's tick.
WallTime WallTimeOfJulianDate(double jd) {
  const double seconds = (jd - 2440587.5) * 86400.0;
  return WallTime(std::chrono::duration_cast<WallTime::duration>(std::chrono::duration<double>(seconds)));
}

}  // namespace platform
