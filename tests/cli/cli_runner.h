// Runs the built starwick-cli (or another program) as a user would, with its standard
// output and error caught.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace cli_test {

struct CliResult {
  int exitCode = -1;
  std::string out, err;

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream text(out);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }
};

inline std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs a shell command line, catching its standard output and error.
inline CliResult RunShell(const std::string& commandLine) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path();
  const std::string tag = "starwick-cli-" + std::to_string(::getpid());
  const fs::path out = dir / (tag + ".out"), err = dir / (tag + ".err");
  const std::string command = "( " + commandLine + " ) >\"" + out.string() + "\" 2>\"" + err.string() + "\"";
  int status = std::system(command.c_str());
  CliResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadWhole(out);
  r.err = ReadWhole(err);
  fs::remove(out);
  fs::remove(err);
  return r;
}

#ifdef STARWICK_CLI
// The built starwick-cli; `arguments` are already quoted for the shell.
inline CliResult RunCli(const std::string& arguments) {
  return RunShell(std::string("\"") + STARWICK_CLI + "\" " + arguments);
}
#endif

}  // namespace cli_test
