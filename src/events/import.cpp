#include "events/import.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "app/work_files.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/stored_text.h"
#include "core/text_fields.h"
#include "core/text1252.h"
#include "core/textio.h"
#include "core/typed_entry.h"
#include "events/events_file.h"

namespace events {
namespace {

using core::Format;
using core::Int;
using core::Val;

// Events closer than this in time with the same designation are the same event (days).
constexpr double kSameEventWindow = 0.002;
// An exported event is placed before an existing one unless it is this much later (days).
constexpr double kBeforeWindow = 0.005;

std::string At(const std::string& what, int line) {
  return std::string(kExportFile) + ", line " + std::to_string(line) + ": " + what;
}

bool DigitsAt(std::string_view text, std::initializer_list<int> positions) {
  for (int p : positions)
    if (text[p - 1] < '0' || text[p - 1] > '9') return false;
  return true;
}

bool IsDate(std::string_view t) {
  return t.size() == 10 && DigitsAt(t, {1, 2, 3, 4, 6, 7, 9, 10}) && t[4] == '-' && t[7] == '-';
}
bool IsTime(std::string_view t) { return t.size() == 8 && DigitsAt(t, {1, 2, 4, 5, 7, 8}) && t[2] == ':' && t[5] == ':'; }

// The one item a site value line holds, read with the item rules (leading blanks
// skipped, a quoted item to its closing quote). False when the line holds a comma after
// it: the line would read as two items and shift every later one.
bool LineItem(const std::string& line, std::string& item) {
  core::ItemReader reader{line};
  item = reader.Next();
  std::size_t first = line.find_first_not_of(" \t");
  std::size_t from = first != std::string::npos && line[first] == '"' ? line.find('"', first + 1) : first;
  return from == std::string::npos || line.find(',', from) == std::string::npos;
}

// One event of the export as it stands: the nine items, and per site the name line and
// the six value items, each with the line it was read from (from 1).
struct RawSite {
  std::string name;
  std::array<std::string, 6> values;  // longitude, latitude, distance, probability, date, time
  std::array<int, 6> lines{};
};
struct RawEvent {
  std::array<std::string, 9> items;
  std::array<int, 9> lines{};
  std::vector<RawSite> sites;
};

// The export as it is read, line by line: every value stands on a line of its own, so a
// comma or a bad value cannot make the reader lose step with the layout. A UTF-8 export
// is read in the program's code page, line by line.
struct ExportReader {
  core::ItemReader reader;
  bool utf8 = false;

  bool AtEnd() const { return reader.AtEnd(); }
  int NextLineNumber() const { return reader.Line() + 1; }

  // The next line as it stands; `fault` tells of a character the code page cannot hold.
  std::string Line(std::string& fault) {
    std::string text = reader.NextLine();
    if (!utf8) return text;
    if (auto converted = core::FromUtf8Exactly(text)) return *converted;
    fault = "the line \"" + core::Excerpt(core::FromUtf8(text)) + "\" holds a character that Windows-1252 cannot hold!";
    return core::FromUtf8(text);
  }

  // The one item of the next value line; `fault` tells of a comma after it.
  std::string Value(std::string& fault) {
    std::string text = Line(fault), item;
    if (LineItem(text, item) || !fault.empty()) return item;
    fault = "the line \"" + core::Excerpt(text) + "\" holds a comma!";
    if (core::ReadTypedNumber(text)) fault += " A decimal point is needed.";  // "5,5702"
    return item;
  }
};

// The fault of a number item, empty when it is one from `low` to `high` (`high` itself
// excluded when `highOpen`). NaN, infinities, hexadecimal and values beyond a double are
// no numbers; any notation the events file's reader takes is one ("0.86512E1", "1.5D1").
// An item that may be left empty (`mayBeEmpty`) then stands for 0.
std::string NumberFault(const std::string& what, const std::string& item, bool mayBeEmpty, double low = -1e300,
                        double high = 1e300, bool highOpen = false, const std::string& range = {}) {
  if (mayBeEmpty && item.find_first_not_of(" \t") == std::string::npos) return {};
  const std::string quoted = "the " + what + " \"" + core::Excerpt(item) + "\"";
  auto x = core::WholeVal(item);
  if (!x) return quoted + " is not a number!";
  if (*x < low || *x > high || (highOpen && *x == high)) return quoted + " lies " + range + "!";
  return {};
}

// The fault of a site's date or time, empty when it is a day of the calendar or a time of day.
std::string DateFault(const std::string& date) {
  if (!IsDate(date)) return "the date \"" + core::Excerpt(date) + "\" is not of the form YYYY-MM-DD!";
  if (!core::ReadTypedDate(date)) return "the date \"" + date + "\" is not a day of the calendar!";
  return {};
}
std::string TimeFault(const std::string& time) {
  if (!IsTime(time)) return "the time \"" + core::Excerpt(time) + "\" is not of the form HH:MM:SS!";
  if (core::ReadTypedTime(time) != time) return "the time \"" + time + "\" is not a time of day!";
  return {};
}

// What reading one event gave: the event, an event left out for a value it cannot take
// (the next one is read), or a fault of the layout (the events after it cannot be found).
enum class EventRead { Taken, LeftOut, Stop };

// Reads the next event. Its first faulty value, at its line, is put into `problem` for an
// event left out, and the fault of the layout for a stop.
EventRead ReadEvent(ExportReader& in, int e, int stated, RawEvent& ev, std::string& problem) {
  const std::string ends = "the file ends inside event " + std::to_string(e) + " of " + std::to_string(stated) + "!";
  std::string fault;
  int faultLine = 0;
  auto note = [&](const std::string& what, int line) {
    if (fault.empty() && !what.empty()) fault = what, faultLine = line;
  };
  // The value of the next line; false, with the stop set, at the end of the file.
  auto next = [&](std::string& item, int& line, bool whole) {
    if (in.AtEnd()) {
      problem = At(ends, in.NextLineNumber());
      return false;
    }
    line = in.NextLineNumber();
    std::string lineFault;
    item = whole ? in.Line(lineFault) : in.Value(lineFault);
    note(lineFault, line);
    return true;
  };
  for (int k = 0; k < 8; ++k)
    if (!next(ev.items[k], ev.lines[k], false)) return EventRead::Stop;
  // The site count gives the layout of what follows: without it the walk cannot go on.
  if (in.AtEnd()) {
    problem = At(ends, in.NextLineNumber());
    return EventRead::Stop;
  }
  std::string countFault;
  ev.lines[8] = in.NextLineNumber();
  const std::string& count = ev.items[8] = in.Value(countFault);
  if (!countFault.empty() || !core::IsWholeNumber(count) || core::IntOf(count) < 1) {
    problem = At(!countFault.empty() ? countFault
                                     : "the site count \"" + core::Excerpt(count) + "\" of event " + std::to_string(e) +
                                           " is not a number of sites!",
                 ev.lines[8]);
    return EventRead::Stop;
  }
  static const char* const kHeaderNames[] = {"", "magnitude of the object", "duration", "right ascension",
                                             "declination", "magnitude of the star", "probability",
                                             "time uncertainty"};
  for (int k = 1; k < 8; ++k) {
    std::string off = k == 3   ? NumberFault(kHeaderNames[k], ev.items[k], false, 0, 24, true, "outside 0 to 24 hours")
                      : k == 4 ? NumberFault(kHeaderNames[k], ev.items[k], false, -90, 90, false, "beyond 90 degrees")
                               : NumberFault(kHeaderNames[k], ev.items[k], true);
    note(off, ev.lines[k]);
  }
  const int n = core::IntOf(count);
  for (int k = 0; k < n; ++k) {
    RawSite site;
    int nameLine = 0;
    if (!next(site.name, nameLine, true)) return EventRead::Stop;
    for (int v = 0; v < 6; ++v)
      if (!next(site.values[v], site.lines[v], false)) return EventRead::Stop;
    for (int v : {0, 1}) {  // longitude, latitude: numbers on the globe
      std::string off = NumberFault(v == 1 ? "latitude" : "longitude", site.values[v], false);
      note(off.empty() ? core::CoordinateProblem(site.values[v], v == 1) : off, site.lines[v]);
    }
    note(NumberFault("distance", site.values[2], true), site.lines[2]);
    note(NumberFault("probability", site.values[3], true), site.lines[3]);
    note(DateFault(site.values[4]), site.lines[4]);
    note(TimeFault(site.values[5]), site.lines[5]);
    ev.sites.push_back(std::move(site));
  }
  if (fault.empty()) return EventRead::Taken;
  problem = At(fault + " Event " + std::to_string(e) + " \"" + core::Excerpt(ev.items[0]) + "\" is left out.", faultLine);
  return EventRead::LeftOut;
}

// A coordinate as the events file holds it. A plain decimal ("-33.8688") is the exported
// text with "00" after its decimals, as the file has always held it; a text without a
// decimal point stays as it is ("20" followed by "00" would read as 2000 degrees). Any
// other notation (an exponent, a leading "+", blanks inside) is written out as the
// shortest plain decimal that reads back as the same value: "0.86512E1" followed by "00"
// would read as 0.86512E100.
std::string CoordinateText(const std::string& text) {
  std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  std::size_t digitsBefore = 0, point = 0, digitsAfter = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      (point ? digitsAfter : digitsBefore) += 1;
    } else if (c == '.' && !point) {
      point = 1;
    } else {
      break;
    }
  }
  const bool plain = i == text.size() && digitsBefore + digitsAfter > 0;
  if (plain) return point ? text + "00" : text;
  char buffer[400];
  const double value = Val(text);
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value == 0 ? 0.0 : value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  std::string out(buffer, end);
  return out.find('.') == std::string::npos ? out : out + "00";
}

// The event in the events file's text forms, its sites sorted by distance.
ExportedEvent Convert(const RawEvent& raw) {
  const auto& items = raw.items;
  ExportedEvent ev;
  ev.header[0] = core::StoredItem(items[0]);
  ev.header[1] = Format(Val(items[1]), "0.0");
  ev.header[2] = Format(Val(items[2]), "0.0");
  ev.header[3] = RightAscensionText(Val(items[3]));
  ev.header[4] = DeclinationText(Val(items[4]));
  ev.header[5] = Format(Val(items[5]), "0.0");
  ev.header[6] = core::WholeText(Int(Val(items[6]) + 0.5));
  ev.header[7] = core::WholeText(Int(Val(items[7]) + 0.5));
  ev.header[8] = std::to_string(raw.sites.size());
  for (const RawSite& r : raw.sites) {
    std::array<std::string, 7> site;
    site[0] = core::StoredItem(r.name);
    site[1] = core::StoredItem(CoordinateText(r.values[1]));
    site[2] = core::StoredItem(CoordinateText(r.values[0]));
    site[3] = DistanceText(Val(r.values[2]));
    site[4] = core::WholeText(Int(Val(r.values[3]) + 0.5));
    site[5] = r.values[4];
    site[6] = r.values[5];
    ev.sites.push_back(std::move(site));
  }
  SortSitesByDistance(ev.sites);
  return ev;
}

}  // namespace

std::string RightAscensionText(double hours) {
  double x = std::fabs(hours);
  double h = Int(x);
  double m = Int(60 * (x - h));
  double sec = 60 * (60 * (x - h) - m);
  std::string secText = Format(sec + 0.05, "00.0");
  if (Val(secText) >= 60) {  // carried into the minutes, so the line reads back as a valid position
    secText = "00.0";
    if (++m >= 60) {
      m = 0;
      if (++h >= 24) h = 0;
    }
  }
  return Format(h, "00 ") + Format(m, "00 ") + secText;
}

std::string DeclinationText(double degrees) {
  std::string sign = degrees < 0 ? "-" : "+";
  double x = std::fabs(degrees);
  double d = Int(x);
  double m = Int(60 * (x - d));
  double sec = Int(60 * (60 * (x - d) - m) + 0.5);
  if (sec >= 60) {
    sec = 0;
    if (++m >= 60) {
      m = 0;
      ++d;
    }
  }
  return sign + Format(d, "00 ") + Format(m, "00 ") + Format(sec, "00");
}

std::string DistanceText(double km) {
  double r = Int(km + 0.5);
  return (r >= 0 ? "+" : "") + core::WholeText(r);
}

void SortSitesByDistance(std::vector<std::array<std::string, 7>>& sites) {
  const std::size_t n = sites.size();
  std::vector<double> distance(n);
  for (std::size_t i = 0; i < n; ++i) distance[i] = Val(sites[i][3]);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (distance[j] > distance[i]) {
        std::swap(sites[i], sites[j]);
        std::swap(distance[i], distance[j]);
      }
}

ExportContent ParseExport(std::string_view bytes) {
  ExportContent out;
  std::string text(bytes);
  const bool utf8 = core::LooksLikeUtf8(text);
  core::DropByteOrderMark(text);
  ExportReader in{core::ItemReader{std::move(text)}, utf8};
  std::string stop;
  if (in.AtEnd()) {
    stop = std::string(kExportFile) + " is empty!";
  } else {
    std::string fault;
    out.countItem = in.Value(fault);
    if (!fault.empty() || !core::IsWholeNumber(out.countItem) || core::IntOf(out.countItem) < 0)
      stop = At("the number of events \"" + core::Excerpt(out.countItem) + "\" is not a number!", 1);
    else
      out.statedCount = core::IntOf(out.countItem);
  }
  if (stop.empty() && out.statedCount == 0) {
    out.problem = std::string(kExportFile) + " holds no events: nothing is imported.";
    return out;
  }
  // One walk of the file reads and checks each event and converts it: what is converted
  // is exactly what was checked. An event with a value it cannot take is left out and
  // named; a fault of the layout ends the walk.
  constexpr std::size_t kNamed = 20;  // the events left out that the message names
  std::vector<std::string> leftOut;
  int more = 0;
  for (int e = 1; stop.empty() && e <= out.statedCount; ++e) {
    RawEvent raw;
    std::string problem;
    EventRead read = ReadEvent(in, e, out.statedCount, raw, problem);
    if (read == EventRead::Stop) {
      stop = problem;
    } else if (read == EventRead::LeftOut) {
      if (leftOut.size() < kNamed)
        leftOut.push_back(problem);
      else
        ++more;
    } else {
      out.largestSiteCount = std::max(out.largestSiteCount, static_cast<int>(raw.sites.size()));
      out.events.push_back(Convert(raw));
    }
  }
  if (more > 0) leftOut.push_back("... and " + std::to_string(more) + " more events are left out.");
  if (!stop.empty()) leftOut.push_back(stop);
  for (const std::string& line : leftOut) out.problem += (out.problem.empty() ? "" : "\n") + line;
  if (!out.problem.empty())
    out.problem += out.events.empty() ? " No event is imported."
                                      : " " + std::to_string(out.events.size()) + " of its events can be imported.";
  return out;
}

MergedEvents MergeEvents(const std::vector<std::string>& existing, int existingCount,
                         const std::vector<ExportedEvent>& exported) {
  MergedEvents merged;
  std::string& out = merged.blocks;
  std::size_t size = 0;
  for (const std::string& line : existing) size += line.size() + 2;
  for (const ExportedEvent& ev : exported) {
    for (const std::string& line : ev.header) size += line.size() + 2;
    for (const auto& site : ev.sites)
      for (const std::string& line : site) size += line.size() + 2;
  }
  out.reserve(size + 32);  // room for the count line the caller puts before the blocks
  auto put = [&out](const std::string& line) {
    out += line;
    out += "\r\n";
  };

  const int N = static_cast<int>(exported.size());
  const int lines = static_cast<int>(existing.size());
  int e = 0, w = 0;
  int start = 1;  // first line of existing event e + 1
  auto blockEnd = [&](int s) {
    long long end = s + 9LL + 7LL * core::IntOf(s + 8 < lines ? existing[s + 8] : std::string());
    return static_cast<int>(std::min<long long>(lines, end));
  };
  auto takeExported = [&] {
    const ExportedEvent& ev = exported[w++];
    for (const std::string& line : ev.header) put(line);
    for (const auto& site : ev.sites)
      for (const std::string& line : site) put(line);
    ++merged.count;
  };
  auto takeExisting = [&] {
    int end = blockEnd(start);
    for (int i = start; i < end; ++i) put(existing[i]);
    start = end;
    ++e;
    ++merged.count;
  };
  auto dropExisting = [&] {
    start = blockEnd(start);
    ++e;
  };
  while (w < N || e < existingCount) {
    if (e == existingCount) {
      takeExported();
    } else if (w == N) {
      takeExisting();
    } else {
      const ExportedEvent& ev = exported[w];
      double tW = SiteDateTime(ev.sites[0][5], ev.sites[0][6]);
      double tE = EventTime(existing, start);
      const std::string& designation = existing[start];
      if (ev.header[0].substr(0, 6) == designation.substr(0, 6) && std::fabs(tW - tE) < kSameEventWindow) {
        takeExported();
        dropExisting();
      } else if (tW < tE + kBeforeWindow) {
        takeExported();
      } else {
        takeExisting();
      }
    }
  }
  return merged;
}

ImportResult ImportExportFile(app::MainState& s, app::Services& io) {
  if (!app::FileExists(s, kExportFile)) {
    io.dialogs.Message(std::string(kExportFile) + " not found!");
    return {};
  }
  auto bytes = app::ReadWorkFile(s, io, kExportFile);
  if (!bytes) return {};
  ExportContent content = ParseExport(*bytes);
  if (!content.problem.empty()) io.dialogs.Message(content.problem);
  if (content.events.empty() && !content.problem.empty()) return {};
  if (!MayReplaceEventsFile(s, io)) return {};

  io.dialogs.SetBusy(true);
  MergedEvents merged;
  std::string countLine;
  if (app::FileExists(s, kEventsFile)) {
    merged = MergeEvents(s.EventList, s.EventCount, content.events);
    countLine = std::to_string(merged.count);
  } else {
    // No events yet: the export's order as it stands, with its own count when it is whole.
    merged = MergeEvents({}, 0, content.events);
    countLine = content.problem.empty() ? content.countItem : std::to_string(merged.count);
  }
  // The file must read back as written: an import never leaves a file its own reader
  // would cut short. The existing blocks were read from the file, so the exported events
  // are read back on their own (the merge only places whole blocks).
  MergedEvents alone = MergeEvents({}, 0, content.events);
  EventsFileContent back = ParseEventsFile(std::to_string(alone.count) + "\r\n" + alone.blocks);
  if (!back.problem.empty() || back.eventCount != alone.count) {
    io.dialogs.SetBusy(false);
    io.dialogs.Message("The imported events would not read back from " + std::string(kEventsFile) + " (" +
                       back.problem + "), so nothing was written.");
    return {};
  }
  merged.blocks.insert(0, countLine + "\r\n");  // in place: a large file is held once
  bool written = app::ReplaceWorkFileBytes(s, io, kEventsFile, merged.blocks);
  io.dialogs.SetBusy(false);
  if (!written) {
    // Changed by another program meanwhile: the user is asked to import again, on the file as it is now.
    return {.imported = false, .reloadEvents = app::ChangedSinceRead(s, kEventsFile)};
  }
  if (content.problem.empty())
    io.dialogs.Message("Events added.");
  else
    io.dialogs.Message(std::to_string(content.events.size()) + " of the events of " + kExportFile +
                       " added; the others could not be read.");
  return {.imported = content.problem.empty(), .reloadEvents = true};
}

}  // namespace events
