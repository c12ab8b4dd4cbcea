// Selecting an event of ten sites: the event's details, the bright-object table from the
// shipped "Star.dat" with the Moon and the planets, the editor and the site list with the
// Moon's and the Sun's altitudes. No alignment mode is set, so the pointing computation
// that follows a selection in the window is not part of the measurement.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/main_state.h"
#include "app/services.h"
#include "astro/series_file.h"
#include "core/format.h"
#include "events/navigator.h"
#include "events/site_list.h"
#include "handlers/navigator_handlers.h"
#include "handlers/site_list_handlers.h"
#include "platform/clock.h"
#include "platform/scripted_dialogs.h"

namespace {

namespace fs = std::filesystem;

struct Selection {
  fs::path dir;
  app::MainState s;
  platform::ScriptedDialogs dialogs;
  platform::FixedClock clock{platform::CivilTime{2024, 3, 1, 12, 0, 0}};
  app::Services io{dialogs, clock};

  Selection() {
    dir = fs::temp_directory_path() / ("starwick-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy_file(fs::path(STARWICK_DATA_DIR) / "Star.dat", dir / "Star.dat", fs::copy_options::overwrite_existing);
    s.workDir = dir;
    std::string error;
    astro::LoadSeries(s, fs::path(STARWICK_DATA_DIR) / "Planet.dat", &error);
    s.form3.settings.SiteLat = "-35.3";
    s.form3.settings.SiteLong = "149.1";
    s.FrameWidth = 12;
    s.ExposureMargin = 3;

    // One event of ten sites across south-east Australia, a target near the ecliptic.
    std::vector<std::string> lines = {"1", "(41) Daphne", "11.2", "6.4", "13 21 44.6", "-08 47 12", "10.9", "72", "4",
                                      "10"};
    for (int j = 0; j < 10; ++j) {
      std::string name = "Observer " + std::to_string(j + 1);
      name.resize(26, ' ');
      lines.insert(lines.end(), {name, core::Format(-33.0 - 0.4 * j, "0.0000"), core::Format(148.5 + 0.3 * j, "0.0000"),
                                 std::to_string(60 - 13 * j), std::to_string(40 + j), "2024-03-14",
                                 "13:52:" + core::Format(10 + 2 * j, "00")});
    }
    s.EventList = lines;
    s.EventCount = 1;
    s.NavYear = 2024;
    s.NavMonth = 3;
    s.SelectedEvent = s.NextEventNumber = 1;
    events::ShowEventPage(s, io, 0);
  }
  ~Selection() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void BM_SelectEventOfTenSites(benchmark::State& state) {
  Selection sel;
  for (auto _ : state) {
    events::EventDate_Click(sel.s, sel.io, 0);
    benchmark::DoNotOptimize(sel.s.StarCount);
  }
  state.counters["stars"] = sel.s.StarCount + 1;
  state.counters["rows"] = static_cast<double>(sel.s.form1.SiteList.items.size());
  if (!sel.dialogs.messages.empty()) state.SkipWithError(sel.dialogs.messages.front().c_str());
}
BENCHMARK(BM_SelectEventOfTenSites)->Unit(benchmark::kMillisecond);

// The site list alone, as a site-list click after an editor change rebuilds it.
void BM_RebuildSiteList(benchmark::State& state) {
  Selection sel;
  for (auto _ : state) {
    events::ShowSites(sel.s, sel.io, events::kReloadEditorAndList);
    benchmark::DoNotOptimize(sel.s.form1.SiteList.items.data());
  }
}
BENCHMARK(BM_RebuildSiteList)->Unit(benchmark::kMicrosecond);

}  // namespace
