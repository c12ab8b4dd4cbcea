// starwick-cli sheets: the night's pack in one go, one alignment sheet for each event whose
// time at its nearest site falls within the days asked for, in time order, in one PDF.
#include <QString>
#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "astro/time.h"
#include "cli/print_run.h"
#include "core/text1252.h"
#include "core/text_fields.h"
#include "events/events_file.h"
#include "platform/qt/printing.h"

namespace cli {
namespace {

double JulianDate(int year, int month, int day, int hour) {
  astro::WorkDate w;
  w.Year = year, w.Month = month, w.Day = day, w.Hour = hour, w.Minute = 0, w.Second = 0;
  astro::CALJUL(w);
  return w.JD;
}

constexpr const char* kUsage =
    "sheets --from YYYY-MM-DD [--days N] [--mode altaz|equatorial] --pdf FILE [--dir DIR]: the alignment sheets "
     "of the events from 12:00 UT of that date, in one PDF";

int RunCommand(const Args& args, std::ostream& out, std::ostream& err) {
  if (!OnlyOptions(args, {"from", "days", "mode", "pdf"}, err)) return kExitBadArguments;
  const std::string from = args.Get("from").value_or("");
  int year = 0, month = 0, day = 0;
  char end = 0;
  if (std::sscanf(from.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &end) != 3 || month < 1 || month > 12 ||
      day < 1 || day > 31) {
    err << "starwick-cli: sheets needs --from YYYY-MM-DD\n";
    return kExitBadArguments;
  }
  double days = 1;
  if (!args.GetNumber("days", days, err)) return kExitBadArguments;
  if (days < 1 || days != static_cast<int>(days)) {
    err << "starwick-cli: --days is a whole number of days from 1\n";
    return kExitBadArguments;
  }
  const int mode = ReadMode(args, false, err);
  if (mode == 0) return kExitBadArguments;
  int exitCode = 0;
  auto pdf = OutputPath(args, "pdf", true, err, exitCode);
  if (!pdf) return exitCode;

  auto session = StartProgram(args, err);
  if (!session) return 1;
  app::MainState& s = session->state;
  const double first = JulianDate(year, month, day, 12), last = first + days;

  // The events of the window by their time at the nearest site, which the selection finds;
  // the first site's date, in the file, rules out the events far from the window at once.
  struct Chosen {
    double jd;
    int event;
  };
  std::vector<Chosen> chosen;
  for (int n = 1; n <= s.EventCount; ++n) {
    const std::string& date = events::EventLine(s, events::EventStart(s, n) + 9 + 5);
    const double listed = JulianDate(core::IntOf(core::Mid(date, 1, 4)), core::IntOf(core::Mid(date, 6, 2)),
                                     core::IntOf(core::Mid(date, 9, 2)), 0);
    if (listed < first - 2 || listed > last + 1) continue;
    if (!SelectForPrinting(*session, n, -1, mode, err)) return 1;
    if (s.EventJD >= first && s.EventJD < last) chosen.push_back({s.EventJD, n});
  }
  std::stable_sort(chosen.begin(), chosen.end(), [](const Chosen& a, const Chosen& b) { return a.jd < b.jd; });
  session->dialogs.messages.clear();

  StartQt();
  auto printer = platform::PdfPrinter(QString::fromStdString(pdf->string()), "Starwick alignment sheets");
  int printed = 0;
  for (const Chosen& c : chosen) {
    if (!SelectForPrinting(*session, c.event, -1, mode, err)) return 1;
    if (s.TargetAlt < 0) {
      session->dialogs.Message("Event " + std::to_string(c.event) + " " + s.form1.Nav[0].caption +
                               " is below the horizon: no sheet");
      session->PrintMessages(out);
      continue;
    }
    session->dialogs.messages.clear();
    if (printed > 0) printer->EndPage();
    if (PrintSelectedSheet(*session, true, *printer, out)) ++printed;
  }
  const int pages = printer->EndDocument();
  if (!printer->OutputError().empty()) {
    err << "starwick-cli: nothing was printed to " << pdf->string() << " (" << printer->OutputError() << ")\n";
    return 1;
  }
  out << pages << (pages == 1 ? " sheet" : " sheets") << " printed to " << pdf->string() << "\n";
  return 0;
}

int Run(const Args& args, std::ostream& out, std::ostream& err) {
  return WithUsage(RunCommand(args, out, err), kUsage, err);
}

const Registrar kRegistrar{
    {"sheets",
     kUsage,
     {},
     Run}};

}  // namespace
}  // namespace cli
