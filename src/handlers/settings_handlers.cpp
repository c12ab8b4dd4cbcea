#include "app/settings_handlers.h"

#include "app/settings.h"
#include "app/startup.h"
#include "app/work_files.h"

namespace app {

void SaveSettings(MainState& s, Services& io) {
  bool existed = FileExists(s, kSettingsFile);
  if (!WriteSettings(s, io)) return;
  if (!existed) ReloadMainWindow(s, io);
  s.form3.window.visible = false;
}

}  // namespace app
