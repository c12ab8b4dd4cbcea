// Files of the working directory and of the Occult installation.
//
// Files are named relative to a directory held in the program's state, never the
// process's current directory. A file is replaced by writing a temporary file beside it,
// flushing it to disk and renaming it over the old one, so that a failed write never
// leaves a half-written file.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Joins a directory and a name. The directory may use '\' or '/' as separators (a
// setting written on Windows works here) and may or may not end in one.
std::filesystem::path JoinPath(std::string_view directory, std::string_view name);

bool FileExists(const std::filesystem::path& path);

// The whole file as bytes; nullopt when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Writes `bytes` to an open stream; returns false on any failure. Tests replace it to
// simulate a full disk part-way through a write.
using ByteWriter = std::function<bool(std::FILE*, std::string_view)>;
bool DefaultByteWriter(std::FILE* file, std::string_view bytes);

// Replaces `path` with what `write` puts into the open stream (false on failure),
// through a temporary file in the same directory: for files too large to build in memory.
bool WriteFileAtomicWith(const std::filesystem::path& path, const std::function<bool(std::FILE*)>& write,
                         std::string* error = nullptr);

// Replaces `path` with `bytes` through a temporary file in the same directory. On failure
// the old file is untouched, the temporary file is removed, `error` (when given) says
// what went wrong, and the result is false.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
                     const ByteWriter& writer = DefaultByteWriter);

}  // namespace core
