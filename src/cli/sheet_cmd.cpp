// starwick-cli sheet: the A4 alignment sheet of one event, as the Print Options' "OK"
// prints it, into a PDF file.
#include <QString>
#include <ostream>
#include <string>

#include "cli/print_run.h"
#include "handlers/chart_view.h"
#include "qt/printing.h"

namespace cli {
namespace {

int Run(const Args& args, std::ostream& out, std::ostream& err) {
  // Choice index 0 is "32", which gives the program's sheet scale; index 1 is "8", which gives a
  // width of 8.
  const float scale = args.Choice("scale", 0) == 0 ? charts::kSheetScale : 8;
  int exitCode = 0;
  // The PDF path is checked before any loading, so a missing or unwritable --pdf fails at once
  // with the exit code OutputPath set.
  auto pdf = OutputPath(args, "pdf", true, err, exitCode);
  if (!pdf) return exitCode;

  // Goto is not offered by this command's --mode, so the mode here is altaz or equatorial.
  auto session = SolvedSession(args, ModeOf(args), err);
  if (!session) return kExitFailed;
  charts::ChartView view;
  view.scale = scale;
  view.toggles = TogglesOf(args);
  // The chart view is set up with the chosen scale and toggles before the solution is checked; a
  // refused event prints its messages on `err` and starts no printer.
  charts::ShowChartView(session->state, session->io, view);
  if (!HasSolution(*session)) {
    session->PrintMessages(err);
    return kExitFailed;
  }

  // Qt is started only once there is a sheet to print.
  StartQt();
  auto printer = platform::PdfPrinter(QString::fromStdString(pdf->string()), "Starwick alignment sheet");
  const bool printed = PrintSelectedSheet(*session, !args.Has("black"), *printer, out);
  // EndDocument is called even when the sheet failed to print, so the document is always closed; a
  // count of 0 or a failed print is a failure, with the printer's error added when it has one.
  if (printer->EndDocument() == 0 || !printed) {
    err << "starwick-cli: nothing was printed to " << pdf->string()
        << (printer->OutputError().empty() ? "" : " (" + printer->OutputError() + ")") << "\n";
    return kExitFailed;
  }
  return 0;
}

const Registrar kRegistrar{
    {.name = "sheet",
     .summary = "the A4 alignment sheet of an event",
     .description =
         "Prints the A4 alignment sheet of event N into a PDF file, as the Print Options' \"OK\"\n"
         "prints it: the chart layout shown at the scale asked for, the display buttons pressed,\n"
         "in colour unless --black. An event whose target is below the horizon gives the\n"
         "program's message and exit code 1.",
     .options = {EventOption(), SiteOption(), ModeOption(false),
                 {.name = "scale", .kind = OptionKind::Choice, .help = "the chart's width in degrees (default 32)",
                  .choices = {"32", "8"}},
                 {.name = "black", .help = "print in black and white"},
                 ToggleOption(),
                 {.name = "pdf", .kind = OptionKind::Text, .value = "FILE", .help = "the PDF file to write",
                  .required = true}},
     .run = Run}};

}  // namespace
}  // namespace cli
