// demo_events DIR [YYYY-MM-DD]
//
// Brings the demonstration events of a working directory to the present: every date of
// "Events.dat" and of the OccultWatcher export "OW.dat" moves by the same whole number of
// days, so that the first event of "Events.dat" lies three days before today (UTC, or the
// date given) and the others are still to come. Times of day stay as they are, and each
// target's right ascension moves with the sidereal time of that time of day, so that the
// target stands at the hour angle it had in the stored set: the events stay night-time
// events with their targets high, whatever the season.
//
// The files are replaced whole; a file that is missing or does not have the expected
// layout is named and left alone.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "astro/time.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/textio.h"
#include "events/import.h"
#include "handlers/import_handlers.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

// The sidereal day is this much shorter than the solar day, in hours of right ascension
// gained per day at a fixed time of day.
constexpr double kSiderealHoursPerDay = 24 * 0.0027379093;
// The first stored event lies this many days before today.
constexpr int kFirstEventDaysAgo = 3;

double DateJD(const std::string& date) {
  astro::WorkDate w;
  w.Year = static_cast<int>(core::Val(date.substr(0, 4)));
  w.Month = static_cast<int>(core::Val(date.substr(5, 2)));
  w.Day = static_cast<int>(core::Val(date.substr(8, 2)));
  astro::CALJUL(w);
  return w.JD;
}

std::string ShiftDate(const std::string& date, int days) {
  astro::WorkDate w;
  w.JD = DateJD(date) + days + 0.5;  // noon, clear of any rounding at midnight
  astro::JULCAL(w);
  return w.DateText;
}

bool IsDate(const std::string& text) {
  return text.size() == 10 && text[4] == '-' && text[7] == '-';
}

// "HH MM SS.S" to hours and back.
double RaHours(const std::string& text) {
  return core::Val(text.substr(0, 2)) + core::Val(text.substr(3, 2)) / 60 + core::Val(text.substr(6)) / 3600;
}

double MovedRa(double hours, int days) {
  double ra = std::fmod(hours + days * kSiderealHoursPerDay, 24.0);
  return ra < 0 ? ra + 24 : ra;
}

struct Layout {
  int raLine;      // line of the right ascension within the event's header
  int countLine;   // line of the site count
  int header;      // header lines
  int dateLine;    // line of the date within a site
};
constexpr Layout kEventsFile{3, 8, 9, 5};
constexpr Layout kExport{3, 8, 9, 5};

// Walks the event blocks of `lines` from line 1, calling `event` with the first line of
// each block. False when a block runs past the end or a date is not where it should be.
template <class F>
bool ForEachEvent(const std::vector<std::string>& lines, const Layout& layout, F event) {
  const int count = static_cast<int>(core::Val(lines.empty() ? "" : lines[0]));
  std::size_t s = 1;
  for (int e = 0; e < count; ++e) {
    if (s + layout.header > lines.size()) return false;
    const int sites = static_cast<int>(core::Val(lines[s + layout.countLine]));
    const std::size_t end = s + layout.header + 7 * static_cast<std::size_t>(sites);
    if (sites < 1 || end > lines.size()) return false;
    for (int k = 0; k < sites; ++k)
      if (!IsDate(lines[s + layout.header + 7 * k + layout.dateLine])) return false;
    event(s, sites);
    s = end;
  }
  return true;
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  auto bytes = platform::ReadFileBytes(path);
  return bytes ? core::SplitLines(*bytes) : std::vector<std::string>{};
}

bool Replace(const std::filesystem::path& path, std::vector<std::string> lines, const Layout& layout, int days,
             bool decimalRa) {
  bool sound = ForEachEvent(lines, layout, [&](std::size_t s, int sites) {
    std::string& ra = lines[s + layout.raLine];
    if (decimalRa)
      ra = core::Format(MovedRa(core::Val(ra), days), "0.000000");
    else
      ra = events::RightAscensionText(MovedRa(RaHours(ra), days));
    for (int k = 0; k < sites; ++k) {
      std::string& date = lines[s + layout.header + 7 * k + layout.dateLine];
      date = ShiftDate(date, days);
    }
  });
  std::string error;
  if (!sound) {
    std::fprintf(stderr, "demo_events: %s does not hold events in the expected layout\n", path.string().c_str());
    return false;
  }
  if (!platform::WriteFileAtomic(path, core::JoinLinesCrlf(lines), &error)) {
    std::fprintf(stderr, "demo_events: %s: %s\n", path.string().c_str(), error.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: demo_events DIR [YYYY-MM-DD]\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::string today;
  if (argc == 3) {
    today = argv[2];
    if (!IsDate(today)) {
      std::fprintf(stderr, "demo_events: %s is not a date YYYY-MM-DD\n", argv[2]);
      return 2;
    }
  } else {
    const platform::CivilTime now = platform::SystemClock().UtcNow();
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.year, now.month, now.day);
    today = text;
  }

  const std::filesystem::path eventsFile = dir / "Events.dat";
  const std::vector<std::string> events = ReadLines(eventsFile);
  std::string first;
  ForEachEvent(events, kEventsFile, [&](std::size_t s, int) {
    if (first.empty()) first = events[s + kEventsFile.header + kEventsFile.dateLine];
  });
  if (first.empty()) {
    std::fprintf(stderr, "demo_events: %s holds no events\n", eventsFile.string().c_str());
    return 1;
  }
  const int days = static_cast<int>(std::lround(DateJD(today) - DateJD(first))) - kFirstEventDaysAgo;

  bool ok = Replace(eventsFile, events, kEventsFile, days, false);
  const std::filesystem::path exportFile = dir / "OW.dat";
  if (platform::FileExists(exportFile)) ok = Replace(exportFile, ReadLines(exportFile), kExport, days, true) && ok;
  return ok ? 0 : 1;
}
