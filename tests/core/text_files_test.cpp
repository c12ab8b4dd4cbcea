#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/text1252.h"
#include "core/textio.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> AllItems(const std::string& text) {
  core::ItemReader reader(text);
  std::vector<std::string> items;
  while (!reader.AtEnd()) items.push_back(reader.Next());
  return items;
}

TEST(ItemReader, SplitsAtCommasAndLineEnds) {
  EXPECT_EQ(AllItems("a,b\r\n  c d \r\n\r\ne"), (std::vector<std::string>{"a", "b", "c d ", "", "e"}));
  EXPECT_EQ(AllItems("x\ny\rz\r\n"), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(AllItems("\"a, b\" tail,c\r\n"), (std::vector<std::string>{"a, b", "c"}));
  EXPECT_EQ(AllItems("1,,2"), (std::vector<std::string>{"1", "", "2"}));
  EXPECT_EQ(AllItems("\"open"), (std::vector<std::string>{"open"}));
  EXPECT_TRUE(AllItems("").empty());
}

TEST(Lines, ReadAnyLineEndAndWriteCrLf) {
  EXPECT_EQ(core::SplitLines("a\r\nb,c\nd\re"), (std::vector<std::string>{"a", "b,c", "d", "e"}));
  EXPECT_EQ(core::SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(core::JoinLinesCrlf({"1", "", "x y"}), "1\r\n\r\nx y\r\n");
}

TEST(Windows1252, ConvertsBothWays) {
  std::string cp = std::string("23") + core::kDegreeSign + " " + core::kHalfSign + static_cast<char>(0x80) +
                   static_cast<char>(0xE9);
  std::string utf8 = core::ToUtf8(cp);
  EXPECT_EQ(utf8, "23\xC2\xB0 \xC2\xBD\xE2\x82\xAC\xC3\xA9");  // 23° ½€é
  EXPECT_EQ(core::FromUtf8(utf8), cp);
  EXPECT_EQ(core::FromUtf8("\xE2\x98\x85 \xC3"), "? ?");  // a star sign and a cut sequence
}

class AtomicWrite : public ::testing::Test {
 protected:
  testing_support::TempDir temp;
  fs::path dir = temp.path();
};

TEST_F(AtomicWrite, ReplacesTheFileWhole) {
  fs::path file = dir / "Events.dat";
  ASSERT_TRUE(core::WriteFileAtomic(file, "old\r\n"));
  ASSERT_TRUE(core::WriteFileAtomic(file, "new\r\n"));
  EXPECT_EQ(core::ReadFileBytes(file).value(), "new\r\n");
  EXPECT_FALSE(fs::exists(dir / "Events.dat.tmp"));
}

TEST_F(AtomicWrite, AFailedWriteLeavesTheOldFile) {
  fs::path file = dir / "Events.dat";
  ASSERT_TRUE(core::WriteFileAtomic(file, "old\r\n"));
  // A disk that fills after the first few bytes.
  auto fullDisk = [](std::FILE* f, std::string_view bytes) {
    std::fwrite(bytes.data(), 1, 2, f);
    return false;
  };
  std::string error;
  EXPECT_FALSE(core::WriteFileAtomic(file, "a much longer new content\r\n", &error, fullDisk));
  EXPECT_NE(error.find("Events.dat"), std::string::npos);
  EXPECT_EQ(core::ReadFileBytes(file).value(), "old\r\n");
  EXPECT_FALSE(fs::exists(dir / "Events.dat.tmp"));
}

TEST_F(AtomicWrite, ARefusedRenameLeavesTheOldFile) {
  // A directory in the file's place cannot be replaced by a rename.
  fs::path target = dir / "Starwick.ini";
  fs::create_directory(target);
  fs::create_directory(target / "keep");
  EXPECT_FALSE(core::WriteFileAtomic(target, "x"));
  EXPECT_TRUE(fs::is_directory(target / "keep"));
}

TEST(JoinPath, AcceptsWindowsSeparators) {
  EXPECT_EQ(core::JoinPath("C:\\Occult 4\\Resource Files\\", "Tycho2.inx").generic_string(),
            "C:/Occult 4/Resource Files/Tycho2.inx");
  EXPECT_EQ(core::JoinPath("/data/occult", "Tycho2.bin").generic_string(), "/data/occult/Tycho2.bin");
  EXPECT_EQ(core::JoinPath("", "Events.dat").generic_string(), "Events.dat");
}

}  // namespace
