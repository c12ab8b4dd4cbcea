// A working directory of its own for each test, the program's state on it, scripted
// message boxes and a fixed clock.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_state.h"
#include "app/services.h"
#include "catalog/catalogues.h"
#include "platform/clock.h"
#include "platform/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace testing_support {

// Sets (value given) or removes (nullptr) an environment variable of this process.
inline void SetEnv(const char* name, const char* value) {
#ifdef _WIN32
  ::_putenv_s(name, value ? value : "");  // an empty value removes the variable on Windows
#else
  if (value)
    ::setenv(name, value, 1);
  else
    ::unsetenv(name);
#endif
}

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    SetEnv(name, value);
  }
  ~ScopedEnv() { SetEnv(name_, old_ ? old_->c_str() : nullptr); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A temporary working directory and its files.
struct WorkDirFiles {
  TempDir dir;

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir.path() / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir.path() / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir.path() / name); }
};

// A line of an Occult site file: longitude, latitude and name in their columns.
inline std::string SiteLine(const std::string& lon, const std::string& lat, const std::string& name) {
  std::string line(96, ' ');
  line.replace(1, lon.size(), lon);
  line.replace(12, lat.size(), lat);
  line.replace(43, name.size(), name);
  line.replace(88, 5, " 10.0");
  return line;
}

struct Harness : WorkDirFiles {
  app::MainState s;
  platform::ScriptedDialogs dialogs;
  platform::FixedClock clock{platform::CivilTime{2024, 3, 10, 12, 0, 0}};
  app::Services io{dialogs, clock};

  // The working directory holds the bright-star file that every event selection reads
  // (one star, Sirius), so that selecting an event shows no message about it.
  Harness() {
    s.workDir = dir.path();
    unsigned char record[catalog::kBrightStarRecordSize];
    catalog::EncodeBrightStarRecord({-786900000, -167161000, -146, -146}, record);
    Write("Star.dat", std::string(reinterpret_cast<const char*>(record), sizeof record));
  }
};

inline std::string Crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

}  // namespace testing_support
