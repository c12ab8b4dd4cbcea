// The real solve-field kept to its limits: a frame of stars that are in no index, searched
// over the whole sky, is given up at the CPU limit; a cancelled run stops the solver and
// everything it started, and leaves no temporary directory behind.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "astrometry/solve_field.h"
#include "support/rendered_frame.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FrameTruth;

// A frame of random stars (none of them from the index), a whole-sky hint and a wide range
// of field widths: nothing to find, and a long search to find it.
class SolverStops : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameTruth t;
    t.width = 400;
    t.height = 300;
    std::vector<testing_support::CatalogueStar> stars;
    std::srand(11);
    for (int k = 0; k < 60; ++k)
      stars.push_back({t.raDeg + (std::rand() % 1000 - 500) / 1500.0, t.decDeg + (std::rand() % 1000 - 500) / 2000.0,
                       7.0 + (std::rand() % 40) / 10.0});
    ASSERT_TRUE(testing_support::WriteFitsFrame(frame_, t, testing_support::RenderFrame(t, stars), 16, {}));
    hint_.centre = {120, 30};
    hint_.radiusDeg = 180;
    hint_.widthLowArcmin = 10;
    hint_.widthHighArcmin = 600;
    // The solver's private directory goes into a directory of the test's own.
    fs::create_directories(tmp_);
    const char* old = std::getenv("TMPDIR");
    oldTmp_ = old ? old : "";
    hadTmp_ = old != nullptr;
    setenv("TMPDIR", tmp_.c_str(), 1);
  }
  void TearDown() override {
    if (hadTmp_)
      setenv("TMPDIR", oldTmp_.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }

  // The processes whose command line names the solver's private directory (solve-field and
  // the programs it starts).
  std::set<int> SolverProcesses() const {
    std::set<int> pids;
    for (const auto& entry : fs::directory_iterator("/proc")) {
      const std::string name = entry.path().filename();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::ifstream in(entry.path() / "cmdline", std::ios::binary);
      const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (line.find(tmp_.string() + "/starwick-solve-") != std::string::npos) pids.insert(std::stoi(name));
    }
    return pids;
  }
  // A process as the system knows it: its state letter and its start time (clock ticks after
  // boot), which tells it from a later process that was given the same number.
  struct ProcessStat {
    char state = 0;
    std::string startTime;
  };
  static std::optional<ProcessStat> StatOf(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    // After the name: the state (field 3) ... the start time (field 22).
    std::istringstream fields(stat.substr(close + 1));
    std::vector<std::string> f{std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
    if (f.size() < 20) return std::nullopt;
    return ProcessStat{f[0][0], f[19]};
  }
  // The process seen still running: there, the same process, and not a zombie that waits to be
  // reaped.
  static bool Running(int pid, const std::string& startTime) {
    const std::optional<ProcessStat> now = StatOf(pid);
    return now && now->startTime == startTime && now->state != 'Z';
  }
  bool TempLeft() const { return !fs::is_empty(tmp_); }

  testing_support::TempDir dir_;
  fs::path frame_ = dir_.path() / "noise frame.fits";
  fs::path tmp_ = dir_.path() / "tmp";
  platform::FrameHint hint_;
  std::string oldTmp_;
  bool hadTmp_ = false;
};

// At a CPU limit of one second the solver gives up on its own: "not solved", and not the
// wall clock's stop that comes after 22 s to a solver without a limit; its directory is gone.
TEST_F(SolverStops, GivesUpAtTheCpuLimit) {
  hint_.cpuLimitSeconds = 1;
  astrometry::SolveField solver;
  const platform::FrameSolution r = solver.Solve(frame_, hint_);
  EXPECT_EQ(r.outcome, platform::FrameOutcome::NotSolved) << r.message;
  EXPECT_EQ(r.message.find("was stopped"), std::string::npos) << r.message;
  EXPECT_FALSE(TempLeft());
}

// Cancel while the solver works: the run ends as cancelled within a couple of seconds, no
// process of it is left, and neither is its directory.
TEST_F(SolverStops, CancelStopsTheSolverAndRemovesItsFiles) {
  hint_.cpuLimitSeconds = 60;
  astrometry::SolveField solver;
  std::atomic<bool> cancel{false};
  std::map<int, std::string> seen;  // each process of the solver seen, with its start time
  std::chrono::steady_clock::time_point cancelledAt;
  const platform::FrameSolution r = solver.Solve(frame_, hint_, &cancel, [&](double seconds) {
    if (cancel) return;
    for (int pid : SolverProcesses())
      if (const std::optional<ProcessStat> stat = StatOf(pid)) seen.emplace(pid, stat->startTime);
    if (seconds > 1.5 && !seen.empty()) {
      cancel = true;
      cancelledAt = std::chrono::steady_clock::now();
    }
  });
  ASSERT_TRUE(cancel) << "the solver ended before it was cancelled: " << r.message;
  const double stopping = std::chrono::duration<double>(std::chrono::steady_clock::now() - cancelledAt).count();
  EXPECT_EQ(r.outcome, platform::FrameOutcome::Cancelled);
  // Promptly, not at the CPU limit of a minute, however busy the machine.
  EXPECT_LT(stopping, 15);
  // A process killed with its group may take a moment to end and be reaped by init, on a busy
  // machine longer; one that outlives five seconds was not stopped.
  ASSERT_FALSE(seen.empty());
  const auto anyLeft = [&] {
    if (!SolverProcesses().empty()) return true;
    for (const auto& [pid, started] : seen)
      if (Running(pid, started)) return true;
    return false;
  };
  for (int k = 0; k < 250 && anyLeft(); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(SolverProcesses().empty());
  for (const auto& [pid, started] : seen)
    EXPECT_FALSE(Running(pid, started)) << "process " << pid << " of the solver is still there";
  EXPECT_FALSE(TempLeft());
}

}  // namespace
