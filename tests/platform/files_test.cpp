// What the file writers promise on every system alike: a replaced file is whole or left as
// it was, no temporary file outlives a write, two writers never share a temporary name, a
// second holder of a directory's lock is refused, and a folder named outside ASCII works.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The names in a folder, sorted.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct Folder {
  const char* what;
  const char8_t* name;
};

// Each guarantee is checked in a folder of each kind: an ASCII name, one with a letter of
// the Western code page, and one no single-byte code page holds.
const Folder kFolders[] = {
    {"Ascii", u8"Observing sites"},
    {"Umlaut", u8"Beobachtungspl\u00e4tze"},
    {"Japanese", u8"\u89b3\u6e2c\u5730"},
};

class Files : public ::testing::TestWithParam<Folder> {
 protected:
  void SetUp() override {
    dir = root.path() / fs::path(GetParam().name);
    fs::create_directories(dir);
    file = dir / "Events.dat";
  }
  testing_support::TempDir root;
  fs::path dir, file;
};

TEST_P(Files, AReplacedFileIsWholeAndNothingIsLeftBeside) {
  ASSERT_TRUE(platform::WriteFileAtomic(file, "old\r\n"));
  const auto stamp = platform::StampOf(file, "old\r\n");
  EXPECT_TRUE(platform::StillAsStamped(file, stamp));
  std::string error;
  ASSERT_TRUE(platform::WriteFileAtomic(file, "new and longer\r\n", &error)) << error;
  EXPECT_EQ(platform::ReadFileBytes(file).value(), "new and longer\r\n");
  EXPECT_FALSE(platform::StillAsStamped(file, stamp));
  EXPECT_EQ(Names(dir), std::vector<std::string>{"Events.dat"});
}

TEST_P(Files, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  ASSERT_TRUE(platform::WriteFileAtomic(file, "old\r\n"));
  // The disk fills part-way through the new content.
  auto halfWritten = [](std::FILE* f, std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size() / 2, f);
    errno = ENOSPC;
    return false;
  };
  std::string error;
  EXPECT_FALSE(platform::WriteFileAtomic(file, "a much longer new content\r\n", &error, halfWritten));
  EXPECT_NE(error.find("Events.dat"), std::string::npos) << error;
  EXPECT_NE(error.find(platform::Reason(ENOSPC)), std::string::npos) << error;
  EXPECT_EQ(platform::ReadFileBytes(file).value(), "old\r\n");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"Events.dat"});
  // A folder in the file's place is refused, and nothing is made beside it.
  fs::create_directory(dir / "Sites.dat");
  EXPECT_FALSE(platform::WriteFileAtomic(dir / "Sites.dat", "x", &error));
  EXPECT_NE(error.find("Sites.dat"), std::string::npos) << error;
  EXPECT_FALSE(platform::ReadFileBytes(dir / "Sites.dat", &error));
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"Events.dat", "Sites.dat"}));
}

TEST_P(Files, TemporaryNamesAreNeverShared) {
  ASSERT_TRUE(platform::WriteFileAtomic(file, "old"));
  platform::PendingFile first(file), second(file);
  ASSERT_FALSE(first.temporary().empty()) << first.error();
  ASSERT_FALSE(second.temporary().empty()) << second.error();
  EXPECT_NE(first.temporary(), second.temporary());
  for (const auto* pending : {&first, &second}) {
    const std::string name = pending->temporary().filename().string();
    EXPECT_EQ(name.substr(0, name.size() - 6), std::string("Events.dat") + platform::kTemporaryMark);
    EXPECT_TRUE(fs::exists(pending->temporary()));
  }
  // A new file is never made over one that is there.
  std::string error;
  EXPECT_FALSE(platform::WriteFileNew(first.temporary(), "planted", &error));
  EXPECT_EQ(platform::ReadFileBytes(first.temporary()).value(), "");

  { std::ofstream(first.temporary(), std::ios::binary) << "printed"; }
  ASSERT_TRUE(first.Commit([](std::string_view bytes) { return bytes == "printed"; })) << first.error();
  second.Discard();
  EXPECT_EQ(platform::ReadFileBytes(file).value(), "printed");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"Events.dat"});
}

TEST_P(Files, ASecondHolderOfTheLockIsRefused) {
  {
    platform::DirectoryLock first(file, 0ms);
    ASSERT_TRUE(first.held());
    platform::DirectoryLock second(file, 50ms);
    EXPECT_FALSE(second.held());
  }
  platform::DirectoryLock again(file, 0ms);
  EXPECT_TRUE(again.held());
  EXPECT_TRUE(fs::exists(dir / platform::kLockFileName));
}

// A library that opens files with the narrow fopen (CFITSIO) is given a name that opens the
// same file.
TEST_P(Files, TheNarrowNameOpensTheFile) {
  ASSERT_TRUE(platform::WriteFileAtomic(file, "SIMPLE  ="));
  const auto name = platform::NarrowFileName(file);
  ASSERT_TRUE(name);
  std::FILE* f = std::fopen(name->c_str(), "rb");
  ASSERT_NE(f, nullptr) << *name;
  char bytes[16] = {};
  const std::size_t n = std::fread(bytes, 1, sizeof bytes, f);
  std::fclose(f);
  EXPECT_EQ(std::string(bytes, n), "SIMPLE  =");
}

INSTANTIATE_TEST_SUITE_P(Folders, Files, ::testing::ValuesIn(kFolders),
                         [](const ::testing::TestParamInfo<Folder>& info) { return std::string(info.param.what); });

}  // namespace
