#include "events/events_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "app/event_display.h"
#include "app/work_files.h"
#include "astro/time.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/stored_text.h"
#include "core/textio.h"
#include "events/editor.h"
#include "events/event_text.h"
#include "events/navigator.h"

namespace events {
namespace {

const std::string kNoLine;

// A file this short holds no event.
constexpr std::size_t kEmptyFileBytes = 17;

int BlockLength(int siteCount) { return kHeaderLines + kSiteLines * siteCount; }

const std::string& LineAt(const std::vector<std::string>& lines, long long index) {
  if (index < 0 || index >= static_cast<long long>(lines.size())) return kNoLine;
  return lines[static_cast<std::size_t>(index)];
}

// The block starts of EventList, rebuilt when the list no longer matches them (the list
// changed since): one walk of the blocks, then every event is found at once.
const std::vector<int>& BlockStarts(app::MainState& s) {
  std::vector<int>& starts = s.EventBlockStarts;
  const long long size = static_cast<long long>(s.EventList.size());
  bool current = starts.size() == static_cast<std::size_t>(std::max(s.EventCount, 0)) + 1 &&
                 (s.EventCount == 0 || starts.back() == size);
  if (current) return starts;
  starts.clear();
  starts.reserve(static_cast<std::size_t>(std::max(s.EventCount, 0)) + 1);
  long long start = 1;
  for (int i = 0; i < s.EventCount; ++i) {
    starts.push_back(static_cast<int>(std::min<long long>(start, size)));
    start += BlockLength(std::max(IntOf(LineAt(s.EventList, start + 8)), 0));
  }
  starts.push_back(static_cast<int>(std::min<long long>(start, size)));
  return starts;
}

// The first line of event n (from 1); the line after the last block for n past the end.
int BlockStart(app::MainState& s, int n) {
  const std::vector<int>& starts = BlockStarts(s);
  return starts[static_cast<std::size_t>(std::clamp(n, 1, static_cast<int>(starts.size())) - 1)];
}

// The list changed: its block starts are found again on the next look-up.
void ListChanged(app::MainState& s) { s.EventBlockStarts.clear(); }


std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Seconds of right ascension as the file holds them: always two digits, a point and one
// decimal, so that the last four characters read back as the seconds. A value that would
// round to 60.0 is held at 59.9.
std::string RaSecondsText(const std::string& typed) {
  std::string text = core::Format(core::Val(typed), "00.0");
  return core::Val(text) >= 60 ? "59.9" : text;
}

// The removed block of a change that may still be undone.
struct RemovedBlock {
  int start = 0;
  std::vector<std::string> lines;
  int selectedEvent = 0;
  std::string countLine;
};

RemovedBlock TakeSelectedEvent(app::MainState& s) {
  RemovedBlock removed;
  removed.selectedEvent = s.SelectedEvent;
  removed.countLine = LineAt(s.EventList, 0);
  if (s.SelectedEvent < 1 || s.SelectedEvent > s.EventCount) return removed;
  int b = BlockStart(s, s.SelectedEvent);
  int a = BlockStart(s, s.SelectedEvent + 1);
  removed.start = b;
  removed.lines.assign(s.EventList.begin() + b, s.EventList.begin() + a);
  RemoveSelectedEvent(s);
  return removed;
}

void PutBack(app::MainState& s, RemovedBlock& removed) {
  if (removed.lines.empty()) return;
  s.EventList.insert(s.EventList.begin() + removed.start, removed.lines.begin(), removed.lines.end());
  ListChanged(s);
  s.EventCount += 1;
  s.EventList[0] = removed.countLine;
  s.SelectedEvent = removed.selectedEvent;
}

bool WriteEvents(app::MainState& s, app::Services& io) {
  return app::ReplaceWorkFile(s, io, kEventsFile, s.EventList);
}

// Deletes "Events.dat"; false, with a message, when it cannot be deleted.
bool DeleteEventsFile(app::MainState& s, app::Services& io) {
  if (!MayReplaceEventsFile(s, io)) return false;
  std::error_code ec;
  std::filesystem::remove(app::WorkFile(s, kEventsFile), ec);
  if (!ec) return true;
  io.dialogs.Message(std::string(kEventsFile) + " could not be deleted! (" + ec.message() + ")");
  return false;
}

void ShowNoEvents(app::MainState& s) {
  s.EventList.assign(1, "0");
  s.EventCount = 0;
  ListChanged(s);
}

}  // namespace

// A file read with a fault is copied beside it before its first rewrite, so that the
// events the read could not take are never lost.
bool MayReplaceEventsFile(app::MainState& s, app::Services& io) {
  if (s.EventsFileUnreadable) {
    io.dialogs.Message(std::string(kEventsFile) + " could not be read, so it is left as it is: nothing was written.");
    return false;
  }
  if (!s.EventsFileDamaged) return true;
  if (!app::KeepDamagedCopy(s, io, kEventsFile, *s.EventsFileDamaged)) return false;
  s.EventsFileDamaged.reset();
  return true;
}

const std::string& EventLine(const app::MainState& s, int index) { return LineAt(s.EventList, index); }

double SiteDateTime(std::string_view date, std::string_view time) {
  astro::WorkDate w;
  PutDateTime(w, date, time);
  return w.JD;
}

double EventTime(const std::vector<std::string>& lines, int s) {
  return SiteDateTime(LineAt(lines, s + 14), LineAt(lines, s + 15));
}

int EventStart(app::MainState& s, int n) {
  int start = BlockStart(s, n);
  s.SiteCount = IntOf(EventLine(s, start + 8));
  return start;
}

EventsFileContent ParseEventsFile(std::string bytes) {
  EventsFileContent out;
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
  bool countKnown = IsWholeNumber(out.lines[0]) && IntOf(out.lines[0]) >= 0;
  int stated = countKnown ? IntOf(out.lines[0]) : 0;
  if (!countKnown) problem(0, "the event count " + Quoted(out.lines[0]) + " is not a number!");

  long long s = 1;
  int good = 0;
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
    if (!IsWholeNumber(countLine) || IntOf(countLine) < 1) {
      problem(s + 8, "the site count " + Quoted(countLine) + " of event " + std::to_string(event) + " is not a number of sites!");
      break;
    }
    long long n = IntOf(countLine);
    if (n > (size - s) / kSiteLines || s + BlockLength(static_cast<int>(n)) > size) {
      problem(s + 8, "the site count " + std::to_string(n) + " of event " + std::to_string(event) +
                         " runs past the end of the file!");
      break;
    }
    // The site positions feed every computation of the event: a latitude beyond the pole
    // or a longitude beyond a full turn is a fault here, not a wrong answer later.
    bool placed = true;
    for (long long k = 0; k < n && placed; ++k) {
      const long long site = s + kHeaderLines + kSiteLines * k;
      for (int field : {1, 2}) {  // latitude, longitude
        std::string off = core::CoordinateProblem(out.lines[site + field], field == 1);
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
  if (out.problem.empty() && s < size) problem(s, "the lines after the last event are not read!");

  out.lines.resize(static_cast<std::size_t>(s));
  out.eventCount = good;
  if (!countKnown || good != stated) out.lines[0] = std::to_string(good);
  if (!out.problem.empty())
    out.problem += good == 0 ? " No event is read." : good == 1 ? " Only the first event is read."
                                                                 : " Only the first " + std::to_string(good) + " events are read.";
  return out;
}

void LoadEvents(app::MainState& s, app::Services& io) {
  s.EventsFileDamaged.reset();
  s.EventsFileUnreadable = false;
  if (!app::FileExists(s, kEventsFile)) {
    std::error_code ec;
    if (std::filesystem::exists(app::WorkFile(s, kEventsFile), ec)) {
      // Something that is not a file holds the name: it is reported and never replaced.
      io.dialogs.Message(std::string(kEventsFile) + " is not a file and could not be read!");
      s.EventsFileUnreadable = true;
    }
    ShowNoEvents(s);
    Editor_Click(s, io);
    app::ClearEventDisplay(s, io);
    s.form1.Label42.caption = "No Events";
    return;
  }
  auto bytes = app::ReadWorkFile(s, io, kEventsFile);
  s.EventsFileUnreadable = !bytes;
  if (!bytes || bytes->size() <= kEmptyFileBytes) {
    ShowNoEvents(s);
    app::ClearEventDisplay(s, io);
    Editor_Click(s, io);
    return;
  }

  EventsFileContent content = ParseEventsFile(*bytes);
  if (!content.problem.empty()) {
    io.dialogs.Message(content.problem);
    s.EventsFileDamaged = std::move(*bytes);
  }
  s.EventList = std::move(content.lines);
  s.EventCount = content.eventCount;
  ListChanged(s);

  // The first event later than now, or the last one.
  double now = astro::NowJD(s.workDate, io.clock);
  int i = 1, start = 1;
  for (; i <= s.EventCount; ++i) {
    s.SiteCount = IntOf(EventLine(s, start + 8));
    PutDateTime(s.workDate, EventLine(s, start + 14), EventLine(s, start + 15));
    if (s.workDate.JD > now || i == s.EventCount) break;
    start += BlockLength(s.SiteCount);
  }
  if (s.EventCount == 0) i = 1;
  s.NextEventNumber = s.SelectedEvent = i;
  s.EditorTop = 0;

  const std::string& date = EventLine(s, start + 14);
  s.NavYear = IntOf(Mid(date, 1, 4));
  s.NavMonth = IntOf(Mid(date, 6, 2));
  ShowEventPage(s, io, 0);
}

bool InsertEvent(app::MainState& s, app::Services& io) {
  std::vector<const std::array<std::string, 7>*> rows;
  for (const auto& row : s.EditorSites)
    if (!row[0].empty()) rows.push_back(&row);
  const int c = static_cast<int>(rows.size());
  if (c == 0) {
    io.dialogs.Message("No sites selected!");
    return false;
  }
  if (!MayReplaceEventsFile(s, io)) return false;
  io.dialogs.SetBusy(true);
  const auto& first = *rows.front();
  const double t = SiteDateTime(first[5], first[6]);

  // The place: before the first event that is strictly later.
  if (s.EventList.empty()) s.EventList.assign(1, "0");
  int b = 1, selected = 1, start = 1;
  for (int i = 0; i < s.EventCount; ++i) {
    b = start;
    selected = i + 1;
    if (EventTime(s.EventList, start) > t) break;
    start += BlockLength(IntOf(EventLine(s, start + 8)));
    if (i == s.EventCount - 1) {
      b = start;
      selected = s.EventCount + 1;
    }
  }

  const app::Form1& f = s.form1;
  auto stored = [](const std::string& text) { return core::StoredItem(text); };
  std::vector<std::string> block;
  block.reserve(BlockLength(c));
  block.push_back(stored(f.ObjectName.caption));
  block.push_back(stored(f.ObjectMag.caption));
  block.push_back(stored(f.Duration.caption));
  block.push_back(stored(f.RAhh.caption + " " + f.RAmm.caption + " " + RaSecondsText(f.RAss.caption)));
  block.push_back(stored(f.DECdd.caption + " " + f.DECmm.caption + " " + f.DECss.caption));
  block.push_back(stored(f.StarMag.caption));
  block.push_back(stored(f.SiteProb[10].caption));
  block.push_back(stored(f.Uncertainty.caption));
  block.push_back(std::to_string(c));
  for (const auto* row : rows)
    for (const std::string& field : *row) block.push_back(stored(field));

  // Back up the file as it is, then write the new list; on failure the list is put back.
  if (app::FileExists(s, kEventsFile)) {
    auto previous = app::ReadWorkFile(s, io, kEventsFile);
    if (!previous || !app::ReplaceWorkFileBytes(s, io, kEventsBackup, *previous)) {
      io.dialogs.SetBusy(false);
      return false;
    }
  }
  const std::string oldCount = s.EventList[0];
  s.EventList.insert(s.EventList.begin() + b, block.begin(), block.end());
  s.EventList[0] = std::to_string(s.EventCount + 1);
  ListChanged(s);
  if (!WriteEvents(s, io)) {
    s.EventList.erase(s.EventList.begin() + b, s.EventList.begin() + b + BlockLength(c));
    s.EventList[0] = oldCount;
    ListChanged(s);
    io.dialogs.SetBusy(false);
    return false;
  }
  s.EventCount += 1;
  s.SelectedEvent = selected;
  s.SiteCount = c;

  s.NavYear = IntOf(Mid(first[5], 1, 4));
  s.NavMonth = IntOf(Mid(first[5], 6, 2));
  RefreshEventPage(s, io);
  io.dialogs.SetBusy(false);
  return true;
}

void RemoveSelectedEvent(app::MainState& s) {
  if (s.SelectedEvent < 1 || s.SelectedEvent > s.EventCount) return;
  int b = BlockStart(s, s.SelectedEvent);
  int a = BlockStart(s, s.SelectedEvent + 1);
  s.EventList.erase(s.EventList.begin() + b, s.EventList.begin() + a);
  ListChanged(s);
  s.EventCount -= 1;
  s.EventList[0] = std::to_string(s.EventCount);
}

void SaveMod_Click(app::MainState& s, app::Services& io) {
  if (!ValidateEditor(s, io)) return;
  io.dialogs.SetBusy(true);
  RemovedBlock removed = TakeSelectedEvent(s);
  // The old block comes back when the edited event is not stored, so the list always
  // matches the file.
  if (!SaveEvent_Click(s, io)) PutBack(s, removed);
  io.dialogs.SetBusy(false);
}

void Delete_Click(app::MainState& s, app::Services& io, int index) {
  if (index != 1) return;
  if (s.form1.ObjectName.caption.empty()) return;
  if (io.dialogs.AskOkCancel("Are you sure you want to delete this event?") == platform::Choice::Cancel) return;
  if (!MayReplaceEventsFile(s, io)) return;
  io.dialogs.SetBusy(true);
  RemovedBlock removed = TakeSelectedEvent(s);

  if (s.EventCount == 0) {
    if (!DeleteEventsFile(s, io)) {
      PutBack(s, removed);
      io.dialogs.SetBusy(false);
      return;
    }
    core::Control& button = s.form1.EventDate[0];
    button.caption.clear();
    button.back = core::kButtonGrey;
    button.value = 0;
    button.enabled = false;
    LoadEvents(s, io);
    Editor_Click(s, io);
    io.dialogs.SetBusy(false);
    return;
  }
  if (!WriteEvents(s, io)) {
    PutBack(s, removed);
    io.dialogs.SetBusy(false);
    return;
  }
  if (s.EventCount < s.SelectedEvent) {
    LoadEvents(s, io);
  } else {
    const std::string& date = EventLine(s, BlockStart(s, s.SelectedEvent) + 14);
    s.NavYear = IntOf(Mid(date, 1, 4));
    s.NavMonth = IntOf(Mid(date, 6, 2));
    RefreshEventPage(s, io);
  }
  io.dialogs.SetBusy(false);
}

void DeletePast_Click(app::MainState& s, app::Services& io) {
  if (io.dialogs.AskOkCancel("Are you sure you want to delete all past events?") == platform::Choice::Cancel) return;
  if (!MayReplaceEventsFile(s, io)) return;
  io.dialogs.SetBusy(true);
  double now = astro::NowJD(s.workDate, io.clock);
  int b = -1, a = 0, start = 1;
  for (int i = 0; i < s.EventCount; ++i) {
    PutDateTime(s.workDate, EventLine(s, start + 14), EventLine(s, start + 15));
    if (s.workDate.JD > now) {
      b = start;
      a = i;
      break;
    }
    start += BlockLength(IntOf(EventLine(s, start + 8)));
  }

  if (b < 0) {
    // Every event is past: deleting them all leaves no file, as deleting the last event does.
    if (app::FileExists(s, kEventsFile) && !DeleteEventsFile(s, io)) {
      io.dialogs.SetBusy(false);
      return;
    }
  } else {
    std::vector<std::string> kept;
    kept.reserve(s.EventList.size() - b + 1);
    kept.push_back(a == 0 ? s.EventList[0] : std::to_string(s.EventCount - a));
    kept.insert(kept.end(), s.EventList.begin() + b, s.EventList.end());
    if (!app::ReplaceWorkFile(s, io, kEventsFile, kept)) {
      io.dialogs.SetBusy(false);
      return;
    }
    s.EventList = std::move(kept);
    s.EventCount -= a;
    ListChanged(s);
  }
  LoadEvents(s, io);
  io.dialogs.SetBusy(false);
}

void Restore_Click(app::MainState& s, app::Services& io) {
  if (!app::FileExists(s, kEventsBackup)) {
    io.dialogs.Message(std::string(kEventsBackup) + " not found!");
    return;
  }
  auto backup = app::ReadWorkFile(s, io, kEventsBackup);
  if (!backup || !MayReplaceEventsFile(s, io) || !app::ReplaceWorkFileBytes(s, io, kEventsFile, *backup)) return;
  LoadEvents(s, io);
}

}  // namespace events
