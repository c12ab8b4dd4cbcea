#include "app/program_files.h"

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "platform/files.h"
#include "platform/process.h"

#include "program_build.h"  // configured by the build

namespace app {
namespace {

namespace fs = std::filesystem;

// A path made absolute and free of "." and "..", without asking that it exists.
fs::path Normal(const fs::path& p) {
  std::error_code ec;
  fs::path out = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : out;
}

bool IsWithin(const fs::path& inner, const fs::path& outer) {
  const fs::path rel = Normal(inner).lexically_relative(Normal(outer));
  return !rel.empty() && *rel.begin() != "..";
}

#ifndef _WIN32
std::string Environment(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}
#endif

}  // namespace

const char* ProgramVersion() { return build::kVersion; }

fs::path ProgramDirectory() {
  return platform::ProgramFile().parent_path();
}

std::vector<fs::path> DataDirectories(const fs::path& programDir) {
  if (programDir.empty()) return {};
  if (IsWithin(programDir, build::kBuildTree)) return {fs::path(build::kSourceData)};
  // Installed, the data lie where the install rules put them from the program's folder: in
  // that folder itself on Windows (no relative path, which would leave a trailing separator).
  const fs::path fromProgram = build::kDataFromProgram;
  return {Normal(fromProgram.empty() ? programDir : programDir / fromProgram)};
}

std::optional<fs::path> FindDataFile(const fs::path& workDir, const std::vector<fs::path>& dataDirs,
                                     const std::string& name, std::string* missing) {
  std::error_code ec;
  if (fs::is_regular_file(workDir / name, ec)) return workDir / name;
  for (const fs::path& dir : dataDirs)
    if (fs::is_regular_file(dir / name, ec)) return dir / name;
  if (missing) {
    *missing = name + " not found in " + workDir.string();
    for (std::size_t k = 0; k < dataDirs.size(); ++k)
      *missing += (k + 1 == dataDirs.size() ? " or in " : ", in ") + dataDirs[k].string();
    *missing += ".";
  }
  return std::nullopt;
}

std::optional<fs::path> FindDataFile(const MainState& s, const std::string& name, std::string* missing) {
  return FindDataFile(s.workDir, s.dataDirs, name, missing);
}

fs::path DefaultWorkDirectory() {
  const char* kApplication = "Starwick";
#if defined(_WIN32)
  // As Qt does: the user's local application data, %LOCALAPPDATA%, read as UTF-16 so that a
  // user name the code page cannot spell works.
  const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
  return fs::path(local ? local : L"") / kApplication;
#elif defined(__APPLE__)
  return fs::path(Environment("HOME")) / "Library" / "Application Support" / kApplication;
#else
  // As Qt does: XDG_DATA_HOME as it stands when set, else ~/.local/share; a home of "/"
  // when HOME is empty.
  std::string base = Environment("XDG_DATA_HOME");
  if (base.empty()) {
    std::string home = Environment("HOME");
    base = (home.empty() ? std::string("/") : home) + "/.local/share";
  }
  return fs::path(base) / kApplication;
#endif
}

namespace {

// The files the program writes in the working directory, and the copies it keeps of them
// ("Events.damaged.dat", "Events.damaged.2.dat"): their temporary files are its own.
bool OwnWorkFile(std::string_view name) {
  static constexpr std::string_view kOwn[] = {"Starwick.ini", "Events.dat", "Events.bak", "SiteGroups.dat",
                                              "Starwick.prefs"};
  for (std::string_view own : kOwn) {
    if (name == own) return true;
    const std::size_t dot = own.rfind('.');
    const std::string_view stem = own.substr(0, dot), extension = own.substr(dot);
    const std::string copy = std::string(stem) + ".damaged";
    if (name.size() < copy.size() + extension.size() || name.substr(0, copy.size()) != copy ||
        name.substr(name.size() - extension.size()) != extension)
      continue;
    std::string_view number = name.substr(copy.size(), name.size() - copy.size() - extension.size());
    if (number.empty()) return true;
    if (number.size() >= 2 && number[0] == '.' &&
        number.find_first_not_of("0123456789", 1) == std::string_view::npos)
      return true;
  }
  return false;
}

// A write cut short a minute ago or more is over: its temporary file is left over.
constexpr std::chrono::seconds kStaleAfter{60};

}  // namespace

std::optional<fs::path> OpenWorkDirectory(const std::optional<std::string>& given, const fs::path& defaultDir,
                                          std::string* error) {
  std::error_code ec;
  fs::path dir = defaultDir;
  if (given) {
    if (!fs::is_directory(*given, ec)) {
      if (error) *error = *given + " is not a directory";
      return std::nullopt;
    }
    dir = *given;
  } else {
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
      if (error) *error = "the working directory " + dir.string() + " cannot be made";
      return std::nullopt;
    }
  }
  fs::path opened = Normal(fs::absolute(dir, ec));
  platform::RemoveStaleTemporaries(opened, OwnWorkFile, kStaleAfter);
  return opened;
}

std::string DirOptionHelp(const fs::path& defaultDir) {
  return "  --dir DIR    the working directory, which holds the user's files (Starwick.ini,\n"
         "               Events.dat, Events.bak, SiteGroups.dat, OW.dat); without it\n"
         "               " + defaultDir.string() + ", made on the first start\n";
}

std::string DataFilesHelp(const std::vector<fs::path>& dataDirs) {
  std::string text =
      "Planet.dat, Star.dat, StarNames.dat, Constellations.dat and Starwick.ico are read\n"
      "from the working directory when it holds them, else from ";
  if (dataDirs.empty()) return text + "nowhere else.\n";
  for (std::size_t k = 0; k < dataDirs.size(); ++k) text += (k ? ", then " : "") + dataDirs[k].string();
  return text + ".\n";
}

}  // namespace app
