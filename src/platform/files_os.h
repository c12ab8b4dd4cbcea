// What the file writers of files.cpp ask of the system beneath them, given once for each
// system (files_posix.cpp, files_windows.cpp).
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform::os {

// Creates `copy` with `bytes`, complete or not at all and never over an existing file,
// taking what the system keeps of `original`'s ownership and permissions. False, with the
// reason in `error`; `taken` is then true when another file held the name.
bool WriteCopy(const std::filesystem::path& original, const std::filesystem::path& copy, std::string_view bytes,
               std::string& error, bool& taken);

// One attempt at the directory lock: taken, held by another, or impossible on that file
// system (which has no locks).
enum class LockAttempt { Taken, Busy, NoLocks };

// Tries `attempt` until the lock is taken, the file system turns out to have no locks (both
// true: the writer goes on), or `wait` has passed (false), 10 ms between attempts.
bool WaitForLock(const std::function<LockAttempt()>& attempt, std::chrono::milliseconds wait);

}  // namespace platform::os
