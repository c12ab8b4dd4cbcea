#include "events/import.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "app/work_files.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/stored_text.h"
#include "core/text_fields.h"
#include "core/textio.h"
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

bool IsDate(std::string_view t) { return t.size() == 10 && DigitsAt(t, {1, 2, 3, 4, 6, 7, 9, 10}); }
bool IsTime(std::string_view t) { return t.size() == 8 && DigitsAt(t, {1, 2, 4, 5, 7, 8}); }

// First pass: the layout. Returns the number of complete events and the largest site
// count; a fault is described in `problem`.
int ScanExport(std::string_view bytes, ExportContent& out) {
  core::ItemReader reader{std::string(bytes)};
  if (reader.AtEnd()) {
    out.problem = std::string(kExportFile) + " is empty!";
    return 0;
  }
  out.countItem = reader.Next();
  if (!core::IsWholeNumber(out.countItem) || core::IntOf(out.countItem) < 0) {
    out.problem = At("the number of events \"" + out.countItem + "\" is not a number!", 1);
    return 0;
  }
  out.statedCount = core::IntOf(out.countItem);
  int complete = 0;
  for (int e = 1; e <= out.statedCount; ++e) {
    std::string ends = "the file ends inside event " + std::to_string(e) + " of " + std::to_string(out.statedCount) + "!";
    std::string item;
    int line = 0;
    for (int k = 1; k <= 9; ++k) {
      if (reader.AtEnd()) {
        out.problem = At(ends, reader.Line() + 1);
        return complete;
      }
      line = reader.Line() + 1;
      item = reader.Next();
    }
    if (!core::IsWholeNumber(item) || core::IntOf(item) < 1) {
      out.problem = At("the site count \"" + item + "\" of event " + std::to_string(e) + " is not a number of sites!", line);
      return complete;
    }
    int n = core::IntOf(item);
    for (long long k = 0; k < 7LL * n; ++k) {
      if (reader.AtEnd()) {
        out.problem = At(ends, reader.Line() + 1);
        return complete;
      }
      reader.NextLine();
    }
    out.largestSiteCount = std::max(out.largestSiteCount, n);
    ++complete;
  }
  return complete;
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
  const int complete = ScanExport(bytes, out);

  // Second pass: convert the complete events.
  core::ItemReader reader{std::string(bytes)};
  reader.Next();
  out.events.reserve(complete);
  for (int e = 1; e <= complete; ++e) {
    std::array<std::string, 9> items;
    for (auto& item : items) item = reader.Next();
    ExportedEvent ev;
    ev.header[0] = core::StoredItem(items[0]);
    ev.header[1] = Format(Val(items[1]), "0.0");
    ev.header[2] = Format(Val(items[2]), "0.0");
    ev.header[3] = RightAscensionText(Val(items[3]));
    ev.header[4] = DeclinationText(Val(items[4]));
    ev.header[5] = Format(Val(items[5]), "0.0");
    ev.header[6] = core::WholeText(Int(Val(items[6]) + 0.5));
    ev.header[7] = core::WholeText(Int(Val(items[7]) + 0.5));
    ev.header[8] = core::StoredItem(items[8]);
    const int n = core::IntOf(items[8]);
    ev.sites.resize(n);
    bool readable = true;
    for (int k = 0; k < n && readable; ++k) {
      if (reader.AtEnd()) {
        out.problem = At("the file ends inside event " + std::to_string(e) + "!", reader.Line() + 1);
        readable = false;
        break;
      }
      auto& site = ev.sites[k];
      site[0] = core::StoredItem(reader.NextLine());
      std::string longitude = reader.Next();
      std::string latitude = reader.Next();
      site[1] = core::StoredItem(latitude + "00");
      site[2] = core::StoredItem(longitude + "00");
      site[3] = DistanceText(Val(reader.Next()));
      site[4] = core::WholeText(Int(Val(reader.Next()) + 0.5));
      int dateLine = reader.Line() + 1;
      site[5] = reader.Next();
      int timeLine = reader.Line() + 1;
      site[6] = reader.Next();
      if (!IsDate(site[5])) {
        out.problem = At("the date \"" + site[5] + "\" is not of the form YYYY-MM-DD!", dateLine);
        readable = false;
      } else if (!IsTime(site[6])) {
        out.problem = At("the time \"" + site[6] + "\" is not of the form HH:MM:SS!", timeLine);
        readable = false;
      }
    }
    if (!readable) break;
    SortSitesByDistance(ev.sites);
    out.events.push_back(std::move(ev));
  }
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
  out.reserve(size);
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

}  // namespace events
