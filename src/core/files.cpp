#include "core/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

std::string Reason(int error) { return std::strerror(error); }

std::filesystem::path JoinPath(std::string_view directory, std::string_view name) {
  std::string dir(directory);
  for (char& c : dir)
    if (c == '\\') c = '/';
  std::string file(name);
  for (char& c : file)
    if (c == '\\') c = '/';
  if (dir.empty()) return std::filesystem::path(file);
  return std::filesystem::path(dir) / std::filesystem::path(file);
}

bool FileExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, std::string* error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    if (error) *error = Reason(errno);
    return std::nullopt;
  }
  std::string bytes;
  std::error_code ec;
  auto expected = std::filesystem::file_size(path, ec);
  if (!ec) bytes.reserve(static_cast<std::size_t>(expected));
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  bool ok = !std::ferror(f);
  int reason = errno;
  std::fclose(f);
  if (!ok) {
    if (error) *error = Reason(reason ? reason : EIO);
    return std::nullopt;
  }
  return bytes;
}

bool DefaultByteWriter(std::FILE* file, std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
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

// Writes a temporary file beside `path` with what `write` puts into it and flushes it to
// disk. The temporary file takes the permissions of `mode` (the file it will replace).
// Returns the temporary path, or an empty path with `error` set.
std::filesystem::path WriteTemporary(const std::filesystem::path& path, const std::function<bool(std::FILE*)>& write,
                                     const std::string& tag, std::optional<mode_t> mode, std::string& error) {
  std::filesystem::path temp = path;
  temp += tag;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = "cannot create " + temp.string() + ": " + Reason(errno);
    return {};
  }
  if (mode) ::fchmod(fd, *mode);
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    error = "cannot write " + path.string() + ": " + Reason(errno);
    ::close(fd);
    std::remove(temp.c_str());
    return {};
  }
  errno = 0;
  bool ok = write(f);
  int reason = ok ? 0 : (errno ? errno : EIO);
  if (ok && std::fflush(f) != 0) ok = false, reason = errno;
  if (ok && ::fsync(::fileno(f)) != 0) ok = false, reason = errno;
  if (std::fclose(f) != 0 && ok) ok = false, reason = errno;
  if (!ok) {
    std::remove(temp.c_str());
    error = "cannot write " + path.string() + ": " + Reason(reason ? reason : EIO);
    return {};
  }
  return temp;
}

}  // namespace

bool WriteFileAtomicWith(const std::filesystem::path& path, const std::function<bool(std::FILE*)>& write,
                         std::string* error) {
  std::string what;
  auto fail = [&] {
    if (error) *error = what;
    return false;
  };
  // A replaced file keeps its permissions (a file the user made private stays private).
  std::optional<mode_t> mode;
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) {
      what = "cannot replace " + path.string() + ": " + Reason(EISDIR);
      return fail();
    }
    mode = old.st_mode & 07777;
  }
  std::filesystem::path temp = WriteTemporary(path, write, ".tmp", mode, what);
  if (temp.empty()) return fail();
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    what = "cannot replace " + path.string() + ": " + Reason(errno);
    std::remove(temp.c_str());
    return fail();
  }
  SyncDirectory(path);
  return true;
}

bool WriteFileNew(const std::filesystem::path& path, std::string_view bytes, std::string* error, int mode) {
  std::string what;
  std::optional<mode_t> permissions;
  if (mode >= 0) permissions = static_cast<mode_t>(mode);
  std::filesystem::path temp =
      WriteTemporary(path, [&](std::FILE* f) { return DefaultByteWriter(f, bytes); }, ".new", permissions, what);
  if (temp.empty()) {
    if (error) *error = what;
    return false;
  }
  // link() gives the file its name only when no file holds that name yet.
  int result = ::link(temp.c_str(), path.c_str());
  int reason = errno;
  std::remove(temp.c_str());
  if (result != 0) {
    if (error) *error = "cannot create " + path.string() + ": " + Reason(reason);
    errno = reason;
    return false;
  }
  SyncDirectory(path);
  return true;
}

std::optional<std::filesystem::path> KeepCopyBeside(const std::filesystem::path& path, std::string_view bytes,
                                                    std::string* error) {
  std::string stem = path.stem().string(), extension = path.extension().string();
  struct stat original {};
  int mode = ::stat(path.c_str(), &original) == 0 ? static_cast<int>(original.st_mode & 07777) : -1;
  for (int k = 1; k <= 999; ++k) {
    std::string name = stem + ".damaged" + (k == 1 ? "" : "." + std::to_string(k)) + extension;
    std::filesystem::path copy = path.parent_path() / name;
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(copy, ec))) continue;
    std::string what;
    if (WriteFileNew(copy, bytes, &what, mode)) return copy;
    if (errno != EEXIST) {  // a name taken in the meantime: try the next
      if (error) *error = what;
      return std::nullopt;
    }
  }
  if (error) *error = "no free name for a copy of " + path.string();
  return std::nullopt;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error,
                     const ByteWriter& writer) {
  return WriteFileAtomicWith(path, [&](std::FILE* f) { return writer(f, bytes); }, error);
}

}  // namespace core
