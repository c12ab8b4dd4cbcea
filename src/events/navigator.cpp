#include "events/navigator.h"

#include <algorithm>

#include "core/numeric.h"
#include "core/text_fields.h"
#include "events/events_file.h"

namespace events {

bool InMonth(const std::string& date, int year, int month) {
  // Takes characters 1-4 and 6-7 (counting from 1) of "YYYY-MM-DD" as the year and the month.
  return core::IntOf(core::Mid(date, 1, 4)) == year && core::IntOf(core::Mid(date, 6, 2)) == month;
}

MonthEvents ScanMonth(const app::MainState& s, int year, int month) {
  MonthEvents m;
  int start = 1;
  for (int e = 1; e <= s.EventCount; ++e) {
    if (InMonth(EventLine(s, start + 14), year, month)) {
      if (m.first == 0) m.first = e;
      ++m.count;
    }
    // A negative or unreadable site count is taken as 0, so the walk never steps back.
    start += kHeaderLines + kSiteLines * std::max(core::IntOf(EventLine(s, start + 8)), 0);
  }
  return m;
}

std::string MonthName(int month) {
  static const char* const kNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
  return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

std::string EventCountText(int n) {
  std::string text = n == 0 ? "no event" : std::to_string(n) + " event";
  // For zero the "s" is still added, giving "no events"; only n == 1 stays singular.
  return n == 1 ? text : text + "s";
}

bool NoMonthShown(const app::MainState& s) { return s.ShownMonthEventCount < 0; }

bool EventShown(const app::MainState& s) { return s.EventCount > 0 && s.ShownMonthEventCount > 0; }

}  // namespace events
