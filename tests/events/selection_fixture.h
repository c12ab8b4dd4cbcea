// Events with chosen sites, months full of events, and a state that holds them in memory
// as the events file code leaves them, for the navigator, site list and editor tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astro/series_file.h"
#include "core/format.h"
#include "events/events_file.h"
#include "events_fixture.h"
#include "handlers/events_file_handlers.h"

namespace testing_support {

struct SiteLines {
  std::string name, latitude, longitude, distance, probability, date, time;
};

struct EventLines {
  std::string name = "(1234) Example", objectMag = "14.0", duration = "3.2", ra = "05 34 12.8",
              dec = "+12 30 00", starMag = "12.0", probability = "85", uncertainty = "3";
  std::vector<SiteLines> sites;
};

inline std::vector<std::string> Block(const EventLines& e) {
  std::vector<std::string> lines = {e.name,    e.objectMag,   e.duration,    e.ra,
                                    e.dec,     e.starMag,     e.probability, e.uncertainty,
                                    std::to_string(e.sites.size())};
  for (const SiteLines& site : e.sites)
    lines.insert(lines.end(), {site.name, site.latitude, site.longitude, site.distance, site.probability, site.date,
                               site.time});
  return lines;
}

// `count` one-site events in year/month, one a day from the 1st (two a day past the 28th),
// named "M<month>-<k>", star magnitude 11.2.
inline std::vector<std::vector<std::string>> MonthBlocks(int year, int month, int count) {
  std::vector<std::vector<std::string>> blocks;
  for (int k = 0; k < count; ++k) {
    std::string date = std::to_string(year) + "-" + core::Format(month, "00") + "-" + core::Format(1 + k % 28, "00");
    std::string time = core::Format(k / 28 * 12 + 1, "00") + ":00:00";
    blocks.push_back(Block("M" + std::to_string(month) + "-" + std::to_string(k), date, time));
  }
  // Time order: by day first, then by the hour.
  std::stable_sort(blocks.begin(), blocks.end(),
                   [](const auto& a, const auto& b) { return a[14] + a[15] < b[14] + b[15]; });
  return blocks;
}

inline void Append(std::vector<std::vector<std::string>>& to, const std::vector<std::vector<std::string>>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// A harness whose state holds `blocks` as EventList, with a home site, the series file
// loaded and Events.dat written.
struct SelectionHarness : Harness {
  explicit SelectionHarness(const std::vector<std::vector<std::string>>& blocks = {}) {
    s.form3.settings.SiteName = "Home Observatory";
    s.form3.settings.SiteLat = "0.0000";
    s.form3.settings.SiteLong = "0.0000";
    s.form3.settings.SiteZone = "0";
    s.FrameWidth = 20;
    std::string error;
    EXPECT_TRUE(astro::LoadSeries(s, std::string(STARWICK_DATA_DIR) + "/Planet.dat", &error)) << error;
    if (!blocks.empty()) Hold(blocks);
  }

  void Hold(const std::vector<std::vector<std::string>>& blocks) {
    s.EventList = EventsLines(blocks);
    s.EventCount = static_cast<int>(blocks.size());
    Write(events::kEventsFile, Crlf(s.EventList));
  }

  // Shows the month of event n with n selected, as LoadEvents does.
  void ShowMonthOf(int n, int nextEvent = 0) {
    const std::string& date = s.EventList[events::EventStart(s, n) + 14];
    s.NavYear = std::stoi(date.substr(0, 4));
    s.NavMonth = std::stoi(date.substr(5, 2));
    s.SelectedEvent = n;
    s.NextEventNumber = nextEvent;
    events::ShowEventPage(s, io, 0);
  }

  std::vector<std::string> Captions() const {
    std::vector<std::string> out;
    for (const auto& b : s.form1.EventDate) out.push_back(b.caption);
    return out;
  }
  int EnabledButtons() const {
    int n = 0;
    for (const auto& b : s.form1.EventDate) n += b.enabled;
    return n;
  }
};

}  // namespace testing_support
