// starwick-cli sites: the navigator and site list of one event, as the window shows them
// after its date button (and optionally a row of the site list) is clicked.
#include <ostream>
#include <string>

#include "app/program_files.h"
#include "app/settings.h"
#include "app/settings_handlers.h"
#include "app/startup.h"
#include "astro/series_file.h"
#include "cli/session.h"
#include "core/text1252.h"
#include "core/text_fields.h"
#include "events/events_file.h"
#include "events/events_file_handlers.h"
#include "events/navigator.h"
#include "events/navigator_handlers.h"
#include "events/site_list.h"
#include "events/site_list_handlers.h"

namespace cli {
namespace {

constexpr int kExitNoSuchEvent = 1;

// A whole number option; false, with a message, when it is given but is not one.
bool WholeOption(const Args& args, const std::string& name, int& out, std::ostream& err) {
  auto text = args.Get(name);
  if (!text) return true;
  if (!core::IsWholeNumber(*text)) {
    err << "starwick-cli: --" << name << " needs a whole number, not \"" << *text << "\"\n";
    return false;
  }
  out = core::IntOf(*text);
  return true;
}

// What start-up does before and around loading the events: TT - UTC, the series file for
// the Moon and the planets, the settings (home site, camera frame) and the exposure margin.
void StartUp(Session& session) {
  app::MainState& s = session.state;
  s.DeltaT = app::DeltaT(*session.clock);
  std::string error;
  const auto series = app::FindDataFile(s, "Planet.dat", &error);
  if (!series || !astro::LoadSeries(s, *series, &error))
    session.dialogs.Message(error.empty() ? "Planet.dat could not be read!" : error);
  if (app::FileExists(s, app::kSettingsFile)) app::ApplySettings(s, session.io);
  events::LoadEvents(s, session.io);
  s.ExposureMargin = 4;
  if (s.FrameWidth < 15) s.ExposureMargin = s.FrameWidth < 8 ? 2 : 3;
}

void PrintDisplay(const app::MainState& s, std::ostream& out) {
  const app::Form1& f = s.form1;
  auto line = [&out](const std::string& name, const std::string& text) {
    out << name << ": " << core::ToUtf8(text) << "\n";
  };
  line("Frame1", f.Frame1.caption);
  line("Label42", f.Label42.caption);
  for (int k = 0; k < static_cast<int>(f.Nav.size()); ++k) line("Nav(" + std::to_string(k) + ")", f.Nav[k].caption);
  line("Frame5", f.Frame5.caption);
  line("Sit(2)", f.Sit[2].caption);
  line("UTdate", f.UTdate.caption);
  line("UTtime", f.UTtime.caption);
  out << "SiteList:\n";
  for (int r = 0; r < static_cast<int>(f.SiteList.items.size()); ++r)
    out << (r == f.SiteList.listIndex ? "> " : "  ") << core::ToUtf8(f.SiteList.items[r]) << "\n";
}

int Run(const Args& args, std::ostream& out, std::ostream& err) {
  for (const auto& [name, value] : args.all()) {
    if (name != "dir" && name != "now" && name != "event" && name != "site") {
      err << "starwick-cli: unknown option --" << name << "\n";
      return kExitBadArguments;
    }
  }
  int event = 0, site = -1;
  if (!args.Has("event")) {
    err << "starwick-cli: --event N is required\n";
    return kExitBadArguments;
  }
  if (!WholeOption(args, "event", event, err) || !WholeOption(args, "site", site, err)) return kExitBadArguments;
  const auto dir = WorkDirectory(args, err);
  if (!dir) return kExitBadArguments;
  Session session(*dir, args.MakeClock());
  app::MainState& s = session.state;
  StartUp(session);

  if (event < 1 || event > s.EventCount) {
    session.PrintMessages(err);
    err << "starwick-cli: there is no event " << event << " (the events file holds " << s.EventCount << ")\n";
    return kExitNoSuchEvent;
  }

  // The month of the event, then a click on its button.
  const std::string& date = events::EventLine(s, events::EventStart(s, event) + 14);
  s.NavYear = core::IntOf(core::Mid(date, 1, 4));
  s.NavMonth = core::IntOf(core::Mid(date, 6, 2));
  s.SelectedEvent = event;
  events::ShowEventPage(s, session.io, 0);
  events::EventDate_Click(s, session.io, event - s.PageFirstEvent);

  if (args.Has("site")) {
    int rows = static_cast<int>(s.form1.SiteList.items.size());
    if (site < 0 || site >= rows) {
      session.PrintMessages(err);
      err << "starwick-cli: the site list of event " << event << " has rows 0 to " << rows - 1 << ", not " << site
          << "\n";
      return kExitNoSuchEvent;
    }
    events::SelectSiteListRow(s, session.io, site);
  }
  session.PrintMessages(err);
  PrintDisplay(s, out);
  return 0;
}

const Registrar kRegistrar{{"sites",
                            "sites --event N [--site K] [--dir DIR]: the navigator and site list of event N "
                            "(after a click on site-list row K)",
                            {},
                            Run}};

}  // namespace
}  // namespace cli
