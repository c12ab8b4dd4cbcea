// A real INDI server for the mount tests and the halt benchmark: `indiserver` with the
// telescope simulator on a free loopback port, started in its own process group and
// stopped (with its driver) when the object goes. The server is a dependency of the build
// (scripts/install-deps.sh); when it cannot start, the caller fails, it does not skip.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace testing_support {

inline constexpr const char* kSimulatorDevice = "Telescope Simulator";

class IndiServer {
 public:
  IndiServer() = default;
  IndiServer(const IndiServer&) = delete;
  IndiServer& operator=(const IndiServer&) = delete;
  ~IndiServer() { Stop(); }

  // Starts the server with the driver; false, with the reason in error(), when the server
  // did not come up within ten seconds.
  bool Start(const char* driver = "indi_simulator_telescope") {
    port_ = FreeLoopbackPort();
    if (port_ == 0) return Fail("no free loopback port");
    // A home of its own: the driver keeps its configuration and park position under
    // $HOME/.indi, which must not carry over from one run (or one user) to the next.
    char home[] = "/tmp/starwick-indi-XXXXXX";
    if (::mkdtemp(home) == nullptr) return Fail("no temporary directory");
    home_ = home;
    pid_ = ::fork();
    if (pid_ < 0) return Fail("fork failed");
    if (pid_ == 0) {
      ::setpgid(0, 0);  // the server and its driver in a group of their own, stopped together
      ::setenv("HOME", home_.c_str(), 1);
      const std::string port = std::to_string(port_);
      // Its local socket in that home too: the default one is shared by every server on the
      // machine, so a second server would fail to start.
      const std::string local = home_ + "/indiserver";
      // Descriptors, not streams: the parent's unwritten output must not be written twice.
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execlp("indiserver", "indiserver", "-p", port.c_str(), "-u", local.c_str(), "-r", "0", driver, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::setpgid(pid_, pid_);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return Fail(WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "indiserver is not installed (scripts/install-deps.sh)"
                                                                     : "indiserver exited at start");
      }
      if (Answers()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Stop();
    return Fail("indiserver did not answer within 10 s");
  }

  // Stops the server and its driver (the process group this object started).
  void Stop() {
    if (pid_ > 0) {
      ::kill(-pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
      pid_ = -1;
    }
    if (!home_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(home_, ignored);
      home_.clear();
    }
  }

  int port() const { return port_; }
  const std::string& error() const { return error_; }

 private:
  static int FreeLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      port = ntohs(a.sin_port);
    ::close(fd);
    return port;
  }

  bool Answers() const {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port_));
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
  }

  bool Fail(const char* why) {
    error_ = why;
    return false;
  }

  pid_t pid_ = -1;
  int port_ = 0;
  std::string home_;
  std::string error_;
};

}  // namespace testing_support
