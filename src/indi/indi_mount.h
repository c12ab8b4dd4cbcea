// The mount through INDI, the device protocol of the Linux observatory: the program is a
// client of an INDI server (indiserver with the mount's driver, or KStars/Ekos's server) and
// uses the standard telescope properties of the device:
//   CONNECTION (CONNECT), EQUATORIAL_EOD_COORD (RA hours, DEC degrees, of date),
//   ON_COORD_SET (TRACK: slew, then track), TELESCOPE_TRACK_STATE (TRACK_ON, TRACK_OFF),
//   TELESCOPE_ABORT_MOTION (ABORT).
// The client library reads the server on a thread of its own; the status is kept under a
// lock and read from any thread.
#pragma once

#include <memory>

#include "platform/mount.h"

namespace indi {

class IndiMount : public platform::Mount {
 public:
  IndiMount();
  ~IndiMount() override;

  platform::MountReply ListDevices(const platform::MountAddress& address, std::vector<std::string>& devices) override;
  platform::MountReply Connect(const platform::MountAddress& address) override;
  void Disconnect() override;
  platform::MountStatus Status() const override;
  platform::MountReply Slew(double raHours, double decDeg) override;
  platform::MountReply SetTracking(bool on) override;
  platform::MountReply Abort() override;

  // How long Connect waits for the server to announce the device and for the device to
  // connect (the default suits a real mount on a serial line).
  void SetConnectTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }

 private:
  class Client;
  std::unique_ptr<Client> client_;
  std::chrono::milliseconds connectTimeout_{10000};
};

}  // namespace indi
