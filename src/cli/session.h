// A headless run of the program's handlers on a working directory: the state, scripted
// message boxes (every question answered OK) and the clock of --now.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_state.h"
#include "app/services.h"
#include "charts/chart_handlers.h"
#include "cli/command.h"
#include "platform/scripted_dialogs.h"

namespace cli {

struct Session {
  app::MainState state;
  platform::ScriptedDialogs dialogs;
  std::unique_ptr<platform::Clock> clock;
  app::Services io;

  Session(std::filesystem::path dir, std::unique_ptr<platform::Clock> c);

  // Prints the messages shown since the last call, one per line, as "message: <text>".
  void PrintMessages(std::ostream& out);

 private:
  std::size_t printed_ = 0;
};

// Starts the program in `dir` as the window does (the main window's Load); false, with the
// start-up's messages and the reason on `err`, when it did not start.
bool StartProgramIn(Session& session, const std::filesystem::path& dir, std::ostream& err);
// The same, and event n must be in the events file; false, with the reason on `err`, when not.
bool StartForEvent(Session& session, const std::filesystem::path& dir, int n, std::ostream& err);

// Shows the month of event n and selects it, as a click on its date button does; false
// when the event could not be selected.
bool SelectEvent(app::MainState& s, app::Services& io, int n);

// Chooses site k (from 0, in file order) of the selected event in the site list, whose
// central-line row stands among the sites.
void SelectSite(app::MainState& s, app::Services& io, int k);

// The display toggles of --toggle NAME (given any number of times), by the lower-case names
// of their buttons; false with a message when a name is none of them.
bool ReadToggles(const Args& args, std::vector<charts::ChartToggle>& toggles, std::ostream& err);

// The program's data directories, as the program itself has them (app/program_files.h).
const std::vector<std::filesystem::path>& DataDirectories();

// The working directory of a command: --dir DIR, or else the program's own default (the
// user's data directory, made on the first start). Nullopt, with a message on `err`,
// when DIR is not a directory or the default cannot be made.
std::optional<std::filesystem::path> WorkDirectory(const Args& args, std::ostream& err);

// The session of a command taking --dir DIR (default as above) and --now; null, with a
// message on `err`, when an option is unknown or the working directory cannot be used.
std::unique_ptr<Session> OpenSession(const Args& args, std::ostream& err);

}  // namespace cli
