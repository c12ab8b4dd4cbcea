#include "cli/session.h"

#include <system_error>

#include "core/text1252.h"
#include "events/event_text.h"
#include "events/events_file.h"
#include "events/navigator.h"
#include "events/site_list.h"

namespace cli {

Session::Session(std::filesystem::path dir, std::unique_ptr<platform::Clock> c)
    : clock(std::move(c)), io{dialogs, *clock} {
  state.workDir = std::move(dir);
}

void Session::PrintMessages(std::ostream& out) {
  for (; printed_ < dialogs.messages.size(); ++printed_)
    out << "message: " << core::ToUtf8(dialogs.messages[printed_]) << "\n";
}

bool SelectEventNumber(app::MainState& s, app::Services& io, int n) {
  int start = events::EventStart(s, n);
  const std::string& date = events::EventLine(s, start + 9 + 5);
  s.NavYear = events::IntOf(events::Mid(date, 1, 4));
  s.NavMonth = events::IntOf(events::Mid(date, 6, 2));
  s.SelectedEvent = s.NextEventNumber = n;
  events::ShowEventPage(s, io, 0);
  int k = n - s.PageFirstEvent;
  if (s.SelectedEvent != n && k >= 0 && k < static_cast<int>(s.form1.EventDate.size())) events::EventDate_Click(s, io, k);
  return s.SelectedEvent == n;
}

void SelectSite(app::MainState& s, app::Services& io, int k) {
  events::SelectSiteListRow(s, io, k + (s.CentralRow <= k ? 1 : 0));
}

std::unique_ptr<Session> OpenSession(const Args& args, std::ostream& err) {
  for (const auto& [name, value] : args.all()) {
    if (name != "dir" && name != "now") {
      err << "starwick-cli: unknown option --" << name << "\n";
      return nullptr;
    }
  }
  std::filesystem::path dir = args.Get("dir").value_or(".");
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    err << "starwick-cli: --dir " << dir.string() << " is not a directory\n";
    return nullptr;
  }
  return std::make_unique<Session>(dir, args.MakeClock());
}

}  // namespace cli
