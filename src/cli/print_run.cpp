/*
 * Helpers for commands that draw or print. StartQt makes one QApplication for the process, on the
 * offscreen platform unless QT_QPA_PLATFORM is set, and loads the shipped fonts. OutputPath checks
 * that an output file option can be written before any work. PrintSelectedSheet prints only when a
 * solution exists, and prints the messages in every case.
 */
#include "cli/print_run.h"

#include <QApplication>
#include <cstdlib>

#include <fstream>
#include <string>

#include "handlers/chart_view.h"
#include "platform/files.h"
#include "qt/qt_fonts.h"

namespace cli {

void StartQt() {
  // A second call returns at once, so the fonts are added only once.
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Static, because QApplication keeps referring to argc and argv for its whole life.
  static int argc = 1;
  static char name[] = "starwick-cli";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  platform::AddShippedFonts(DataDirectories());
}

std::optional<std::filesystem::path> OutputPath(const Args& args, const char* name, bool required, std::ostream& err,
                                                int& exitCode) {
  auto value = args.Get(name);
  if (!value || value->empty()) {
    // An absent or empty optional output is not an error and leaves exitCode as it was.
    if (required) {
      err << "starwick-cli: --" << name << " FILE is needed\n";
      exitCode = kExitBadArguments;
    }
    return std::nullopt;
  }
  std::filesystem::path path = *value;
  // Checked without creating anything: the output is written beside and put in place only
  // when it is whole.
  std::string why;
  if (!platform::CanWriteFile(path, &why)) {
    err << "starwick-cli: " << why << "\n";
    // An unwritable path is a failure (1), not a usage error like a missing required file.
    exitCode = 1;
    return std::nullopt;
  }
  return path;
}

bool PrintSelectedSheet(Session& session, bool colour, platform::DrawSurface& printer, std::ostream& out) {
  app::MainState& s = session.state;
  charts::ShowChartView(s, session.io, {});
  if (!HasSolution(session)) {
    session.PrintMessages(out);
    return false;
  }
  charts::PrintSheet(s, session.io, colour, printer);
  session.PrintMessages(out);
  return true;
}

}  // namespace cli
