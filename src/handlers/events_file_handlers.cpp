#include "handlers/events_file_handlers.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "app/work_files.h"
#include "astro/time.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/stored_text.h"
#include "core/text_fields.h"
#include "core/textio.h"
#include "events/editor.h"
#include "events/event_display.h"
#include "events/events_file.h"
#include "handlers/editor_handlers.h"
#include "handlers/navigator_handlers.h"

namespace events {
namespace {

// Seconds of right ascension as the file holds them: always two digits, a point and one
// decimal, so that the last four characters read back as the seconds. A value that would
// round to 60.0 is held at 59.9.
std::string RaSecondsText(const std::string& typed) {
  std::string text = core::Format(core::Val(typed), "00.0");
  return core::Val(text) >= 60 ? "59.9" : text;
}

// After a write that failed: when another program changed the file since it was read,
// the list is read again from it (the message asked to repeat the change).
void ReloadIfChanged(app::MainState& s, app::Services& io) {
  if (app::ChangedSinceRead(s, kEventsFile)) LoadEvents(s, io);
}

}  // namespace

void LoadEvents(app::MainState& s, app::Services& io) {
  s.EventsFileDamaged.reset();
  s.EventsFileUnreadable = false;
  // Every way through replaces the list: the old one goes first, so that a large file is
  // never held twice.
  ShowNoEvents(s);
  s.EventList.shrink_to_fit();
  if (!app::FileExists(s, kEventsFile)) {
    std::error_code ec;
    const std::filesystem::path path = app::WorkFile(s, kEventsFile);
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec)) && !std::filesystem::exists(path, ec)) {
      // A link that leads nowhere: reported, and never replaced by a file of its own.
      io.dialogs.Message(std::string(kEventsFile) + " is a symbolic link to a file that does not exist (" +
                         core::Excerpt(std::filesystem::read_symlink(path, ec).string()) + "): it is left as it is.");
      s.EventsFileUnreadable = true;
    } else if (std::filesystem::exists(path, ec)) {
      // Something that is not a file holds the name: it is reported and never replaced.
      io.dialogs.Message(std::string(kEventsFile) + " is not a file and could not be read!");
      s.EventsFileUnreadable = true;
    }
    if (s.EventsFileUnreadable)
      app::NoteUnreadable(s, kEventsFile);
    else
      app::NoteRead(s, kEventsFile, std::nullopt);
    ShowNoEvents(s);
    Editor_Click(s, io);
    events::ClearEventDisplay(s, io);
    s.form1.Label42.caption = "No Events";
    return;
  }
  auto bytes = app::ReadWorkFile(s, io, kEventsFile);
  s.EventsFileUnreadable = !bytes;
  if (bytes)
    app::NoteRead(s, kEventsFile, bytes);
  else
    app::NoteUnreadable(s, kEventsFile);
  if (!bytes || bytes->size() <= kEmptyFileBytes) {
    ShowNoEvents(s);
    events::ClearEventDisplay(s, io);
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
    s.SiteCount = core::IntOf(EventLine(s, start + 8));
    astro::PutDateTime(s.workDate, EventLine(s, start + 14), EventLine(s, start + 15));
    if (s.workDate.JD > now || i == s.EventCount) break;
    start += BlockLength(s.SiteCount);
  }
  if (s.EventCount == 0) i = 1;
  s.NextEventNumber = s.SelectedEvent = i;
  s.EditorTop = 0;

  const std::string& date = EventLine(s, start + 14);
  s.NavYear = core::IntOf(core::Mid(date, 1, 4));
  s.NavMonth = core::IntOf(core::Mid(date, 6, 2));
  ShowEventPage(s, io, 0);
}

void SaveMod_Click(app::MainState& s, app::Services& io) {
  if (!ValidateEditor(s, io)) return;
  io.dialogs.SetBusy(true);
  RemovedBlock removed = TakeSelectedEvent(s);
  // The old block comes back when the edited event is not stored, so the list always
  // matches the file.
  if (!ValidateEditor(s, io) || !InsertEvent(s, io)) {
    PutBack(s, removed);
    ReloadIfChanged(s, io);
  }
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
      ReloadIfChanged(s, io);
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
    ReloadIfChanged(s, io);
    io.dialogs.SetBusy(false);
    return;
  }
  if (s.EventCount < s.SelectedEvent) {
    LoadEvents(s, io);
  } else {
    const std::string& date = EventLine(s, EventStart(s, s.SelectedEvent) + 14);
    s.NavYear = core::IntOf(core::Mid(date, 1, 4));
    s.NavMonth = core::IntOf(core::Mid(date, 6, 2));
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
    astro::PutDateTime(s.workDate, EventLine(s, start + 14), EventLine(s, start + 15));
    if (s.workDate.JD > now) {
      b = start;
      a = i;
      break;
    }
    start += BlockLength(core::IntOf(EventLine(s, start + 8)));
  }

  if (b < 0) {
    // Every event is past: deleting them all leaves no file, as deleting the last event does.
    if (app::FileExists(s, kEventsFile) && !DeleteEventsFile(s, io)) {
      ReloadIfChanged(s, io);
      io.dialogs.SetBusy(false);
      return;
    }
  } else {
    std::vector<std::string> kept;
    kept.reserve(s.EventList.size() - b + 1);
    kept.push_back(a == 0 ? s.EventList[0] : std::to_string(s.EventCount - a));
    kept.insert(kept.end(), s.EventList.begin() + b, s.EventList.end());
    if (!app::ReplaceWorkFile(s, io, kEventsFile, kept)) {
      ReloadIfChanged(s, io);
      io.dialogs.SetBusy(false);
      return;
    }
    s.EventList = std::move(kept);
    ListChanged(s);
    s.EventCount -= a;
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
  if (!backup || !MayReplaceEventsFile(s, io)) return;
  if (!app::ReplaceWorkFileBytes(s, io, kEventsFile, *backup)) {
    ReloadIfChanged(s, io);
    return;
  }
  LoadEvents(s, io);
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
    start += BlockLength(core::IntOf(EventLine(s, start + 8)));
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

  // The file as it is goes to the backup, then the new list is written; on failure the
  // list is put back.
  const std::string oldCount = s.EventList[0];
  s.EventList.insert(s.EventList.begin() + b, block.begin(), block.end());
  s.EventList[0] = std::to_string(s.EventCount + 1);
  ListChanged(s);
  if (!app::ReplaceWorkFileWithBackup(s, io, kEventsFile, core::JoinLinesCrlf(s.EventList), kEventsBackup)) {
    s.EventList.erase(s.EventList.begin() + b, s.EventList.begin() + b + BlockLength(c));
    s.EventList[0] = oldCount;
    ListChanged(s);
    io.dialogs.SetBusy(false);
    return false;
  }
  s.EventCount += 1;
  s.SelectedEvent = selected;
  s.SiteCount = c;

  s.NavYear = core::IntOf(core::Mid(first[5], 1, 4));
  s.NavMonth = core::IntOf(core::Mid(first[5], 6, 2));
  RefreshEventPage(s, io);
  io.dialogs.SetBusy(false);
  return true;
}

bool SaveEvent_Click(app::MainState& s, app::Services& io) {
  if (!ValidateEditor(s, io)) return false;
  if (InsertEvent(s, io)) return true;
  ReloadIfChanged(s, io);
  return false;
}

}  // namespace events
