// A small INDI server of the tests' own, for the faults of a mount that the telescope
// simulator never shows: it speaks the protocol over a loopback socket for one device with
// the standard telescope properties (CONNECTION, EQUATORIAL_EOD_COORD, ON_COORD_SET,
// TELESCOPE_TRACK_STATE, TELESCOPE_ABORT_MOTION) and misbehaves as it is told. It answers one
// client at a time, on a thread of its own, until the object goes.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <regex>
#include <string>
#include <thread>

namespace testing_support {

inline constexpr const char* kFakeMountDevice = "Fake Mount";

class FakeIndiServer {
 public:
  // How the device answers.
  struct Behaviour {
    bool busyBeforeOk = true;       // a slew reports Busy, then Ok at the position; else Ok at once
    bool answerTrackOff = true;     // a request for TRACK_OFF gets a reply at all
    bool trackOffKeepsOn = false;   // the reply to TRACK_OFF still says TRACK_ON
    const char* trackOffState = "Ok";  // the state of that reply ("Ok", "Alert", "Busy")
    bool positionNanAfterHalt = false;  // after TRACK_OFF the position is reported as "nan"
    bool closeAtHalt = false;       // TRACK_OFF closes the connection
    bool closeAtOnce = false;       // every connection is closed as soon as it is made
  };

  FakeIndiServer() = default;
  explicit FakeIndiServer(Behaviour b) : behaviour_(b) {}
  FakeIndiServer(const FakeIndiServer&) = delete;
  FakeIndiServer& operator=(const FakeIndiServer&) = delete;
  ~FakeIndiServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
  }

  // Listens on a free loopback port; false when no socket could be had.
  bool Start() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) return false;
    const int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      return false;
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
    return true;
  }

  int port() const { return port_; }
  // Requests the device received for TRACK_OFF and ABORT.
  int trackOffRequests() const { return trackOffs_; }
  int abortRequests() const { return aborts_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      Talk(client);
      ::close(client);
    }
  }

  // One client's session: requests in, replies out, until either side closes.
  void Talk(int fd) {
    if (behaviour_.closeAtOnce) return;
    std::string buffer;
    char chunk[4096];
    while (!stop_) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n <= 0) return;
      buffer.append(chunk, static_cast<std::size_t>(n));
      for (std::string element; TakeElement(buffer, element);)
        if (!Answer(fd, element)) return;
    }
  }

  // Cuts the first whole element off the buffer; false while none is complete.
  static bool TakeElement(std::string& buffer, std::string& element) {
    const auto open = buffer.find('<');
    if (open == std::string::npos) return false;
    auto nameEnd = buffer.find_first_of(" \t\r\n/>", open + 1);
    if (nameEnd == std::string::npos) return false;
    const std::string name = buffer.substr(open + 1, nameEnd - open - 1);
    const auto tagEnd = buffer.find('>', open);
    if (tagEnd == std::string::npos) return false;
    std::size_t end = 0;
    if (buffer[tagEnd - 1] == '/') {
      end = tagEnd + 1;
    } else {
      const std::string close = "</" + name + ">";
      const auto at = buffer.find(close, tagEnd);
      if (at == std::string::npos) return false;
      end = at + close.size();
    }
    element = buffer.substr(open, end - open);
    buffer.erase(0, end);
    return true;
  }

  static std::string Attribute(const std::string& element, const char* name) {
    std::smatch m;
    if (std::regex_search(element, m, std::regex(std::string("\\b") + name + "\\s*=\\s*[\"']([^\"']*)[\"']"))) return m[1];
    return "";
  }

  // The value of member `name` of a request (the text of its one... element), trimmed.
  static std::string Member(const std::string& element, const char* name) {
    std::smatch m;
    if (!std::regex_search(element, m,
                           std::regex(std::string("<one\\w+\\s+name\\s*=\\s*[\"']") + name + "[\"'][^>]*>\\s*([^<\\s]*)\\s*<")))
      return "";
    return m[1];
  }

  bool Answer(int fd, const std::string& element) {
    if (element.rfind("<getProperties", 0) == 0) return Send(fd, Definitions());
    const std::string property = Attribute(element, "name");
    if (element.rfind("<newSwitchVector", 0) == 0) {
      if (property == "CONNECTION")
        return Send(fd, Switches("CONNECTION", "Ok", {{"CONNECT", Member(element, "CONNECT") == "On"},
                                                      {"DISCONNECT", Member(element, "CONNECT") != "On"}}));
      if (property == "ON_COORD_SET") return Send(fd, Switches("ON_COORD_SET", "Ok", {{"SLEW", false}, {"TRACK", true}, {"SYNC", false}}));
      if (property == "TELESCOPE_ABORT_MOTION") {
        ++aborts_;
        return Send(fd, Switches("TELESCOPE_ABORT_MOTION", "Ok", {{"ABORT", false}}) + Position("Idle"));
      }
      if (property == "TELESCOPE_TRACK_STATE") {
        const bool off = Member(element, "TRACK_OFF") == "On";
        if (!off) {
          tracking_ = true;
          return Send(fd, Track("Ok"));
        }
        ++trackOffs_;
        if (behaviour_.closeAtHalt) return false;
        if (!behaviour_.answerTrackOff) return true;
        tracking_ = behaviour_.trackOffKeepsOn;
        std::string reply = Track(behaviour_.trackOffState);
        if (behaviour_.positionNanAfterHalt) reply += Position("Ok", "nan", "nan");
        return Send(fd, reply);
      }
      return true;
    }
    if (element.rfind("<newNumberVector", 0) == 0 && property == "EQUATORIAL_EOD_COORD") {
      ra_ = std::stod(Member(element, "RA"));
      dec_ = std::stod(Member(element, "DEC"));
      tracking_ = true;
      if (behaviour_.busyBeforeOk) {
        if (!Send(fd, Position("Busy"))) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
      }
      return Send(fd, Position("Ok") + Track("Ok"));
    }
    return true;
  }

  std::string Definitions() const {
    const std::string d = kFakeMountDevice;
    auto defSwitches = [&](const char* name, std::initializer_list<std::pair<const char*, bool>> members) {
      std::string x = "<defSwitchVector device=\"" + d + "\" name=\"" + name +
                      "\" label=\"\" group=\"Main\" state=\"Idle\" perm=\"rw\" rule=\"OneOfMany\" timeout=\"60\">\n";
      for (const auto& [member, on] : members)
        x += std::string("<defSwitch name=\"") + member + "\" label=\"" + member + "\">" + (on ? "On" : "Off") + "</defSwitch>\n";
      return x + "</defSwitchVector>\n";
    };
    std::string x = defSwitches("CONNECTION", {{"CONNECT", false}, {"DISCONNECT", true}});
    x += "<defNumberVector device=\"" + d +
         "\" name=\"EQUATORIAL_EOD_COORD\" label=\"\" group=\"Main\" state=\"Idle\" perm=\"rw\" timeout=\"60\">\n"
         "<defNumber name=\"RA\" label=\"RA\" format=\"%010.6m\" min=\"0\" max=\"24\" step=\"0\">" +
         Number(ra_) + "</defNumber>\n<defNumber name=\"DEC\" label=\"DEC\" format=\"%010.6m\" min=\"-90\" max=\"90\" step=\"0\">" +
         Number(dec_) + "</defNumber>\n</defNumberVector>\n";
    x += defSwitches("ON_COORD_SET", {{"SLEW", false}, {"TRACK", true}, {"SYNC", false}});
    x += defSwitches("TELESCOPE_TRACK_STATE", {{"TRACK_ON", tracking_}, {"TRACK_OFF", !tracking_}});
    x += defSwitches("TELESCOPE_ABORT_MOTION", {{"ABORT", false}});
    return x;
  }

  static std::string Switches(const char* name, const char* state, std::initializer_list<std::pair<const char*, bool>> members) {
    std::string x = std::string("<setSwitchVector device=\"") + kFakeMountDevice + "\" name=\"" + name + "\" state=\"" + state +
                    "\" timeout=\"60\">\n";
    for (const auto& [member, on] : members)
      x += std::string("<oneSwitch name=\"") + member + "\">" + (on ? "On" : "Off") + "</oneSwitch>\n";
    return x + "</setSwitchVector>\n";
  }

  std::string Track(const char* state) const {
    return Switches("TELESCOPE_TRACK_STATE", state, {{"TRACK_ON", tracking_}, {"TRACK_OFF", !tracking_}});
  }

  std::string Position(const char* state, const std::string& ra = "", const std::string& dec = "") const {
    return std::string("<setNumberVector device=\"") + kFakeMountDevice + "\" name=\"EQUATORIAL_EOD_COORD\" state=\"" + state +
           "\" timeout=\"60\">\n<oneNumber name=\"RA\">" + (ra.empty() ? Number(ra_) : ra) + "</oneNumber>\n<oneNumber name=\"DEC\">" +
           (dec.empty() ? Number(dec_) : dec) + "</oneNumber>\n</setNumberVector>\n";
  }

  static std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.8f", v);
    return text;
  }

  static bool Send(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
      const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

  Behaviour behaviour_;
  int listener_ = -1, port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> trackOffs_{0}, aborts_{0};
  // The device's state, touched only by the serving thread after Start.
  double ra_ = 5.5, dec_ = 20;
  bool tracking_ = true;
};

}  // namespace testing_support
