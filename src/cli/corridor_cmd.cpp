// starwick-cli corridor: the drift corridor chart of one event, as its window shows it (a
// PNG of the picture with its labels) and as it prints (a PDF sheet).
#include <QString>
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "charts/corridor.h"
#include "cli/print_run.h"
#include "core/text1252.h"
#include "events/event_view.h"
#include "handlers/pointing_solve.h"
#include "pointing/place.h"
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

  // The event solved at the site in the mode; the corridor is drawn from the solution.
  const auto dir = WorkDirectory(args, err);
  if (!dir) return kExitBadArguments;
  const pointing::WorkingFiles files = LoadFiles(*dir, args);
  if (!files.loaded) return ReportNotLoaded(files, *dir, err);
  const pointing::PointingSolution p = pointing::Solve(EventInput(files, args, ModeOf(args)));
  std::vector<std::string> said = SolveMessages(files, p);
  // Nothing to draw without a pointing; a Goto halt after the event at this site (the
  // default halt is the site nearest home's) still has its corridor.
  if (!p.solved() && p.outcome != pointing::Outcome::HaltAfterEvent) {
    for (const std::string& m : said) err << "message: " << core::ToUtf8(m) << "\n";
    if (!p.problem.empty()) err << "starwick-cli: " << core::ToUtf8(p.problem) << "\n";
    return kExitFailed;
  }
  const app::MainState& program = files.state;
  const charts::CorridorPlan plan =
      charts::CorridorOf(p, events::SiteNameOf(p.siteLine), program, code, !args.Has("from-alignment"));
  constexpr int kShown = 1;  // the window's first drawing shows its second picture
  StartQt();
  platform::QtDrawSurface picture{kPictureWidth, kPictureHeight, program.form2.Picture1[kShown].back};
  std::unique_ptr<platform::QtDrawSurface> printer;
  if (pdf) printer = platform::PdfPrinter(QString::fromStdString(pdf->string()), "Starwick drift corridor");
  const charts::DrawnCorridor drawn =
      charts::DrawCorridor(plan, pointing::OnDateOf(program, p.eventJD), &picture, printer.get());
  const std::string& problem = drawn.catalogueProblem;
  catalog::ProblemLatch shown = program.TychoProblem;  // a problem the loading said is not said again
  if (shown.ShouldReport(problem) && std::find(said.begin(), said.end(), problem) == said.end()) said.push_back(problem);
  if (printer && printer->EndDocument() == 0) {
    err << "starwick-cli: nothing was printed to " << pdf->string()
        << (printer->OutputError().empty() ? "" : " (" + printer->OutputError() + ")") << "\n";
    return 1;
  }
  // What was said, each once: the loading's, the solve's and the drawing's.
  for (const std::string& m : said) out << "message: " << core::ToUtf8(m) << "\n";
  if (png) {
    charts::DrawCorridorLabels(drawn.labels, picture);
    std::string why;
    if (!platform::SavePng(picture.Picture(), png->string(), &why)) {
      err << "starwick-cli: " << why << "\n";
      return 1;
    }
  }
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
