// starwick-cli --help, --version and help COMMAND.
#include <ostream>
#include <string>

#include "app/program_files.h"
#include "cli/command.h"
#include "cli/session.h"

namespace cli {
namespace {

// What each command does, shown by "starwick-cli help COMMAND" under its usage line. A new
// command adds its row here; a command without a row shows its usage line alone.
struct CommandHelpRow {
  const char* command;
  const char* text;
};
const CommandHelpRow kCommandHelp[] = {
    {"events",
     "Lists the events of Events.dat in the working directory as the program loads them, one a\n"
     "line, tab-separated, from the event's number to its number of sites; the messages the\n"
     "loading shows come first, as \"message: ...\"."},
    {"import",
     "Imports OccultWatcher's \"My Events\" export OW.dat of the working directory into its\n"
     "Events.dat, as \"Import Events\" does, and prints the messages the program shows."},
    {"settings",
     "Shows the working values the program takes from Starwick.ini in the working directory:\n"
     "the camera's frame, the alignment mode and what the default telescope has, one\n"
     "NAME=VALUE a line."},
    {"sites",
     "Shows the navigator and the site list of event N as the main window shows them after\n"
     "a click on its date button.\n"
     "  --event N     the event, numbered from 1 in file order\n"
     "  --site K      then a click on row K of the site list"},
    {"solve",
     "Shows the pointing of event N: the pre-point, the alignment star and its offsets, the\n"
     "nine alignment stars and the exposure timing, as text or as JSON.\n"
     "  --event N              the event, numbered from 1 in file order\n"
     "  --site K               site K of the event (from 0) instead of the one nearest home\n"
     "  --mode M               altaz, equatorial or goto (default altaz)\n"
     "  --form F               offsets as absolute, relative, turns or fields\n"
     "  --axis A               offset in altitude or in azimuth\n"
     "  --day-offset D         move the alignment time by D steps of the day buttons\n"
     "  --halt HH:MM:SS        the halt time in Goto mode\n"
     "  --json                 one JSON object instead of text"},
    {"chart",
     "Draws the star chart of event N as the main window shows it once the chart is open and\n"
     "the buttons below are pressed; writes it as a PNG picture with its labels, or describes\n"
     "it as JSON.\n"
     "  --event N        the event, numbered from 1 in file order\n"
     "  --site K         site K of the event (from 0) instead of the one nearest home\n"
     "  --mode M         altaz, equatorial or goto (default altaz)\n"
     "  --scale S        the chart's width in degrees: 32, 8, 2 or 0.5\n"
     "  --centre C       centred on the prepoint or on the target\n"
     "  --toggle T       a display button to press: mlight, tlight, eqgrid, algrid, finframe,\n"
     "                   vidfinder, telframe or ccdframe; may be given more than once\n"
     "  --png FILE       write the picture to FILE\n"
     "  --json           describe the chart as one JSON object"},
    {"ephemeris",
     "Prints the Sun, the Moon and the planets at an instant and a site as one JSON object,\n"
     "computed as the program does from Planet.dat; with --ra and --dec (J2000) also the\n"
     "apparent place, altitude and azimuth of that target.\n"
     "  --jd JD          the instant, a Julian date (UT), in the years 1000 to 2999\n"
     "  --lat DEG        the site's latitude, north positive\n"
     "  --lon DEG        the site's longitude, east positive\n"
     "  --ra HOURS       the target's right ascension (J2000)\n"
     "  --dec DEG        the target's declination (J2000)"},
};

void PrintCommonOptions(std::ostream& out) {
  out << "\nEvery command takes:\n"
      << app::DirOptionHelp(app::DefaultWorkDirectory())
      << "  --now TIME   run at TIME (UTC, YYYY-MM-DDTHH:MM:SS) instead of the system clock\n\n"
      << app::DataFilesHelp(DataDirectories());
}

}  // namespace

void PrintUsage(std::ostream& out) {
  out << "usage:\n";
  for (const auto& [name, command] : Commands()) out << "  starwick-cli " << command.usage << "\n";
  out << "  starwick-cli help COMMAND\n"
      << "  starwick-cli --help | --version\n";
}

void PrintHelp(std::ostream& out) {
  out << "starwick-cli: the Starwick planner without its windows, on the same files.\n\n";
  PrintUsage(out);
  PrintCommonOptions(out);
}

int PrintCommandHelp(const std::string& name, std::ostream& out, std::ostream& err) {
  auto command = Commands().find(name);
  if (command == Commands().end()) {
    err << "starwick-cli: unknown command \"" << name << "\"\n";
    PrintUsage(err);
    return kExitBadArguments;
  }
  out << "usage: starwick-cli " << command->second.usage << "\n";
  for (const CommandHelpRow& row : kCommandHelp)
    if (name == row.command) out << "\n" << row.text << "\n";
  PrintCommonOptions(out);
  return 0;
}

void PrintVersion(std::ostream& out) { out << "starwick-cli " << app::ProgramVersion() << "\n"; }

}  // namespace cli
