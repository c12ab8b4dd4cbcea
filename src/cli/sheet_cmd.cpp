// starwick-cli sheet: the A4 alignment sheet of one event, as the Print Options' "OK"
// prints it, into a PDF file.
#include <QString>
#include <ostream>
#include <string>

#include "charts/chart_handlers.h"
#include "cli/print_run.h"
#include "platform/qt/printing.h"

namespace cli {
namespace {

constexpr const char* kUsage =
    "sheet --event N [--site K] [--mode altaz|equatorial] [--scale 32|8] [--black] [--toggle NAME]... --pdf FILE "
     "[--dir DIR]: the A4 alignment sheet of an event";

int RunCommand(const Args& args, std::ostream& out, std::ostream& err) {
  if (!OnlyOptions(args, {"event", "site", "mode", "scale", "black", "toggle", "pdf"}, err)) return kExitBadArguments;
  double event = 0, site = -1, scale = 32;
  if (!args.GetNumber("event", event, err) || !args.GetNumber("site", site, err) ||
      !args.GetNumber("scale", scale, err))
    return kExitBadArguments;
  if (event < 1 || event != static_cast<int>(event)) {
    err << "starwick-cli: sheet needs --event N, an event number from 1\n";
    return kExitBadArguments;
  }
  if (scale != 32 && scale != 8) {
    err << "starwick-cli: --scale is 32 or 8\n";
    return kExitBadArguments;
  }
  const int mode = ReadMode(args, false, err);
  if (mode == 0) return kExitBadArguments;
  std::vector<charts::ChartToggle> toggles;
  if (!ReadToggles(args, toggles, err)) return kExitBadArguments;
  int exitCode = 0;
  auto pdf = OutputPath(args, "pdf", true, err, exitCode);
  if (!pdf) return exitCode;

  auto session = StartProgram(args, err);
  if (!session || !SelectForPrinting(*session, static_cast<int>(event), static_cast<int>(site), mode, err)) return 1;
  app::MainState& s = session->state;
  if (s.ChartOn != 1) charts::Showchart_Click(s, session->io, 0);
  if (scale != s.ChartScale) charts::Zoom_Click(s, session->io, static_cast<float>(scale));
  for (charts::ChartToggle t : toggles) charts::Toggle_Click(s, session->io, t);

  StartQt();
  auto printer = platform::PdfPrinter(QString::fromStdString(pdf->string()), "Starwick alignment sheet");
  const bool printed = PrintSelectedSheet(*session, !args.Has("black"), *printer, out);
  if (printer->EndDocument() == 0 || !printed) {
    err << "starwick-cli: nothing was printed to " << pdf->string()
        << (printer->OutputError().empty() ? "" : " (" + printer->OutputError() + ")") << "\n";
    return 1;
  }
  return 0;
}

int Run(const Args& args, std::ostream& out, std::ostream& err) {
  return WithUsage(RunCommand(args, out, err), kUsage, err);
}

const Registrar kRegistrar{
    {"sheet",
     kUsage,
     {"black"},
     Run}};

}  // namespace
}  // namespace cli
