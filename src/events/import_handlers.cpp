/*
 * Runs the "Import Events" button. It checks that the export exists, reads and parses it, and
 * reports the first fault. It then merges the events it could read into the loaded events, or into
 * an empty list when there is no events file yet. Finally it writes the events file with the count
 * line first and loads the events again. The busy state is cleared on every path that returns
 * after it was set.
 */
#include "events/import_handlers.h"

#include <string>

#include "app/work_files.h"
#include "events/events_file.h"
#include "events/events_file_handlers.h"
#include "events/import.h"

namespace events {

void ImportEvents_Click(app::MainState& s, app::Services& io) {
  if (!app::FileExists(s, kExportFile)) {
    io.dialogs.Message(std::string(kExportFile) + " not found!");
    return;
  }
  io.dialogs.SetBusy(true);
  auto bytes = app::ReadWorkFile(s, io, kExportFile);
  if (!bytes) {
    io.dialogs.SetBusy(false);
    return;
  }
  ExportContent content = ParseExport(*bytes);
  if (!content.problem.empty()) io.dialogs.Message(content.problem);
  // Only an export with a fault and no readable event stops the import; a partly read export still
  // merges the events before its fault.
  if (content.events.empty() && !content.problem.empty()) {
    io.dialogs.SetBusy(false);
    return;
  }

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
  bool written = app::ReplaceWorkFileBytes(s, io, kEventsFile, countLine + "\r\n" + merged.blocks);
  io.dialogs.SetBusy(false);
  // Without a write, nothing is reported as added and the loaded events are not read again.
  if (!written) return;
  io.dialogs.Message("Events added.");
  LoadEvents(s, io);
}

}  // namespace events
