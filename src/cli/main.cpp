/*
 * Keeps the table of commands and dispatches the command line. Each command's Registrar adds it to
 * the table while statics are built. --help, help, help COMMAND and --version are answered first,
 * then a --help after a known command. Otherwise the arguments are parsed, the working directory
 * is resolved and set, and the command's exit code is returned.
 */
#include <cstring>
#include <iostream>
#include <string>

#include "cli/command.h"
#include "cli/session.h"

namespace cli {
namespace {

// A function-local static, so the map is built on first use even when a Registrar in another file
// runs first during static initialisation.
std::map<std::string, Command>& Registry() {
  static std::map<std::string, Command> commands;
  return commands;
}

}  // namespace

// A second command of the same name replaces the first.
Registrar::Registrar(Command command) { Registry()[command.name] = std::move(command); }

const std::map<std::string, Command>& Commands() { return Registry(); }

}  // namespace cli

int main(int argc, char** argv) {
  using namespace cli;
  const std::string first = argc >= 2 ? argv[1] : "";
  if (first == "--help" || (first == "help" && argc == 2)) {
    PrintHelp(std::cout);
    return 0;
  }
  if (first == "help" && argc == 3) return PrintCommandHelp(argv[2], std::cout, std::cerr);
  if (first == "--version") {
    PrintVersion(std::cout);
    return 0;
  }
  // A --help anywhere after a known command wins before parsing, so help shows even when the other
  // arguments are wrong.
  if (Commands().count(first))
    for (int k = 2; k < argc; ++k)
      if (std::strcmp(argv[k], "--help") == 0) return PrintCommandHelp(first, std::cout, std::cerr);
  if (argc < 2 || !Commands().count(first)) {
    if (argc >= 2) std::cerr << "starwick-cli: unknown command " << Quoted(first) << "\n";
    PrintUsage(std::cerr);
    return kExitBadArguments;
  }
  const Command& command = Commands().at(first);
  auto args = Args::Parse(command, argc - 2, argv + 2, std::cerr);
  if (!args) {
    std::cerr << "usage: starwick-cli " << Usage(command) << "\n";
    return kExitBadArguments;
  }
  // The working directory is opened before any command runs: one that does not exist is a
  // usage error whatever the command.
  auto dir = WorkDirectory(*args, std::cerr);
  if (!dir) return kExitBadArguments;
  args->SetWorkDir(*dir);
  return command.run(*args, std::cout, std::cerr);
}
