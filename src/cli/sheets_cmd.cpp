// starwick-cli sheets: the night's pack in one go, one alignment sheet for each event whose
// time at its nearest site falls within the days asked for, in time order, in one PDF.
#include <QString>
#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "astro/time.h"
#include "charts/deployment_page.h"
#include "cli/print_run.h"
#include "handlers/pointing_solve.h"
#include "handlers/station_pack.h"
#include "core/text1252.h"
#include "core/text_fields.h"
#include "events/events_file.h"
#include "pointing/goto_solution.h"
#include "qt/printing.h"

namespace cli {
namespace {

double JulianDate(int year, int month, int day, int hour) {
  astro::WorkDate w;
  w.Year = year, w.Month = month, w.Day = day, w.Hour = hour, w.Minute = 0, w.Second = 0;
  astro::CALJUL(w);
  return w.JD;
}

// The longest span of days taken.
constexpr double kMaxDays = 3660;

// Every station of one event: the deployment page, then each station's sheet as `sheet
// --site K` prints it. Written only when whole; a station without a solution gets no sheet
// and the page names it with its reason.
int RunAllSites(const Args& args, std::ostream& out, std::ostream& err) {
  if (!args.Has("event")) return UsageError(args, "--all-sites needs --event N", err);
  if (args.Has("from") || args.Has("days")) return UsageError(args, "--all-sites takes no --from or --days", err);
  const int event = args.Whole("event", 0);
  int exitCode = 0;
  auto pdf = OutputPath(args, "pdf", true, err, exitCode);
  if (!pdf) return exitCode;
  const auto dir = WorkDirectory(args, err);
  if (!dir) return kExitBadArguments;
  const pointing::WorkingFiles files = LoadFiles(*dir, args);
  if (!files.loaded) return ReportNotLoaded(files, *dir, err);

  const charts::StationPack pack =
      charts::PlanStationPack(files, event, ModeOf(args), args.Number("gap", charts::kDefaultSetUpGapMinutes));
  const auto nothing = [&](const std::string& why) {
    err << "starwick-cli: " << why << (why.empty() ? "" : ": ") << "nothing was printed to " << pdf->string() << "\n";
    return kExitFailed;
  };
  if (!pack.stations.chosen) {
    for (const auto& m : pack.stations.messages) err << "message: " << core::ToUtf8(m) << "\n";
    return nothing(core::ToUtf8(pack.nothing));
  }
  // What loading the files said (a missing catalogue), once for the whole pack.
  for (const auto& m : files.messages) out << "message: " << core::ToUtf8(m) << "\n";
  for (const charts::Station& st : pack.stations.list)
    if (!st.solution.solved()) out << "message: " << core::ToUtf8(charts::WithoutSheet(st)) << ": no sheet\n";
  if (!pack.nothing.empty()) return nothing(core::ToUtf8(pack.nothing));

  StartQt();
  auto printer = platform::PdfPrinter(QString::fromStdString(pdf->string()), "Starwick deployment pack");
  const charts::PackPrinted printed = charts::PrintStationPack(files, pack, !args.Has("black"), *printer);
  for (const auto& m : printed.messages)
    if (std::find(files.messages.begin(), files.messages.end(), m) == files.messages.end())
      out << "message: " << core::ToUtf8(m) << "\n";
  if (!printed.problem.empty()) {
    printer->AbandonDocument();
    return nothing(core::ToUtf8(printed.problem));
  }
  const int pages = printer->EndDocument();
  if (pages == 0 || !printer->OutputError().empty()) return nothing(printer->OutputError());
  out << pages << (pages == 1 ? " page" : " pages") << " printed to " << pdf->string() << "\n";
  return 0;
}

int Run(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.Has("all-sites")) return RunAllSites(args, out, err);
  if (args.Has("event") || args.Has("gap")) return UsageError(args, "--event and --gap go with --all-sites", err);
  if (!args.Has("from")) return UsageError(args, "sheets needs --from YYYY-MM-DD (or --all-sites --event N)", err);
  const Args::Date from = args.DateOf("from");
  const int days = args.Whole("days", 1);
  const core::Alignment mode = ModeOf(args);
  int exitCode = 0;
  auto pdf = OutputPath(args, "pdf", true, err, exitCode);
  if (!pdf) return exitCode;

  const auto dir = WorkDirectory(args, err);
  if (!dir) return kExitFailed;
  const pointing::WorkingFiles files = LoadFiles(*dir, args);
  if (!files.loaded) return ReportNotLoaded(files, *dir, err);
  // The loading's own messages: a partly read events file, a missing catalogue.
  {
    Session said(*dir, args.MakeClock());
    said.dialogs.messages = files.messages;
    said.PrintMessages(out);
  }
  app::MainState loaded = files.state;  // the events' first dates, read where the file holds them
  const double first = JulianDate(from.year, from.month, from.day, 12), last = first + days;

  // The events of the window by their time at the nearest site, which the selection finds;
  // the first site's date, in the file, rules out the events far from the window at once.
  struct Chosen {
    double jd;
    int event;
  };
  std::vector<Chosen> chosen;
  for (int n = 1; n <= loaded.EventCount; ++n) {
    const std::string& date = events::EventLine(loaded, events::EventStart(loaded, n) + 9 + 5);
    const double listed = JulianDate(core::IntOf(core::Mid(date, 1, 4)), core::IntOf(core::Mid(date, 6, 2)),
                                     core::IntOf(core::Mid(date, 9, 2)), 0);
    if (listed < first - 2 || listed > last + 1) continue;
    const std::optional<double> jd = pointing::ChosenEventJD(files, n);
    if (!jd) {
      err << "starwick-cli: event " << n << " of " << (files.state.workDir / "Events.dat").string()
          << " has no sites\n";
      return 1;
    }
    if (*jd >= first && *jd < last) chosen.push_back({*jd, n});
  }
  std::stable_sort(chosen.begin(), chosen.end(), [](const Chosen& a, const Chosen& b) { return a.jd < b.jd; });
  const std::string daysAsked = "from 12:00 UT of " + args.Get("from").value_or("") + ", " + std::to_string(days) +
                                 (days == 1 ? " day" : " days");
  if (chosen.empty()) {
    // Nothing to print is no pack: the destination is left as it is.
    err << "starwick-cli: no event falls in the days asked (" << daysAsked << "): nothing was printed to "
        << pdf->string() << "\n";
    return kExitFailed;
  }

  StartQt();
  auto printer = platform::PdfPrinter(QString::fromStdString(pdf->string()), "Starwick alignment sheets");
  int printed = 0;
  for (const Chosen& c : chosen) {
    // Each sheet starts from the files as read, the event chosen at the site nearest home.
    pointing::SolveInput in;
    in.files = &files;
    in.event = c.event;
    in.mode = mode;
    const pointing::SolvedSite solved = pointing::SolveSite(in);
    if (!solved.state) {
      // Part of the night's sheets is no answer: nothing is left at the destination.
      printer->AbandonDocument();
      err << "starwick-cli: nothing was printed to " << pdf->string() << "\n";
      return kExitFailed;
    }
    const auto session = std::make_unique<Session>(*dir, args.MakeClock());
    app::MainState& s = session->state;
    s = *solved.state;
    if (!HasSolution(*session)) {
      session->ForgetMessages();
      session->dialogs.Message("Event " + std::to_string(c.event) + " " + events::EventLine(s, s.SelectedBlock) +
                               (s.TargetAlt < 0 ? " is below the horizon: no sheet"
                                                : " has no alignment star that reaches its target: no sheet"));
      session->PrintMessages(out);
      continue;
    }
    if (printed > 0) printer->EndPage();
    if (PrintSelectedSheet(*session, !args.Has("black"), *printer, out)) ++printed;
  }
  if (printed == 0) {
    printer->AbandonDocument();
    err << "starwick-cli: no event of the days asked (" << daysAsked << ") has a sheet: nothing was printed to "
        << pdf->string() << "\n";
    return kExitFailed;
  }
  const int pages = printer->EndDocument();
  if (!printer->OutputError().empty()) {
    err << "starwick-cli: nothing was printed to " << pdf->string() << " (" << printer->OutputError() << ")\n";
    return 1;
  }
  out << pages << (pages == 1 ? " sheet" : " sheets") << " printed to " << pdf->string() << "\n";
  return 0;
}

const Registrar kRegistrar{
    {.name = "sheets",
     .summary = "the alignment sheets of the events from 12:00 UT of a date, in one PDF",
     .description =
         "Prints the night's pack: one alignment sheet for each event whose time at its nearest\n"
         "site falls within the days from 12:00 UT of the date given, in time order, into one PDF\n"
         "file. An event whose target is below the horizon is named and gets no sheet; the last\n"
         "line says how many sheets were printed. Exits 1, touching no file, when no event falls\n"
         "in the days asked or none of them has a sheet.\n"
         "With --all-sites --event N it prints the pack of one event's stations instead: the\n"
         "deployment page (the stations in set-up order, their chords across the path, the\n"
         "combined magnitude and drop), then each station's sheet as `sheet --site K` prints it,\n"
         "in the same order.\n"
         "A station without a pointing is named on the page and gets no sheet.",
     .options = {{.name = "from", .kind = OptionKind::Date, .value = "YYYY-MM-DD",
                  .help = "the first day, from 12:00 UT"},
                 {.name = "days", .kind = OptionKind::Whole, .value = "N",
                  .help = "the number of days (default 1, at most 3660)", .min = 1, .max = kMaxDays},
                 ModeOption(false),
                 {.name = "all-sites", .help = "every station of one event (--event N) instead of the days' events"},
                 [] {
                   Option event = EventOption();
                   event.required = false;
                   event.help += " (with --all-sites)";
                   return event;
                 }(),
                 {.name = "gap", .kind = OptionKind::Number, .value = "MIN",
                  .help = "mark stations whose alignment times lie closer than MIN minutes (default 10)",
                  .min = 0, .max = 1440},
                 {.name = "black", .help = "print the sheets in black and white"},
                 {.name = "pdf", .kind = OptionKind::Text, .value = "FILE", .help = "the PDF file to write",
                  .required = true}},
     .run = Run}};

}  // namespace
}  // namespace cli
