/*
 * Holds the events file as EventList in memory and finds, checks, removes and restores its event
 * blocks. Block starts are cached in EventBlockStarts: every edit of EventList calls ListChanged,
 * which empties the cache, and the next indexed look-up walks the blocks again. ParseEventsFile
 * turns raw bytes into lines cut to complete blocks, with a corrected count and the first fault
 * found. TakeSelectedEvent and PutBack form an undo pair, and DeleteEventsFile asks
 * MayReplaceEventsFile first.
 */
#include "events/events_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/work_files.h"
#include "astro/time.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/stored_text.h"
#include "core/text_fields.h"
#include "core/textio.h"

namespace events {
namespace {

// Returned by reference for any out-of-range index, so it must outlive every call; a local would
// dangle.
const std::string kNoLine;

const std::string& LineAt(const std::vector<std::string>& lines, long long index) {
  // Lets callers probe lines such as s + 8 of a cut-short list without their own bounds check.
  if (index < 0 || index >= static_cast<long long>(lines.size())) return kNoLine;
  return lines[static_cast<std::size_t>(index)];
}

}  // namespace

// Two sites give 9 + 2 * 7 = 23 lines.
int BlockLength(int siteCount) { return kHeaderLines + kSiteLines * siteCount; }

int BlockStart(const std::vector<std::string>& lines, int n) {
  int s = 1;
  // Adds each block's length, read from its site-count line s + 8, with no clamping. Blocks of 1
  // and 2 sites give starts 1, 17 and 40.
  for (int i = 1; i < n; ++i) s += BlockLength(core::IntOf(LineAt(lines, s + 8)));
  return s;
}

namespace {

std::string Quoted(const std::string& text) { return "\"" + core::Excerpt(text) + "\""; }

// The block starts of EventList, rebuilt when the list no longer matches them (it changed
// since): one walk of the blocks, then every event is found at once.
bool IndexCurrent(const app::MainState& s) {
  // A cleared index has size 0, never count + 1, so after ListChanged this fails and the walk runs
  // again.
  const std::vector<int>& starts = s.EventBlockStarts;
  return starts.size() == static_cast<std::size_t>(std::max(s.EventCount, 0)) + 1 &&
         (s.EventCount == 0 || starts.back() == static_cast<long long>(s.EventList.size()));
}

std::vector<int> WalkBlockStarts(const app::MainState& s) {
  const long long size = static_cast<long long>(s.EventList.size());
  std::vector<int> starts;
  starts.reserve(static_cast<std::size_t>(std::max(s.EventCount, 0)) + 1);
  long long start = 1;
  for (int i = 0; i < s.EventCount; ++i) {
    // Starts are clamped to the list size and negative site counts are read as 0, so a damaged
    // list yields starts at the end rather than past it.
    starts.push_back(static_cast<int>(std::min<long long>(start, size)));
    start += BlockLength(std::max(core::IntOf(LineAt(s.EventList, start + 8)), 0));
  }
  // The end marker, the line after the last block, serves as the start of event count + 1 and so
  // as the end of the last event.
  starts.push_back(static_cast<int>(std::min<long long>(start, size)));
  return starts;
}

const std::vector<int>& IndexedStarts(app::MainState& s) {
  // The rebuild is written back into the state so later look-ups reuse it.
  if (!IndexCurrent(s)) s.EventBlockStarts = WalkBlockStarts(s);
  return s.EventBlockStarts;
}

// The first line of event n (from 1) of the block starts; the line after the last block
// for n past the end.
int StartOf(const std::vector<int>& starts, int n) {
  // n is clamped to 1..starts.size(). With starts {1, 17, 40}, n = 3 and n = 5 both give 40.
  return starts[static_cast<std::size_t>(std::clamp(n, 1, static_cast<int>(starts.size())) - 1)];
}

int IndexedStart(app::MainState& s, int n) { return StartOf(IndexedStarts(s), n); }

}  // namespace

void ListChanged(app::MainState& s) { s.EventBlockStarts.clear(); }

// A file read with a fault is copied beside it before its first rewrite, so that the
// events the read could not take are never lost.
bool MayReplaceEventsFile(app::MainState& s, app::Services& io) {
  // An unreadable file is never replaced, whatever the caller wanted.
  if (s.EventsFileUnreadable) {
    io.dialogs.Message(std::string(kEventsFile) + " could not be read, so it is left as it is: nothing was written.");
    return false;
  }
  if (!s.EventsFileDamaged) return true;
  if (!app::KeepDamagedCopy(s, io, kEventsFile, *s.EventsFileDamaged)) return false;
  // Cleared once the copy exists, so only the first rewrite makes a copy.
  s.EventsFileDamaged.reset();
  return true;
}

RemovedBlock TakeSelectedEvent(app::MainState& s) {
  RemovedBlock removed;
  removed.selectedEvent = s.SelectedEvent;
  // Taken before the range check so PutBack can restore the exact count text.
  removed.countLine = LineAt(s.EventList, 0);
  // Out of range, the lines stay empty and PutBack does nothing.
  if (s.SelectedEvent < 1 || s.SelectedEvent > s.EventCount) return removed;
  int b = IndexedStart(s, s.SelectedEvent);
  // The next event's start is this block's end, or the end marker for the last event.
  int a = IndexedStart(s, s.SelectedEvent + 1);
  removed.start = b;
  removed.lines.assign(s.EventList.begin() + b, s.EventList.begin() + a);
  RemoveSelectedEvent(s);
  return removed;
}

void PutBack(app::MainState& s, RemovedBlock& removed) {
  if (removed.lines.empty()) return;
  // Relies on EventList being as the take left it, so the saved start still lies at the same block
  // boundary.
  s.EventList.insert(s.EventList.begin() + removed.start, removed.lines.begin(), removed.lines.end());
  ListChanged(s);
  s.EventCount += 1;
  // Restores the original count text instead of writing the number again.
  s.EventList[0] = removed.countLine;
  s.SelectedEvent = removed.selectedEvent;
}

bool WriteEvents(app::MainState& s, app::Services& io) {
  return app::ReplaceWorkFile(s, io, kEventsFile, s.EventList);
}

bool DeleteEventsFile(app::MainState& s, app::Services& io) {
  if (!MayReplaceEventsFile(s, io)) return false;
  return app::DeleteWorkFile(s, io, kEventsFile);
}

void ShowNoEvents(app::MainState& s) {
  // A single "0" line matches zero events, for which IndexCurrent expects just one start.
  s.EventList.assign(1, "0");
  s.EventCount = 0;
  ListChanged(s);
}

const std::string& EventLine(const app::MainState& s, int index) { return LineAt(s.EventList, index); }

double SiteDateTime(std::string_view date, std::string_view time) {
  astro::WorkDate w;
  astro::PutDateTime(w, date, time);
  return w.JD;
}

double EventTime(const std::vector<std::string>& lines, int s) {
  // Site 0 begins at s + 9, so its date and time are at s + 9 + 5 and s + 9 + 6.
  return SiteDateTime(LineAt(lines, s + 14), LineAt(lines, s + 15));
}

int EventBlockStart(const app::MainState& s, int n) {
  // Being const, this cannot store a walk, so a stale index means a full walk on each call.
  return IndexCurrent(s) ? StartOf(s.EventBlockStarts, n) : StartOf(WalkBlockStarts(s), n);
}

int EventStart(app::MainState& s, int n) {
  int start = IndexedStart(s, n);
  s.SiteCount = core::IntOf(EventLine(s, start + 8));
  return start;
}

EventsFileContent ParseEventsFile(std::string bytes) {
  EventsFileContent out;
  core::DropByteOrderMark(bytes);
  // Messages cite these file lines rather than item positions.
  std::vector<int> lineOf;  // line of each item in the file, from 1
  const std::size_t lineEnds = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  out.lines.reserve(lineEnds);
  lineOf.reserve(lineEnds);
  core::ItemReader reader{std::move(bytes)};
  while (!reader.AtEnd()) {
    lineOf.push_back(reader.Line() + 1);
    out.lines.push_back(reader.Next());
  }
  // Blank items at the end (a file ending in empty lines) hold nothing.
  while (out.lines.size() > 1 && out.lines.back().find_first_not_of(" \t") == std::string::npos) {
    out.lines.pop_back();
    lineOf.pop_back();
  }
  auto problem = [&](long long index, const std::string& what) {
    // Only the first fault is kept.
    if (!out.problem.empty()) return;
    int line = index < static_cast<long long>(lineOf.size()) ? lineOf[index] : (lineOf.empty() ? 1 : lineOf.back());
    out.problem = std::string(kEventsFile) + ", line " + std::to_string(line) + ": " + what;
  };
  if (out.lines.empty()) {
    out.lines.assign(1, "0");
    out.problem = std::string(kEventsFile) + " holds no event count!";
    return out;
  }

  const long long size = static_cast<long long>(out.lines.size());
  // A count too large for any file (beyond what a number reads as) is no count.
  const double countValue = core::Val(out.lines[0]);
  // A value of 0 counts only when the text holds no digit 1 to 9, as in "0" or "000".
  bool countKnown = core::IsWholeNumber(out.lines[0]) && countValue >= 0 && countValue <= 1e9 &&
                    (countValue > 0 || out.lines[0].find_first_of("123456789") == std::string::npos);
  int stated = countKnown ? core::IntOf(out.lines[0]) : 0;
  if (!countKnown) problem(0, "the event count " + Quoted(out.lines[0]) + " is not a number!");

  long long s = 1;
  int good = 0;
  // With no known count, blocks are read until the lines run out.
  while (countKnown ? good < stated : s < size) {
    int event = good + 1;
    if (s + 8 >= size) {
      if (countKnown)
        problem(s, "the file ends inside event " + std::to_string(event) + " of " + std::to_string(stated) + "!");
      else
        problem(s, "the file ends inside event " + std::to_string(event) + "!");
      break;
    }
    const std::string& countLine = out.lines[s + 8];
    if (!core::IsWholeNumber(countLine) || core::IntOf(countLine) < 1) {
      problem(s + 8, "the site count " + Quoted(countLine) + " of event " + std::to_string(event) + " is not a number of sites!");
      break;
    }
    long long n = core::IntOf(countLine);
    // The division test bounds n before BlockLength multiplies it. With size 100 and s = 1, n = 14
    // passes it, but 1 + 107 > 100 fails.
    if (n > (size - s) / kSiteLines || s + BlockLength(static_cast<int>(n)) > size) {
      problem(s + 8, "the site count " + std::to_string(n) + " of event " + std::to_string(event) +
                         " runs past the end of the file!");
      break;
    }
    // The site positions and instants feed every computation of the event: a latitude
    // beyond the pole, a longitude beyond a full turn, or a date or time that is none is a
    // fault here, not a wrong answer later.
    bool placed = true;
    for (long long k = 0; k < n && placed; ++k) {
      const long long site = s + kHeaderLines + kSiteLines * k;
      for (int field : {1, 2, 5, 6}) {  // latitude, longitude, UTC date, UTC time
        const std::string& text = out.lines[site + field];
        std::string off = field == 5   ? core::DateProblem(text)
                          : field == 6 ? core::TimeProblem(text)
                                       : core::CoordinateProblem(text, field == 1);
        if (off.empty()) continue;
        problem(site + field, off);
        placed = false;
        break;
      }
    }
    if (!placed) break;
    s += BlockLength(static_cast<int>(n));
    ++good;
  }
  // Leftover lines are reported only when no earlier fault was found.
  if (out.problem.empty() && s < size) problem(s, "the lines after the last event are not read!");

  // s is the first line after the last good block, so a partial block is dropped.
  out.lines.resize(static_cast<std::size_t>(s));
  out.eventCount = good;
  // A stated count of 5 with 3 good blocks becomes "3".
  if (!countKnown || good != stated) out.lines[0] = std::to_string(good);
  if (!out.problem.empty())
    out.problem += good == 0 ? " No event is read." : good == 1 ? " Only the first event is read."
                                                                 : " Only the first " + std::to_string(good) + " events are read.";
  return out;
}

void RemoveSelectedEvent(app::MainState& s) {
  if (s.SelectedEvent < 1 || s.SelectedEvent > s.EventCount) return;
  int b = IndexedStart(s, s.SelectedEvent);
  int a = IndexedStart(s, s.SelectedEvent + 1);
  s.EventList.erase(s.EventList.begin() + b, s.EventList.begin() + a);
  // The erase has moved every later block, so the index is dropped before anything looks it up.
  ListChanged(s);
  s.EventCount -= 1;
  s.EventList[0] = std::to_string(s.EventCount);
}

}  // namespace events
