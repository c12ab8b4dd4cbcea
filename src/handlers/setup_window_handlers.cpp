#include "handlers/setup_window_handlers.h"

#include <string>
#include <vector>

#include "handlers/settings_handlers.h"
#include "handlers/site_window_handlers.h"
#include "setup/setup_checks.h"

namespace setup {

void Setup_Click(app::MainState& s) {
  help::HideForSetup(s.help);
  s.form3.window.visible = true;
}

void CLR_Click(app::MainState& s, int i) {
  if (i < 0 || i >= static_cast<int>(s.form3.settings.Telescopes.size())) return;
  s.form3.settings.Telescopes[static_cast<std::size_t>(i)] = app::TelescopeRecord{};
}

void Homesite_Click(app::MainState& s, app::Services& io) {
  if (!s.form4.window.visible) Form4_Load(s, io);
  s.form4.Label3 = -1;
  s.form4.Label1.caption.clear();  // no editor row's site is being replaced
  s.form4.window.visible = true;
}

void Exit3_Click(app::MainState& s) {
  // Cancelled edits are dropped: the main window and the next showing of this window work
  // with the settings of the file. A site window asking for the home site goes with it.
  s.form3.settings = s.form3.saved;
  s.form3.window.visible = false;
  if (s.form4.window.visible && s.form4.Label3 < 0) s.form4.window.visible = false;
}

void SaveINI_Click(app::MainState& s, app::Services& io) {
  const std::string problem = CheckSetupEntries(s.form3.settings, s.form3.saved);
  if (!problem.empty()) {
    io.dialogs.Message(problem);
    return;
  }
  const std::vector<std::string> warnings = SetupWarnings(s.form3.settings);
  if (!warnings.empty()) {
    std::string text = warnings.size() == 1 ? "Please check this entry:" : "Please check these entries:";
    for (const std::string& w : warnings) text += "\n\n" + w;
    text += "\n\nOK saves the settings as they are; Cancel returns to the setup window.";
    if (io.dialogs.AskOkCancel(text) != platform::Choice::Ok) return;
  }
  app::SaveSettings(s, io);
}

}  // namespace setup
