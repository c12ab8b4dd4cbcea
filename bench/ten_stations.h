// The event of ten stations the benchmarks of several stations share: (41) Daphne on
// 2025-01-09, high in the south, seen from ten stations along the Rhine, 0.1 degrees of
// latitude apart; in a working directory with the demonstration's settings and catalogue.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/format.h"

namespace bench_support {

// Writes the demonstration's "Starwick.ini" and Tycho-2 catalogue into `dir` and an
// "Events.dat" of the one event of ten stations.
inline void WriteTenStations(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  const fs::path data = STARWICK_DATA_DIR;
  fs::create_directories(dir / "Occult 4" / "Resource Files");
  fs::copy_file(data / "demo" / "Starwick.ini", dir / "Starwick.ini", fs::copy_options::overwrite_existing);
  for (const char* name : {"Tycho2.inx", "Tycho2.bin"})
    fs::copy_file(data / "demo" / "catalog" / name, dir / "Occult 4" / "Resource Files" / name,
                  fs::copy_options::overwrite_existing);
  std::vector<std::string> lines = {"1", "(41) Daphne", "11.6", "6.1", "08 14 53.6", "+24 42 00", "10.3", "45", "2", "10"};
  for (int j = 0; j < 10; ++j) {
    std::string name = "Station " + std::to_string(j + 1);
    name.resize(26, ' ');
    lines.insert(lines.end(), {name, core::Format(49.2 + 0.1 * j, "0.0000"), core::Format(8.3 + 0.05 * j, "0.0000"),
                               std::to_string(15 - 3 * j), std::to_string(50 - j), "2025-01-09",
                               "01:12:" + core::Format(30 + j, "00")});
  }
  std::ofstream events(dir / "Events.dat", std::ios::binary);
  for (const std::string& line : lines) events << line << "\r\n";
}

}  // namespace bench_support
