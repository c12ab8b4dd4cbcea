// Fuzz target: the OccultWatcher export reader and the merge. Whatever the bytes, the
// merged list is a sound events file.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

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
  return 0;
}
