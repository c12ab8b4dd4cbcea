#include "cli/session.h"

#include "app/program_files.h"
#include "app/startup.h"
#include "core/text1252.h"
#include "core/text_fields.h"
#include "events/events_file.h"
#include "events/navigator_handlers.h"
#include "events/site_list_handlers.h"

namespace cli {

Session::Session(std::filesystem::path dir, std::unique_ptr<platform::Clock> c)
    : clock(std::move(c)), io{dialogs, *clock} {
  state.workDir = std::move(dir);
  state.dataDirs = DataDirectories();
}

void Session::PrintMessages(std::ostream& out) {
  for (; printed_ < dialogs.messages.size(); ++printed_)
    out << "message: " << core::ToUtf8(dialogs.messages[printed_]) << "\n";
}

bool SelectEvent(app::MainState& s, app::Services& io, int n) {
  const int start = events::EventStart(s, n);
  const std::string& date = events::EventLine(s, start + 9 + 5);
  s.NavYear = core::IntOf(core::Mid(date, 1, 4));
  s.NavMonth = core::IntOf(core::Mid(date, 6, 2));
  s.SelectedEvent = s.NextEventNumber = n;
  events::ShowEventPage(s, io, 0);
  const int k = n - s.PageFirstEvent;
  if (s.SelectedEvent != n && k >= 0 && k < static_cast<int>(s.form1.EventDate.size()))
    events::EventDate_Click(s, io, k);
  return s.SelectedEvent == n;
}

void SelectSite(app::MainState& s, app::Services& io, int k) {
  events::SelectSiteListRow(s, io, k + (s.CentralRow <= k ? 1 : 0));
}

bool ReadToggles(const Args& args, std::vector<charts::ChartToggle>& toggles, std::ostream& err) {
  static const char* const names[] = {"mlight", "tlight", "eqgrid", "algrid", "finframe", "vidfinder", "telframe", "ccdframe"};
  static constexpr charts::ChartToggle kinds[] = {charts::ChartToggle::Mlight,   charts::ChartToggle::Tlight,
                                                  charts::ChartToggle::Eqgrid,   charts::ChartToggle::Algrid,
                                                  charts::ChartToggle::FinFrame, charts::ChartToggle::VidFinder,
                                                  charts::ChartToggle::TelFrame, charts::ChartToggle::CCDFrame};
  for (const std::string& name : args.GetAll("toggle")) {
    int found = -1;
    for (int k = 0; k < 8; ++k)
      if (name == names[k]) found = k;
    if (found < 0) {
      err << "starwick-cli: --toggle is one of mlight, tlight, eqgrid, algrid, finframe, vidfinder, telframe, "
             "ccdframe, not \""
          << name << "\"\n";
      return false;
    }
    toggles.push_back(kinds[found]);
  }
  return true;
}

std::unique_ptr<Session> OpenSession(const Args& args, std::ostream& err) {
  for (const auto& [name, value] : args.all()) {
    if (name != "dir" && name != "now") {
      err << "starwick-cli: unknown option --" << name << "\n";
      return nullptr;
    }
  }
  auto dir = WorkDirectory(args, err);
  if (!dir) return nullptr;
  return std::make_unique<Session>(*dir, args.MakeClock());
}

const std::vector<std::filesystem::path>& DataDirectories() {
  static const std::vector<std::filesystem::path> dirs = app::DataDirectories(app::ProgramDirectory());
  return dirs;
}

std::optional<std::filesystem::path> WorkDirectory(const Args& args, std::ostream& err) {
  std::string error;
  auto dir = app::OpenWorkDirectory(args.Get("dir"), app::DefaultWorkDirectory(), &error);
  if (!dir) err << "starwick-cli: " << (args.Has("dir") ? "--dir " : "") << error << "\n";
  return dir;
}

bool StartProgramIn(Session& session, const std::filesystem::path& dir, std::ostream& err) {
  if (app::Form1_Load(session.state, session.io) == app::StartUpResult::MainWindowShown) return true;
  session.PrintMessages(err);
  err << "starwick-cli: the program did not start in " << dir.string()
      << " (Starwick.ini and the data files are needed)\n";
  return false;
}

bool StartForEvent(Session& session, const std::filesystem::path& dir, int n, std::ostream& err) {
  if (!StartProgramIn(session, dir, err)) return false;
  if (n <= session.state.EventCount) return true;
  session.PrintMessages(err);
  err << "starwick-cli: there is no event " << n << " in " << (dir / "Events.dat").string() << ", which holds "
      << session.state.EventCount << "\n";
  return false;
}

}  // namespace cli
