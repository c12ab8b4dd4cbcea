// starwick-cli corridor: the drift corridor chart of one event, as its window shows it (a
// PNG of the picture with its labels) and as it prints (a PDF sheet).
#include <QString>
#include <ostream>
#include <string>

#include "charts/corridor.h"
#include "charts/corridor_handlers.h"
#include "cli/print_run.h"
#include "platform/qt/printing.h"
#include "platform/qt/qt_draw_surface.h"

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

constexpr const char* kUsage =
    "corridor --event N [--site K] [--mode altaz|equatorial|goto] [--hours 1|1.5|2|3] [--from-alignment] "
     "[--png FILE] [--pdf FILE] [--dir DIR]: the drift corridor chart of an event";

int RunCommand(const Args& args, std::ostream& out, std::ostream& err) {
  if (!OnlyOptions(args, {"event", "site", "mode", "hours", "from-alignment", "png", "pdf"}, err))
    return kExitBadArguments;
  double event = 0, site = -1, hours = 1;
  if (!args.GetNumber("event", event, err) || !args.GetNumber("site", site, err) ||
      !args.GetNumber("hours", hours, err))
    return kExitBadArguments;
  if (event < 1 || event != static_cast<int>(event)) {
    err << "starwick-cli: corridor needs --event N, an event number from 1\n";
    return kExitBadArguments;
  }
  const int code = hours == 1 ? 1 : hours == 1.5 ? 2 : hours == 2 ? 3 : hours == 3 ? 4 : 0;
  if (code == 0) {
    err << "starwick-cli: --hours is 1, 1.5, 2 or 3\n";
    return kExitBadArguments;
  }
  const int mode = ReadMode(args, true, err);
  if (mode == 0) return kExitBadArguments;
  if (!args.Has("png") && !args.Has("pdf")) {
    err << "starwick-cli: corridor needs --png FILE, --pdf FILE or both\n";
    return kExitBadArguments;
  }
  int exitCode = 0;
  auto png = OutputPath(args, "png", false, err, exitCode);
  if (exitCode != 0) return exitCode;
  auto pdf = OutputPath(args, "pdf", false, err, exitCode);
  if (exitCode != 0) return exitCode;

  auto session = StartProgram(args, err);
  if (!session || !SelectForPrinting(*session, static_cast<int>(event), static_cast<int>(site), mode, err)) return 1;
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
    session->PrintMessages(out);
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

int Run(const Args& args, std::ostream& out, std::ostream& err) {
  return WithUsage(RunCommand(args, out, err), kUsage, err);
}

const Registrar kRegistrar{
    {"corridor",
     kUsage,
     {"from-alignment"},
     Run}};

}  // namespace
}  // namespace cli
