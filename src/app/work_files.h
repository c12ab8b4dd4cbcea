// Reading and replacing the program's own files in the working directory.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/main_state.h"
#include "app/services.h"

namespace app {

// Replaces the file `name` by `lines`, each ended by CR LF, through a temporary file that
// is renamed over the old one. On failure the old file is left as it was, a message
// naming the file is shown, and the result is false.
bool ReplaceWorkFile(const MainState& s, Services& io, const std::string& name, const std::vector<std::string>& lines);

// The same with the bytes as they are (a copy of another file).
bool ReplaceWorkFileBytes(const MainState& s, Services& io, const std::string& name, const std::string& bytes);

// The bytes of `name`; nullopt, with a message naming the file, when it cannot be read.
std::optional<std::string> ReadWorkFile(const MainState& s, Services& io, const std::string& name);

// Keeps `bytes`, the content of `name` as it was read with a fault, in a new file beside
// it ("Events.damaged.dat", numbered when that is taken, never overwritten) and says so
// in a message naming the copy. False, with a message, when the copy cannot be written:
// the caller then leaves `name` as it is.
bool KeepDamagedCopy(const MainState& s, Services& io, const std::string& name, const std::string& bytes);

}  // namespace app
