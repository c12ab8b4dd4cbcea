#include "indi/indi_mount.h"

#include "platform/process.h"
#include "platform/socket.h"

#include <libindi/baseclient.h>
#include <libindi/basedevice.h>


#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace indi {
namespace {

using platform::MountAddress;
using platform::MountReply;
using platform::MountStatus;

constexpr const char* kPosition = "EQUATORIAL_EOD_COORD";
constexpr const char* kCoordSet = "ON_COORD_SET";
constexpr const char* kTrackState = "TELESCOPE_TRACK_STATE";
constexpr const char* kAbort = "TELESCOPE_ABORT_MOTION";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A slew reported Ok this close to the position asked for has ended, arcseconds. Tight, so
// that a report already on its way from a mount standing a few arcseconds off (before a
// second slew that corrects it) is not taken for the end of the new slew.
constexpr double kArrivedArcsec = 1;

// Whether a reported position is a place in the sky: finite, right ascension 0 to 24 hours,
// declination -90 to +90 degrees.
bool InSky(double raHours, double decDeg) {
  return std::isfinite(raHours) && std::isfinite(decDeg) && raHours >= 0 && raHours <= 24 && decDeg >= -90 && decDeg <= 90;
}

// A request that turns one element of a one-of-many switch on and every other off, sent
// whole, so that no driver has to guess which of two "on" elements was meant.
bool SendOneOf(INDI::BaseClient& client, const INDI::BaseDevice& device, const char* property, const char* on) {
  INDI::PropertySwitch current = device.getSwitch(property);
  if (!current.isValid() || !current.findWidgetByName(on)) return false;
  INDI::PropertySwitch request(current.size());
  for (size_t k = 0; k < current.size(); ++k)
    request[k].fill(current[k].getName(), current[k].getLabel(), std::strcmp(current[k].getName(), on) == 0 ? ISS_ON : ISS_OFF);
  request.fill(device.getDeviceName(), property, current.getLabel(), current.getGroupName(), current.getPermission(),
               current.getRule(), current.getTimeout(), IPS_IDLE);
  client.sendNewSwitch(request);
  return true;
}

}  // namespace

// The library's client: its callbacks run on the library's reader thread and only update
// the status under the lock.
class IndiMount::Client : public INDI::BaseClient {
 public:
  // Connects to the server; false when nothing answers there.
  bool Open(const MountAddress& address) {
    {
      std::lock_guard lock(mutex_);
      devices_.clear();
      status_ = MountStatus{};
      status_.device = device_;
      lost_ = false;
      deviceConnected_ = slewAsked_ = connectionSeen_ = trackSeen_ = false;
      deviceMessage_.clear();
    }
    setServer(address.host.c_str(), static_cast<unsigned>(address.port));
    setConnectionTimeout(3, 0);
    // The library announces every connection on the standard error whatever its verbosity;
    // the program says what matters in its own words, so the line is not let through.
    const bool connected = platform::WithoutStandardError([&] { return connectServer(); });
    if (connected) platform::SendAtOnce(address.port);
    return connected;
  }

  void Close() {
    {
      std::lock_guard lock(mutex_);
      status_.connected = false;
    }
    if (isServerConnected()) disconnectServer();
  }

  // Waits until `ready` holds under the lock, or the time runs out.
  template <class Ready>
  bool WaitFor(std::chrono::milliseconds timeout, Ready ready) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return ready(); });
  }

  std::vector<std::string> DeviceNames() {
    std::lock_guard lock(mutex_);
    return devices_;
  }

  MountStatus Snapshot() {
    std::lock_guard lock(mutex_);
    return status_;
  }

  void Watch(const std::string& device) {
    std::lock_guard lock(mutex_);
    device_ = device;
    status_.device = device;
  }

  // These three are asked inside WaitFor, under the lock.
  // The device has been announced with its CONNECTION switch, which connectDevice sets.
  bool KnowsDevice() const { return connectionSeen_; }
  bool Lost() const { return lost_; }
  bool DeviceReady() const { return deviceConnected_ && status_.havePosition; }
  bool TrackingKnown() const { return trackSeen_; }

  void MarkConnected() {
    std::lock_guard lock(mutex_);
    status_.connected = true;
    status_.message.clear();
  }

  // A slew to (raHours, decDeg) was asked for: the mount counts as slewing until the device
  // says otherwise.
  void MarkSlewing(double raHours, double decDeg) {
    std::lock_guard lock(mutex_);
    status_.slewing = true;
    status_.fault = false;
    status_.message.clear();
    slewAsked_ = true;
    askedAt_ = std::chrono::steady_clock::now();
    askedRa_ = raHours;
    askedDec_ = decDeg;
  }

  std::mutex mutex_;
  std::condition_variable changed_;

 protected:
  void newDevice(INDI::BaseDevice device) override {
    {
      std::lock_guard lock(mutex_);
      devices_.push_back(device.getDeviceName());
    }
    changed_.notify_all();
  }

  void newProperty(INDI::Property property) override { Take(property); }
  void updateProperty(INDI::Property property) override { Take(property); }

  void newMessage(INDI::BaseDevice device, int messageID) override {
    std::string text = device.messageQueue(messageID);
    std::lock_guard lock(mutex_);
    if (device_ == device.getDeviceName()) deviceMessage_ = text;
  }

  void serverDisconnected(int exitCode) override {
    {
      std::lock_guard lock(mutex_);
      // While Connect is still at work it says itself what went wrong.
      if (status_.connected) status_.message = "The connection to the INDI server was lost.";
      if (status_.connected || exitCode != 0) lost_ = true;
      status_.connected = false;
      status_.slewing = false;
    }
    changed_.notify_all();
  }

 private:
  void Take(INDI::Property property) {
    {
      std::lock_guard lock(mutex_);
      if (device_.empty() || device_ != property.getDeviceName()) return;
      if (property.isNameMatch(kPosition)) {
        INDI::PropertyNumber number(property);
        auto* ra = number.findWidgetByName("RA");
        auto* dec = number.findWidgetByName("DEC");
        if (ra && dec && !InSky(ra->getValue(), dec->getValue())) {
          // Never shown as a place: the device is at fault, and nothing it said of its
          // position can be trusted until it reports a real one.
          status_.havePosition = false;
          status_.slewing = false;
          status_.fault = true;
          status_.message = "The mount reported a position that is not in the sky.";
          slewAsked_ = false;
        } else if (ra && dec) {
          status_.raHours = ra->getValue();
          status_.decDeg = dec->getValue();
          status_.havePosition = true;
          status_.positionTime = std::chrono::system_clock::now();
          if (status_.fault && status_.message == "The mount reported a position that is not in the sky.") {
            status_.fault = false;
            status_.message.clear();
          }
        }
        const IPState state = number.getState();
        // An update already on its way when a slew was asked for still says "idle": the
        // slew is taken as begun when the device marks the position busy or failed, and as
        // ended at once when it reports Ok at the position asked for (a driver may never say
        // busy); for a driver that takes a slew without saying either, five seconds on.
        const bool atAsked = status_.havePosition && state == IPS_OK &&
                             platform::SeparationArcsec(status_.raHours, status_.decDeg, askedRa_, askedDec_) <= kArrivedArcsec;
        if (state == IPS_BUSY || atAsked || std::chrono::steady_clock::now() - askedAt_ > std::chrono::seconds(5))
          slewAsked_ = false;
        if (!slewAsked_) status_.slewing = state == IPS_BUSY;
        if (state == IPS_ALERT) {
          slewAsked_ = false;
          status_.slewing = false;
          status_.fault = true;
          status_.message = "The mount reported a fault" + (deviceMessage_.empty() ? std::string(".") : ": " + deviceMessage_);
        }
      } else if (property.isNameMatch(kTrackState)) {
        trackSeen_ = true;
        INDI::PropertySwitch track(property);
        auto* on = track.findWidgetByName("TRACK_ON");
        status_.tracking = on && on->getState() == ISS_ON;
        // Drivers report tracking off as Idle (and on as Busy): a switch in Idle or Ok has done
        // what was asked; Busy is still at work and Alert has failed.
        status_.trackingSettled = track.getState() == IPS_OK || track.getState() == IPS_IDLE;
        status_.trackingTime = std::chrono::system_clock::now();
        if (track.getState() == IPS_ALERT)
          status_.message = "The mount did not switch its tracking" + (deviceMessage_.empty() ? std::string(".") : ": " + deviceMessage_);
      } else if (property.isNameMatch("CONNECTION")) {
        INDI::PropertySwitch connection(property);
        auto* connect = connection.findWidgetByName("CONNECT");
        connectionSeen_ = true;
        deviceConnected_ = connect && connect->getState() == ISS_ON && connection.getState() == IPS_OK;
      }
    }
    changed_.notify_all();
  }

 public:
  std::string LastDeviceMessage() {
    std::lock_guard lock(mutex_);
    return deviceMessage_;
  }

 private:
  std::vector<std::string> devices_;
  std::string device_, deviceMessage_;
  MountStatus status_;
  std::chrono::steady_clock::time_point askedAt_;
  double askedRa_ = 0, askedDec_ = 0;
  bool slewAsked_ = false, deviceConnected_ = false, connectionSeen_ = false, trackSeen_ = false;
  std::atomic<bool> lost_{false};
};

IndiMount::IndiMount() : client_(std::make_unique<Client>()) {
  // A server that closes the connection while the client library writes to it must give a
  // failed write, which the library reports as a lost connection, not end the program: the
  // signal such a write raises is ignored by a program that talks to a mount. Windows raises
  // no signal there: its failed send already returns an error.
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

IndiMount::~IndiMount() { Disconnect(); }

MountReply IndiMount::ListDevices(const MountAddress& address, std::vector<std::string>& devices) {
  Disconnect();
  if (!client_->Open(address)) return MountReply::Failed("No INDI server answers at " + platform::AddressText(address) + ".");
  // The server announces its devices at once; a short quiet wait gathers them all.
  client_->WaitFor(std::chrono::milliseconds(1500), [] { return false; });
  devices = client_->DeviceNames();
  client_->Close();
  return MountReply::Done();
}

MountReply IndiMount::Connect(const MountAddress& address) {
  Disconnect();
  const std::string where = platform::AddressText(address);
  if (address.device.empty()) return MountReply::Failed("No INDI device named: choose the mount's device.");
  client_->Watch(address.device);
  if (!client_->Open(address)) return MountReply::Failed("No INDI server answers at " + where + ".");
  // The device is known once the server has announced it with its CONNECTION switch; the
  // server announces its devices right after the connection, so a short wait is enough to
  // call a name unknown.
  const auto announce = std::min(connectTimeout_, std::chrono::milliseconds(3000));
  const bool known = client_->WaitFor(announce, [&] { return client_->KnowsDevice() || client_->Lost(); });
  if (client_->Lost()) return MountReply::Failed("Could not connect: the server at " + where + " closed the connection.");
  if (!known) {
    std::vector<std::string> names = client_->DeviceNames();
    client_->Close();
    std::string known;
    for (const auto& n : names) known += (known.empty() ? "" : ", ") + Quoted(n);
    return MountReply::Failed("The INDI server at " + where + " has no device " + Quoted(address.device) +
                              (known.empty() ? " (it announces none)." : " (it announces " + known + ")."));
  }
  client_->connectDevice(address.device.c_str());
  if (!client_->WaitFor(connectTimeout_, [&] { return client_->DeviceReady() || client_->Lost(); }) ||
      client_->Lost()) {
    std::string why = client_->LastDeviceMessage();
    client_->Close();
    return MountReply::Failed("The device " + Quoted(address.device) + " did not connect" + (why.empty() ? "." : ": " + why));
  }
  // The driver defines its tracking switch just after the position; a mount without one
  // connects all the same, and says so when asked to halt.
  client_->WaitFor(std::chrono::milliseconds(2000), [&] { return client_->TrackingKnown() || client_->Lost(); });
  client_->MarkConnected();
  return MountReply::Done();
}

void IndiMount::Disconnect() { client_->Close(); }

MountStatus IndiMount::Status() const { return client_->Snapshot(); }

MountReply IndiMount::Slew(double raHours, double decDeg) {
  MountStatus now = Status();
  if (!now.connected) return MountReply::Failed("The mount is not connected.");
  if (!(raHours >= 0 && raHours < 24 && decDeg >= -90 && decDeg <= 90))
    return MountReply::Failed("The position is outside the sky.");
  INDI::BaseDevice device = client_->getDevice(now.device.c_str());
  INDI::PropertySwitch coordSet = device.getSwitch(kCoordSet);
  INDI::PropertyNumber position = device.getNumber(kPosition);
  if (!coordSet.isValid() || !position.isValid())
    return MountReply::Failed("The device " + Quoted(now.device) + " cannot slew to coordinates.");
  // Slew, then track: the mount follows the sky at the new position until the halt.
  if (!SendOneOf(*client_, device, kCoordSet, "TRACK"))
    return MountReply::Failed("The device " + Quoted(now.device) + " cannot slew and track.");
  // Both coordinates in one request, so the mount never starts towards half a position.
  INDI::PropertyNumber request(2);
  request[0].fill("RA", "RA", "%010.6m", 0, 24, 0, raHours);
  request[1].fill("DEC", "DEC", "%010.6m", -90, 90, 0, decDeg);
  request.fill(now.device.c_str(), kPosition, "", "", IP_RW, 60, IPS_IDLE);
  client_->MarkSlewing(raHours, decDeg);
  client_->sendNewNumber(request);
  return MountReply::Done();
}

MountReply IndiMount::SetTracking(bool on) {
  MountStatus now = Status();
  if (!now.connected) return MountReply::Failed("The mount is not connected.");
  INDI::BaseDevice device = client_->getDevice(now.device.c_str());
  if (!SendOneOf(*client_, device, kTrackState, on ? "TRACK_ON" : "TRACK_OFF"))
    return MountReply::Failed("The device " + Quoted(now.device) + " cannot switch tracking.");
  return MountReply::Done();
}

MountReply IndiMount::Abort() {
  MountStatus now = Status();
  if (!now.connected) return MountReply::Failed("The mount is not connected.");
  INDI::BaseDevice device = client_->getDevice(now.device.c_str());
  if (!SendOneOf(*client_, device, kAbort, "ABORT"))
    return MountReply::Failed("The device " + Quoted(now.device) + " cannot abort its motion.");
  return MountReply::Done();
}

}  // namespace indi
