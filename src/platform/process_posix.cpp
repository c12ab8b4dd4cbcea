/*
 * Carries out the process helpers on Linux through POSIX calls: the program's file from the /proc
 * link, standard error swapped for /dev/null around a call, a temporary directory from mkdtemp,
 * and ChildProcess over posix_spawnp. Launch makes the child the head of a new process group whose
 * number is its own process id, so Stop and EndGroup signal the negative id and reach every
 * member. Ended polls without blocking, Stop waits, and both set reaped_, so the destructor stops
 * only a child not yet collected.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>

extern char** environ;

namespace platform {

std::filesystem::path ProgramFile() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe;
}

bool WithoutStandardError(const std::function<bool()>& f) {
  // Flushing first writes out what was already buffered for the real standard error, so none of it
  // goes to /dev/null; the second flush empties what f buffered before descriptor 2 is restored.
  std::fflush(stderr);
  const int kept = ::dup(2);
  const int null = ::open("/dev/null", O_WRONLY);
  if (kept >= 0 && null >= 0) ::dup2(null, 2);
  const bool result = f();
  std::fflush(stderr);
  if (kept >= 0) {
    ::dup2(kept, 2);
    ::close(kept);
  }
  if (null >= 0) ::close(null);
  return result;
}

std::filesystem::path MakeTemporaryDirectory(const std::string& prefix, std::string* error) {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / (prefix + "XXXXXX")).string();
  if (!ec && ::mkdtemp(pattern.data())) return pattern;
  if (error) *error = ec ? ec.message() : std::strerror(errno);
  return {};
}

ChildProcess::~ChildProcess() {
  if (id_ > 0 && !reaped_) Stop();
}

ChildProcess::Start ChildProcess::Launch(const std::vector<std::string>& args, const std::filesystem::path& log,
                                         std::string& why) {
  std::vector<std::string> copies = args;
  std::vector<char*> argv;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // File actions run in order, so this must follow the open above: standard error then shares the
  // log with standard output.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // A process group of its own: a stop reaches every helper the program starts.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  // Group 0 makes the group number equal to the child's process id, which Stop and EndGroup use as
  // -pid.
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // posix_spawnp returns its error as a value, not in errno; ENOENT means no such program on the
  // PATH.
  if (spawned == ENOENT) return Start::NotFound;
  if (spawned != 0) {
    why = std::strerror(spawned);
    return Start::Failed;
  }
  id_ = pid;
  reaped_ = false;
  return Start::Started;
}

bool ChildProcess::Ended(bool& succeeded) {
  if (id_ <= 0 || reaped_) return true;
  int status = 0;
  const pid_t done = ::waitpid(static_cast<pid_t>(id_), &status, WNOHANG);
  if (done == 0 || (done < 0 && errno == EINTR)) return false;
  reaped_ = true;
  succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return true;
}

void ChildProcess::Stop() {
  if (id_ <= 0) return;
  const pid_t pid = static_cast<pid_t>(id_);
  ::kill(-pid, SIGTERM);
  // Up to 50 looks, 20 ms apart: about a second for the program to end on its own after SIGTERM.
  for (int k = 0; k < 50 && !reaped_; ++k) {
    int st = 0;
    if (::waitpid(pid, &st, WNOHANG) == pid) {
      reaped_ = true;
      ::kill(-pid, SIGKILL);  // helpers that outlived it
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(-pid, SIGKILL);
  if (!reaped_) {
    int st = 0;
    ::waitpid(pid, &st, 0);
    reaped_ = true;
  }
}

void ChildProcess::EndGroup() {
  if (id_ > 0) ::kill(-static_cast<pid_t>(id_), SIGKILL);
}

}  // namespace platform
