// starwick-cli sites: the navigator and site list of one event, as the window shows them
// after its date button (and optionally a row of the site list) is clicked.
#include <ostream>
#include <string>

#include "app/program_files.h"
#include "app/settings.h"
#include "astro/series_file.h"
#include "cli/session.h"
#include "core/text1252.h"
#include "core/text_fields.h"
#include "events/event_view.h"
#include "events/events_file.h"
#include "handlers/events_file_handlers.h"
#include "handlers/settings_handlers.h"
#include "handlers/startup.h"

namespace cli {
namespace {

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

// The view, keyed by the names its texts have in the window.
void PrintView(const events::EventView& v, std::ostream& out) {
  auto line = [&out](const std::string& name, const std::string& text) {
    out << name << ": " << core::ToUtf8(text) << "\n";
  };
  line("Frame1", v.monthHeading);
  line("Label42", v.monthLine);
  for (int k = 0; k < events::kDetailLabels; ++k) line("Nav(" + std::to_string(k) + ")", v.details[k]);
  line("Frame5", v.siteCount);
  line("Sit(2)", v.uncertainty);
  line("UTdate", v.gotoDate);
  line("UTtime", v.gotoTime);
  out << "SiteList:\n";
  for (int r = 0; r < static_cast<int>(v.siteRows.size()); ++r)
    out << (r == v.chosenRow ? "> " : "  ") << core::ToUtf8(v.siteRows[r]) << "\n";
}

int Run(const Args& args, std::ostream& out, std::ostream& err) {
  const int event = args.Whole("event", 0);
  const auto dir = WorkDirectory(args, err);
  if (!dir) return kExitBadArguments;
  Session session(*dir, args.MakeClock());
  app::MainState& s = session.state;
  StartUp(session);

  if (!SelectEventAndSite(session, event, args.Whole("site", -1), s.AlignmentMode, err)) return kExitFailed;
  // The list is the asked event's even when its target is below the horizon at the chosen
  // site: it is shown, and the message and the exit code say so. (The list shows the
  // circumstances, not the pointing, which the other commands need.)
  const bool above = TargetAboveHorizon(session);
  session.PrintMessages(err);
  PrintView(events::EventViewOf(s), out);
  return above ? 0 : kExitFailed;
}

const Registrar kRegistrar{
    {.name = "sites",
     .summary = "the navigator and site list of event N (and site K chosen)",
     .description =
         "Shows the navigator and the site list of event N as the main window shows them after\n"
         "a click on its date button, and after a click on site K in the list when --site is given;\n"
         "the chosen row is marked \">\". Works without Starwick.ini (home then at 0, 0).",
     .options = {EventOption(), SiteOption()},
     .run = Run}};

}  // namespace
}  // namespace cli
