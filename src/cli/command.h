// The headless front end: one sub-command per capability, each in its own file, calling
// the same core code the windows call. Each command declares its options in one table
// (name, what its value is, help); the table gives the usage line and the help text, and
// the parser checks every value against it once, before the command runs, so that a command
// reads only values that are present, well formed and in range. Every command also takes
// --dir DIR, --now YYYY-MM-DDTHH:MM:SS (a fixed UTC clock, for reproducible runs; without it
// the system clock) and --help.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace cli {

// What an option's value is; the parser refuses anything else with exit code 2.
enum class OptionKind {
  Flag,     // no value
  Whole,    // a whole number from `min` to `max` (decimal digits, an optional sign)
  Number,   // a finite decimal number from `min` to `max` (below `max` when `maxOpen`)
  Choice,   // one of `choices`, as written there
  Time,     // a time of day HH:MM:SS, 00:00:00 to 23:59:59
  Date,     // a calendar date YYYY-MM-DD of the years 1000 to 2999
  Instant,  // YYYY-MM-DDTHH:MM:SS, a date and a time as above
  Text,     // any text: a file or directory name
};

struct Option {
  std::string name{};   // without the leading "--"
  OptionKind kind = OptionKind::Flag;
  std::string value{};  // what the usage calls the value ("N", "FILE"); the choices when empty
  std::string help{};   // what it does; further lines are indented under the first
  double min = 0, max = 0;
  std::vector<std::string> choices{};
  bool required = false;
  bool repeatable = false;  // may be given more than once; otherwise once at most
  bool maxOpen = false;
};

struct Command;

// The options of one run, as given and checked against the command's table.
class Args {
 public:
  bool Has(const std::string& name) const;
  // The value as given (the last one of a repeatable option).
  std::optional<std::string> Get(const std::string& name) const;
  // Every value of a repeatable option, in the order given.
  std::vector<std::string> GetAll(const std::string& name) const;
  // The checked value of a Whole, Number or Choice option (the index of the choice), or
  // `fallback` when the option is not given.
  int Whole(const std::string& name, int fallback) const;
  double Number(const std::string& name, double fallback) const;
  int Choice(const std::string& name, int fallback) const;
  // The indices of every choice given of a repeatable Choice option.
  std::vector<int> Choices(const std::string& name) const;

  struct Date {
    int year = 0, month = 0, day = 0;
  };
  // A Date option's value; zeros when it is not given.
  Date DateOf(const std::string& name) const;

  // Parses argv after the command name against the command's table and the options every
  // command takes; nullopt, with the reason on `err`, for a usage error.
  static std::optional<Args> Parse(const Command& command, int argc, char** argv, std::ostream& err);

  const Command& command() const { return *command_; }

  // The clock the command runs on: fixed from --now, else the system clock.
  std::unique_ptr<platform::Clock> MakeClock() const;

  // The working directory, once main has opened it (--dir DIR or the program's default).
  const std::optional<std::filesystem::path>& workDir() const { return workDir_; }
  void SetWorkDir(std::filesystem::path dir) { workDir_ = std::move(dir); }

 private:
  const Option& OptionNamed(const std::string& name) const;

  const Command* command_ = nullptr;
  std::vector<std::pair<std::string, std::string>> given_;  // every option as given
  std::optional<std::filesystem::path> workDir_;
};

struct Command {
  std::string name{};
  std::string summary{};            // a few words: what it gives
  std::string description{};        // the help's paragraph under the usage line
  std::vector<Option> options{};    // its own; --dir, --now and --help are every command's
  std::function<int(const Args&, std::ostream& out, std::ostream& err)> run{};
};

// Registers a command at start-up; each command file defines one static registrar.
struct Registrar {
  explicit Registrar(Command command);
};

const std::map<std::string, Command>& Commands();

// The options every command takes, after its own.
const std::vector<Option>& CommonOptions();

// The command's usage after "starwick-cli ": its options from the table, required ones bare,
// the others in brackets, repeatable ones followed by "...".
std::string Usage(const Command& command);

// A usage error found after parsing (options that go together): the message and the
// usage line on `err`; returns exit code 2.
int UsageError(const Args& args, const std::string& message, std::ostream& err);

// A value quoted for a message, cut to a few dozen characters.
std::string Quoted(const std::string& value);

// The help of the front end (help.cpp): the usage lines of every command; those with what
// every command takes; one command's usage and help (exit code 0, or 2 with a message on
// `err` for an unknown command); the version.
void PrintUsage(std::ostream& out);
void PrintHelp(std::ostream& out);
int PrintCommandHelp(const std::string& name, std::ostream& out, std::ostream& err);
void PrintVersion(std::ostream& out);

// Exit codes: 0 when the command did what it was asked, 1 when it failed (the reason is
// in a message), 2 for a usage error.
constexpr int kExitFailed = 1;
constexpr int kExitBadArguments = 2;

}  // namespace cli
