// Speed of the events file: loading 5,000 events of 10 sites each, locating each of them,
// and importing an
// OccultWatcher export of 1,000 events into them (read, convert, sort, merge, write the
// file and reload it, as the button does).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/main_state.h"
#include "app/services.h"
#include "astro/time.h"
#include "events/events_file.h"
#include "events/import.h"
#include "handlers/events_file_handlers.h"
#include "handlers/import_handlers.h"
#include "platform/clock.h"
#include "platform/scripted_dialogs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEvents = 5000;
constexpr int kExported = 1000;
constexpr int kSites = 10;

// Date and time of event i, one every 6 hours 20 minutes from 2024 on.
void DateTimeOf(int i, int offsetMinutes, std::string& date, std::string& time) {
  astro::WorkDate w;
  w.JD = 2460310.5 + (i * 380 + offsetMinutes) / 1440.0;
  astro::JULCAL(w);
  date = w.DateText;
  time = w.TimeText;
}

std::string EventsFile() {
  std::string out = std::to_string(kEvents) + "\r\n";
  std::string date, time;
  for (int i = 0; i < kEvents; ++i) {
    DateTimeOf(i, 0, date, time);
    out += "(" + std::to_string(1000 + i) + ") Asteroid\r\n14.5\r\n3.2\r\n05 34 12.8\r\n+12 30 00\r\n11.2\r\n85\r\n2\r\n" +
           std::to_string(kSites) + "\r\n";
    for (int k = 0; k < kSites; ++k)
      out += "Observing site number " + std::to_string(k) + "   \r\n-33.868800\r\n151.209300\r\n+" + std::to_string(k) +
             "\r\n50\r\n" + date + "\r\n" + time + "\r\n";
  }
  return out;
}

// Every fifth event of the file again (a fresher prediction) plus new events between them.
std::string ExportFile() {
  std::string out = std::to_string(kExported) + "\r\n";
  std::string date, time;
  for (int j = 0; j < kExported; ++j) {
    int i = j * 5;
    bool fresh = j % 2 == 0;
    DateTimeOf(i, fresh ? 1 : 90, date, time);
    std::string name = fresh ? "(" + std::to_string(1000 + i) + ") Asteroid" : "(" + std::to_string(90000 + j) + ") New";
    out += name + "\r\n14.46\r\n3.25\r\n5.5702\r\n-0.5\r\n11.23\r\n84.5\r\n1.5\r\n" + std::to_string(kSites) + "\r\n";
    for (int k = 0; k < kSites; ++k)
      out += "Site, number " + std::to_string(k) + "\r\n151.2093\r\n-33.8688\r\n" + std::to_string(k * 3 - 12) +
             ".4\r\n50\r\n" + date + "\r\n" + time + "\r\n";
  }
  return out;
}

struct Bench {
  fs::path dir = fs::temp_directory_path() / ("starwick-bench-" + std::to_string(::getpid()));
  std::string events = EventsFile();
  platform::ScriptedDialogs dialogs;
  platform::FixedClock clock{platform::CivilTime{2025, 6, 1, 0, 0, 0}};
  app::Services io{dialogs, clock};

  Bench() {
    fs::create_directories(dir);
    Write("Events.dat", events);
    Write("OW.dat", ExportFile());
  }
  ~Bench() { fs::remove_all(dir); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
};

Bench& Shared() {
  static Bench bench;
  return bench;
}

void BM_LoadEvents(benchmark::State& state) {
  Bench& b = Shared();
  b.Write("Events.dat", b.events);
  for (auto _ : state) {
    app::MainState s;
    s.workDir = b.dir;
    events::LoadEvents(s, b.io);
    if (s.EventCount != kEvents) state.SkipWithError("not every event was read");
    benchmark::DoNotOptimize(s.EventList.data());
  }
  state.counters["events"] = kEvents;
}
BENCHMARK(BM_LoadEvents)->Unit(benchmark::kMillisecond);

// Locating every event of the list in turn, as the events listing does: each look-up is
// one step in the list's index of block starts, not a walk from the top.
void BM_LocateEveryEvent(benchmark::State& state) {
  Bench& b = Shared();
  b.Write("Events.dat", b.events);
  app::MainState s;
  s.workDir = b.dir;
  events::LoadEvents(s, b.io);
  for (auto _ : state) {
    long long sum = 0;
    for (int n = 1; n <= s.EventCount; ++n) sum += events::EventStart(s, n);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["events"] = kEvents;
}
BENCHMARK(BM_LocateEveryEvent)->Unit(benchmark::kMicrosecond);

void BM_ImportEvents(benchmark::State& state) {
  Bench& b = Shared();
  for (auto _ : state) {
    state.PauseTiming();
    b.Write("Events.dat", b.events);
    app::MainState s;
    s.workDir = b.dir;
    events::LoadEvents(s, b.io);
    b.dialogs.messages.clear();
    state.ResumeTiming();
    events::ImportEvents_Click(s, b.io);
    if (s.EventCount != kEvents + kExported / 2) {
      std::string why = "the merge went wrong: " + std::to_string(s.EventCount) + " events";
      for (const auto& m : b.dialogs.messages) why += "; " + m;
      state.SkipWithError(why.c_str());
    }
  }
  state.counters["exported"] = kExported;
}
BENCHMARK(BM_ImportEvents)->Unit(benchmark::kMillisecond);

}  // namespace
