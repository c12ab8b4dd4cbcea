// starwick-cli corridor: the drift corridor chart of one event, as its window shows it (a
// PNG of the picture with its labels) and as it prints (a PDF sheet).
#include <QString>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "charts/corridor.h"
#include "cli/print_run.h"
#include "core/text1252.h"
#include "handlers/pointing_solve.h"
#include "platform/scripted_dialogs.h"
#include "qt/printing.h"
#include "qt/qt_draw_surface.h"

namespace cli {
namespace {

constexpr int kPictureWidth = (app::kCorridorPictureWidth + 14) / 15;  // pixels of 15 twips
constexpr int kPictureHeight = (app::kCorridorPictureHeight + 14) / 15;

int Run(const Args& args, std::ostream& out, std::ostream& err) {
  const int code = args.Choice("hours", 0) + 1;  // the corridor's length as its option button: 1 to 4
  if (!args.Has("png") && !args.Has("pdf")) return UsageError(args, "corridor needs --png FILE, --pdf FILE or both", err);
  int exitCode = 0;
  auto png = OutputPath(args, "png", false, err, exitCode);
  if (exitCode != 0) return exitCode;
  auto pdf = OutputPath(args, "pdf", false, err, exitCode);
  if (exitCode != 0) return exitCode;

  // The event solved at the site in the mode; the corridor is drawn on the program as solved.
  const auto dir = WorkDirectory(args, err);
  if (!dir) return kExitBadArguments;
  const pointing::WorkingFiles files = LoadFiles(*dir, args);
  if (!files.loaded) return ReportNotLoaded(files, *dir, err);
  const pointing::SolvedSite solved = pointing::SolveSite(EventInput(files, args, ModeOf(args)));
  const std::vector<std::string> said = SolveMessages(files, solved.solution);
  // Nothing to draw without a pointing; a Goto halt after the event at this site (the
  // default halt is the site nearest home's) still has its corridor.
  const pointing::Outcome outcome = solved.solution.outcome;
  if (!solved.state || outcome == pointing::Outcome::BelowHorizon || outcome == pointing::Outcome::NoAlignmentStar) {
    for (const std::string& m : said) err << "message: " << core::ToUtf8(m) << "\n";
    if (!solved.solution.problem.empty()) err << "starwick-cli: " << core::ToUtf8(solved.solution.problem) << "\n";
    return kExitFailed;
  }
  app::MainState s = *solved.state;
  platform::ScriptedDialogs dialogs;
  dialogs.messages = said;
  platform::FixedClock clock(files.now);
  app::Services io{dialogs, clock};
  StartQt();
  platform::QtDrawSurface pictures[2] = {{kPictureWidth, kPictureHeight, s.form2.Picture1[0].back},
                                         {kPictureWidth, kPictureHeight, s.form2.Picture1[1].back}};
  io.corridorPictures = {&pictures[0], &pictures[1]};
  s.CorridorHours = code;
  s.AutoCorridor = !args.Has("from-alignment");
  charts::DrawCorridorChart(s, io);
  s.form2.window.visible = true;
  if (pdf) {
    auto printer = platform::PdfPrinter(QString::fromStdString(pdf->string()), "Starwick drift corridor");
    s.PrintCorridor = true;
    charts::DrawCorridorChart(s, io, printer.get());
    if (printer->EndDocument() == 0) {
      err << "starwick-cli: nothing was printed to " << pdf->string()
          << (printer->OutputError().empty() ? "" : " (" + printer->OutputError() + ")") << "\n";
      return 1;
    }
  }
  // What was said, each once: the loading's, the solve's and the drawing's.
  std::vector<std::string> printed;
  for (const std::string& m : dialogs.messages)
    if (std::find(printed.begin(), printed.end(), m) == printed.end()) {
      printed.push_back(m);
      out << "message: " << core::ToUtf8(m) << "\n";
    }
  if (png) {
    platform::QtDrawSurface& shown = pictures[s.CorridorPicture];
    charts::DrawCorridorLabels(s, shown);
    std::string why;
    if (!platform::SavePng(shown.Picture(), png->string(), &why)) {
      err << "starwick-cli: " << why << "\n";
      return 1;
    }
  }
  io.corridorPictures = {nullptr, nullptr};
  return 0;
}

const Registrar kRegistrar{
    {.name = "corridor",
     .summary = "the drift corridor chart of an event",
     .description =
         "Draws the drift corridor chart of event N as its window shows it (a PNG of the picture\n"
         "with its labels) and as it prints (a PDF sheet); at least one of --png and --pdf.",
     .options = {EventOption(), SiteOption(), ModeOption(true),
                 {.name = "hours", .kind = OptionKind::Choice, .help = "the corridor's length in hours (default 1)",
                  .choices = {"1", "1.5", "2", "3"}},
                 {.name = "from-alignment", .help = "the rows run from the alignment time instead of around the event"},
                 {.name = "png", .kind = OptionKind::Text, .value = "FILE", .help = "write the window's picture to FILE"},
                 {.name = "pdf", .kind = OptionKind::Text, .value = "FILE", .help = "print the corridor sheet into FILE"}},
     .run = Run}};

}  // namespace
}  // namespace cli
