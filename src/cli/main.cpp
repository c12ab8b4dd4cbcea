#include <cstring>
#include <iostream>
#include <string>

#include "cli/command.h"

namespace cli {
namespace {

std::map<std::string, Command>& Registry() {
  static std::map<std::string, Command> commands;
  return commands;
}

}  // namespace

Registrar::Registrar(Command command) { Registry()[command.name] = std::move(command); }

const std::map<std::string, Command>& Commands() { return Registry(); }

std::optional<std::string> Args::Get(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> Args::GetAll(const std::string& name) const {
  std::vector<std::string> all;
  for (const auto& [key, value] : given_)
    if (key == name) all.push_back(value);
  return all;
}

bool Args::GetNumber(const std::string& name, double& out, std::ostream& err) const {
  auto v = Get(name);
  if (!v) return true;
  char* end = nullptr;
  double x = std::strtod(v->c_str(), &end);
  if (v->empty() || *end != '\0') {
    err << "starwick-cli: --" << name << " needs a number, not \"" << *v << "\"\n";
    return false;
  }
  out = x;
  return true;
}

std::optional<Args> Args::Parse(int argc, char** argv, const std::vector<std::string>& flags, std::ostream& err) {
  Args args;
  for (int i = 0; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--", 0) != 0 || a.size() < 3) {
      err << "starwick-cli: unexpected argument \"" << a << "\"\n";
      return std::nullopt;
    }
    std::string name = a.substr(2);
    bool isFlag = false;
    for (const auto& f : flags) isFlag = isFlag || f == name;
    if (isFlag) {
      args.values_[name] = "";
    } else if (i + 1 < argc) {
      args.values_[name] = argv[++i];
    } else {
      err << "starwick-cli: --" << name << " needs a value\n";
      return std::nullopt;
    }
    args.given_.emplace_back(name, args.values_[name]);
  }
  if (auto now = args.Get("now")) {
    platform::CivilTime t;
    if (!platform::ParseIsoTime(now->c_str(), t)) {
      err << "starwick-cli: --now needs YYYY-MM-DDTHH:MM:SS, not \"" << *now << "\"\n";
      return std::nullopt;
    }
  }
  return args;
}

std::unique_ptr<platform::Clock> Args::MakeClock() const {
  if (auto now = Get("now")) {
    platform::CivilTime t;
    platform::ParseIsoTime(now->c_str(), t);
    return std::make_unique<platform::FixedClock>(t);
  }
  return std::make_unique<platform::SystemClock>();
}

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
  if (Commands().count(first))
    for (int k = 2; k < argc; ++k)
      if (std::strcmp(argv[k], "--help") == 0) return PrintCommandHelp(first, std::cout, std::cerr);
  if (argc < 2 || !Commands().count(argv[1])) {
    if (argc >= 2) std::cerr << "starwick-cli: unknown command \"" << argv[1] << "\"\n";
    PrintUsage(std::cerr);
    return kExitBadArguments;
  }
  const Command& command = Commands().at(argv[1]);
  auto args = Args::Parse(argc - 2, argv + 2, command.flags, std::cerr);
  if (!args) {
    std::cerr << "usage: starwick-cli " << command.usage << "\n";
    return kExitBadArguments;
  }
  return command.run(*args, std::cout, std::cerr);
}
