// Reading and replacing the program's own files in the working directory.
//
// A file the program reads to change it later ("Events.dat", "SiteGroups.dat",
// "Starwick.ini") is noted as read: its stamp (size, time, hash), whether it could be read
// at all, and the bytes of a file read with a fault. Its writer then replaces it only when
// it is still the file that was read, under the directory's advisory lock, keeps a file
// read with a fault in a copy beside it first, and never replaces one that could not be
// read. Another program's change is so never undone silently.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/main_state.h"
#include "app/services.h"

namespace app {

// Replaces the file `name` by `lines`, each ended by CR LF, through a temporary file that
// is renamed over the old one. On failure the old file is left as it was, a message
// naming the file is shown, and the result is false. A file noted as read is replaced
// only as described above; when it was changed by another program since, the message is
// "<name> was changed by another program since it was read: reloaded, please repeat the
// change." (the caller reloads it: ChangedSinceRead tells).
bool ReplaceWorkFile(const MainState& s, Services& io, const std::string& name, const std::vector<std::string>& lines);

// The same with the bytes as they are (a copy of another file).
bool ReplaceWorkFileBytes(const MainState& s, Services& io, const std::string& name, const std::string& bytes);

// Replaces `name` by `bytes` as ReplaceWorkFileBytes does, after copying the file as it
// stands to `backup` ("Events.bak"). The copy is made only once every check of `name` has
// passed, under the same hold of the directory's lock: a refused write leaves the backup as
// it was. A file that does not exist yet gets no backup.
bool ReplaceWorkFileWithBackup(const MainState& s, Services& io, const std::string& name, const std::string& bytes,
                               const std::string& backup);

// Deletes `name` under the same rules; false, with a message, when it was not deleted.
bool DeleteWorkFile(const MainState& s, Services& io, const std::string& name);

// The bytes of `name`; nullopt, with a message naming the file, when it cannot be read.
std::optional<std::string> ReadWorkFile(const MainState& s, Services& io, const std::string& name);

// Notes `name` as read: `bytes` as read, nullopt when there was no file. `damaged`, when
// set, is a fault found in it: the bytes are kept beside the file before its first rewrite.
void NoteRead(const MainState& s, const std::string& name, const std::optional<std::string>& bytes,
              bool damaged = false);

// Notes `name` as a file that could not be read: it is never replaced or deleted.
void NoteUnreadable(const MainState& s, const std::string& name);

// True when `name` was noted as read (or as unreadable).
bool NotedAsRead(const MainState& s, const std::string& name);

// True when `name` was noted as read and is no longer the file that was read.
bool ChangedSinceRead(const MainState& s, const std::string& name);

// Keeps `bytes`, the content of `name` as it was read with a fault, in a new file beside
// it ("Events.damaged.dat", numbered when that is taken, never overwritten) and says so
// in a message naming the copy. False, with a message, when the copy cannot be written:
// the caller then leaves `name` as it is.
bool KeepDamagedCopy(const MainState& s, Services& io, const std::string& name, const std::string& bytes);

}  // namespace app
