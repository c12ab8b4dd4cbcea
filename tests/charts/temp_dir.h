// A directory of its own for each test, removed afterwards.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace charts_test {

class TempDir {
 public:
  TempDir() {
    // Shared by every TempDir in this process, so no two directories of one test program share a
    // name.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("starwick-charts-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Clears leftovers from an earlier run that had the same process number.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy's destructor would remove the same directory.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace charts_test
