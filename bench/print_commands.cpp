// The printing commands from process start to exit, as a user runs them: one alignment
// sheet to a PDF file (target: under 1 s), the night's pack of 20 sheets (under 5 s), and the
// pack of an event's ten stations, the deployment page and ten sheets (under 1.5 s). The
// night's working directory holds the demonstration settings and catalogue and 20 events of
// one night, half an hour apart, each with its target near the meridian of Heidelberg; the
// stations' one an event seen from ten stations along the Rhine.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ten_stations.h"

namespace {

namespace fs = std::filesystem;

class NightDirectory {
 public:
  NightDirectory() {
    dir_ = fs::temp_directory_path() / ("starwick-bench-print-" + std::to_string(::getpid()));
    const fs::path data = STARWICK_DATA_DIR;
    fs::create_directories(dir_ / "Occult 4" / "Resource Files");
    for (const char* name : {"Planet.dat", "Star.dat", "StarNames.dat", "Starwick.ico"})
      fs::copy_file(data / name, dir_ / name, fs::copy_options::overwrite_existing);
    fs::copy_file(data / "demo" / "Starwick.ini", dir_ / "Starwick.ini", fs::copy_options::overwrite_existing);
    for (const char* name : {"Tycho2.inx", "Tycho2.bin"})
      fs::copy_file(data / "demo" / "catalog" / name, dir_ / "Occult 4" / "Resource Files" / name,
                    fs::copy_options::overwrite_existing);
    std::ofstream events(dir_ / "Events.dat", std::ios::binary);
    events << "20\r\n";
    for (int k = 0; k < 20; ++k) {
      const int minutes = 18 * 60 + 30 * k;  // 18:00 UT onwards
      const int day = 10 + minutes / 1440, hour = minutes % 1440 / 60, minute = minutes % 60;
      const double ra = std::fmod(3.93 + k * 0.5 * 1.0027, 24);  // near the meridian then
      char line[160];
      std::snprintf(line, sizeof line,
                    "(%d) Bench\r\n11.5\r\n9.0\r\n%02d %02d 00.0\r\n+30 00 00\r\n10.8\r\n80\r\n2.1\r\n1\r\n"
                    "Heidelberg DE\r\n49.3988\r\n8.6724\r\n+2\r\n80\r\n2024-02-%02d\r\n%02d:%02d:00\r\n",
                    k + 1, static_cast<int>(ra), static_cast<int>(std::fmod(ra, 1) * 60), day, hour, minute);
      events << line;
    }
  }
  ~NightDirectory() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Runs starwick-cli on the directory; false when it fails.
  bool Run(const std::string& arguments) const { return RunIn(dir_, arguments); }

  // Runs starwick-cli on `dir`, writing out.pdf there; false when it fails.
  static bool RunIn(const fs::path& dir, const std::string& arguments) {
    const std::string command = std::string("\"") + STARWICK_CLI + "\" " + arguments + " --dir \"" + dir.string() +
                                "\" --pdf \"" + (dir / "out.pdf").string() + "\" >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
  }

 private:
  fs::path dir_;
};

const NightDirectory& Night() {
  static NightDirectory night;
  return night;
}

// The working directory of the event of ten stations, removed at the end.
struct TenStationsDirectory {
  fs::path dir = fs::temp_directory_path() / ("starwick-bench-stations-" + std::to_string(::getpid()));
  TenStationsDirectory() { bench_support::WriteTenStations(dir); }
  ~TenStationsDirectory() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void BM_SheetsCommand_TenStations(benchmark::State& state) {
  static TenStationsDirectory stations;
  for (auto _ : state)
    if (!NightDirectory::RunIn(stations.dir, "sheets --event 1 --all-sites --now 2025-01-06T12:00:00"))
      state.SkipWithError("starwick-cli sheets --all-sites failed");
}

void BM_SheetCommand(benchmark::State& state) {
  for (auto _ : state)
    if (!Night().Run("sheet --event 5")) state.SkipWithError("starwick-cli sheet failed");
}

void BM_SheetsCommand_20Events(benchmark::State& state) {
  for (auto _ : state)
    if (!Night().Run("sheets --from 2024-02-10")) state.SkipWithError("starwick-cli sheets failed");
}

BENCHMARK(BM_SheetCommand)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SheetsCommand_20Events)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SheetsCommand_TenStations)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
