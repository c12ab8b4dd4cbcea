#include "platform/files.h"
#include "platform/files_os.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

#include <windows.h>
#include <fcntl.h>
#include <io.h>

// Paths reach Windows as UTF-16 (path::c_str() is wchar_t here), so that a folder named
// "Beobachtungsplätze" works whatever the system's code page. A replaced file keeps its
// access rights through ReplaceFileW; a new file takes those of its folder, as every new
// file on Windows does.

namespace platform {

std::string Reason(int error) { return std::strerror(error); }

namespace {

namespace fs = std::filesystem;

// The system's reason for a failure, in the C library's words where it has them, so that
// messages read alike on every system ("No space left on device"); else Windows' own text.
std::string WindowsReason(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return Reason(ENOENT);
    case ERROR_ACCESS_DENIED:
      return Reason(EACCES);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return Reason(EEXIST);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return Reason(ENOSPC);
    case ERROR_WRITE_PROTECT:
      return Reason(EROFS);
    default:
      break;
  }
  char* text = nullptr;
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                     code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = length && text ? std::string(text, length) : "Windows error " + std::to_string(code);
  if (text) LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ' || reason.back() == '.'))
    reason.pop_back();
  return reason;
}

std::string LastReason() { return WindowsReason(GetLastError()); }

// `text` in the ANSI code page; nullopt when a character has no exact spelling there (Windows
// would put a look-alike or '?' in its place, naming another file or none).
std::optional<std::string> InAnsiCodePage(const std::wstring& text) {
  if (text.empty()) return std::string();
  const UINT page = GetACP();
  // UTF-8 spells every character; its conversion takes neither flag nor default character.
  const DWORD flags = page == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL lossy = FALSE;
  BOOL* lossyOut = page == CP_UTF8 ? nullptr : &lossy;
  const int size = static_cast<int>(text.size());
  const int n = WideCharToMultiByte(page, flags, text.data(), size, nullptr, 0, nullptr, lossyOut);
  if (n <= 0 || lossy) return std::nullopt;
  std::string narrow(static_cast<std::size_t>(n), '\0');
  if (WideCharToMultiByte(page, flags, text.data(), size, narrow.data(), n, nullptr, lossyOut) != n || lossy)
    return std::nullopt;
  return narrow;
}

bool NameTaken(DWORD code) { return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS; }

// A handle closed when it goes.
class Handle {
 public:
  explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE release() { return std::exchange(h_, INVALID_HANDLE_VALUE); }
  void Close() {
    if (valid()) CloseHandle(release());
  }
  void Reset(HANDLE h) {
    Close();
    h_ = h;
  }

 private:
  HANDLE h_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool Exists(const fs::path& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Six letters or digits that make a temporary name new.
std::wstring UniqueLetters() {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 random(std::random_device{}() ^
                                   static_cast<unsigned>(GetCurrentProcessId() * 2654435761u + GetTickCount()));
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kLetters) - 2);
  std::wstring letters;
  for (int k = 0; k < 6; ++k) letters += static_cast<wchar_t>(kLetters[pick(random)]);
  return letters;
}

// Creates a new file beside `path` under a name made for it alone ("Events.dat.tmp-Ab12Cd"),
// exclusively (CREATE_NEW), so that two writers never share one and nothing planted under
// the name is written through. Returns its handle and name, or an invalid handle with
// `error` set.
fs::path CreateTemporary(const fs::path& path, Handle& handle, std::string& error) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path name = path.native() + fs::path(kTemporaryMark).native() + UniqueLetters();
    HANDLE h = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      handle.Reset(h);
      return name;
    }
    if (!NameTaken(GetLastError())) break;
  }
  error = "cannot create a temporary file beside " + path.string() + ": " + LastReason();
  return {};
}

// Writes a temporary file beside `path` with what `write` puts into it and flushes it to
// disk; it is removed on any failure. Returns its name, or an empty path with `error` set.
fs::path WriteTemporary(const fs::path& path, const std::function<bool(std::FILE*)>& write, std::string& error) {
  Handle handle;
  fs::path temp = CreateTemporary(path, handle, error);
  if (temp.empty()) return {};
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle.get()), _O_BINARY | _O_WRONLY);
  std::FILE* f = fd >= 0 ? _fdopen(fd, "wb") : nullptr;
  if (!f) {
    error = "cannot write " + path.string() + ": " + Reason(errno);
    if (fd >= 0) {
      handle.release();
      _close(fd);
    }
    handle.Close();
    DeleteFileW(temp.c_str());
    return {};
  }
  handle.release();  // the stream owns it now
  errno = 0;
  bool ok = write(f);
  std::string reason = ok ? "" : Reason(errno ? errno : EIO);
  if (ok && std::fflush(f) != 0) ok = false, reason = Reason(errno);
  if (ok && !FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f))))) ok = false, reason = LastReason();
  if (std::fclose(f) != 0 && ok) ok = false, reason = Reason(errno);
  if (!ok) {
    DeleteFileW(temp.c_str());
    error = "cannot write " + path.string() + ": " + reason;
    return {};
  }
  return temp;
}

// Puts the complete file `temp` in the place of `target`. An existing target is replaced
// with ReplaceFileW, which keeps its access rights and attributes; a new name is given with
// MoveFileExW, written through to disk. False, with the reason, when neither can; `temp`
// is then still there and `target` as it was.
bool PutInPlace(const fs::path& temp, const fs::path& target, std::string& reason) {
  if (Exists(target)) {
    if (ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
      // ReplaceFileW does not write through: the new name is flushed to disk here.
      Handle h(CreateFileW(target.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr));
      if (h.valid()) FlushFileBuffers(h.get());
      return true;
    }
    const DWORD code = GetLastError();
    // The new file could not take the old one's name: it is complete, so it is moved there.
    if (code != ERROR_UNABLE_TO_MOVE_REPLACEMENT && code != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
      reason = WindowsReason(code);
      return false;
    }
  }
  if (MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  reason = LastReason();
  return false;
}

std::string NotAFileReason(DWORD type) {
  if (type == FILE_TYPE_PIPE) return "it is a named pipe, not a file";
  if (type == FILE_TYPE_CHAR) return "it is a device, not a file";
  return "it is not a regular file";
}

// Creates `path` with `bytes`, never over an existing file: written beside, then given the
// name only when no file holds it. `code` is the system's error on failure.
bool WriteNew(const fs::path& path, std::string_view bytes, std::string* error, DWORD& code) {
  std::string what;
  code = ERROR_SUCCESS;
  fs::path temp = WriteTemporary(path, [&](std::FILE* f) { return DefaultByteWriter(f, bytes); }, what);
  if (temp.empty()) {
    if (error) *error = what;
    code = ERROR_WRITE_FAULT;
    return false;
  }
  if (MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
  code = GetLastError();
  DeleteFileW(temp.c_str());
  if (error) *error = "cannot create " + path.string() + ": " + WindowsReason(code);
  return false;
}

std::int64_t Nanoseconds(FILETIME t) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) * 100;
}

}  // namespace

std::optional<std::string> NarrowFileName(const std::filesystem::path& path) {
  if (auto narrow = InAnsiCodePage(path.native())) return narrow;
  // The short name is made of ASCII letters where the volume keeps short names.
  const DWORD needed = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (needed == 0) return std::nullopt;
  std::wstring shortName(needed, L'\0');
  const DWORD length = GetShortPathNameW(path.c_str(), shortName.data(), needed);
  if (length == 0 || length >= needed) return std::nullopt;
  shortName.resize(length);
  return InAnsiCodePage(shortName);
}

std::optional<std::string> ReadFileBytes(const fs::path& path, std::string* error) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    if (error) *error = "it is a directory, not a file";
    return std::nullopt;
  }
  Handle h(CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h.valid()) {
    if (error) *error = LastReason();
    return std::nullopt;
  }
  // Only a file on disk is read: a pipe or a device in a file's place is refused before a
  // byte is read, never waited on.
  const DWORD type = GetFileType(h.get());
  if (type != FILE_TYPE_DISK) {
    if (error) *error = NotAFileReason(type);
    return std::nullopt;
  }
  std::string bytes;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(h.get(), &size) && size.QuadPart > 0) bytes.reserve(static_cast<std::size_t>(size.QuadPart));
  char buf[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(h.get(), buf, sizeof buf, &n, nullptr)) {
      if (error) *error = LastReason();
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buf, n);
  }
  return bytes;
}

std::optional<fs::path> WriteTarget(const fs::path& path, std::string* error) {
  fs::path target = path;
  for (int hop = 0;; ++hop) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(target, ec);
    if (st.type() == fs::file_type::not_found) {
      if (hop == 0) return target;  // a new file
      if (error) *error = path.string() + " is a symbolic link to " + target.string() + ", which does not exist";
      return std::nullopt;
    }
    if (ec) {
      if (error) *error = "cannot replace " + path.string() + ": " + ec.message();
      return std::nullopt;
    }
    if (st.type() == fs::file_type::regular) return target;
    if (st.type() != fs::file_type::symlink) {
      if (error)
        *error = "cannot replace " + path.string() + ": " +
                 (st.type() == fs::file_type::directory ? "it is a directory, not a file" : "it is not a regular file");
      return std::nullopt;
    }
    if (hop >= 40) {
      if (error) *error = "cannot replace " + path.string() + ": too many levels of symbolic links";
      return std::nullopt;
    }
    fs::path next = fs::read_symlink(target, ec);
    if (ec) {
      if (error) *error = "cannot replace " + path.string() + ": " + ec.message();
      return std::nullopt;
    }
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
}

bool CanWriteFile(const fs::path& path, std::string* error) {
  auto target = WriteTarget(path, error);
  if (!target) return false;
  fs::path dir = target->parent_path();
  if (dir.empty()) dir = ".";
  // Windows cannot say beforehand whether a folder takes new files without making one; a
  // missing folder and a file marked read-only are what can be seen without changing anything.
  const DWORD folder = GetFileAttributesW(dir.c_str());
  std::string reason;
  if (folder == INVALID_FILE_ATTRIBUTES) reason = LastReason();
  else if (!(folder & FILE_ATTRIBUTE_DIRECTORY)) reason = Reason(ENOTDIR);
  else {
    const DWORD file = GetFileAttributesW(target->c_str());
    if (file != INVALID_FILE_ATTRIBUTES && (file & FILE_ATTRIBUTE_READONLY)) reason = Reason(EACCES);
  }
  if (reason.empty()) return true;
  if (error) *error = "cannot write " + path.string() + ": " + reason;
  return false;
}

bool WriteFileAtomicWith(const fs::path& path, const std::function<bool(std::FILE*)>& write, std::string* error) {
  std::string what;
  auto fail = [&] {
    if (error) *error = what;
    return false;
  };
  std::optional<fs::path> target = WriteTarget(path, &what);
  if (!target) return fail();
  fs::path temp = WriteTemporary(*target, write, what);
  if (temp.empty()) return fail();
  std::string reason;
  if (!PutInPlace(temp, *target, reason)) {
    what = "cannot replace " + path.string() + ": " + reason;
    DeleteFileW(temp.c_str());
    return fail();
  }
  return true;
}

bool WriteFileNew(const fs::path& path, std::string_view bytes, std::string* error, int /*mode*/) {
  DWORD code = 0;
  return WriteNew(path, bytes, error, code);
}

bool os::WriteCopy(const fs::path& /*original*/, const fs::path& copy, std::string_view bytes, std::string& error,
                   bool& taken) {
  DWORD code = 0;
  const bool written = WriteNew(copy, bytes, &error, code);
  taken = !written && NameTaken(code);
  return written;
}

FileStamp StampOf(const fs::path& path, std::optional<std::string_view> bytes) {
  FileStamp stamp;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!bytes || !GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return stamp;
  stamp.exists = true;
  stamp.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  stamp.modifiedNs = Nanoseconds(data.ftLastWriteTime);
  stamp.hash = ContentHash(*bytes);
  return stamp;
}

bool StillAsStamped(const fs::path& path, const FileStamp& stamp) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
    const DWORD code = GetLastError();
    return !stamp.exists && (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND);
  }
  const std::uint64_t size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  if (!stamp.exists || size != stamp.size || Nanoseconds(data.ftLastWriteTime) != stamp.modifiedNs) return false;
  // Size and time agree; the content decides (a change within the clock's resolution).
  auto bytes = ReadFileBytes(path);
  return bytes && ContentHash(*bytes) == stamp.hash;
}

PendingFile::PendingFile(const fs::path& destination) : destination_(destination) {
  auto target = WriteTarget(destination, &error_);
  if (!target) return;
  target_ = *target;
  Handle handle;
  temp_ = CreateTemporary(target_, handle, error_);
  if (!temp_.empty()) error_.clear();
}

PendingFile::~PendingFile() { Discard(); }

void PendingFile::Discard() {
  if (!temp_.empty()) DeleteFileW(temp_.c_str());
  temp_.clear();
}

bool PendingFile::Commit(const std::function<bool(std::string_view)>& complete) {
  if (temp_.empty()) return false;
  auto fail = [&](const std::string& reason) {
    error_ = "cannot write " + destination_.string() + ": " + reason;
    Discard();
    return false;
  };
  {
    Handle h(CreateFileW(temp_.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid() || !FlushFileBuffers(h.get())) return fail(LastReason());
  }
  std::string why;
  auto bytes = ReadFileBytes(temp_, &why);
  if (!bytes) return fail(why);
  if (!complete(*bytes)) {
    // The writer lost bytes on the way: a full disk is the usual cause.
    ULARGE_INTEGER available{};
    const bool full = GetDiskFreeSpaceExW(temp_.parent_path().c_str(), &available, nullptr, nullptr) &&
                      available.QuadPart == 0;
    return fail(Reason(full ? ENOSPC : EIO));
  }
  std::string reason;
  if (!PutInPlace(temp_, target_, reason)) return fail(reason);
  temp_.clear();
  return true;
}

DirectoryLock::DirectoryLock(const fs::path& file, std::chrono::milliseconds wait) {
  fs::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  // The lock is held on the directory's lock file (hidden, as its leading dot hides it
  // elsewhere). An existing one is opened for reading where it cannot be for writing;
  // where there is none and none can be made, nothing can be written in the folder
  // either, and the writer goes on without it.
  const fs::path lockFile = dir / kLockFileName;
  HANDLE h = CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    h = CreateFileW(lockFile.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    held_ = true;
    return;
  }
  handle_ = reinterpret_cast<std::intptr_t>(h);
  held_ = os::WaitForLock(
      [h] {
        OVERLAPPED at{};
        if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return os::LockAttempt::Taken;
        const DWORD code = GetLastError();
        return code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING ? os::LockAttempt::Busy : os::LockAttempt::NoLocks;
      },
      wait);
}

DirectoryLock::~DirectoryLock() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));  // closing releases the lock
}

}  // namespace platform
