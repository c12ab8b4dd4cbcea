// The headless front end: one sub-command per capability, each in its own file, calling
// the same core code the windows call. Every command takes --now YYYY-MM-DDTHH:MM:SS (a
// fixed UTC clock, for reproducible runs; without it the system clock).
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace cli {

// Options as given: "--name value" pairs and bare "--flag"s (value empty).
class Args {
 public:
  bool Has(const std::string& name) const { return values_.count(name) > 0; }
  std::optional<std::string> Get(const std::string& name) const;
  // Every value of an option that may be given more than once, in the order given.
  std::vector<std::string> GetAll(const std::string& name) const;
  // A number option; false (and a message on `err`) when present but not a number.
  bool GetNumber(const std::string& name, double& out, std::ostream& err) const;
  const std::map<std::string, std::string>& all() const { return values_; }

  // Parses argv after the command name; `flags` lists the options that take no value.
  static std::optional<Args> Parse(int argc, char** argv, const std::vector<std::string>& flags, std::ostream& err);

  // The clock the command runs on: fixed from --now, else the system clock.
  std::unique_ptr<platform::Clock> MakeClock() const;

 private:
  std::map<std::string, std::string> values_;  // the last value of each option
  std::vector<std::pair<std::string, std::string>> given_;  // every option as given
};

struct Command {
  std::string name;
  std::string usage;                // one line after "starwick-cli "
  std::vector<std::string> flags;   // options that take no value
  std::function<int(const Args&, std::ostream& out, std::ostream& err)> run;
};

// Registers a command at start-up; each command file defines one static registrar.
struct Registrar {
  explicit Registrar(Command command);
};

const std::map<std::string, Command>& Commands();

// The help of the front end (help.cpp): the usage lines of every command; those with what
// every command takes; one command's usage and help (exit code 0, or 2 with a message on
// `err` for an unknown command); the version.
void PrintUsage(std::ostream& out);
void PrintHelp(std::ostream& out);
int PrintCommandHelp(const std::string& name, std::ostream& out, std::ostream& err);
void PrintVersion(std::ostream& out);

constexpr int kExitBadArguments = 2;

}  // namespace cli
