/*
 * Builds the headless sessions the commands run on, and the options they share. A Session holds
 * the program state, scripted dialogs and the clock; PrintMessages walks the dialogs' message list
 * from `printed_`, so that index and the list must change together. A command either opens a bare
 * session and selects through the handlers (SelectEventAndSite), or solves the loaded files first
 * (SolvedSession) and copies the solved state into a new session. HasSolution then checks the
 * selected event, and Refuse adds each refusal's text to the messages at most once.
 */
#include "cli/session.h"

#include <algorithm>

#include "app/program_files.h"
#include "core/text1252.h"
#include "core/text_fields.h"
#include "events/events_file.h"
#include "handlers/navigator_handlers.h"
#include "handlers/pointing_solve.h"
#include "handlers/site_list_handlers.h"
#include "pointing/place.h"
#include "pointing/pointing.h"

namespace cli {

// `io` refers to `dialogs` and `*clock`, which works because both are declared before `io` in
// Session; putting `io` first would bind it to members not yet constructed.
Session::Session(std::filesystem::path dir, std::unique_ptr<platform::Clock> c)
    : clock(std::move(c)), io{dialogs, *clock} {
  state.workDir = std::move(dir);
  // The directories are worked out once per process by DataDirectories and then shared by every
  // session.
  state.dataDirs = DataDirectories();
}

void Session::PrintMessages(std::ostream& out) {
  // Starts at the first unprinted message and leaves `printed_` at the list's size, so the next
  // call prints only what was added since.
  for (; printed_ < dialogs.messages.size(); ++printed_) {
    const std::string& m = dialogs.messages[printed_];
    // A text that appears earlier in the list, printed or not, is skipped: messages A, B, A print
    // A and B only.
    if (std::find(dialogs.messages.begin(), dialogs.messages.begin() + printed_, m) !=
        dialogs.messages.begin() + printed_)
      continue;
    out << "message: " << core::ToUtf8(m) << "\n";
  }
}

void Session::ForgetMessages() {
  // The list and the index are cleared together; clearing only the list would leave `printed_`
  // past its end and hide the next messages.
  dialogs.messages.clear();
  printed_ = 0;
}

namespace {

// The messages a recomputation of the pointing shows about the selected event itself.
const std::string kNegativeAltitude = pointing::kNegativeAltitudeMessage;
// Refuse and the solver compare these by their text, so they must stay equal to the pointing
// module's own messages.
const std::string kNoAlignmentStar = pointing::kNoAlignmentStarMessage;

// Adds the message unless the program has shown it already; returns false.
bool Refuse(Session& session, const std::string& why) {
  auto& shown = session.dialogs.messages;
  // The whole list is searched, so a text the solver or a handler has already shown is not added
  // twice; after ForgetMessages it can be added again.
  if (std::find(shown.begin(), shown.end(), why) == shown.end()) session.dialogs.Message(why);
  return false;
}

}  // namespace

bool TargetAboveHorizon(Session& session) {
  // Refuse is reached only when the altitude is negative, and it returns false; an altitude of
  // exactly 0 counts as above the horizon.
  return session.state.TargetAlt >= 0 || Refuse(session, kNegativeAltitude);
}

bool HasSolution(Session& session) {
  const app::MainState& s = session.state;
  if (!TargetAboveHorizon(session)) return false;
  // Goto mode needs no alignment star; the other modes need both a valid first-star row and a
  // found solution.
  if (s.AlignmentMode != core::Alignment::Goto && (!pointing::ValidStarRow(s, s.FirstStar) || !s.SolutionFound))
    return Refuse(session, kNoAlignmentStar);
  return true;
}

bool SelectEvent(app::MainState& s, app::Services& io, int n) { return pointing::ChooseEvent(s, io, n); }

bool SelectEventAndSite(Session& session, int event, int site, core::Alignment mode, std::ostream& err) {
  app::MainState& s = session.state;
  // The number is checked before any handler sees it, so an event of 0 or one past EventCount is
  // refused with the count the file holds.
  if (event < 1 || event > s.EventCount) {
    session.PrintMessages(err);
    err << "starwick-cli: there is no event " << event << " in " << (s.workDir / "Events.dat").string()
        << ", which holds " << s.EventCount << "\n";
    return false;
  }
  // The mode is stored before the selection, so the selection runs with the mode asked for.
  s.AlignmentMode = mode;
  if (!SelectEvent(s, session.io, event)) {
    session.PrintMessages(err);
    err << "starwick-cli: event " << event << " could not be selected\n";
    return false;
  }
  // Any negative site keeps the site the selection chose; valid sites run from 0 to SiteCount - 1,
  // so with 3 sites a site of 3 is refused.
  if (site >= 0) {
    if (site >= s.SiteCount) {
      session.PrintMessages(err);
      err << "starwick-cli: event " << event << " has no site " << site << "; its sites are 0 to " << s.SiteCount - 1
          << "\n";
      return false;
    }
    SelectSite(s, session.io, site);
  }
  return true;
}

void SelectSite(app::MainState& s, app::Services& io, int k) { pointing::ChooseSite(s, io, k); }

pointing::WorkingFiles LoadFiles(const std::filesystem::path& dir, const Args& args) {
  // Each call makes a new clock from the options, so the files are loaded as of --now.
  return pointing::LoadWorkingFiles(dir, DataDirectories(), args.MakeClock()->UtcNow());
}

pointing::SolveInput EventInput(const pointing::WorkingFiles& files, const Args& args, core::Alignment mode) {
  pointing::SolveInput in;
  in.files = &files;
  in.event = args.Whole("event", 0);
  in.site = args.Whole("site", -1);
  in.mode = mode;
  return in;
}

std::vector<std::string> SolveMessages(const pointing::WorkingFiles& files, const pointing::PointingSolution& p) {
  std::vector<std::string> all;
  for (const auto* list : {&files.messages, &p.messages})
    for (const std::string& m : *list)
      if (std::find(all.begin(), all.end(), m) == all.end()) all.push_back(m);
  return all;
}

std::unique_ptr<Session> SolvedSession(const Args& args, std::optional<core::Alignment> mode, std::ostream& err) {
  const auto dir = WorkDirectory(args, err);
  if (!dir) return nullptr;
  // The files are read and solved once; the session made below takes the solved state and does not
  // read them again.
  const pointing::WorkingFiles files = LoadFiles(*dir, args);
  if (!files.loaded) {
    ReportNotLoaded(files, *dir, err);
    return nullptr;
  }
  const pointing::SolvedSite solved =
      pointing::SolveSite(EventInput(files, args, mode.value_or(files.state.AlignmentMode)));
  // With no solved state, every message is printed once, followed by the solver's reason, and no
  // session is made.
  if (!solved.state) {
    for (const std::string& m : SolveMessages(files, solved.solution)) err << "message: " << core::ToUtf8(m) << "\n";
    err << "starwick-cli: " << core::ToUtf8(solved.solution.problem) << "\n";
    return nullptr;
  }
  auto session = std::make_unique<Session>(*dir, args.MakeClock());
  session->state = *solved.state;
  // The messages are copied into the scripted dialogs with `printed_` still 0, so the command's
  // first PrintMessages shows them together with its own.
  session->dialogs.messages = files.messages;
  for (const std::string& m : solved.stepMessages) session->dialogs.Message(m);
  return session;
}

int ReportNotLoaded(const pointing::WorkingFiles& files, const std::filesystem::path& dir, std::ostream& err) {
  std::vector<std::string> said;
  for (const std::string& m : files.messages)
    if (std::find(said.begin(), said.end(), m) == said.end()) {
      said.push_back(m);
      err << "message: " << core::ToUtf8(m) << "\n";
    }
  err << "starwick-cli: the program did not start in " << dir.string()
      << " (Starwick.ini and the data files are needed)\n";
  return kExitFailed;
}

namespace {

constexpr double kMaxNumber = 999999999;  // the largest event or site number taken

// The alignment modes' names on the command line and in JSON: Altazimuth, Equatorial, Goto.
const char* const kModeNames[] = {"altaz", "equatorial", "goto"};

// The choice index of --toggle picks the button at the same position in kToggles, so the two
// arrays must stay in the same order.
const char* const kToggleNames[] = {"mlight",   "tlight",    "eqgrid",   "algrid",   "finframe",
                                    "vidfinder", "telframe", "ccdframe", "const"};
constexpr charts::ChartToggle kToggles[] = {charts::ChartToggle::Mlight,   charts::ChartToggle::Tlight,
                                            charts::ChartToggle::Eqgrid,   charts::ChartToggle::Algrid,
                                            charts::ChartToggle::FinFrame, charts::ChartToggle::VidFinder,
                                            charts::ChartToggle::TelFrame, charts::ChartToggle::CCDFrame,
                                            charts::ChartToggle::Const};

}  // namespace

Option EventOption() {
  return {.name = "event", .kind = OptionKind::Whole, .value = "N",
          .help = "the event, numbered from 1 in file order", .min = 1, .max = kMaxNumber, .required = true};
}

Option SiteOption() {
  return {.name = "site", .kind = OptionKind::Whole, .value = "K",
          .help = "site K of the event instead of the one nearest home: from 0, in the order\n"
                  "the site list shows the sites (its central-line row not counted)",
          .min = 0, .max = kMaxNumber};
}

Option ModeOption(bool gotoAllowed) {
  Option o{.name = "mode", .kind = OptionKind::Choice, .help = "the alignment mode (default altaz)",
           .choices = {kModeNames[0], kModeNames[1]}};
  if (gotoAllowed) o.choices.push_back(kModeNames[2]);
  return o;
}

Option ToggleOption() {
  return {.name = "toggle", .kind = OptionKind::Choice, .value = "T",
          .help = "a display button to press: mlight, tlight, eqgrid, algrid, finframe,\n"
                  "vidfinder, telframe, ccdframe or const (the constellations, on at 32\n"
                  "degrees and off at 8 until pressed); may be given more than once",
          .choices = {std::begin(kToggleNames), std::end(kToggleNames)}, .repeatable = true};
}

// The choice index plus one is taken as the enum's value: "equatorial" is index 1 and gives 2, so
// core::Alignment must number its modes from 1 in the order of kModeNames.
core::Alignment ModeOf(const Args& args) { return static_cast<core::Alignment>(args.Choice("mode", 0) + 1); }

const char* ModeName(core::Alignment mode) {
  // Any mode other than these two gets the name "goto".
  return mode == core::Alignment::Altazimuth ? kModeNames[0] : mode == core::Alignment::Equatorial ? kModeNames[1] : kModeNames[2];
}

std::vector<charts::ChartToggle> TogglesOf(const Args& args) {
  std::vector<charts::ChartToggle> toggles;
  // Repeats are kept: "--toggle const --toggle const" gives Const twice, which presses the button
  // twice.
  for (int k : args.Choices("toggle")) toggles.push_back(kToggles[k]);
  return toggles;
}

std::unique_ptr<Session> OpenSession(const Args& args, std::ostream& err) {
  auto dir = WorkDirectory(args, err);
  if (!dir) return nullptr;
  return std::make_unique<Session>(*dir, args.MakeClock());
}

const std::vector<std::filesystem::path>& DataDirectories() {
  // A function-local static is initialised on the first call only; later calls return the same
  // vector.
  static const std::vector<std::filesystem::path> dirs = app::DataDirectories(app::ProgramDirectory());
  return dirs;
}

std::optional<std::filesystem::path> WorkDirectory(const Args& args, std::ostream& err) {
  // A working directory already set on the options is returned as it is, without being opened
  // again.
  if (args.workDir()) return args.workDir();
  std::string error;
  auto dir = app::OpenWorkDirectory(args.Get("dir"), app::DefaultWorkDirectory(), &error);
  // The two messages tell a bad --dir apart from a default directory that could not be opened or
  // made, whose reason comes back in `error`.
  if (!dir && args.Has("dir"))
    err << "starwick-cli: --dir " << Quoted(*args.Get("dir")) << " is not a directory\n";
  else if (!dir)
    err << "starwick-cli: " << error << "\n";
  return dir;
}

}  // namespace cli
