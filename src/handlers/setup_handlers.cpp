/*
 * Checks the setup window's entries and saves them through app::SaveSettings only when no problem
 * is reported.
 */
#include "setup/setup_handlers.h"

#include "app/settings_handlers.h"
#include "setup/setup_checks.h"

namespace setup {

void SaveINI_Click(app::MainState& s, app::Services& io) {
  const std::string problem = CheckSetupEntries(s.form3.settings, s.form3.saved);
  // A non-empty text names the problem; nothing is written and the window stays open.
  if (!problem.empty()) {
    io.dialogs.Message(problem);
    return;
  }
  app::SaveSettings(s, io);
}

}  // namespace setup
