#include "cli/print_run.h"

#include <QApplication>
#include <cstdlib>
#include <fstream>
#include <string>

#include "charts/chart_handlers.h"
#include "core/files.h"

namespace cli {

int WithUsage(int result, const char* usage, std::ostream& err) {
  if (result == kExitBadArguments) err << "usage: starwick-cli " << usage << "\n";
  return result;
}

void StartQt() {
  if (QCoreApplication::instance()) return;
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "starwick-cli";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}

bool OnlyOptions(const Args& args, std::initializer_list<const char*> known, std::ostream& err) {
  for (const auto& [name, value] : args.all()) {
    bool ok = name == "dir" || name == "now";
    for (const char* k : known) ok = ok || name == k;
    if (!ok) {
      err << "starwick-cli: unknown option --" << name << "\n";
      return false;
    }
  }
  return true;
}

std::optional<std::filesystem::path> OutputPath(const Args& args, const char* name, bool required, std::ostream& err,
                                                int& exitCode) {
  auto value = args.Get(name);
  if (!value || value->empty()) {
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
  if (!core::CanWriteFile(path, &why)) {
    err << "starwick-cli: " << why << "\n";
    exitCode = 1;
    return std::nullopt;
  }
  return path;
}

int ReadMode(const Args& args, bool gotoAllowed, std::ostream& err) {
  const std::string mode = args.Get("mode").value_or("altaz");
  if (mode == "altaz") return 1;
  if (mode == "equatorial") return 2;
  if (mode == "goto" && gotoAllowed) return 3;
  err << "starwick-cli: --mode is altaz" << (gotoAllowed ? ", equatorial or goto" : " or equatorial") << ", not \""
      << mode << "\"\n";
  return 0;
}

std::unique_ptr<Session> StartProgram(const Args& args, std::ostream& err) {
  const auto workDir = WorkDirectory(args, err);
  if (!workDir) return nullptr;
  const std::filesystem::path& dir = *workDir;
  auto session = std::make_unique<Session>(dir, args.MakeClock());
  if (!StartProgramIn(*session, dir, err)) return nullptr;
  session->dialogs.messages.clear();  // the start-up's own computation is not the command's
  return session;
}

bool SelectForPrinting(Session& session, int event, int site, int mode, std::ostream& err) {
  app::MainState& s = session.state;
  if (event < 1 || event > s.EventCount) {
    err << "starwick-cli: there is no event " << event << " in " << (s.workDir / "Events.dat").string()
        << ", which holds " << s.EventCount << "\n";
    return false;
  }
  s.AlignmentMode = mode;
  if (!SelectEvent(s, session.io, event)) {
    err << "starwick-cli: event " << event << " could not be selected\n";
    return false;
  }
  if (site >= 0) {
    if (site >= s.SiteCount) {
      err << "starwick-cli: event " << event << " has no site " << site << "; its sites are 0 to " << s.SiteCount - 1
          << "\n";
      return false;
    }
    SelectSite(s, session.io, site);
  }
  return true;
}

bool PrintSelectedSheet(Session& session, bool colour, platform::DrawSurface& printer, std::ostream& out) {
  app::MainState& s = session.state;
  if (s.ChartOn != 1) charts::Showchart_Click(s, session.io, 0);
  if (colour)
    charts::Option2_Click(s);
  else
    charts::Option1_Click(s);
  if (s.TargetAlt < 0) {
    session.io.dialogs.Message("This event has a negative altitude!");
    session.PrintMessages(out);
    return false;
  }
  charts::PrintOptions_Click(s, session.io, printer);
  session.PrintMessages(out);
  return true;
}

}  // namespace cli
