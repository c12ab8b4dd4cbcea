// Files of the working directory and of the Occult installation.
//
// Files are named relative to a directory held in the program's state, never the
// process's current directory. A file is replaced by writing a temporary file beside it,
// flushing it to disk and renaming it over the old one, so that a failed write never
// leaves a half-written file.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Joins a directory and a name. The directory may use '\' or '/' as separators (a
// setting written on Windows works here) and may or may not end in one.
std::filesystem::path JoinPath(std::string_view directory, std::string_view name);

bool FileExists(const std::filesystem::path& path);

// The whole file as bytes; nullopt, with the system's reason in `error`, when it cannot
// be read. Only a regular file (or a link to one) is read: a directory, a named pipe or a
// device is refused at once, never waited on.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::string* error = nullptr);

// The name by which the C library's narrow file functions (fopen) open `path`, for a library
// that takes only a char* file name (CFITSIO). On POSIX that is the path's own bytes. On Windows
// the narrow functions read a name in the system's ANSI code page: the path spelt in that code
// page, or, when it holds a character the code page lacks, the existing file's short (8.3)
// name. nullopt when the file has no narrow name at all.
std::optional<std::string> NarrowFileName(const std::filesystem::path& path);

// The system's text for an error number ("No space left on device").
std::string Reason(int error);

// Writes `bytes` to an open stream; returns false on any failure. Tests replace it to
// simulate a full disk part-way through a write.
using ByteWriter = std::function<bool(std::FILE*, std::string_view)>;
bool DefaultByteWriter(std::FILE* file, std::string_view bytes);

// The file a write to `path` replaces: `path` itself, or through symbolic links the file
// they lead to (so the links are kept). nullopt, with the reason in `error`, for a link
// that leads nowhere (it is reported, never replaced) and for a directory, named pipe or
// device in the file's place.
std::optional<std::filesystem::path> WriteTarget(const std::filesystem::path& path, std::string* error = nullptr);

// True when a file can be written at `path` by the writers here: it is a new name or a
// regular file (or a link to one), in a directory the program may write in. Nothing is
// created; false, with the reason in `error`, otherwise.
bool CanWriteFile(const std::filesystem::path& path, std::string* error = nullptr);

// What the temporary files of the writers here carry after the name of the file they
// will replace, followed by six letters or digits ("Events.dat.tmp-Ab12Cd").
inline constexpr const char* kTemporaryMark = ".tmp-";

// Removes from `dir` the temporary files a write cut short left behind (the program was
// killed part-way): regular files named after a file `ours` accepts, then kTemporaryMark
// and six letters or digits, last changed more than `age` ago (a younger one may be
// another program's write under way). Returns how many were removed; a directory that
// cannot be listed is left as it is.
int RemoveStaleTemporaries(const std::filesystem::path& dir, const std::function<bool(std::string_view)>& ours,
                           std::chrono::seconds age);

// Replaces `path` with what `write` puts into the open stream (false on failure),
// through a temporary file in the same directory: for files too large to build in memory.
// The new file keeps the owner, group and permissions of the old one (when the program
// may give them: as root always), and the directory is flushed after
// the rename. Messages give the system's reason (disk full, permission denied).
bool WriteFileAtomicWith(const std::filesystem::path& path, const std::function<bool(std::FILE*)>& write,
                         std::string* error = nullptr);

// Creates `path` with `bytes`, complete or not at all, and never over an existing file
// (false, with the reason in `error`, when one is there). `mode`, when not -1, gives the
// new file's permissions.
bool WriteFileNew(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
                  int mode = -1);

// Keeps `bytes` in a new file beside `path`, never over an existing one: "Events.dat"
// gets "Events.damaged.dat", or "Events.damaged.2.dat" and so on when that is taken.
// The copy takes the owner, group and permissions of `path`. Returns the copy's path; nullopt, with the reason in `error`, when it cannot be written.
std::optional<std::filesystem::path> KeepCopyBeside(const std::filesystem::path& path, std::string_view bytes,
                                                    std::string* error = nullptr);

// Replaces `path` with `bytes` through a temporary file in the same directory. On failure
// the old file is untouched, the temporary file is removed, `error` (when given) says
// what went wrong, and the result is false.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
                     const ByteWriter& writer = DefaultByteWriter);

// A file that another library writes by name (a PDF of the printer): it is written under
// a temporary name of its own beside the destination, created exclusively, and only a
// complete one is renamed into place (through links, as WriteFileAtomic does). A file not
// committed is removed when the object goes.
class PendingFile {
 public:
  explicit PendingFile(const std::filesystem::path& destination);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // The name to write to; empty, with the reason in error(), when none could be made.
  const std::filesystem::path& temporary() const { return temp_; }
  const std::string& error() const { return error_; }

  // Flushes the written file to disk, checks it with `complete` (given its bytes) and
  // renames it over the destination. False, with the system's reason in error(), when
  // any step fails: the destination is then as it was and the temporary file removed.
  bool Commit(const std::function<bool(std::string_view)>& complete);
  void Discard();

 private:
  std::filesystem::path destination_, target_, temp_;
  std::string error_;
};

// A 64-bit hash of a file's content (FNV-1a).
std::uint64_t ContentHash(std::string_view bytes);

// What a file was when it was read: whether it existed, its size, its modification time
// and a hash of its bytes.
struct FileStamp {
  bool exists = false;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::uint64_t hash = 0;
};

// The stamp of `path` as it stands, read as `bytes` (nullopt: there was no file).
FileStamp StampOf(const std::filesystem::path& path, std::optional<std::string_view> bytes);

// True when `path` is still the file of `stamp`: same size and time and, when those
// agree, the same content; or still absent when the stamp says it was.
bool StillAsStamped(const std::filesystem::path& path, const FileStamp& stamp);

// The lock file of a directory (kept there, empty).
inline constexpr const char* kLockFileName = ".Starwick.lock";

// The advisory lock of the directory that holds `file`, held from construction to
// destruction by the program's writers, so that two programs never check and replace a
// file of the same directory at the same time. It is held on the directory's lock file.
// Waits at most `wait` for another holder, never longer: held() is then false. Where the
// directory cannot be locked at all (no lock file can be made, the directory cannot be
// read, or its file system has no locks), held() is true and the writer goes on without
// it: no file can be made there either, or no other program can lock it.
class DirectoryLock {
 public:
  DirectoryLock(const std::filesystem::path& file, std::chrono::milliseconds wait);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  bool held() const { return held_; }

 private:
  std::intptr_t handle_ = -1;  // the open lock file or directory: a descriptor, or a Windows handle
  bool held_ = false;
};

}  // namespace platform
