// starwick-cli settings: the working values derived from DIR/Starwick.ini.
#include <cstdio>
#include <ostream>

#include "app/settings.h"
#include "cli/session.h"
#include "handlers/settings_handlers.h"

namespace cli {
namespace {

// Fixed point with four decimals, so 12.5 prints as "12.5000"; the float is widened to double to
// match %f.
std::string Decimals4(float v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
  return buf;
}

int Run(const Args& args, std::ostream& out, std::ostream& err) {
  auto session = OpenSession(args, err);
  if (!session) return kExitBadArguments;
  app::MainState& s = session->state;
  // The file is checked first, so a missing file ends with exit 1 instead of printing values that
  // no settings were applied to.
  if (!app::FileExists(s, app::kSettingsFile)) {
    err << "starwick-cli: " << app::WorkFile(s, app::kSettingsFile).string() << " not found\n";
    return kExitFailed;
  }
  // The file counts as faulty when applying it added any message: the size of the list is compared
  // before and after.
  const std::size_t before = session->dialogs.messages.size();
  app::ApplySettings(s, session->io);
  const bool faulty = session->dialogs.messages.size() > before;
  session->PrintMessages(out);
  // The telescope flags are arrays indexed by telescope; only the entries of the telescope at
  // ScopeIndex are printed.
  int i = s.ScopeIndex;
  out << "FrameWidth=" << Decimals4(s.FrameWidth) << "\n"
      << "FrameHeight=" << Decimals4(s.FrameHeight) << "\n"
      << "AlignmentMode=" << s.AlignmentMode << "\n"
      << "LabelFlags=" << s.LabelFlags << "\n"
      << "ScopeIndex=" << s.ScopeIndex << "\n"
      << "CameraIndex=" << s.CameraIndex << "\n"
      << "HasLowPower=" << s.HasLowPower[i] << "\n"
      << "HasHighPower=" << s.HasHighPower[i] << "\n"
      << "HasFinder=" << s.HasFinder[i] << "\n"
      << "HasVideoFinder=" << s.HasVideoFinder[i] << "\n"
      << "HasAltRate=" << s.HasAltRate[i] << "\n"
      << "HasAzRate=" << s.HasAzRate[i] << "\n";
  // The values are printed even when the file is faulty; only the exit code shows the fault.
  return faulty ? kExitFailed : 0;
}

const Registrar kRegistrar{
    {.name = "settings",
     .summary = "the values derived from DIR/Starwick.ini",
     .description =
         "Shows the working values the program takes from Starwick.ini in the working directory:\n"
         "the camera's frame, the alignment mode and what the default telescope has, one\n"
         "NAME=VALUE a line. Exits 1 when the file is missing or faulty.",
     .run = Run}};

}  // namespace
}  // namespace cli
