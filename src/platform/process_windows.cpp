/*
 * Carries out the same process helpers on Windows: the program's file from GetModuleFileNameW,
 * standard error swapped for the NUL device through the C run-time, a temporary directory with a
 * random name, and ChildProcess over CreateProcessW. Launch builds one UTF-16 command line, starts
 * the program suspended and puts it in a job object that ends its members when the job's last
 * handle closes. id_ and group_ hold the process and job handles as integers, converted by
 * AsHandle and FromHandle; Stop ends the job, and the destructor closes both handles.
 */
#include "platform/process.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <system_error>
#include <thread>

#include <windows.h>
#include <fcntl.h>
#include <io.h>

namespace platform {
namespace {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  // The first call, without a buffer, returns the length in UTF-16 units; the second fills the
  // string.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

// One argument of a command line as the C run-time of the started program splits it again:
// quoted when it holds a space, a tab or a quote, with the backslashes before a quote doubled.
void AppendArgument(std::wstring& line, const std::wstring& arg) {
  if (!line.empty()) line += L' ';
  // An empty argument takes the quoted path below, or it would vanish from the line.
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal unless a quote follows: then each is doubled and one more escapes
    // the quote, so a\"b is written a\\\"b.
    line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  // Trailing backslashes are doubled because the closing quote follows them.
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

std::string Reason(DWORD code) { return std::system_category().message(static_cast<int>(code)); }

HANDLE AsHandle(long long h) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(h)); }
long long FromHandle(HANDLE h) { return static_cast<long long>(reinterpret_cast<intptr_t>(h)); }

}  // namespace

std::filesystem::path ProgramFile() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (n == 0) return {};
    // A result equal to the buffer size means the name was cut short.
    if (n < name.size()) {
      name.resize(n);
      return std::filesystem::path(name);
    }
    name.resize(name.size() * 2);  // a long path: try again with room for it
  }
}

bool WithoutStandardError(const std::function<bool()>& f) {
  std::fflush(stderr);
  const int kept = _dup(2);
  const int null = _open("NUL", _O_WRONLY);
  if (kept >= 0 && null >= 0) _dup2(null, 2);
  const bool result = f();
  std::fflush(stderr);
  if (kept >= 0) {
    _dup2(kept, 2);
    _close(kept);
  }
  if (null >= 0) _close(null);
  return result;
}

std::filesystem::path MakeTemporaryDirectory(const std::string& prefix, std::string* error) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 random(std::random_device{}() ^ static_cast<unsigned>(GetCurrentProcessId()));
  // sizeof counts the closing null, so the last index is sizeof minus 2: picks run 0 to 35.
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  DWORD code = ERROR_PATH_NOT_FOUND;
  // Only a name already taken leads to another draw, up to 100 in all; any other error ends the
  // search.
  for (int attempt = 0; !ec && attempt < 100; ++attempt) {
    std::string name = prefix;
    for (int k = 0; k < 6; ++k) name += kLetters[pick(random)];
    const std::filesystem::path dir = base / name;
    if (CreateDirectoryW(dir.c_str(), nullptr)) return dir;
    code = GetLastError();
    if (code != ERROR_ALREADY_EXISTS) break;
  }
  if (error) *error = ec ? ec.message() : Reason(code);
  return {};
}

ChildProcess::~ChildProcess() {
  if (id_ != -1 && !reaped_) Stop();
  if (id_ != -1) CloseHandle(AsHandle(id_));
  if (group_ != -1) CloseHandle(AsHandle(group_));  // the job ends what is left of the group
}

ChildProcess::Start ChildProcess::Launch(const std::vector<std::string>& args, const std::filesystem::path& log,
                                         std::string& why) {
  std::wstring line;
  for (const std::string& a : args) AppendArgument(line, Wide(a));
  // Inheritable handles, with inheritance switched on in CreateProcessW, reach the child as its
  // standard streams.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE input = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
  HANDLE output = CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  // A job object holds the program and everything it starts; closing it ends them all.
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = output;
  PROCESS_INFORMATION info{};
  // CreateProcessW is called only when both files opened and the job exists; GetLastError then
  // gives the reason of whichever call failed.
  const bool started = input != INVALID_HANDLE_VALUE && output != INVALID_HANDLE_VALUE && job &&
                       CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED | CREATE_NO_WINDOW,
                                      nullptr, nullptr, &startup, &info);
  const DWORD code = started ? ERROR_SUCCESS : GetLastError();
  // The parent's handles are closed whether or not the program started.
  if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
  if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
  if (!started) {
    if (job) CloseHandle(job);
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return Start::NotFound;
    why = Reason(code);
    return Start::Failed;
  }
  // Put in the job before it runs a single instruction, so that nothing it starts escapes.
  if (!AssignProcessToJobObject(job, info.hProcess)) {
    why = Reason(GetLastError());
    // A process that cannot join the job is ended before it runs a single instruction.
    TerminateProcess(info.hProcess, 1);
    WaitForSingleObject(info.hProcess, INFINITE);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    CloseHandle(job);
    return Start::Failed;
  }
  // Only now, inside the job, does the program begin to run.
  ResumeThread(info.hThread);
  CloseHandle(info.hThread);
  id_ = FromHandle(info.hProcess);
  group_ = FromHandle(job);
  reaped_ = false;
  return Start::Started;
}

bool ChildProcess::Ended(bool& succeeded) {
  if (id_ == -1 || reaped_) return true;
  // A zero timeout only asks whether the process handle is signalled, that is, whether the program
  // has ended.
  if (WaitForSingleObject(AsHandle(id_), 0) != WAIT_OBJECT_0) return false;
  DWORD status = 1;
  GetExitCodeProcess(AsHandle(id_), &status);
  succeeded = status == 0;
  reaped_ = true;
  return true;
}

void ChildProcess::Stop() {
  if (id_ == -1) return;
  // Windows has no polite request to a program without a window: the group is ended.
  EndGroup();
  // Ending the job should end the program too; the 5 s wait confirms it before it is counted as
  // reaped.
  if (WaitForSingleObject(AsHandle(id_), 5000) != WAIT_OBJECT_0) TerminateProcess(AsHandle(id_), 1);
  reaped_ = true;
}

void ChildProcess::EndGroup() {
  if (group_ != -1) TerminateJobObject(AsHandle(group_), 1);
}

}  // namespace platform
