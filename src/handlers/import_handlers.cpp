/*
 * Runs the import, then reloads the events whenever its result asks for that, even when the import
 * itself failed.
 */
#include "handlers/import_handlers.h"

#include "events/import.h"
#include "handlers/events_file_handlers.h"

namespace events {

bool ImportEvents_Click(app::MainState& s, app::Services& io) {
  const ImportResult result = ImportExportFile(s, io);
  if (result.reloadEvents) LoadEvents(s, io);
  return result.imported;
}

}  // namespace events
