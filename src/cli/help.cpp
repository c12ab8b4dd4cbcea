// starwick-cli --help, --version and help COMMAND (or COMMAND --help), from the commands'
// option tables.
#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>

#include "app/program_files.h"
#include "cli/command.h"
#include "cli/session.h"

namespace cli {
namespace {

void PrintCommonOptions(std::ostream& out) {
  out << "\nEvery command takes:\n"
      << app::DirOptionHelp(app::DefaultWorkDirectory())
      << "  --now TIME   run at TIME (UTC, YYYY-MM-DDTHH:MM:SS) instead of the system clock\n"
      << "  --help       the command's help\n\n"
      << app::DataFilesHelp(DataDirectories());
}

std::string OptionColumn(const Option& o) {
  std::string text = "--" + o.name;
  if (o.kind == OptionKind::Flag) return text;
  if (!o.value.empty()) return text + " " + o.value;
  std::string choices;
  for (std::size_t k = 0; k < o.choices.size(); ++k) choices += (k ? "|" : "") + o.choices[k];
  return text + " " + choices;
}

// The command's options, one a line: the option and its value, then its help in a column,
// further lines of the help indented under the first. An option too wide for the column
// has its help on the lines below it.
void PrintOptions(const Command& command, std::ostream& out) {
  constexpr std::size_t kMostWidth = 18;
  std::size_t width = 0;
  for (const Option& o : command.options)
    if (OptionColumn(o).size() <= kMostWidth) width = std::max(width, OptionColumn(o).size());
  const std::string indent(width + 4, ' ');
  for (const Option& o : command.options) {
    const std::string column = OptionColumn(o);
    out << "  " << column;
    if (column.size() <= width)
      out << std::string(width + 2 - column.size(), ' ');
    else
      out << "\n" << indent;
    std::istringstream lines(o.help + (o.required ? " (required)" : ""));
    std::string line;
    for (bool first = true; std::getline(lines, line); first = false) out << (first ? "" : indent) << line << "\n";
  }
}

}  // namespace

void PrintUsage(std::ostream& out) {
  out << "usage:\n";
  for (const auto& [name, command] : Commands())
    out << "  starwick-cli " << Usage(command) << "\n      " << command.summary << "\n";
  out << "  starwick-cli help COMMAND\n"
      << "  starwick-cli --help | --version\n";
}

void PrintHelp(std::ostream& out) {
  out << "starwick-cli: the Starwick planner without its windows, on the same files.\n\n";
  PrintUsage(out);
  PrintCommonOptions(out);
  out << "\nExit codes: 0 when the command did what it was asked, 1 when it failed (a message says\n"
         "why), 2 for a usage error (a message and the usage line say what was wrong).\n";
}

int PrintCommandHelp(const std::string& name, std::ostream& out, std::ostream& err) {
  auto command = Commands().find(name);
  if (command == Commands().end()) {
    err << "starwick-cli: unknown command " << Quoted(name) << "\n";
    PrintUsage(err);
    return kExitBadArguments;
  }
  const Command& c = command->second;
  out << "usage: starwick-cli " << Usage(c) << "\n\n" << c.description << "\n";
  if (!c.options.empty()) {
    out << "\n";
    PrintOptions(c, out);
  }
  PrintCommonOptions(out);
  return 0;
}

void PrintVersion(std::ostream& out) { out << "starwick-cli " << app::ProgramVersion() << "\n"; }

}  // namespace cli
