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
#include "cli/command.h"
#include "handlers/chart_handlers.h"
#include "handlers/pointing_solve.h"
#include "platform/scripted_dialogs.h"

namespace cli {

struct Session {
  app::MainState state;
  platform::ScriptedDialogs dialogs;
  std::unique_ptr<platform::Clock> clock;
  app::Services io;

  Session(std::filesystem::path dir, std::unique_ptr<platform::Clock> c);

  // Prints the messages shown since the last call, one per line, as "message: <text>"; a
  // message printed before is not repeated.
  void PrintMessages(std::ostream& out);
  // Forgets the messages shown so far, printed or not.
  void ForgetMessages();

 private:
  std::size_t printed_ = 0;
};

// Shows the month of event n and selects it, as a click on its date button does; false
// when the event could not be selected.
bool SelectEvent(app::MainState& s, app::Services& io, int n);

// Selects event `event` in alignment mode `mode`, then site `site` unless it is -1; false,
// with the reason on `err`, when there is no such event or site.
bool SelectEventAndSite(Session& session, int event, int site, core::Alignment mode, std::ostream& err);

// True when the selected event has a pointing to show in the current mode. Otherwise the
// reason is added to the messages (unless the program has shown it already): the target
// below the horizon at the event ("This event has a negative altitude!"), or, aligning on
// a star, no alignment star that reaches the target. The captions then still hold what an
// earlier event left, so a command shows none of them and exits 1.
bool HasSolution(Session& session);
// The first half of HasSolution: false, with the message, when the selected event's target
// is below the horizon at the current site.
bool TargetAboveHorizon(Session& session);

// Chooses site k (from 0, in file order) of the selected event in the site list, whose
// central-line row stands among the sites.
void SelectSite(app::MainState& s, app::Services& io, int k);

// The working directory `dir` as the program loads it, with the clock of --now: what a
// command that solves without windows starts from.
pointing::WorkingFiles LoadFiles(const std::filesystem::path& dir, const Args& args);
// The input of a solve of `files` in `mode` from the options every command about one event
// shares: --event and --site (else the site nearest home).
pointing::SolveInput EventInput(const pointing::WorkingFiles& files, const Args& args, core::Alignment mode);

// The loading's messages, then a solve's, each once, in the order they were said.
std::vector<std::string> SolveMessages(const pointing::WorkingFiles& files, const pointing::PointingSolution& p);

// A session on the program as solved for --event and --site in `mode`: the working
// directory read once (--dir, else the program's default), the event and site chosen by
// the solver, the loading's and the solve's messages kept to be printed with the
// command's own. Null, with the reason on `err`, when the files do not load or there is no
// such event or site; a solution refused after that (the target below the horizon, no
// alignment star) still gives the session, whose command says so in its own way.
// No `mode`: the mode the program starts in.
std::unique_ptr<Session> SolvedSession(const Args& args, std::optional<core::Alignment> mode, std::ostream& err);

// Says why the files did not load (the loading's messages, then the reason); returns the
// exit code.
int ReportNotLoaded(const pointing::WorkingFiles& files, const std::filesystem::path& dir, std::ostream& err);

// The options the commands about one event share, so that each means the same everywhere:
// --event N (from 1, in file order), --site K (from 0, in the order the site list shows the
// sites, its central-line row not counted), --mode (altaz, equatorial and, when allowed,
// goto) and --toggle NAME (a display button of the chart, by the lower-case name of its
// button; may be given more than once).
Option EventOption();
Option SiteOption();
Option ModeOption(bool gotoAllowed);
Option ToggleOption();

// The alignment mode of --mode: altaz (the default), equatorial or goto.
core::Alignment ModeOf(const Args& args);

// The --mode name of an alignment mode, as the commands' JSON reports it.
const char* ModeName(core::Alignment mode);

// The display toggles of --toggle, in the order given.
std::vector<charts::ChartToggle> TogglesOf(const Args& args);

// The program's data directories, as the program itself has them (app/program_files.h).
const std::vector<std::filesystem::path>& DataDirectories();

// The working directory of a command: --dir DIR, or else the program's own default (the
// user's data directory, made on the first start); opened once before the command runs.
// Nullopt, with a message on `err`, when DIR is not a directory or the default cannot be made.
std::optional<std::filesystem::path> WorkDirectory(const Args& args, std::ostream& err);

// The session of a command taking --dir DIR (default as above) and --now; null, with a
// message on `err`, when the working directory cannot be used.
std::unique_ptr<Session> OpenSession(const Args& args, std::ostream& err);

}  // namespace cli
