/*
 * Saves the setup window's settings and hides that window, loading the main window after a first
 * save.
 */
#include "handlers/settings_handlers.h"

#include "app/settings.h"
#include "app/work_files.h"
#include "handlers/startup.h"

namespace app {

void SaveSettings(MainState& s, Services& io) {
  // Taken before writing, because the write creates the file.
  bool existed = FileExists(s, kSettingsFile);
  if (!WriteSettings(s, io)) return;
  if (!existed) ReloadMainWindow(s, io);
  s.form3.window.visible = false;
}

}  // namespace app
