#include "app/work_files.h"

#include <chrono>
#include <map>
#include <system_error>

#include "core/textio.h"
#include "platform/files.h"

namespace app {
namespace {

// How long a writer waits for another program's write in the same directory to end.
constexpr std::chrono::milliseconds kLockWait{2000};

// What the program knows of a file it read to change it later.
struct ReadNote {
  platform::FileStamp stamp;
  bool unreadable = false;
  std::optional<std::string> damaged;  // the bytes of a file read with a fault, until kept beside it
};

// The notes of this program, by the file's path. They describe files on disk, not one
// window's state: every window of the program sees the same file.
std::map<std::string, ReadNote>& Notes() {
  static std::map<std::string, ReadNote> notes;
  return notes;
}

std::string Key(const MainState& s, const std::string& name) {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::absolute(WorkFile(s, name), ec);
  return (ec ? WorkFile(s, name) : path).lexically_normal().string();
}

// Keeps the bytes of `name` read with a fault in a copy beside it; `message` says where,
// or why no copy could be kept (false).
bool KeepCopy(const MainState& s, const std::string& name, const std::string& bytes, std::string& message) {
  std::string error;
  auto copy = platform::KeepCopyBeside(WorkFile(s, name), bytes, &error);
  if (!copy) {
    message = name + " was read with a fault and a copy of it could not be kept, so it is left as it is. (" + error + ")";
    return false;
  }
  message = name + " was read with a fault: its original content is kept as " + copy->filename().string() +
            " before it is rewritten.";
  return true;
}

// The checks before `name` is replaced or deleted, made under the directory's lock:
// false when the file must be left as it is. The messages are put into `messages`, to be
// shown once the lock is released (a message box open must not hold other programs up).
bool MayChange(const MainState& s, const std::string& name, const platform::DirectoryLock& lock,
               std::vector<std::string>& messages) {
  if (!lock.held()) {
    messages.push_back(name + " is being written by another program: nothing was written, please repeat the change.");
    return false;
  }
  auto it = Notes().find(Key(s, name));
  if (it == Notes().end()) return true;
  ReadNote& note = it->second;
  if (note.unreadable) {
    messages.push_back(name + " could not be read, so it is left as it is: nothing was written.");
    return false;
  }
  if (!platform::StillAsStamped(WorkFile(s, name), note.stamp)) {
    messages.push_back(name + " was changed by another program since it was read: reloaded, please repeat the change.");
    return false;
  }
  if (note.damaged) {
    std::string message;
    bool kept = KeepCopy(s, name, *note.damaged, message);
    messages.push_back(message);
    if (!kept) return false;
    note.damaged.reset();
  }
  return true;
}

void Show(Services& io, const std::vector<std::string>& messages) {
  for (const std::string& m : messages) io.dialogs.Message(m);
}

// After a change of a noted file: the file as it now stands is the one read.
void NoteWritten(const MainState& s, const std::string& name, std::optional<std::string_view> bytes) {
  auto it = Notes().find(Key(s, name));
  if (it != Notes().end()) it->second.stamp = platform::StampOf(WorkFile(s, name), bytes);
}

}  // namespace

namespace {

// Writes `bytes` over `name` once its checks have passed (the lock held): the note follows
// the new file; on failure a message says why and the file is as it was.
bool WriteChecked(const MainState& s, Services& io, const std::string& name, const std::string& bytes,
                  std::vector<std::string>& messages) {
  std::string error;
  if (!platform::WriteFileAtomic(WorkFile(s, name), bytes, &error, io.fileWriter)) {
    messages.push_back(name + " could not be written; the file is unchanged. (" + error + ")");
    return false;
  }
  NoteWritten(s, name, bytes);
  return true;
}

}  // namespace

bool ReplaceWorkFileBytes(const MainState& s, Services& io, const std::string& name, const std::string& bytes) {
  std::vector<std::string> messages;
  bool written = false;
  {
    platform::DirectoryLock lock(WorkFile(s, name), kLockWait);
    written = MayChange(s, name, lock, messages) && WriteChecked(s, io, name, bytes, messages);
  }
  Show(io, messages);
  return written;
}

bool ReplaceWorkFileWithBackup(const MainState& s, Services& io, const std::string& name, const std::string& bytes,
                               const std::string& backup) {
  const std::filesystem::path path = WorkFile(s, name);
  std::vector<std::string> messages;
  bool written = false;
  {
    // One hold of the lock for the checks, the backup and the write: the backup is made
    // only when the file may be replaced, and holds the very file that is replaced.
    platform::DirectoryLock lock(path, kLockWait);
    if (MayChange(s, name, lock, messages)) {
      bool backedUp = true;
      if (platform::FileExists(path)) {
        std::string reason;
        auto previous = platform::ReadFileBytes(path, &reason);
        if (!previous) messages.push_back(name + " could not be read! (" + reason + ")");
        backedUp = previous && MayChange(s, backup, lock, messages) &&
                   WriteChecked(s, io, backup, *previous, messages);
      }
      written = backedUp && WriteChecked(s, io, name, bytes, messages);
    }
  }
  Show(io, messages);
  return written;
}

bool ReplaceWorkFile(const MainState& s, Services& io, const std::string& name, const std::vector<std::string>& lines) {
  return ReplaceWorkFileBytes(s, io, name, core::JoinLinesCrlf(lines));
}

bool DeleteWorkFile(const MainState& s, Services& io, const std::string& name) {
  const std::filesystem::path path = WorkFile(s, name);
  std::vector<std::string> messages;
  bool deleted = false;
  {
    platform::DirectoryLock lock(path, kLockWait);
    if (MayChange(s, name, lock, messages)) {
      std::error_code ec;
      std::filesystem::remove(path, ec);  // a file already gone counts as deleted
      deleted = !ec;
      if (deleted)
        NoteWritten(s, name, std::nullopt);
      else
        messages.push_back(name + " could not be deleted! (" + ec.message() + ")");
    }
  }
  Show(io, messages);
  return deleted;
}

std::optional<std::string> ReadWorkFile(const MainState& s, Services& io, const std::string& name) {
  std::string reason;
  auto bytes = platform::ReadFileBytes(WorkFile(s, name), &reason);
  if (!bytes) io.dialogs.Message(name + " could not be read! (" + reason + ")");
  return bytes;
}

void NoteRead(const MainState& s, const std::string& name, const std::optional<std::string>& bytes, bool damaged) {
  ReadNote& note = Notes()[Key(s, name)];
  note.unreadable = false;
  note.stamp = bytes ? platform::StampOf(WorkFile(s, name), *bytes) : platform::StampOf(WorkFile(s, name), std::nullopt);
  note.damaged.reset();
  if (damaged && bytes) note.damaged = *bytes;
}

void NoteUnreadable(const MainState& s, const std::string& name) {
  ReadNote& note = Notes()[Key(s, name)];
  note = ReadNote{};
  note.unreadable = true;
}

bool NotedAsRead(const MainState& s, const std::string& name) { return Notes().count(Key(s, name)) > 0; }

bool ChangedSinceRead(const MainState& s, const std::string& name) {
  auto it = Notes().find(Key(s, name));
  return it != Notes().end() && !it->second.unreadable && !platform::StillAsStamped(WorkFile(s, name), it->second.stamp);
}

bool KeepDamagedCopy(const MainState& s, Services& io, const std::string& name, const std::string& bytes) {
  std::string message;
  bool kept = KeepCopy(s, name, bytes, message);
  io.dialogs.Message(message);
  return kept;
}

}  // namespace app
