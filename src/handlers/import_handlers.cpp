#include "handlers/import_handlers.h"

#include <string>

#include "app/work_files.h"
#include "events/events_file.h"
#include "events/import.h"
#include "handlers/events_file_handlers.h"

namespace events {

bool ImportEvents_Click(app::MainState& s, app::Services& io) {
  if (!app::FileExists(s, kExportFile)) {
    io.dialogs.Message(std::string(kExportFile) + " not found!");
    return false;
  }
  auto bytes = app::ReadWorkFile(s, io, kExportFile);
  if (!bytes) return false;
  ExportContent content = ParseExport(*bytes);
  if (!content.problem.empty()) io.dialogs.Message(content.problem);
  if (content.events.empty() && !content.problem.empty()) return false;
  if (!MayReplaceEventsFile(s, io)) return false;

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
    return false;
  }
  merged.blocks.insert(0, countLine + "\r\n");  // in place: a large file is held once
  bool written = app::ReplaceWorkFileBytes(s, io, kEventsFile, merged.blocks);
  io.dialogs.SetBusy(false);
  if (!written) {
    if (app::ChangedSinceRead(s, kEventsFile)) LoadEvents(s, io);  // the user is asked to import again
    return false;
  }
  if (content.problem.empty())
    io.dialogs.Message("Events added.");
  else
    io.dialogs.Message(std::to_string(content.events.size()) + " of the events of " + kExportFile +
                       " added; the others could not be read.");
  LoadEvents(s, io);
  return content.problem.empty();
}

}  // namespace events
