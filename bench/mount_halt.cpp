// The delay of a halt on time: from the chosen instant to the INDI server's report that
// tracking is off (TELESCOPE_TRACK_STATE = TRACK_OFF), with indiserver and the telescope
// simulator on a loopback port. The report's arrival bounds the delay from above: it
// includes the way back from the server.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "indi/indi_mount.h"
#include "support/indi_server.h"

namespace {

using namespace std::chrono;

void BM_HaltDelayToTrackOff(benchmark::State& state) {
  testing_support::IndiServer server;
  if (!server.Start()) {
    state.SkipWithError(server.error().c_str());
    return;
  }
  indi::IndiMount mount;
  platform::MountReply r = mount.Connect({"127.0.0.1", server.port(), testing_support::kSimulatorDevice});
  if (!r.ok) {
    state.SkipWithError(r.message.c_str());
    return;
  }
  double worst = 0;
  for (auto _ : state) {
    state.PauseTiming();
    mount.SetTracking(true);
    if (!platform::WaitForMount(mount, [](const platform::MountStatus& m) { return m.tracking; }, seconds(5))) {
      state.SkipWithError("the simulator did not start tracking");
      break;
    }
    state.ResumeTiming();
    const auto when = system_clock::now() + milliseconds(100);
    r = platform::HaltAt(mount, when, nullptr);
    // The report of the halt: tracking off, arrived after the chosen instant.
    if (!r.ok || !platform::WaitForMount(
                     mount, [&](const platform::MountStatus& m) { return !m.tracking && m.trackingTime > when; },
                     seconds(5))) {
      state.SkipWithError("the halt did not arrive");
      break;
    }
    const double delay = duration<double>(mount.Status().trackingTime - when).count();
    worst = std::max(worst, delay);
    state.SetIterationTime(delay);
  }
  state.counters["worst_ms"] = worst * 1000;
}
BENCHMARK(BM_HaltDelayToTrackOff)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
