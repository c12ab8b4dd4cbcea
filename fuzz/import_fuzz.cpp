// Fuzz target: the OccultWatcher export reader and the merge. Whatever the bytes, the
// merged list is a sound events file, and every site position it holds reads back as the
// value the export gave, event by event in the export's order (events it cannot take left
// out).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/numeric.h"
#include "core/textio.h"
#include "core/text_fields.h"
#include "events/events_file.h"
#include "events/import.h"

namespace {

std::vector<std::string> Existing() {
  std::vector<std::string> lines = {"2"};
  for (const char* name : {"(1) Ceres", "(433) Eros"}) {
    std::vector<std::string> block = {name, "14.5", "3.2", "05 34 12.8", "+12 30 00", "11.2", "85", "2", "1",
                                      "Home", "-33.8688", "151.2093", "+0", "50", "2024-05-02", "10:00:00"};
    lines.insert(lines.end(), block.begin(), block.end());
  }
  return lines;
}

using Positions = std::vector<std::vector<std::pair<double, double>>>;

// The positions (latitude, longitude) of the sites of every event of the export, read from
// the bytes as the export lays them out (a value a line), each event's sorted. Stops where
// the bytes end.
Positions ExportedPositions(std::string_view bytes) {
  Positions out;
  core::ItemReader reader{std::string(bytes)};
  reader.NextLine();
  while (!reader.AtEnd()) {
    std::string count;
    for (int i = 0; i < 9 && !reader.AtEnd(); ++i) count = reader.NextLine();
    const int n = core::IntOf(core::ItemReader{count}.Next());
    std::vector<std::pair<double, double>> sites;
    for (int k = 0; k < n && !reader.AtEnd(); ++k) {
      std::string line[7];
      for (auto& l : line) l = reader.NextLine();
      sites.emplace_back(core::Val(core::ItemReader{line[2]}.Next()), core::Val(core::ItemReader{line[1]}.Next()));
    }
    std::sort(sites.begin(), sites.end());
    out.push_back(std::move(sites));
  }
  return out;
}

// Whether `kept` are some of `all`, in the same order: an import leaves out an event it
// cannot take, never changes or reorders the others.
bool KeptInOrder(const Positions& kept, const Positions& all) {
  std::size_t at = 0;
  for (const auto& event : kept) {
    while (at < all.size() && all[at] != event) ++at;
    if (at == all.size()) return false;
    ++at;
  }
  return true;
}

// The same from an events file holding those events alone, in order.
Positions StoredPositions(const std::vector<std::string>& lines, int events) {
  std::vector<std::vector<std::pair<double, double>>> out;
  int s = 1;
  for (int e = 0; e < events; ++e) {
    int n = core::IntOf(lines[s + 8]);
    std::vector<std::pair<double, double>> sites;
    for (int k = 0; k < n; ++k) {
      int site = s + events::kHeaderLines + events::kSiteLines * k;
      sites.emplace_back(core::Val(lines[site + 1]), core::Val(lines[site + 2]));
    }
    std::sort(sites.begin(), sites.end());
    out.push_back(std::move(sites));
    s += events::BlockLength(n);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  events::ExportContent content = events::ParseExport(bytes);
  static const std::vector<std::string> existing = Existing();
  events::MergedEvents merged = events::MergeEvents(existing, 2, content.events);

  // Read back, the merged file is whole: every block complete, no fault, and every
  // exported event and every existing one that was not replaced is there.
  std::string file = std::to_string(merged.count) + "\r\n" + merged.blocks;
  events::EventsFileContent back = events::ParseEventsFile(file);
  if (!back.problem.empty()) std::abort();
  if (back.eventCount != merged.count) std::abort();
  if (core::JoinLinesCrlf(back.lines) != file) std::abort();
  int exported = static_cast<int>(content.events.size());
  if (merged.count < exported || merged.count > exported + 2) std::abort();

  // Into an empty program: the exported events alone, whose positions read back as exported.
  events::MergedEvents alone = events::MergeEvents({}, 0, content.events);
  events::EventsFileContent stored = events::ParseEventsFile(std::to_string(alone.count) + "\r\n" + alone.blocks);
  if (!stored.problem.empty() || stored.eventCount != exported) std::abort();
  if (!KeptInOrder(StoredPositions(stored.lines, exported), ExportedPositions(bytes))) std::abort();
  return 0;
}
