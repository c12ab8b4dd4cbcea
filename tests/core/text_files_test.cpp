#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif
#include <unistd.h>

#include "core/text1252.h"
#include "core/text_fields.h"
#include "core/textio.h"
#include "platform/files.h"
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

  // Text that comes in as UTF-8 is told from Windows-1252 text, and converted only whole.
  EXPECT_TRUE(core::LooksLikeUtf8("C\xC3\xA9r\xC3\xA8s"));
  EXPECT_TRUE(core::LooksLikeUtf8("\xEF\xBB\xBFplain"));
  EXPECT_FALSE(core::LooksLikeUtf8("plain"));
  EXPECT_FALSE(core::LooksLikeUtf8("C\xE9r\xE8s"));
  EXPECT_FALSE(core::LooksLikeUtf8("\xC0\xAF"));  // an overlong "/"
  EXPECT_EQ(core::FromUtf8Exactly("C\xC3\xA9r\xE2\x82\xAC?"), std::string("C\xE9r\x80?"));
  EXPECT_FALSE(core::FromUtf8Exactly("\xE6\x9D\xB1"));
  EXPECT_FALSE(core::FromUtf8Exactly("a\xC3"));
}

// The names in a directory, sorted.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class AtomicWrite : public ::testing::Test {
 protected:
  testing_support::TempDir temp;
  fs::path dir = temp.path();
};

TEST_F(AtomicWrite, ReplacesTheFileWhole) {
  fs::path file = dir / "Events.dat";
  ASSERT_TRUE(platform::WriteFileAtomic(file, "old\r\n"));
  ASSERT_TRUE(platform::WriteFileAtomic(file, "new\r\n"));
  EXPECT_EQ(platform::ReadFileBytes(file).value(), "new\r\n");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"Events.dat"});  // no temporary file left
}

TEST_F(AtomicWrite, AFailedWriteLeavesTheOldFile) {
  fs::path file = dir / "Events.dat";
  ASSERT_TRUE(platform::WriteFileAtomic(file, "old\r\n"));
  // A disk that fills after the first few bytes.
  auto fullDisk = [](std::FILE* f, std::string_view bytes) {
    std::fwrite(bytes.data(), 1, 2, f);
    errno = ENOSPC;
    return false;
  };
  std::string error;
  EXPECT_FALSE(platform::WriteFileAtomic(file, "a much longer new content\r\n", &error, fullDisk));
  EXPECT_NE(error.find("Events.dat"), std::string::npos);
  EXPECT_NE(error.find(platform::Reason(ENOSPC)), std::string::npos) << error;  // the system's reason
  EXPECT_EQ(platform::ReadFileBytes(file).value(), "old\r\n");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"Events.dat"});  // the temporary file is removed
}

TEST_F(AtomicWrite, ARefusedRenameLeavesTheOldFile) {
  // A directory in the file's place cannot be replaced by a rename.
  fs::path target = dir / "Starwick.ini";
  fs::create_directory(target);
  fs::create_directory(target / "keep");
  EXPECT_FALSE(platform::WriteFileAtomic(target, "x"));
  EXPECT_TRUE(fs::is_directory(target / "keep"));
}

#ifndef _WIN32  // POSIX modes; Windows keeps the ACL instead
TEST_F(AtomicWrite, TheReplacedFileKeepsItsPermissions) {
  fs::path file = dir / "Events.dat";
  ASSERT_TRUE(platform::WriteFileAtomic(file, "old\r\n"));
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(platform::WriteFileAtomic(file, "new\r\n"));
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}
#endif

#ifndef _WIN32  // owners and groups are POSIX
// Run as root on a user's file (chown 1234:5678, chmod 640): the replaced file, a copy
// kept beside it and a pending file put in its place all stay the user's, with the mode.
TEST_F(AtomicWrite, TheReplacedFileKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  fs::path file = dir / "Events.dat";
  auto ownedByTheUser = [&](const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && st.st_uid == 1234 && st.st_gid == 5678 && (st.st_mode & 07777) == 0640;
  };
  auto giveToTheUser = [&] {
    ASSERT_EQ(::chown(file.c_str(), 1234, 5678), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  };
  ASSERT_TRUE(platform::WriteFileAtomic(file, "old\r\n"));
  giveToTheUser();
  ASSERT_TRUE(platform::WriteFileAtomic(file, "new\r\n"));
  EXPECT_TRUE(ownedByTheUser(file));
  auto copy = platform::KeepCopyBeside(file, "damaged");
  ASSERT_TRUE(copy);
  EXPECT_TRUE(ownedByTheUser(*copy));

  // A set-group-id bit survives the change of owner.
  ASSERT_EQ(::chmod(file.c_str(), 02640), 0);
  ASSERT_TRUE(platform::WriteFileAtomic(file, "again\r\n"));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 02640u);

  giveToTheUser();
  platform::PendingFile pending(file);
  ASSERT_FALSE(pending.temporary().empty()) << pending.error();
  std::ofstream(pending.temporary(), std::ios::binary) << "printed";  // as the printer writes it
  ASSERT_TRUE(pending.Commit([](std::string_view) { return true; }));
  EXPECT_TRUE(ownedByTheUser(file));
}
#endif

// The temporary files a killed write left behind go once they are a minute old: only
// regular files of the accepted names, with the writers' own mark and six letters.
TEST_F(AtomicWrite, StaleTemporaryFilesOfOwnNamesAreRemoved) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(2);
  auto make = [&](const std::string& name, bool stale) {
    ASSERT_TRUE(platform::WriteFileNew(dir / name, "part of a write"));
    if (stale) fs::last_write_time(dir / name, old);
  };
  make("Events.dat.tmp-Ab12Cd", true);
  make("Events.bak.tmp-000000", true);
  make("Events.dat.tmp-Fresh1", false);  // a write under way
  make("Notes.txt.tmp-Ab12Cd", true);    // not the program's
  make("Events.dat.tmp-Ab12C", true);
  make("Events.dat.tmp-Ab12Cd7", true);
  make("Events.dat.tmp-Ab_2Cd", true);
  fs::create_directory(dir / "Events.dat.tmp-Direct");
#ifndef _WIN32  // MinGW cannot set a directory's time
  fs::last_write_time(dir / "Events.dat.tmp-Direct", old);
#endif
  auto ours = [](std::string_view name) { return name == "Events.dat" || name == "Events.bak"; };
  EXPECT_EQ(platform::RemoveStaleTemporaries(dir, ours, std::chrono::seconds(60)), 2);
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"Events.dat.tmp-Ab12C", "Events.dat.tmp-Ab12Cd7",
                                                  "Events.dat.tmp-Ab_2Cd", "Events.dat.tmp-Direct",
                                                  "Events.dat.tmp-Fresh1", "Notes.txt.tmp-Ab12Cd"}));
}

TEST_F(AtomicWrite, CopiesBesideAFileAreNumberedAndNeverOverwritten) {
  fs::path file = dir / "Events.dat";
  ASSERT_TRUE(platform::WriteFileAtomic(file, "current"));
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(platform::KeepCopyBeside(file, "first").value(), dir / "Events.damaged.dat");
  EXPECT_EQ(platform::KeepCopyBeside(file, "second").value(), dir / "Events.damaged.2.dat");
  EXPECT_EQ(platform::ReadFileBytes(dir / "Events.damaged.dat").value(), "first");
  EXPECT_EQ(platform::ReadFileBytes(dir / "Events.damaged.2.dat").value(), "second");
#ifndef _WIN32  // POSIX modes
  EXPECT_EQ(fs::status(dir / "Events.damaged.dat").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
#endif
  std::string error;
  EXPECT_FALSE(platform::WriteFileNew(dir / "Events.damaged.dat", "third", &error));
  EXPECT_NE(error.find(platform::Reason(EEXIST)), std::string::npos) << error;
  EXPECT_EQ(platform::ReadFileBytes(dir / "Events.damaged.dat").value(), "first");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"Events.damaged.2.dat", "Events.damaged.dat", "Events.dat"}));
}

#ifndef _WIN32  // MinGW makes no symbolic links
// Writing through a symbolic link replaces the file it leads to and keeps the link; a
// link that leads nowhere is reported and left alone.
TEST_F(AtomicWrite, ALinkIsKeptAndItsTargetReplaced) {
  fs::create_directory(dir / "store");
  ASSERT_TRUE(platform::WriteFileAtomic(dir / "store" / "events-2026.dat", "old"));
  fs::create_symlink("store/events-2026.dat", dir / "Events.dat");
  ASSERT_TRUE(platform::WriteFileAtomic(dir / "Events.dat", "new"));
  EXPECT_TRUE(fs::is_symlink(dir / "Events.dat"));
  EXPECT_EQ(platform::ReadFileBytes(dir / "store" / "events-2026.dat").value(), "new");
  EXPECT_EQ(Names(dir / "store"), std::vector<std::string>{"events-2026.dat"});

  fs::create_symlink("store/gone.dat", dir / "SiteGroups.dat");
  std::string error;
  EXPECT_FALSE(platform::WriteFileAtomic(dir / "SiteGroups.dat", "x", &error));
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_symlink(dir / "SiteGroups.dat"));
  EXPECT_FALSE(fs::exists(dir / "store" / "gone.dat"));
}
#endif

#ifndef _WIN32  // MinGW makes no symbolic links
// A link planted under the name the writers once used for their temporary file is never
// followed: the file it points to keeps its content.
TEST_F(AtomicWrite, APlantedLinkIsNeverFollowed) {
  ASSERT_TRUE(platform::WriteFileAtomic(dir / "victim", "precious"));
  fs::create_symlink(dir / "victim", dir / "Events.dat.tmp");
  ASSERT_TRUE(platform::WriteFileAtomic(dir / "Events.dat", "events"));
  EXPECT_EQ(platform::ReadFileBytes(dir / "victim").value(), "precious");
  EXPECT_EQ(platform::ReadFileBytes(dir / "Events.dat").value(), "events");
}
#endif

#ifndef _WIN32  // named pipes and devices in the file system are POSIX
// A named pipe, a device or a directory in a file's place is refused at once by the
// reader and the writer, never waited on and never replaced.
TEST_F(AtomicWrite, SpecialFilesAreRefused) {
  ASSERT_EQ(::mkfifo((dir / "Starwick.prefs").c_str(), 0600), 0);
  fs::create_directory(dir / "Events.dat");
  struct Case {
    fs::path path;
    const char* reason;
  };
  for (const Case& c : {Case{dir / "Starwick.prefs", "named pipe"}, Case{dir / "Events.dat", "directory"},
                        Case{"/dev/null", "device"}}) {
    SCOPED_TRACE(c.path.string());
    std::string error;
    EXPECT_FALSE(platform::ReadFileBytes(c.path, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    if (c.path == "/dev/null") continue;
    error.clear();
    EXPECT_FALSE(platform::WriteFileAtomic(c.path, "x", &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  EXPECT_EQ(fs::status(dir / "Starwick.prefs").type(), fs::file_type::fifo);
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"Events.dat", "Starwick.prefs"}));
}
#endif

#ifndef _WIN32  // the second writer is a fork of the test
// Two processes replacing the same file at once: every write succeeds (each has its own
// temporary file) and the file is always one of them whole.
TEST_F(AtomicWrite, TwoProcessesWritingAtOnceBothSucceed) {
  fs::path file = dir / "Events.dat";
  const std::string a(5000, 'a'), b(7000, 'b');
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  const std::string& mine = child == 0 ? a : b;
  int failures = 0;
  for (int i = 0; i < 200; ++i) {
    if (!platform::WriteFileAtomic(file, mine)) ++failures;
    auto now = platform::ReadFileBytes(file);
    if (!now || (*now != a && *now != b)) ++failures;
  }
  if (child == 0) ::_exit(failures == 0 ? 0 : 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(Names(dir), std::vector<std::string>{"Events.dat"});
}
#endif

// A file another library writes by name: put in place only when it is whole.
TEST_F(AtomicWrite, APendingFileIsPutInPlaceOnlyWhole) {
  fs::path file = dir / "sheet.pdf";
  ASSERT_TRUE(platform::WriteFileAtomic(file, "old"));
  {
    platform::PendingFile pending(file);
    ASSERT_FALSE(pending.temporary().empty());
    ASSERT_TRUE(platform::WriteFileAtomic(pending.temporary(), "cut sho"));
    EXPECT_FALSE(pending.Commit([](std::string_view bytes) { return bytes.size() > 7; }));
    EXPECT_NE(pending.error().find("sheet.pdf"), std::string::npos) << pending.error();
  }
  EXPECT_EQ(platform::ReadFileBytes(file).value(), "old");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"sheet.pdf"});
  {
    platform::PendingFile pending(file);
    ASSERT_TRUE(platform::WriteFileAtomic(pending.temporary(), "%PDF whole"));
    EXPECT_TRUE(pending.Commit([](std::string_view) { return true; }));
  }
  EXPECT_EQ(platform::ReadFileBytes(file).value(), "%PDF whole");
  { platform::PendingFile dropped(dir / "never.pdf"); }  // not committed: nothing left
  EXPECT_EQ(Names(dir), std::vector<std::string>{"sheet.pdf"});
}

TEST(Excerpt, QuotesAFewDozenCharactersAtMost) {
  EXPECT_EQ(core::Excerpt("7"), "7");
  EXPECT_EQ(core::Excerpt(std::string(1000000, '\0')), std::string(40, '?') + "...");
  EXPECT_EQ(core::Excerpt("a\r\nb"), "a??b");
}

TEST(JoinPath, AcceptsWindowsSeparators) {
  EXPECT_EQ(platform::JoinPath("C:\\Occult 4\\Resource Files\\", "Tycho2.inx").generic_string(),
            "C:/Occult 4/Resource Files/Tycho2.inx");
  EXPECT_EQ(platform::JoinPath("/data/occult", "Tycho2.bin").generic_string(), "/data/occult/Tycho2.bin");
  EXPECT_EQ(platform::JoinPath("", "Events.dat").generic_string(), "Events.dat");
}

}  // namespace
