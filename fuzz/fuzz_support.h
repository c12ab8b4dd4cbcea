// What the fuzz targets share: a working directory of the fuzzing process's own, the
// input put into a file there, and the program's state on that directory.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/main_state.h"
#include "app/services.h"
#include "platform/clock.h"
#include "platform/scripted_dialogs.h"

namespace fuzz {

inline const std::filesystem::path& WorkDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("starwick-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

inline std::filesystem::path PutFile(const std::string& name, const void* data, std::size_t size) {
  std::filesystem::path path = WorkDir() / name;
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(static_cast<const char*>(data), size);
  return path;
}

// The program's state on the fuzzing directory, with scripted message boxes (every
// question answered OK) and a fixed clock.
struct Program {
  app::MainState s;
  platform::ScriptedDialogs dialogs;
  platform::FixedClock clock{platform::CivilTime{2025, 1, 1, 0, 0, 0}};
  app::Services io{dialogs, clock};
  Program() { s.workDir = WorkDir(); }
};

// Stops the run when a property the readers promise does not hold.
inline void Require(bool property) {
  if (!property) std::abort();
}

}  // namespace fuzz
