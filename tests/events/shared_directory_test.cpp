// Two programs on one working directory, as real processes: a write never undoes the
// other program's change, and a write while the other one writes is refused with a
// message, never waited on.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/work_files.h"
#include "core/textio.h"
#include "events/events_file.h"
#include "events/site_groups.h"
#include "events_fixture.h"
#include "handlers/events_file_handlers.h"
#include "handlers/import_handlers.h"
#include "handlers/site_groups_handlers.h"
#include "platform/files.h"

namespace {

using testing_support::Block;
using testing_support::Crlf;
using testing_support::EventsText;
using testing_support::FillEditor;
using testing_support::Harness;

const char* const kChanged =
    "Events.dat was changed by another program since it was read: reloaded, please repeat the change.";

std::string ThreeEvents() {
  return EventsText({Block("(1) Ceres", "2024-02-01", "01:00:00", 2), Block("(2) Pallas", "2024-03-10", "12:00:01", 3),
                     Block("(3) Juno", "2024-04-05", "22:10:00", 1)});
}

// An export of two new events.
std::string TwoNewEvents() {
  std::vector<std::string> lines = {"2"};
  for (const char* name : {"(7) Iris", "(8) Flora"})
    lines.insert(lines.end(), {name, "9.1", "2.5", "5.5702", "-0.5", "11.2", "85", "2", "1", "Home", "8.6512",
                               "49.398", "0", "50", name[1] == '7' ? "2024-05-01" : "2024-06-01", "22:30:00"});
  return Crlf(lines);
}

// Runs `work` in a second process of the program; true when it reports success.
bool InAnotherProcess(const std::function<bool()>& work) {
  pid_t child = ::fork();
  if (child == 0) ::_exit(work() ? 0 : 1);
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The state of another program on `dir`, with its own dialogs and clock.
struct OtherProgram {
  explicit OtherProgram(const std::filesystem::path& dir) { s.workDir = dir; }
  app::MainState s;
  platform::ScriptedDialogs dialogs;
  platform::FixedClock clock{platform::CivilTime{2024, 3, 10, 12, 0, 0}};
  app::Services io{dialogs, clock};
};

// The other program: loads the events of `dir` and imports its "OW.dat".
bool ImportElsewhere(const std::filesystem::path& dir) {
  OtherProgram other(dir);
  events::LoadEvents(other.s, other.io);
  return events::ImportEvents_Click(other.s, other.io);
}

// Another process holding the lock of the directory of `file` (as `user`, when given)
// until Release(): the program's writes there meanwhile.
class LockHolder {
 public:
  explicit LockHolder(const std::filesystem::path& file, std::optional<uid_t> user = std::nullopt) {
    if (::pipe(ready_) != 0 || ::pipe(release_) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(release_[1]);
      char c = 'n';
      if (!user || (::setgid(*user) == 0 && ::setuid(*user) == 0)) {
        platform::DirectoryLock lock(file, std::chrono::milliseconds(0));
        c = lock.held() ? 'y' : 'n';
        (void)!::write(ready_[1], &c, 1);
        (void)!::read(release_[0], &c, 1);  // until the test closes its end
      } else {
        (void)!::write(ready_[1], &c, 1);
      }
      ::_exit(0);
    }
    ::close(release_[0]);
    char c = 0;
    held_ = child_ > 0 && ::read(ready_[0], &c, 1) == 1 && c == 'y';
  }
  ~LockHolder() { Release(); }
  bool held() const { return held_; }
  void Release() {
    if (child_ <= 0) return;
    ::close(release_[1]);
    ::waitpid(child_, nullptr, 0);
    ::close(ready_[0]);
    ::close(ready_[1]);
    child_ = -1;
  }

 private:
  int ready_[2] = {-1, -1}, release_[2] = {-1, -1};
  pid_t child_ = -1;
  bool held_ = false;
};

int EventsOnDisk(const Harness& h) { return events::ParseEventsFile(h.Read("Events.dat")).eventCount; }

// Program A has the events loaded; program B imports two events; then A changes its list.
// Every writer of A finds the file changed, writes nothing, says so and reloads: B's
// events are kept and shown.
TEST(SharedDirectory, AnotherProgramsImportIsNeverUndone) {
  struct Case {
    const char* what;
    std::function<void(Harness&)> change;
  };
  const Case cases[] = {
      {"Delete Event", [](Harness& h) { events::Delete_Click(h.s, h.io, 1); }},
      {"Save Modifications", [](Harness& h) { events::SaveMod_Click(h.s, h.io); }},
      {"Save New Event", [](Harness& h) {
         FillEditor(h.s, "(9) Metis", "2024-03-20", "00:00:00");
         events::SaveEvent_Click(h.s, h.io);
       }},
      {"Delete Past", [](Harness& h) { events::DeletePast_Click(h.s, h.io); }},
      {"Restore", [](Harness& h) {
         h.Write("Events.bak", EventsText({Block("(1) Ceres", "2024-02-01", "01:00:00")}));
         events::Restore_Click(h.s, h.io);
       }},
      {"Import Events", [](Harness& h) { events::ImportEvents_Click(h.s, h.io); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    h.Write("Events.dat", ThreeEvents());
    h.Write("OW.dat", TwoNewEvents());
    events::LoadEvents(h.s, h.io);
    h.s.form1.ObjectName.caption = "(2) Pallas";
    FillEditor(h.s, "(2) Pallas", "2024-03-10", "12:00:01");
    ASSERT_TRUE(InAnotherProcess([&] { return ImportElsewhere(h.dir.path()); }));
    const std::string theirs = h.Read("Events.dat");
    ASSERT_EQ(EventsOnDisk(h), 5);

    h.dialogs.messages.clear();
    c.change(h);
    EXPECT_EQ(h.Read("Events.dat"), theirs);
    EXPECT_NE(std::find(h.dialogs.messages.begin(), h.dialogs.messages.end(), kChanged), h.dialogs.messages.end());
    EXPECT_EQ(h.s.EventCount, 5);  // reloaded: the other program's events are shown

    // Repeated after the reload, the change is made on the file as it now stands.
    h.dialogs.messages.clear();
    h.s.SelectedEvent = 1;
    h.s.form1.ObjectName.caption = "(1) Ceres";
    events::Delete_Click(h.s, h.io, 1);
    EXPECT_EQ(EventsOnDisk(h), 4);
    EXPECT_EQ(std::count(h.dialogs.messages.begin(), h.dialogs.messages.end(), kChanged), 0);
  }
}

// After a save, "Events.bak" holds the version before it. When another program then
// changes the file and a save is refused for that, the backup still holds the user's
// earlier version: it is made only once the file may be replaced.
TEST(SharedDirectory, ARefusedSaveLeavesTheBackupAlone) {
  struct Case {
    const char* what;
    std::function<void(Harness&)> save;
  };
  const Case cases[] = {
      {"Save Modifications", [](Harness& h) {
         FillEditor(h.s, "(2) Pallas", "2024-03-11", "12:00:01");
         events::SaveMod_Click(h.s, h.io);
       }},
      {"Save New Event", [](Harness& h) {
         FillEditor(h.s, "(10) Hygiea", "2024-03-21", "00:00:00");
         events::SaveEvent_Click(h.s, h.io);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    h.Write("Events.dat", ThreeEvents());
    h.Write("OW.dat", TwoNewEvents());
    events::LoadEvents(h.s, h.io);
    FillEditor(h.s, "(9) Metis", "2024-03-20", "00:00:00");
    ASSERT_TRUE(events::SaveEvent_Click(h.s, h.io));
    ASSERT_EQ(h.Read("Events.bak"), ThreeEvents());

    ASSERT_TRUE(InAnotherProcess([&] { return ImportElsewhere(h.dir.path()); }));
    const std::string theirs = h.Read("Events.dat");
    h.s.SelectedEvent = 2;
    h.s.form1.ObjectName.caption = "(2) Pallas";
    h.dialogs.messages.clear();
    c.save(h);
    EXPECT_NE(std::find(h.dialogs.messages.begin(), h.dialogs.messages.end(), kChanged), h.dialogs.messages.end());
    EXPECT_EQ(h.Read("Events.dat"), theirs);
    EXPECT_EQ(h.Read("Events.bak"), ThreeEvents());

    // Repeated on the file as it now stands, the save backs that file up.
    c.save(h);
    EXPECT_EQ(h.Read("Events.bak"), theirs);
  }
}

// Saves the editor's rows as group `g` named `name`, as the site groups frame does.
void SaveGroup(app::MainState& s, app::Services& io, int g, const std::string& name) {
  events::GroupName_GotFocus(s, io, g);
  s.form1.GroupName[g].caption = name;
  s.form1.SiteName[0].caption = name + " site";
  s.form1.SiteLat[0].caption = "49.3980";
  s.form1.SiteLong[0].caption = "8.6512";
  events::SaveSites_Click(s, io);
}

std::string GroupNameOnDisk(const Harness& h, int g) {
  return core::SplitLines(h.Read("SiteGroups.dat")).at(11 * g).substr(0, 20);
}

// Two programs on one group file: B's save after A's is refused with a message and shows
// A's group, so B never overwrites a group it has not seen; repeated, B's save keeps A's.
TEST(SharedDirectory, AGroupSavedByAnotherProgramIsShownNotLost) {
  const std::string kGroupsChanged =
      "SiteGroups.dat was changed by another program since it was read: reloaded, please repeat the change.";
  for (bool fileAtStart : {false, true}) {
    SCOPED_TRACE(fileAtStart ? "a group file at the start" : "no group file at the start");
    Harness h;
    if (fileAtStart) h.Write("SiteGroups.dat", Crlf(std::vector<std::string>(66, std::string(43, ' '))));
    events::RestoreGroupNames(h.s, h.io);  // program B starts
    ASSERT_TRUE(InAnotherProcess([&] {
      OtherProgram a(h.dir.path());
      events::RestoreGroupNames(a.s, a.io);
      SaveGroup(a.s, a.io, 1, "GroupA");
      return a.dialogs.messages.empty();
    }));
    ASSERT_EQ(GroupNameOnDisk(h, 1), "GroupA" + std::string(14, ' '));

    SaveGroup(h.s, h.io, 2, "GroupB");
    EXPECT_EQ(h.dialogs.messages, std::vector<std::string>{kGroupsChanged});
    EXPECT_EQ(GroupNameOnDisk(h, 2), std::string(20, ' '));
    EXPECT_EQ(h.s.form1.GroupName[1].caption.rfind("GroupA", 0), 0u);  // B now shows A's group

    h.dialogs.messages.clear();
    SaveGroup(h.s, h.io, 2, "GroupB");
    EXPECT_TRUE(h.dialogs.messages.empty());
    EXPECT_EQ(GroupNameOnDisk(h, 1), "GroupA" + std::string(14, ' '));
    EXPECT_EQ(GroupNameOnDisk(h, 2), "GroupB" + std::string(14, ' '));
  }
}

// While another program holds the directory's lock (it is writing), a write is refused
// with a message at once and changes nothing; once the lock is free the write is made.
TEST(SharedDirectory, AWriteWhileAnotherProgramWritesIsRefusedNotWaitedFor) {
  Harness h;
  h.Write("Events.dat", ThreeEvents());
  events::LoadEvents(h.s, h.io);
  LockHolder holder(h.dir.path() / "Events.dat");
  ASSERT_TRUE(holder.held());

  FillEditor(h.s, "(9) Metis", "2024-03-20", "00:00:00");
  EXPECT_FALSE(events::SaveEvent_Click(h.s, h.io));
  EXPECT_EQ(h.dialogs.messages.back(),
            "Events.dat is being written by another program: nothing was written, please repeat the change.");
  EXPECT_FALSE(h.Exists("Events.bak"));
  EXPECT_EQ(h.Read("Events.dat"), ThreeEvents());
  EXPECT_EQ(h.s.EventCount, 3);

  holder.Release();
  EXPECT_TRUE(events::SaveEvent_Click(h.s, h.io));
  EXPECT_EQ(EventsOnDisk(h), 4);
}

// A working directory that can be written but not listed (mode 0333): the lock still
// keeps a write out while another program of the same user holds it, and a write is made
// once it is free.
TEST(SharedDirectory, TheLockHoldsInADirectoryThatCannotBeListed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run the two programs as another user";
  constexpr uid_t kUser = 1234;
  Harness h;
  const std::filesystem::path dir = h.dir.path() / "work";
  std::filesystem::create_directory(dir);
  h.Write("work/Events.dat", ThreeEvents());
  ASSERT_EQ(::chown(dir.c_str(), kUser, kUser), 0);
  ASSERT_EQ(::chmod(dir.c_str(), 0333), 0);
  auto asTheUser = [](const std::function<bool()>& work) {
    return InAnotherProcess([&] { return ::setgid(kUser) == 0 && ::setuid(kUser) == 0 && work(); });
  };
  // The user's write of "Events.dat"; true when it gives `expected` as its last message
  // (empty: written without a message).
  auto writeAsTheUser = [&](const std::string& expected) {
    return asTheUser([&] {
      if (::opendir(dir.c_str()) != nullptr) return false;  // the directory cannot be listed
      OtherProgram user(dir);
      bool written = app::ReplaceWorkFile(user.s, user.io, "Events.dat", {"0"});
      const std::vector<std::string>& said = user.dialogs.messages;
      return expected.empty() ? written && said.empty() : !written && !said.empty() && said.back() == expected;
    });
  };

  LockHolder holder(dir / "Events.dat", kUser);
  EXPECT_TRUE(holder.held());
  EXPECT_TRUE(writeAsTheUser("Events.dat is being written by another program: nothing was written, please repeat the change."));
  EXPECT_EQ(h.Read("work/Events.dat"), ThreeEvents());

  holder.Release();
  EXPECT_TRUE(writeAsTheUser(""));
  EXPECT_EQ(h.Read("work/Events.dat"), "0\r\n");
  ::chmod(dir.c_str(), 0755);
}

// Two programs importing into one directory at the same time, again and again: each
// import is made or told to be repeated, never a false "could not be written", and the
// file always reads back whole.
TEST(SharedDirectory, ImportsInParallelNeverLoseOrBreakTheFile) {
  Harness h;
  h.Write("Events.dat", ThreeEvents());
  h.Write("OW.dat", TwoNewEvents());
  auto importMany = [&] {
    for (int i = 0; i < 15; ++i) {
      OtherProgram other(h.dir.path());
      events::LoadEvents(other.s, other.io);
      if (!other.dialogs.messages.empty()) return false;  // the file read with a fault
      bool imported = events::ImportEvents_Click(other.s, other.io);
      const std::string& last = other.dialogs.messages.back();
      bool told = last == kChanged || last.rfind("Events.dat is being written by another program", 0) == 0;
      if (!imported && !told) return false;
    }
    return true;
  };
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(importMany() ? 0 : 1);
  EXPECT_TRUE(importMany());
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  events::EventsFileContent back = events::ParseEventsFile(h.Read("Events.dat"));
  EXPECT_TRUE(back.problem.empty()) << back.problem;
  EXPECT_EQ(back.eventCount, 5);  // the same two events, replaced by each import
  for (const auto& entry : std::filesystem::directory_iterator(h.dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
