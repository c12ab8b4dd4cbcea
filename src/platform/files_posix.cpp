#include "platform/files.h"
#include "platform/files_os.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

std::string Reason(int error) { return std::strerror(error); }

std::optional<std::string> NarrowFileName(const std::filesystem::path& path) { return path.native(); }

std::string NotAFileReason(unsigned mode) {
  if (S_ISDIR(mode)) return "it is a directory, not a file";
  if (S_ISFIFO(mode)) return "it is a named pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a regular file";
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::string* error) {
  // Opened without waiting, so that a named pipe in a file's place cannot block the
  // program; anything but a regular file is refused before a byte is read.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = Reason(errno);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = S_ISREG(st.st_mode) ? Reason(errno) : NotAFileReason(st.st_mode);
    ::close(fd);
    return std::nullopt;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      bytes.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      int reason = errno;
      ::close(fd);
      if (error) *error = Reason(reason);
      return std::nullopt;
    }
  }
  ::close(fd);
  return bytes;
}

namespace {

// Flushes the directory that holds `path`, so that a rename or a new name in it lasts
// through a power cut. A directory that cannot be opened for this is left as it is.
void SyncDirectory(const std::filesystem::path& path) {
  std::filesystem::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The default permissions of a new file: read and write for all, less the user's mask.
mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The file a new file takes its owner, group and permissions from: the file it replaces
// or copies. Without one, a new file gets `mode`, or a new file's permissions.
struct Likeness {
  const struct stat* file = nullptr;
  std::optional<mode_t> mode;
};

// Gives the new file at `fd` the owner, group and permissions it is to have, so that a
// program run as root never takes a user's file away from them. Where the owner cannot
// be given (only root may), the group is tried alone; the permissions come last, since a
// change of owner clears the set-id bits.
void TakeLikeness(int fd, const Likeness& like) {
  if (like.file && (like.file->st_uid != ::geteuid() || like.file->st_gid != ::getegid())) {
    if (::fchown(fd, like.file->st_uid, like.file->st_gid) != 0)
      (void)!::fchown(fd, static_cast<uid_t>(-1), like.file->st_gid);
  }
  ::fchmod(fd, like.file ? like.file->st_mode & 07777 : like.mode ? *like.mode : NewFileMode());
}

// Writes a temporary file beside `path` with what `write` puts into it and flushes it to
// disk. Its name is new and made for this write alone ("Events.dat.tmp-Ab12Cd"), created
// exclusively, so that two writers never share one and a link planted under the name is
// never followed; it is removed on any failure. It takes the owner and permissions of
// `like`. Returns the temporary path, or an empty path with `error` set.
std::filesystem::path WriteTemporary(const std::filesystem::path& path, const std::function<bool(std::FILE*)>& write,
                                     const Likeness& like, std::string& error) {
  std::string name = path.string() + kTemporaryMark + "XXXXXX";
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    error = "cannot create a temporary file beside " + path.string() + ": " + Reason(errno);
    return {};
  }
  std::filesystem::path temp = name;
  TakeLikeness(fd, like);
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    error = "cannot write " + path.string() + ": " + Reason(errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return {};
  }
  errno = 0;
  bool ok = write(f);
  int reason = ok ? 0 : (errno ? errno : EIO);
  if (ok && std::fflush(f) != 0) ok = false, reason = errno;
  if (ok && ::fsync(::fileno(f)) != 0) ok = false, reason = errno;
  if (std::fclose(f) != 0 && ok) ok = false, reason = errno;
  if (!ok) {
    ::unlink(temp.c_str());
    error = "cannot write " + path.string() + ": " + Reason(reason ? reason : EIO);
    return {};
  }
  return temp;
}

}  // namespace

std::optional<std::filesystem::path> WriteTarget(const std::filesystem::path& path, std::string* error) {
  std::filesystem::path target = path;
  for (int hop = 0;; ++hop) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
      if (errno == ENOENT && hop == 0) return target;  // a new file
      if (errno == ENOENT) {
        if (error) *error = path.string() + " is a symbolic link to " + target.string() + ", which does not exist";
      } else if (error) {
        *error = "cannot replace " + path.string() + ": " + Reason(errno);
      }
      return std::nullopt;
    }
    if (S_ISREG(st.st_mode)) return target;
    if (!S_ISLNK(st.st_mode)) {
      if (error) *error = "cannot replace " + path.string() + ": " + NotAFileReason(st.st_mode);
      return std::nullopt;
    }
    if (hop >= 40) {
      if (error) *error = "cannot replace " + path.string() + ": " + Reason(ELOOP);
      return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::path next = std::filesystem::read_symlink(target, ec);
    if (ec) {
      if (error) *error = "cannot replace " + path.string() + ": " + ec.message();
      return std::nullopt;
    }
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
}

bool CanWriteFile(const std::filesystem::path& path, std::string* error) {
  auto target = WriteTarget(path, error);
  if (!target) return false;
  std::filesystem::path dir = target->parent_path();
  if (dir.empty()) dir = ".";
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    if (error) *error = "cannot write " + path.string() + ": " + Reason(errno);
    return false;
  }
  return true;
}

bool WriteFileAtomicWith(const std::filesystem::path& path, const std::function<bool(std::FILE*)>& write,
                         std::string* error) {
  std::string what;
  auto fail = [&] {
    if (error) *error = what;
    return false;
  };
  // Through a symbolic link the link's target is replaced and the link kept.
  std::optional<std::filesystem::path> target = WriteTarget(path, &what);
  if (!target) return fail();
  // A replaced file keeps its owner, group and permissions (a file the user made private
  // stays private, and stays theirs when root writes it).
  struct stat old {};
  Likeness like;
  if (::stat(target->c_str(), &old) == 0) like.file = &old;
  std::filesystem::path temp = WriteTemporary(*target, write, like, what);
  if (temp.empty()) return fail();
  if (std::rename(temp.c_str(), target->c_str()) != 0) {
    what = "cannot replace " + path.string() + ": " + Reason(errno);
    ::unlink(temp.c_str());
    return fail();
  }
  SyncDirectory(*target);
  return true;
}

namespace {

bool WriteNewLike(const std::filesystem::path& path, std::string_view bytes, const Likeness& like,
                  std::string* error) {
  std::string what;
  std::filesystem::path temp = WriteTemporary(path, [&](std::FILE* f) { return DefaultByteWriter(f, bytes); }, like, what);
  if (temp.empty()) {
    if (error) *error = what;
    return false;
  }
  // link() gives the file its name only when no file holds that name yet.
  int result = ::link(temp.c_str(), path.c_str());
  int reason = errno;
  ::unlink(temp.c_str());
  if (result != 0) {
    if (error) *error = "cannot create " + path.string() + ": " + Reason(reason);
    errno = reason;
    return false;
  }
  SyncDirectory(path);
  return true;
}

}  // namespace

bool WriteFileNew(const std::filesystem::path& path, std::string_view bytes, std::string* error, int mode) {
  Likeness like;
  if (mode >= 0) like.mode = static_cast<mode_t>(mode);
  return WriteNewLike(path, bytes, like, error);
}

bool os::WriteCopy(const std::filesystem::path& original, const std::filesystem::path& copy, std::string_view bytes,
                   std::string& error, bool& taken) {
  struct stat st {};
  Likeness like;
  if (::stat(original.c_str(), &st) == 0) like.file = &st;
  const bool written = WriteNewLike(copy, bytes, like, &error);
  taken = !written && errno == EEXIST;
  return written;
}

}  // namespace platform

namespace platform {

namespace {

std::int64_t ModifiedNs(const struct stat& st) {
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace

FileStamp StampOf(const std::filesystem::path& path, std::optional<std::string_view> bytes) {
  FileStamp stamp;
  struct stat st {};
  if (!bytes || ::stat(path.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  stamp.modifiedNs = ModifiedNs(st);
  stamp.hash = ContentHash(*bytes);
  return stamp;
}

bool StillAsStamped(const std::filesystem::path& path, const FileStamp& stamp) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return !stamp.exists && errno == ENOENT;
  if (!stamp.exists || static_cast<std::uint64_t>(st.st_size) != stamp.size || ModifiedNs(st) != stamp.modifiedNs)
    return false;
  // Size and time agree; the content decides (a change within the clock's resolution).
  auto bytes = ReadFileBytes(path);
  return bytes && ContentHash(*bytes) == stamp.hash;
}

PendingFile::PendingFile(const std::filesystem::path& destination) : destination_(destination) {
  auto target = WriteTarget(destination, &error_);
  if (!target) return;
  target_ = *target;
  std::string name = target_.string() + kTemporaryMark + "XXXXXX";
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    error_ = "cannot create a temporary file beside " + destination.string() + ": " + Reason(errno);
    return;
  }
  struct stat old {};
  Likeness like;
  if (::stat(target_.c_str(), &old) == 0) like.file = &old;
  TakeLikeness(fd, like);
  ::close(fd);
  temp_ = name;
}

PendingFile::~PendingFile() { Discard(); }

void PendingFile::Discard() {
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool PendingFile::Commit(const std::function<bool(std::string_view)>& complete) {
  if (temp_.empty()) return false;
  auto fail = [&](int reason) {
    error_ = "cannot write " + destination_.string() + ": " + Reason(reason);
    Discard();
    return false;
  };
  int fd = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  int synced = ::fsync(fd);
  int reason = errno;
  ::close(fd);
  if (synced != 0) return fail(reason);
  std::string why;
  auto bytes = ReadFileBytes(temp_, &why);
  if (!bytes) return fail(EIO);
  if (!complete(*bytes)) {
    // The writer lost bytes on the way: a full disk is the usual cause.
    struct statvfs space {};
    bool full = ::statvfs(temp_.parent_path().c_str(), &space) == 0 && space.f_bavail == 0;
    return fail(full ? ENOSPC : EIO);
  }
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) return fail(errno);
  temp_.clear();
  SyncDirectory(target_);
  return true;
}

DirectoryLock::DirectoryLock(const std::filesystem::path& file, std::chrono::milliseconds wait) {
  std::filesystem::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  // The lock is held on the directory's lock file, which can be made and locked wherever a
  // file can be written, in a directory that cannot be listed (write and search only)
  // too. An existing one is opened for reading where it cannot be for writing (made by
  // another user); where there is none and none can be made, nothing can be written in
  // the directory either, and the directory itself is locked where it can be read.
  const std::filesystem::path lockFile = dir / kLockFileName;
  handle_ = ::open(lockFile.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, NewFileMode());
  if (handle_ < 0) handle_ = ::open(lockFile.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (handle_ < 0) handle_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle_ < 0) {  // neither: a write there fails on its own, with the system's reason
    held_ = true;
    return;
  }
  const int fd = static_cast<int>(handle_);
  held_ = os::WaitForLock(
      [fd] {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return os::LockAttempt::Taken;
        return errno == EWOULDBLOCK || errno == EINTR ? os::LockAttempt::Busy : os::LockAttempt::NoLocks;
      },
      wait);
}

DirectoryLock::~DirectoryLock() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));  // closing releases the lock
}

}  // namespace platform
