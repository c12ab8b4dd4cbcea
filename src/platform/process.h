// The program's own process and the programs it starts: where its file is (its data lies
// beside it), and a helper program run in a group of its own so that nothing it starts
// outlives a cancel.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The running program's file, as the system knows it; empty when it cannot say.
std::filesystem::path ProgramFile();

// Runs `f` with the process's standard error going nowhere, and returns what it returns: for
// a library that writes lines there which the program says in its own words.
bool WithoutStandardError(const std::function<bool()>& f);

// A new directory of the program's own under the system's temporary directory, named
// `prefix` and six letters or digits; empty, with the reason in `error`, when none can be made.
std::filesystem::path MakeTemporaryDirectory(const std::string& prefix, std::string* error = nullptr);

// A helper program, its input empty and its output and errors written to a log file. It
// and everything it starts run as one group, stopped together; what is left of the group
// is stopped when the object goes.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  enum class Start { Started, NotFound, Failed };
  // Starts args[0], looked up on the PATH as a shell would, with the other arguments each
  // as it stands. Failed carries the system's reason in `why`.
  Start Launch(const std::vector<std::string>& args, const std::filesystem::path& log, std::string& why);

  // True once the program has ended (it is then reaped); `succeeded` says whether it
  // ended on its own with exit status 0.
  bool Ended(bool& succeeded);
  // Asks the group to end, waits a moment, then ends what remains, and reaps the program.
  void Stop();
  // Ends at once whatever the group still holds (helpers the program left running).
  void EndGroup();

 private:
  long long id_ = -1;         // the process (Linux) or its handle (Windows)
  long long group_ = -1;      // the job object holding the group (Windows)
  bool reaped_ = false;
};

}  // namespace platform
