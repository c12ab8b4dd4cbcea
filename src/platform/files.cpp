/*
 * Holds the file helpers that need no system calls of their own, leaving those to files_os.h. An
 * atomic write of a byte string hands WriteFileAtomicWith a callback that passes the open stream
 * to the ByteWriter, so a test writer can fail part-way. A damaged copy is placed by trying
 * numbered names, each created exclusively by os::WriteCopy.
 */
#include "platform/files.h"

#include <cctype>
#include <system_error>
#include <thread>

#include "platform/files_os.h"

namespace platform {

namespace os {

bool WaitForLock(const std::function<LockAttempt()>& attempt, std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    // Taken and NoLocks both end the wait with true; only Busy tries again.
    if (attempt() != LockAttempt::Busy) return true;
    // The deadline is checked after an attempt, so a zero wait still tries once.
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace os

std::filesystem::path JoinPath(std::string_view directory, std::string_view name) {
  // Backslashes become slashes in both parts, so "data\Events.dat" joins as data/Events.dat on
  // POSIX.
  std::string dir(directory);
  for (char& c : dir)
    if (c == '\\') c = '/';
  std::string file(name);
  for (char& c : file)
    if (c == '\\') c = '/';
  // An empty directory leaves the name as it stands, without a leading separator.
  if (dir.empty()) return std::filesystem::path(file);
  return std::filesystem::path(dir) / std::filesystem::path(file);
}

bool FileExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool DefaultByteWriter(std::FILE* file, std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error,
                     const ByteWriter& writer) {
  // The bytes are captured by reference, and the writer runs inside the temporary-file write.
  return WriteFileAtomicWith(path, [&](std::FILE* f) { return writer(f, bytes); }, error);
}

std::optional<std::filesystem::path> KeepCopyBeside(const std::filesystem::path& path, std::string_view bytes,
                                                    std::string* error) {
  std::string stem = path.stem().string(), extension = path.extension().string();
  for (int k = 1; k <= 999; ++k) {
    // k 1 gives "Events.damaged.dat" and k 3 "Events.damaged.3.dat", the extension kept last.
    std::string name = stem + ".damaged" + (k == 1 ? "" : "." + std::to_string(k)) + extension;
    std::filesystem::path copy = path.parent_path() / name;
    std::error_code ec;
    // A name held by anything, even a dangling link, is skipped without following it.
    if (std::filesystem::exists(std::filesystem::symlink_status(copy, ec))) continue;
    std::string what;
    bool taken = false;
    if (os::WriteCopy(path, copy, bytes, what, taken)) return copy;
    if (!taken) {  // a name taken in the meantime: try the next
      if (error) *error = what;
      return std::nullopt;
    }
  }
  // Reached when all 999 names were taken.
  if (error) *error = "no free name for a copy of " + path.string();
  return std::nullopt;
}

int RemoveStaleTemporaries(const std::filesystem::path& dir, const std::function<bool(std::string_view)>& ours,
                           std::chrono::seconds age) {
  namespace fs = std::filesystem;
  const std::string_view mark = kTemporaryMark;
  constexpr std::size_t kUnique = 6;  // the letters or digits that make each temporary name new
  const auto cutoff = std::chrono::system_clock::now() - age;
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::size_t at = name.rfind(mark);
    // The mark must follow a non-empty name and be followed by exactly six characters:
    // "Events.dat.tmp-Ab12Cd" has the mark at 10 and size 10 + 5 + 6.
    if (at == std::string::npos || at == 0 || name.size() != at + mark.size() + kUnique) continue;
    bool unique = true;
    for (std::size_t k = at + mark.size(); k < name.size(); ++k)
      unique = unique && std::isalnum(static_cast<unsigned char>(name[k]));
    // ours sees only the name before the mark, such as "Events.dat".
    if (!unique || !ours(std::string_view(name).substr(0, at))) continue;
    // Only a file itself: a link of that name, or a directory, is someone else's.
    std::error_code statError;
    if (!fs::is_regular_file(fs::symlink_status(it->path(), statError))) continue;
    const auto changed = fs::last_write_time(it->path(), statError);
    if (statError) continue;
    std::error_code removeError;
    // A file that cannot be removed is not counted and does not stop the sweep.
    if (std::chrono::file_clock::to_sys(changed) < cutoff && fs::remove(it->path(), removeError)) ++removed;
  }
  return removed;
}

std::uint64_t ContentHash(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a, 64 bits
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace platform
