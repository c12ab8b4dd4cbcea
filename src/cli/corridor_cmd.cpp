// starwick-cli corridor: the drift corridor chart of one event, as its window shows it (a
// PNG of the picture with its labels) and as it prints (a PDF sheet).
#include <QString>
#include <ostream>
#include <string>

#include "charts/corridor.h"
#include "cli/print_run.h"
#include "handlers/corridor_handlers.h"
#include "qt/printing.h"
#include "qt/qt_draw_surface.h"

namespace cli {
namespace {

constexpr int kPictureWidth = (app::kCorridorPictureWidth + 14) / 15;  // pixels of 15 twips
constexpr int kPictureHeight = (app::kCorridorPictureHeight + 14) / 15;

// The labels of the shown picture drawn into it, as the window shows them over it.
void DrawLabels(const app::MainState& s, platform::DrawSurface& picture) {
  const app::Form2& w = s.form2;
  const bool first = s.CorridorPicture == 0;
  for (const core::Control& c : first ? w.Label3 : w.Label4) {
    if (!c.visible) continue;
    const double width = picture.TextWidth(c.caption, "Small Fonts", 6.75, false);
    picture.SetCurrentPosition(c.left + (c.width - width) / 2, c.top);
    picture.Text(c.caption, "Small Fonts", 6.75, false, c.fore, false);
  }
  for (const auto& row : first ? w.RowA : w.RowB)
    for (const core::Control& c : row) {
      if (!c.visible) continue;
      picture.SetCurrentPosition(c.left, c.top);
      picture.Text(c.caption, "Small Fonts", 5.25, false, c.fore, false);
    }
}

int Run(const Args& args, std::ostream& out, std::ostream& err) {
  const int event = args.Whole("event", 0), site = args.Whole("site", -1);
  const int code = args.Choice("hours", 0) + 1;  // the corridor's length as its option button: 1 to 4
  const int mode = ModeOf(args);
  if (!args.Has("png") && !args.Has("pdf")) return UsageError(args, "corridor needs --png FILE, --pdf FILE or both", err);
  int exitCode = 0;
  auto png = OutputPath(args, "png", false, err, exitCode);
  if (exitCode != 0) return exitCode;
  auto pdf = OutputPath(args, "pdf", false, err, exitCode);
  if (exitCode != 0) return exitCode;

  auto session = StartProgram(args, err);
  if (!session || !SelectEventAndSite(*session, event, site, mode, err)) return kExitFailed;
  if (!HasSolution(*session)) {
    session->PrintMessages(err);
    return kExitFailed;
  }
  app::MainState& s = session->state;
  app::Services& io = session->io;
  StartQt();
  platform::QtDrawSurface pictures[2] = {{kPictureWidth, kPictureHeight, s.form2.Picture1[0].back},
                                         {kPictureWidth, kPictureHeight, s.form2.Picture1[1].back}};
  io.corridorPictures = {&pictures[0], &pictures[1]};
  s.CorridorHours = code;
  s.AutoCorridor = !args.Has("from-alignment");
  charts::TimeLine_Click(s, io);
  if (!s.form2.window.visible) {
    session->PrintMessages(err);
    err << "starwick-cli: the drift corridor of event " << event << " could not be drawn\n";
    return 1;
  }
  if (pdf) {
    auto printer = platform::PdfPrinter(QString::fromStdString(pdf->string()), "Starwick drift corridor");
    charts::PrintChart2_Click(s, io, *printer);
    if (printer->EndDocument() == 0) {
      err << "starwick-cli: nothing was printed to " << pdf->string()
          << (printer->OutputError().empty() ? "" : " (" + printer->OutputError() + ")") << "\n";
      return 1;
    }
  }
  session->PrintMessages(out);
  if (png) {
    platform::QtDrawSurface& shown = pictures[s.CorridorPicture];
    DrawLabels(s, shown);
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
