// Where the program's files lie.
//
// The user's own files ("Starwick.ini", "Events.dat", "Events.bak", "SiteGroups.dat",
// "OW.dat") lie in the working directory. The program's read-only data files ("Planet.dat",
// "Star.dat", "StarNames.dat", "Constellations.dat", "Starwick.ico") are taken from the
// working directory when a copy is there (a user may keep their own), and otherwise from the
// program's data directory: <prefix>/share/starwick beside an installed <prefix>/bin, or
// the source tree's data/ for a program run from its build tree.
//
// Both front ends use this module, so that the program and starwick-cli agree on the
// working directory and on the data files they read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/main_state.h"

namespace app {

// The project's version, as the build gives it ("0.1").
const char* ProgramVersion();

// The directory of the running program's executable; empty when the system cannot say.
std::filesystem::path ProgramDirectory();

// The data directories of a program whose executable lies in `programDir`, in the order
// they are searched after the working directory: the source tree's data/ when the program
// lies in the build tree it was built in, else the installed data directory (for
// <prefix>/bin, <prefix>/share/starwick). None for an empty `programDir`.
std::vector<std::filesystem::path> DataDirectories(const std::filesystem::path& programDir);

// The data file `name`: the working directory's copy when there is one, else the copy of
// the first data directory that holds it. When no place holds it: nullopt, and `missing`
// (when given) names the file and every place looked in.
std::optional<std::filesystem::path> FindDataFile(const std::filesystem::path& workDir,
                                                  const std::vector<std::filesystem::path>& dataDirs,
                                                  const std::string& name, std::string* missing = nullptr);
// The same for the working and data directories of the program's state.
std::optional<std::filesystem::path> FindDataFile(const MainState& s, const std::string& name,
                                                  std::string* missing = nullptr);

// The user's own data directory of the platform for the program, the working directory
// when none is given: what Qt's standard AppDataLocation gives for the application
// "Starwick" (on Linux $XDG_DATA_HOME/Starwick, or ~/.local/share/Starwick when
// XDG_DATA_HOME is empty or unset).
std::filesystem::path DefaultWorkDirectory();

// The working directory of a run: `given` (the --dir option), which must be a directory,
// or else `defaultDir`, created when it is not there yet (the first start). Made
// absolute. Nullopt, with the reason in `error`, when it cannot be used. The temporary
// files of the program's own writes that a killed run left there, a minute old or more,
// are removed.
std::optional<std::filesystem::path> OpenWorkDirectory(const std::optional<std::string>& given,
                                                       const std::filesystem::path& defaultDir, std::string* error);

// The front ends' help on where the files lie: the --dir option with the default working
// directory, and the paragraph on the data files and the data directories.
std::string DirOptionHelp(const std::filesystem::path& defaultDir);
std::string DataFilesHelp(const std::vector<std::filesystem::path>& dataDirs);

}  // namespace app
