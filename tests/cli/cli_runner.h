// Runs the built starwick-cli (or another program) as a user would, with its standard
// output and error caught.
#pragma once

#include <atomic>
#ifdef _WIN32
#include <process.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "app/settings.h"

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

// What a run said, for a failed assertion's message: its exit code, standard output and
// standard error (where wine, say, tells why a program could not start).
inline std::ostream& operator<<(std::ostream& os, const CliResult& r) {
  return os << "exit code " << r.exitCode << "\nstandard output:\n" << r.out << "\nstandard error:\n" << r.err;
}

inline std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// This test program's process number, for names no other running test program uses.
inline int ProcessId() {
#ifdef _WIN32
  return ::_getpid();
#else
  return ::getpid();
#endif
}

// Runs a shell command line, catching its standard output and error.
inline CliResult RunShell(const std::string& commandLine) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path();
  // A name of its own for each run, so that runs from several threads never share a file.
  static std::atomic<int> runs{0};
  const std::string tag = "starwick-cli-" + std::to_string(ProcessId()) + "-" + std::to_string(runs++);
  const fs::path out = dir / (tag + ".out"), err = dir / (tag + ".err");
  const std::string command = "( " + commandLine + " ) >\"" + out.string() + "\" 2>\"" + err.string() + "\"";
  int status = std::system(command.c_str());
  CliResult r;
#ifdef _WIN32
  r.exitCode = status;  // the command interpreter's exit code as it stands
#else
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  r.out = ReadWhole(out);
  r.err = ReadWhole(err);
  fs::remove(out);
  fs::remove(err);
  return r;
}

// Page `page` (from 1) of a PDF file rendered in grey at a low resolution with pdftoppm, as
// the bytes of the picture.
inline std::string RenderedPage(const std::filesystem::path& pdf, int page) {
  const std::filesystem::path prefix = pdf.parent_path() / ("page-" + std::to_string(page));
  const std::string n = std::to_string(page);
  const auto r = RunShell("pdftoppm -r 60 -gray -singlefile -f " + n + " -l " + n + " \"" + pdf.string() + "\" \"" +
                          prefix.string() + "\"");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::filesystem::path picture = prefix.string() + ".pgm";
  std::string bytes = ReadWhole(picture);
  std::filesystem::remove(picture);
  EXPECT_FALSE(bytes.empty()) << pdf << " page " << page;
  return bytes;
}

// The number of pages of a PDF file.
inline int PagesOf(const std::filesystem::path& pdf) {
  const std::string bytes = ReadWhole(pdf);
  const std::regex page("/Type /Page[^s]");
  return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), {}));
}

#ifdef STARWICK_CLI
// The built starwick-cli; `arguments` are already quoted for the shell. With
// STARWICK_CLI_COMMAND set, that command line runs the program instead (the Windows build
// under wine, say), so that the same tests check it.
inline CliResult RunCli(const std::string& arguments) {
  if (const char* command = std::getenv("STARWICK_CLI_COMMAND")) return RunShell(std::string(command) + " " + arguments);
  return RunShell(std::string("\"") + STARWICK_CLI + "\" " + arguments);
}

// A test on a copy of the demonstration set-up in a directory of its own, removed afterwards.
class DemoDirTest : public ::testing::Test {
 protected:
  DemoDirTest() {
    namespace fs = std::filesystem;
    dir_ = fs::temp_directory_path() / ("starwick-demo-cli-" + std::to_string(ProcessId()));
    fs::remove_all(dir_);
    fs::copy(fs::path(STARWICK_DATA_DIR) / "demo", dir_, fs::copy_options::recursive);
  }
  ~DemoDirTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // A command on the copy, with the clock fixed at the start of 2025.
  CliResult Run(const std::string& command) {
    return RunCli(command + " --dir \"" + dir_.string() + "\" --now 2025-01-01T00:00:00");
  }
  std::filesystem::path dir_;
};
#endif

// A file of CR LF lines, as the program writes them.
inline void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary);
  for (const auto& l : lines) out << l << "\r\n";
}

// A working directory for the headless commands: the program's data files, a stand-in icon
// and a "Starwick.ini" with the home site at Greenwich, a C8 telescope and a Watec camera.
inline void PrepareGreenwichDir(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  for (const char* name : {"Planet.dat", "Star.dat", "StarNames.dat"})
    fs::copy_file(fs::path(STARWICK_DATA_DIR) / name, dir / name, fs::copy_options::overwrite_existing);
  std::ofstream(dir / "Starwick.ico", std::ios::binary) << std::string("\0\0\1\0", 4);
  app::Settings st;
  st.SiteName = "Greenwich";
  st.SiteLat = "51.0";
  st.SiteLong = "0.0";
  st.SiteZone = "0";
  st.Telescopes[0] = {"C8", "1", "20", "200", "30", "10", "5", "50", "1", "2.5", "3.1"};
  st.Cameras[0] = {"Watec", "4.8", "3.6"};
  WriteLines(dir / "Starwick.ini", app::SettingsLines(st));
}

}  // namespace cli_test
