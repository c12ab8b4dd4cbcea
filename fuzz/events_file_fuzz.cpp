// Fuzz target: the events file reader. Whatever the bytes, reading ends with a list
// whose blocks the readers can walk without leaving it.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/main_state.h"
#include "core/text_fields.h"
#include "events/events_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  events::EventsFileContent content = events::ParseEventsFile(std::string(bytes));

  app::MainState s;
  s.EventList = std::move(content.lines);
  s.EventCount = content.eventCount;
  if (s.EventList.empty() || core::IntOf(s.EventList[0]) != s.EventCount) std::abort();
  long long end = 1;
  for (int n = 1; n <= s.EventCount; ++n) {
    int start = events::EventStart(s, n);
    if (start != end || s.SiteCount < 1) std::abort();
    end = start + 9LL + 7LL * s.SiteCount;
    if (end > static_cast<long long>(s.EventList.size())) std::abort();
    events::EventTime(s.EventList, start);
  }
  if (end != static_cast<long long>(s.EventList.size())) std::abort();
  return 0;
}
