/*
 * Drives the events-file functions through a Harness that supplies a working directory, a settable
 * clock, scripted dialog answers and a replaceable byte writer, then checks both the in-memory
 * EventList and the bytes on disk. LoadEvents fills EventList, EventCount and the selection, and
 * EventStart and EventLine walk the blocks of that list. InsertEvent, SaveMod_Click, Delete_Click,
 * DeletePast_Click and Restore_Click change that list and rewrite Events.dat. Every test loads
 * first, and several reload into a fresh MainState to show that the file reads back exactly as
 * written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/textio.h"
#include "events/events_file.h"
#include "events_fixture.h"
#include "handlers/events_file_handlers.h"

namespace {

using testing_support::Block;
using testing_support::Crlf;
using testing_support::EventsLines;
using testing_support::EventsText;
using testing_support::FillEditor;
using testing_support::Harness;

// Three events around the clock's 2024-03-10 12:00 UTC: one past, two future.
std::string ThreeEvents() {
  // Each block is 9 header lines plus 7 per site, so Ceres spans 23 lines, Pallas 30 and Juno 16,
  // after the count line at index 0.
  return EventsText({Block("(1) Ceres", "2024-02-01", "01:00:00", 2), Block("(2) Pallas", "2024-03-10", "12:00:01", 3),
                     Block("(3) Juno", "2024-04-05", "22:10:00", 1)});
}

TEST(LoadEvents, SelectsTheFirstFutureEventAndWalksTheBlocks) {
  Harness h;
  h.Write("Events.dat", ThreeEvents());
  events::LoadEvents(h.s, h.io);
  EXPECT_TRUE(h.dialogs.messages.empty());
  EXPECT_EQ(h.s.EventCount, 3);
  EXPECT_EQ(h.s.NextEventNumber, 2);  // one second after now is already the future
  EXPECT_EQ(h.s.SelectedEvent, 2);
  // The navigation year and month follow the selected event's date, March 2024.
  EXPECT_EQ(h.s.NavYear, 2024);
  EXPECT_EQ(h.s.NavMonth, 3);
  // EventStart gives the list index of an event's name line and leaves SiteCount at that event's
  // site count; event 1 begins at index 1, right after the count.
  EXPECT_EQ(events::EventStart(h.s, 1), 1);
  EXPECT_EQ(h.s.SiteCount, 2);
  // Event 2 begins after Ceres's 9 header lines and its 2 × 7 site lines: 1 + 9 + 14 = 24.
  EXPECT_EQ(events::EventStart(h.s, 2), 1 + 9 + 14);
  EXPECT_EQ(h.s.SiteCount, 3);
  // Event 3 adds Pallas's 9 + 3 × 7 = 30 lines: 54.
  EXPECT_EQ(events::EventStart(h.s, 3), 1 + 9 + 14 + 9 + 21);
  EXPECT_EQ(events::EventLine(h.s, events::EventStart(h.s, 3)), "(3) Juno");

  // All events past: the last one is selected.
  h.clock.Set({2025, 1, 1, 0, 0, 0});
  events::LoadEvents(h.s, h.io);
  // Juno, the last event, is selected, and its April date sets NavMonth to 4.
  EXPECT_EQ(h.s.NextEventNumber, 3);
  EXPECT_EQ(h.s.NavMonth, 4);
}

TEST(LoadEvents, WithoutAUsableFileClearsTheDisplayAndOpensTheEditor) {
  {
    Harness h;
    events::LoadEvents(h.s, h.io);
    // With no Events.dat the display shows no events, the editor opens and the navigation buttons
    // hide.
    EXPECT_EQ(h.s.form1.Label42.caption, "No Events");
    EXPECT_EQ(h.s.EditorOpen, 1);
    EXPECT_EQ(h.s.EventCount, 0);
    EXPECT_EQ(h.s.form1.Frame1.caption.substr(0, 2), "No");
    EXPECT_FALSE(h.s.form1.Nav[0].visible);
  }
  {
    // 17 bytes count as empty and leave Label42 alone; 18 bytes are read.
    Harness h;
    h.s.form1.Label42.caption = "March, 2024 - 3 events";
    h.Write("Events.dat", "1\r\n" + std::string(12, 'x') + "\r\n");
    ASSERT_EQ(h.Read("Events.dat").size(), 17u);
    events::LoadEvents(h.s, h.io);
    EXPECT_EQ(h.s.EventCount, 0);
    EXPECT_EQ(h.s.EditorOpen, 1);
    EXPECT_EQ(h.s.form1.Label42.caption, "March, 2024 - 3 events");
    EXPECT_TRUE(h.dialogs.messages.empty());

    // "0" with its CRLF, 13 x's and a CRLF make 18 bytes; a count of 0 leaves the x line as an
    // extra line after the last block.
    h.Write("Events.dat", "0\r\n" + std::string(13, 'x') + "\r\n");
    events::LoadEvents(h.s, h.io);
    ASSERT_EQ(h.dialogs.messages.size(), 1u);  // read, and its stray line reported
    EXPECT_EQ(h.dialogs.messages[0].rfind("Events.dat, line 2:", 0), 0u);
  }
}

// A garbled file: a message naming the file and the line, the events before the fault
// kept, and the file on disk untouched.
TEST(LoadEvents, GarbledFilesKeepWhatCouldBeRead) {
  // good is 40 lines: the count, then Ceres at indexes 1..23 with 2 sites, then Pallas at 24..39
  // with 1 site. A message's line number is the index plus one.
  std::vector<std::string> good = EventsLines({Block("(1) Ceres", "2024-04-01", "01:00:00", 2),
                                               Block("(2) Pallas", "2024-05-01", "01:00:00", 1)});
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    int events;
    const char* message;
  };
  // with replaces one line of good by index; cut keeps only its first n lines.
  auto with = [&](int index, const std::string& text) {
    auto l = good;
    l[index] = text;
    return l;
  };
  auto cut = [&](std::size_t n) { return std::vector<std::string>(good.begin(), good.begin() + n); };
  const Case cases[] = {
      {"count larger than the blocks", with(0, "5"), 2, "Events.dat, line 40: the file ends inside event 3 of 5!"},
      {"site count past the end", with(24 + 8, "9"), 1,
       "Events.dat, line 33: the site count 9 of event 2 runs past the end of the file!"},
      {"non-numeric count", with(0, "many"), 2, "Events.dat, line 1: the event count \"many\" is not a number!"},
      {"count beyond any file, quoted in part", with(0, std::string(400, '7')), 2,
       "Events.dat, line 1: the event count \"7777777777777777777777777777777777777777...\" is not a number!"},
      {"a line of NUL bytes, quoted in part", with(0, std::string(100000, '\0')), 2,
       "Events.dat, line 1: the event count \"????????????????????????????????????????...\" is not a number!"},
      {"non-numeric site count", with(9, "two"), 0, "Events.dat, line 10: the site count \"two\" of event 1"},
      {"zero sites", with(9, "0"), 0, "Events.dat, line 10: the site count \"0\""},
      {"latitude beyond the pole", with(11, "91.5"), 0, "Events.dat, line 12: the latitude \"91.5\" lies beyond 90 degrees!"},
      {"longitude beyond a turn", with(24 + 9 + 2, "1e308"), 1, "Events.dat, line 36: the longitude \"1e308\" lies beyond 360"},
      {"a month that is none", with(24 + 9 + 5, "2024-13-01"), 1,
       "Events.dat, line 39: the date \"2024-13-01\" is not a date (YYYY-MM-DD)!"},
      {"the 29th of February of a common year", with(1 + 9 + 5, "2023-02-29"), 0,
       "Events.dat, line 16: the date \"2023-02-29\" is not a date"},
      {"a date the readers would take apart", with(1 + 9 + 5, "2024-5-1"), 0, "Events.dat, line 16: the date \"2024-5-1\""},
      {"an hour that is none", with(1 + 9 + 6, "24:00:00"), 0,
       "Events.dat, line 17: the time \"24:00:00\" is not a time of day (HH:MM:SS)!"},
      {"a time without seconds", with(24 + 9 + 6, "01:00"), 1, "Events.dat, line 40: the time \"01:00\""},
      {"header cut short", cut(30), 1, "Events.dat, line 25: the file ends inside event 2 of 2!"},
      {"sites cut short", cut(35), 1, "Events.dat, line 33: the site count 1 of event 2 runs past the end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    std::string bytes = Crlf(c.lines);
    h.Write("Events.dat", bytes);
    events::LoadEvents(h.s, h.io);
    ASSERT_EQ(h.dialogs.messages.size(), 1u);
    // rfind at position 0 checks that the message starts with the expected text, so longer
    // messages still match.
    EXPECT_EQ(h.dialogs.messages[0].rfind(c.message, 0), 0u) << h.dialogs.messages[0];
    EXPECT_EQ(h.s.EventCount, c.events);
    // The count line in memory is rewritten to the number of blocks kept, while Events.dat keeps
    // its original bytes.
    EXPECT_EQ(h.s.EventList[0], std::to_string(c.events));
    EXPECT_EQ(h.Read("Events.dat"), bytes);
  }
}

// A byte order mark an editor put before the count is no part of it.
TEST(LoadEvents, AByteOrderMarkBeforeTheCountIsSkipped) {
  Harness h;
  // The three bytes of a UTF-8 byte order mark precede the count line.
  h.Write("Events.dat", "\xEF\xBB\xBF" + EventsText({Block("(1) Ceres", "2024-04-01", "01:00:00", 2)}));
  events::LoadEvents(h.s, h.io);
  EXPECT_TRUE(h.dialogs.messages.empty());
  EXPECT_EQ(h.s.EventCount, 1);
}

TEST(InsertEvent, PlacesTheEventByTimeAndBacksTheFileUp) {
  Harness h;
  std::string before = ThreeEvents();
  h.Write("Events.dat", before);
  events::LoadEvents(h.s, h.io);

  // Same instant as event 2: goes after it.
  FillEditor(h.s, "(9) New", "2024-03-10", "12:00:01", 2);
  // The insert returns true on success; the refusal and the failed-write tests below get false.
  ASSERT_TRUE(events::InsertEvent(h.s, h.io));
  EXPECT_EQ(h.s.SelectedEvent, 3);
  EXPECT_EQ(h.s.EventCount, 4);
  // SiteCount holds the new event's 2 sites right after the insert, before any EventStart call
  // moves it.
  EXPECT_EQ(h.s.SiteCount, 2);
  EXPECT_EQ(events::EventLine(h.s, events::EventStart(h.s, 3)), "(9) New");
  // The backup holds the file as it was before this write.
  EXPECT_EQ(h.Read("Events.bak"), before);
  EXPECT_EQ(h.Read("Events.dat"), Crlf(h.s.EventList));
  EXPECT_EQ(h.s.EventList[0], "4");
  EXPECT_EQ(h.s.NavMonth, 3);

  // Later than all: appended, selected as the last.
  std::string second = h.Read("Events.dat");
  FillEditor(h.s, "(10) Last", "2025-01-01", "00:00:00");
  ASSERT_TRUE(events::InsertEvent(h.s, h.io));
  EXPECT_EQ(h.s.SelectedEvent, h.s.EventCount);
  // Each insert backs up the file it replaces, so the backup now holds the result of the first
  // insert, not the original.
  EXPECT_EQ(h.Read("Events.bak"), second);

  // Reading the file back gives the same list.
  app::MainState again;
  again.workDir = h.s.workDir;
  events::LoadEvents(again, h.io);
  EXPECT_EQ(again.EventList, h.s.EventList);
}

TEST(InsertEvent, IntoAnEmptyListWritesOneBlockAndNoBackup) {
  Harness h;
  events::LoadEvents(h.s, h.io);
  FillEditor(h.s, "(5) Astraea", "2024-06-01", "03:04:05", 3);
  ASSERT_TRUE(events::InsertEvent(h.s, h.io));
  auto lines = core::SplitLines(h.Read("Events.dat"));
  // The count line, one 9-line header and 3 × 7 site lines: 31.
  EXPECT_EQ(lines.size(), 1u + 9 + 7 * 3);
  EXPECT_EQ(lines[0], "1");
  EXPECT_EQ(lines[1], "(5) Astraea");
  // Index 9, the header's last line, is the site count.
  EXPECT_EQ(lines[1 + 8], "3");
  // No earlier file existed, so no backup is made.
  EXPECT_FALSE(h.Exists("Events.bak"));
  EXPECT_EQ(h.s.SelectedEvent, 1);
}

TEST(InsertEvent, WithoutRegisteredSitesChangesNothing) {
  Harness h;
  h.Write("Events.dat", ThreeEvents());
  events::LoadEvents(h.s, h.io);
  auto list = h.s.EventList;
  // With zero registered rows the insert is refused before the list or any file is touched.
  FillEditor(h.s, "(9) New", "2024-03-10", "12:00:00", 0);
  EXPECT_FALSE(events::InsertEvent(h.s, h.io));
  EXPECT_EQ(h.dialogs.messages, std::vector<std::string>{"No sites selected!"});
  EXPECT_EQ(h.s.EventList, list);
  EXPECT_FALSE(h.Exists("Events.bak"));
}

// Typed text that would split a line or shift the items is made storable, and the
// right-ascension seconds always carry one decimal, so the file reads back as written.
TEST(InsertEvent, StoredTextReadsBackAsWritten) {
  Harness h;
  events::LoadEvents(h.s, h.io);
  // A leading double quote and a comma in the designation, and a comma in the site name below.
  FillEditor(h.s, "\"(4) Vesta, comet", "2024-06-01", "03:04:05", 1);
  h.s.form1.RAss.caption = "7";
  h.s.EditorSites[0][0] = "Mt Stromlo, ACT           ";
  ASSERT_TRUE(events::InsertEvent(h.s, h.io));
  // The double quote becomes a single quote, and the comma is dropped with a blank appended, so
  // the length stays 17.
  EXPECT_EQ(h.s.EventList[1], "'(4) Vesta comet ");
  // Index 4 is the right ascension: seconds given as 7 are stored as 07.0.
  EXPECT_EQ(h.s.EventList[4], "05 34 07.0");
  // The site name keeps its 26 characters: the comma goes and a blank is appended.
  EXPECT_EQ(h.s.EventList[10], "Mt Stromlo ACT            ");

  h.s.form1.RAss.caption = "59.97";
  FillEditor(h.s, "(6) Hebe", "2024-07-01", "00:00:00");
  // FillEditor sets RAss back to 12.8, so the value is set again after the fill.
  h.s.form1.RAss.caption = "59.97";
  ASSERT_TRUE(events::InsertEvent(h.s, h.io));
  // 59.97 is cut to one decimal, not rounded, giving 59.9, which stays below 60. EventStart + 3 is
  // the right ascension line of Hebe, the later event.
  EXPECT_EQ(h.s.EventList[events::EventStart(h.s, 2) + 3], "05 34 59.9");

  app::MainState again;
  again.workDir = h.s.workDir;
  events::LoadEvents(again, h.io);
  // Both stored texts read back unchanged.
  EXPECT_EQ(again.EventList, h.s.EventList);
  EXPECT_EQ(again.EventCount, 2);
}

TEST(SaveModifications, MovesTheBlockAndKeepsTheOldFileAsBackup) {
  Harness h;
  std::string before = ThreeEvents();
  h.Write("Events.dat", before);
  events::LoadEvents(h.s, h.io);
  h.s.SelectedEvent = 1;
  // Ceres moves to 6 April, a day after Juno, so its block is taken out and put last.
  FillEditor(h.s, "(1) Ceres", "2024-04-06", "00:00:00", 2);  // now after Juno
  events::SaveMod_Click(h.s, h.io);
  EXPECT_EQ(h.s.EventCount, 3);
  EXPECT_EQ(h.s.SelectedEvent, 3);
  EXPECT_EQ(events::EventLine(h.s, 1), "(2) Pallas");
  EXPECT_EQ(events::EventLine(h.s, events::EventStart(h.s, 3)), "(1) Ceres");
  // The save backs up the file before the move.
  EXPECT_EQ(h.Read("Events.bak"), before);
  EXPECT_EQ(h.Read("Events.dat"), Crlf(h.s.EventList));

  // With no site left the save is refused and the old block stays in the list.
  auto list = h.s.EventList;
  FillEditor(h.s, "(1) Ceres", "2024-04-06", "00:00:00", 0);
  events::SaveMod_Click(h.s, h.io);
  EXPECT_EQ(h.dialogs.messages.back(), "No sites selected!");
  EXPECT_EQ(h.s.EventList, list);
  EXPECT_EQ(h.s.EventCount, 3);
  EXPECT_EQ(h.s.SelectedEvent, 3);
}

TEST(DeleteEvent, RemovesTheBlockOrTheWholeFile) {
  Harness h;
  h.Write("Events.dat", ThreeEvents());
  events::LoadEvents(h.s, h.io);
  h.s.form1.ObjectName.caption = "(2) Pallas";
  h.s.SelectedEvent = 2;

  // The first confirmation is answered Cancel, so the first click deletes nothing.
  h.dialogs.answers = {platform::Choice::Cancel};
  events::Delete_Click(h.s, h.io, 1);
  EXPECT_EQ(h.s.EventCount, 3);

  // With the Cancel used up, this confirmation lets the delete go ahead.
  events::Delete_Click(h.s, h.io, 1);
  EXPECT_EQ(h.dialogs.messages.back(), "Are you sure you want to delete this event?");
  EXPECT_EQ(h.s.EventCount, 2);
  EXPECT_EQ(h.s.SelectedEvent, 2);  // the event that followed
  EXPECT_EQ(h.Read("Events.dat"),
            EventsText({Block("(1) Ceres", "2024-02-01", "01:00:00", 2), Block("(3) Juno", "2024-04-05", "22:10:00", 1)}));
  // Deleting rewrites Events.dat without making a backup.
  EXPECT_FALSE(h.Exists("Events.bak"));
  // NavMonth follows the newly selected Juno, in April.
  EXPECT_EQ(h.s.NavMonth, 4);

  // Deleting the last event in the list reloads.
  h.s.form1.ObjectName.caption = "(3) Juno";
  // Juno is the last block, so the list is reloaded and the selection falls on the one event left.
  events::Delete_Click(h.s, h.io, 1);
  EXPECT_EQ(h.s.EventCount, 1);
  EXPECT_EQ(h.s.SelectedEvent, 1);
}

TEST(DeleteEvent, OfTheOnlyEventRemovesTheFile) {
  Harness h;
  h.Write("Events.dat", EventsText({Block("(7) Iris", "2024-05-01", "00:00:00")}));
  events::LoadEvents(h.s, h.io);
  h.s.EditorOpen = 1;  // the button lies in the open editor
  h.s.form1.ObjectName.caption = "(7) Iris";
  events::Delete_Click(h.s, h.io, 1);
  // Removing the only event deletes the file rather than leaving a count of 0.
  EXPECT_FALSE(h.Exists("Events.dat"));
  EXPECT_EQ(h.s.EventCount, 0);
  EXPECT_EQ(h.s.form1.Label42.caption, "No Events");
  // The editor stays open, and the event date buttons are disabled and greyed.
  EXPECT_EQ(h.s.EditorOpen, 1);
  EXPECT_FALSE(h.s.form1.EventDate[0].enabled);
  EXPECT_EQ(h.s.form1.EventDate[0].back, core::kButtonGrey);
}

TEST(DeletePast, KeepsOnlyFutureEvents) {
  Harness h;
  std::string all = ThreeEvents();
  h.Write("Events.dat", all);
  events::LoadEvents(h.s, h.io);
  // Ceres, on 1 February, lies before the clock's 10 March and is removed; Pallas and Juno stay.
  events::DeletePast_Click(h.s, h.io);
  EXPECT_EQ(h.dialogs.messages.back(), "Are you sure you want to delete all past events?");
  EXPECT_EQ(h.Read("Events.dat"),
            EventsText({Block("(2) Pallas", "2024-03-10", "12:00:01", 3), Block("(3) Juno", "2024-04-05", "22:10:00", 1)}));
  EXPECT_EQ(h.s.EventCount, 2);
  // No backup is made here either.
  EXPECT_FALSE(h.Exists("Events.bak"));

  // Every event in the future: the file is rewritten unchanged.
  std::string future = h.Read("Events.dat");
  events::DeletePast_Click(h.s, h.io);
  EXPECT_EQ(h.Read("Events.dat"), future);

  // No event in the future: all are deleted, as the question promises.
  h.clock.Set({2030, 1, 1, 0, 0, 0});
  // With the clock in 2030 every event is past, so the file is removed.
  events::DeletePast_Click(h.s, h.io);
  EXPECT_FALSE(h.Exists("Events.dat"));
  EXPECT_EQ(h.s.EventCount, 0);
  EXPECT_EQ(h.s.form1.Label42.caption, "No Events");

  // Cancel changes nothing.
  h.Write("Events.dat", all);
  events::LoadEvents(h.s, h.io);
  h.dialogs.answers = {platform::Choice::Cancel};
  events::DeletePast_Click(h.s, h.io);
  EXPECT_EQ(h.Read("Events.dat"), all);
}

TEST(Restore, PutsTheBackupBackOrSaysItIsMissing) {
  Harness h;
  std::string current = ThreeEvents();
  h.Write("Events.dat", current);
  events::LoadEvents(h.s, h.io);
  // Without Events.bak only the message appears; the file and the list are unchanged.
  events::Restore_Click(h.s, h.io);
  EXPECT_EQ(h.dialogs.messages, std::vector<std::string>{"Events.bak not found!"});
  EXPECT_EQ(h.Read("Events.dat"), current);
  EXPECT_EQ(h.s.EventCount, 3);

  std::string older = EventsText({Block("(1) Ceres", "2024-02-01", "01:00:00", 2)});
  h.Write("Events.bak", older);
  // The backup is copied over Events.dat and stays in place, and the list is reloaded from it.
  events::Restore_Click(h.s, h.io);
  EXPECT_EQ(h.Read("Events.dat"), older);
  EXPECT_EQ(h.Read("Events.bak"), older);
  EXPECT_EQ(h.s.EventCount, 1);
}

// A write that breaks off leaves the previous file whole and the list as it was.
TEST(EventsFileWrites, AFailedWriteLeavesThePreviousFile) {
  Harness h;
  std::string before = ThreeEvents();
  h.Write("Events.dat", before);
  events::LoadEvents(h.s, h.io);
  auto list = h.s.EventList;

  // The replacement writer stores half the bytes and reports failure, so every write below fails
  // until the writer is restored.
  h.io.fileWriter = [](std::FILE* f, std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size() / 2, f);  // the disk fills half-way
    return false;
  };
  FillEditor(h.s, "(9) New", "2024-03-20", "00:00:00");
  // The backup write fails first, so the insert stops with Events.dat untouched and no Events.bak
  // left behind.
  EXPECT_FALSE(events::InsertEvent(h.s, h.io));
  EXPECT_EQ(h.Read("Events.dat"), before);
  EXPECT_FALSE(h.Exists("Events.bak"));
  EXPECT_EQ(h.s.EventList, list);
  EXPECT_EQ(h.s.EventCount, 3);
  ASSERT_FALSE(h.dialogs.messages.empty());
  EXPECT_EQ(h.dialogs.messages.back().rfind("Events.bak could not be written", 0), 0u);

  h.s.form1.ObjectName.caption = "(2) Pallas";
  h.s.SelectedEvent = 2;
  // Delete and DeletePast fail the same way and keep both the file and the list.
  events::Delete_Click(h.s, h.io, 1);
  EXPECT_EQ(h.Read("Events.dat"), before);
  EXPECT_EQ(h.s.EventList, list);

  events::DeletePast_Click(h.s, h.io);
  EXPECT_EQ(h.Read("Events.dat"), before);
  EXPECT_EQ(h.s.EventCount, 3);

  // Whatever holds the name the writers once used for their temporary file stands in
  // nobody's way: each write makes a temporary file of its own.
  h.io.fileWriter = platform::DefaultByteWriter;
  std::filesystem::create_directory(h.dir.path() / "Events.dat.tmp");
  FillEditor(h.s, "(9) New", "2024-03-20", "00:00:00");
  EXPECT_TRUE(events::InsertEvent(h.s, h.io));
  EXPECT_EQ(h.s.EventCount, 4);
  // The directory in the old temporary name is left as it was.
  EXPECT_TRUE(std::filesystem::is_directory(h.dir.path() / "Events.dat.tmp"));
}

// A file read with a fault is never replaced by the shorter list it gave: every writer
// first keeps the original bytes in a copy beside it, numbered so that none is overwritten.
TEST(DamagedEventsFile, EveryWriterKeepsTheOriginalBeforeItsFirstWrite) {
  // Ceres spans 23 lines, so 1 + 23 + 8 = 32 is the site-count line of Pallas.
  std::vector<std::string> lines = EventsLines({Block("(1) Ceres", "2024-02-01", "01:00:00", 2),
                                                Block("(2) Pallas", "2024-03-10", "12:00:01", 3),
                                                Block("(3) Juno", "2024-04-05", "22:10:00", 1)});
  lines[1 + 23 + 8] = "4x";  // the site count of event 2: only event 1 is read
  const std::string damaged = Crlf(lines);
  struct Case {
    const char* what;
    // A plain function pointer works because no case's lambda captures anything.
    void (*run)(Harness&);
  };
  const Case cases[] = {
      {"save new event", [](Harness& h) {
         FillEditor(h.s, "(9) New", "2024-03-20", "00:00:00");
         ASSERT_TRUE(events::InsertEvent(h.s, h.io));
       }},
      {"save modifications", [](Harness& h) {
         h.s.SelectedEvent = 1;
         FillEditor(h.s, "(1) Ceres", "2024-02-02", "00:00:00");
         events::SaveMod_Click(h.s, h.io);
       }},
      {"delete event", [](Harness& h) {
         h.s.form1.ObjectName.caption = "(1) Ceres";
         h.s.SelectedEvent = 1;
         events::Delete_Click(h.s, h.io, 1);
       }},
      {"delete past", [](Harness& h) { events::DeletePast_Click(h.s, h.io); }},
      {"restore", [](Harness& h) {
         // Restore writes this backup's content over the damaged file.
         h.Write("Events.bak", EventsText({Block("(5) Astraea", "2024-06-01", "00:00:00")}));
         events::Restore_Click(h.s, h.io);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    // An older copy already holds the first name, so the new copy has to take the next number, 2.
    h.Write("Events.damaged.dat", "an older copy");
    h.Write("Events.dat", damaged);
    events::LoadEvents(h.s, h.io);
    ASSERT_EQ(h.s.EventCount, 1);
    c.run(h);
    EXPECT_EQ(h.Read("Events.damaged.dat"), "an older copy");
    EXPECT_EQ(h.Read("Events.damaged.2.dat"), damaged);
    // Each action does rewrite Events.dat.
    EXPECT_NE(h.Read("Events.dat"), damaged);
    EXPECT_NE(std::find(h.dialogs.messages.begin(), h.dialogs.messages.end(),
                        "Events.dat was read with a fault: its original content is kept as Events.damaged.2.dat "
                        "before it is rewritten."),
              h.dialogs.messages.end());

    // One copy per damaged read: the next write after it makes none.
    FillEditor(h.s, "(8) Flora", "2024-08-01", "00:00:00");
    ASSERT_TRUE(events::InsertEvent(h.s, h.io));
    EXPECT_FALSE(h.Exists("Events.damaged.3.dat"));
  }
}

// Something that holds the name but cannot be read is reported and never replaced.
TEST(DamagedEventsFile, AnUnreadableFileIsNeverReplaced) {
  Harness h;
  // A directory holds the name Events.dat, so the load cannot read it.
  std::filesystem::create_directory(h.dir.path() / "Events.dat");
  events::LoadEvents(h.s, h.io);
  ASSERT_FALSE(h.dialogs.messages.empty());
  EXPECT_EQ(h.dialogs.messages[0], "Events.dat is not a file and could not be read!");
  FillEditor(h.s, "(9) New", "2024-03-20", "00:00:00");
  // The insert refuses rather than replace what could not be read.
  EXPECT_FALSE(events::InsertEvent(h.s, h.io));
  EXPECT_EQ(h.dialogs.messages.back(), "Events.dat could not be read, so it is left as it is: nothing was written.");
  EXPECT_TRUE(std::filesystem::is_directory(h.dir.path() / "Events.dat"));
  EXPECT_EQ(h.s.EventCount, 0);
}

// Line indices are ints: a file far beyond 32767 lines loads and is walked exactly.
TEST(EventsFile, LargeFilesBeyondSixteenBitLineIndices) {
  Harness h;
  std::vector<std::vector<std::string>> blocks;
  for (int i = 0; i < 600; ++i) {
    // Days cycle through 1..28 with a zero pad: i = 8 gives 2024-05-09, i = 9 gives 2024-05-10,
    // and i = 300 gives 2024-06-21 because 300 % 28 = 20.
    std::string date = "2024-" + std::string(i < 300 ? "05" : "06") + "-" + (i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1);
    // Each block has 10 sites: 9 + 70 = 79 lines.
    blocks.push_back(Block("(" + std::to_string(i) + ")", date, "10:00:00", 10));
  }
  h.Write("Events.dat", EventsText(blocks));
  events::LoadEvents(h.s, h.io);
  EXPECT_TRUE(h.dialogs.messages.empty());
  EXPECT_EQ(h.s.EventCount, 600);
  // The last block starts after 599 blocks of 79 lines: 1 + 47321 = 47322, beyond 32767.
  EXPECT_EQ(events::EventStart(h.s, 600), 1 + 599 * 79);
  EXPECT_GT(events::EventStart(h.s, 600), 32767);
  // Blocks are named (0) to (599), so event 600 is named (599).
  EXPECT_EQ(events::EventLine(h.s, events::EventStart(h.s, 600)), "(599)");
}

}  // namespace
