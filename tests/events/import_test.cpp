#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "core/textio.h"
#include "events/events_file.h"
#include "events/import.h"
#include "events_fixture.h"
#include "handlers/events_file_handlers.h"
#include "handlers/import_handlers.h"

namespace {

using testing_support::Block;
using testing_support::Crlf;
using testing_support::EventsText;
using testing_support::Harness;

struct Site {
  std::string name, lon, lat, dist, prob, date, time;
};

// An export of one event per entry: designation, RA hours, Dec degrees and its sites.
std::vector<std::string> ExportEvent(const std::string& name, const std::string& ra, const std::string& dec,
                                     const std::vector<Site>& sites) {
  std::vector<std::string> lines = {name, "14.46", "3.25", ra, dec, "11.23", "84.5", "1.5",
                                    std::to_string(sites.size())};
  for (const Site& s : sites) lines.insert(lines.end(), {s.name, s.lon, s.lat, s.dist, s.prob, s.date, s.time});
  return lines;
}

std::string Export(const std::vector<std::vector<std::string>>& events, const std::string& count = "") {
  std::vector<std::string> lines = {count.empty() ? std::to_string(events.size()) : count};
  for (const auto& e : events) lines.insert(lines.end(), e.begin(), e.end());
  return Crlf(lines);
}

TEST(ImportConversions, PositionsAndDistances) {
  EXPECT_EQ(events::RightAscensionText(5.5702), "05 34 12.8");
  EXPECT_EQ(events::RightAscensionText(0.0), "00 00 00.1");  // the export's half-tenth is added as it stands
  EXPECT_EQ(events::RightAscensionText(1.0 - 0.96 / 3600), "00 59 59.1");
  EXPECT_EQ(events::RightAscensionText(1.0 - 0.01 / 3600), "01 00 00.0");  // 59.99 s carries into the minute
  EXPECT_EQ(events::RightAscensionText(24.0 - 0.01 / 3600), "00 00 00.0");
  EXPECT_EQ(events::DeclinationText(-0.5), "-00 30 00");
  EXPECT_EQ(events::DeclinationText(12.25), "+12 15 00");
  EXPECT_EQ(events::DeclinationText(-(10 + 59.0 / 60 + 59.6 / 3600)), "-11 00 00");  // 59.6" carries
  const std::pair<double, const char*> distances[] = {{-3.5, "-3"}, {-0.4, "+0"}, {12.5, "+13"}, {0, "+0"}, {-12.6, "-13"}};
  for (auto [km, text] : distances) EXPECT_EQ(events::DistanceText(km), text) << km;
}

TEST(ImportEvents, IntoAnEmptyProgramKeepsTheExportOrder) {
  Harness h;
  events::LoadEvents(h.s, h.io);
  // The second event is earlier than the first: the order stays as exported.
  h.Write("OW.dat", Export({ExportEvent("(433) Eros", "5.5702", "-0.5",
                                        {{"Sydney, NSW, AU", "151.2093", "-33.8688", "-3.5", "40", "2024-05-02", "10:00:00"},
                                         {"Far out", "150.1", "-30.1", "12.5", "20", "2024-05-02", "10:00:30"},
                                         {"Middle", "150.5", "-31.1", "-0.4", "60", "2024-05-02", "10:00:10"}}),
                            ExportEvent("(1) Ceres", "1.25", "10", {{"Home", "10", "20", "0", "99.5", "2024-04-01", "01:00:00"}})},
                           " 2"));
  events::ImportEvents_Click(h.s, h.io);
  EXPECT_EQ(h.dialogs.messages, std::vector<std::string>{"Events added."});
  EXPECT_FALSE(h.Exists("Events.bak"));
  auto lines = core::SplitLines(h.Read("Events.dat"));
  ASSERT_EQ(lines.size(), 1u + 9 + 21 + 9 + 7);
  EXPECT_EQ(lines[0], "2");
  const std::vector<std::string> header = {"(433) Eros", "14.5", "3.3", "05 34 12.8", "-00 30 00", "11.2", "85", "2", "3"};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 10), header);
  // Sites by distance, largest first; commas out, blanks in; "00" after each coordinate.
  const std::vector<std::string> sites = {
      "Far out", "-30.100", "150.100", "+13", "20", "2024-05-02", "10:00:30",
      "Middle", "-31.100", "150.500", "+0", "60", "2024-05-02", "10:00:10",
      "Sydney NSW AU  ", "-33.868800", "151.209300", "-3", "40", "2024-05-02", "10:00:00"};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 10, lines.begin() + 31), sites);
  EXPECT_EQ(lines[31], "(1) Ceres");
  EXPECT_EQ(lines[31 + 9 + 4], "100");  // a site probability of 99.5 rounds up
  EXPECT_EQ(lines[31 + 9 + 1], "20");   // whole degrees gain no "00": they would read as 2000
  // The file is reloaded.
  EXPECT_EQ(h.s.EventCount, 2);
}

// Whatever notation the export uses for a coordinate, the events file holds a text its
// reader reads back as the same value. "0.86512E1" with "00" appended once read as
// 0.86512E100 and cut the file short at the next load.
TEST(ImportEvents, CoordinatesReadBackAsExportedInEveryNotation) {
  struct Case {
    const char* exported;
    double degrees;
    const char* stored;  // empty: any text that reads back as `degrees`
  };
  const Case cases[] = {
      {"-33.8688", -33.8688, "-33.868800"}, {"20", 20, "20"}, {".5", 0.5, ".500"},
      {"0.86512E1", 8.6512, "8.651200"},    {"86.512E-1", 8.6512, "8.651200"}, {"-3.38688e+1", -33.8688, ""},
      {"4.5E+1", 45, ""},                   {"1.5D1", 15, ""},                 {"+12.5", 12.5, ""},
      {"2E1", 20, "20"},                    {"-0.0", 0, ""},                   {"1e-7", 1e-7, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exported);
    Harness h;
    h.Write("OW.dat", Export({ExportEvent("(7) Iris", "5.5", "1", {{"A", "151.25", c.exported, "5", "50", "2024-05-02", "10:00:00"}}),
                              ExportEvent("(8) Flora", "5.5", "1", {{"B", c.exported, "-10", "5", "50", "2024-05-03", "10:00:00"}})}));
    EXPECT_TRUE(events::ImportEvents_Click(h.s, h.io));
    EXPECT_EQ(h.dialogs.messages, std::vector<std::string>{"Events added."});
    // Read back by a fresh load: both events, the latitude of the first, the longitude of the second.
    Harness again;
    again.Write("Events.dat", h.Read("Events.dat"));
    events::LoadEvents(again.s, again.io);
    EXPECT_TRUE(again.dialogs.messages.empty()) << again.dialogs.messages[0];
    ASSERT_EQ(again.s.EventCount, 2);
    const std::string& latitude = events::EventLine(again.s, events::EventStart(again.s, 1) + 10);
    const std::string& longitude = events::EventLine(again.s, events::EventStart(again.s, 2) + 11);
    EXPECT_DOUBLE_EQ(core::Val(latitude), c.degrees) << latitude;
    EXPECT_DOUBLE_EQ(core::Val(longitude), c.degrees) << longitude;
    if (*c.stored) {
      EXPECT_EQ(latitude, c.stored);
    }
  }
}

// An export that an editor saved with a byte order mark is read as it is without one.
TEST(ImportEvents, AByteOrderMarkBeforeTheCountIsSkipped) {
  Harness h;
  h.Write("OW.dat", "\xEF\xBB\xBF" + Export({ExportEvent("(7) Iris", "5.5", "1", {{"A", "1", "2", "5", "50", "2024-05-02", "10:00:00"}})}));
  EXPECT_TRUE(events::ImportEvents_Click(h.s, h.io));
  EXPECT_EQ(h.dialogs.messages, std::vector<std::string>{"Events added."});
  EXPECT_EQ(core::SplitLines(h.Read("Events.dat"))[0], "1");
}

TEST(ImportEvents, MergesByDesignationAndTime) {
  struct Case {
    const char* what;
    std::string name, time;  // the exported event; the existing one is "(433) Eros" at 10:00:00
    std::vector<std::string> order;
  };
  // 0.001 day = 86.4 s, 0.003 day = 259.2 s, 0.006 day = 518.4 s.
  const Case cases[] = {
      {"same event, 0.001 day later: replaces", "(433) Eros (fresh)", "10:01:26", {"(1) Ceres", "(433) Eros (fresh)", "(9) Metis"}},
      {"other event, 0.003 day later: before", "(7) Iris", "10:04:19", {"(1) Ceres", "(7) Iris", "(433) Eros", "(9) Metis"}},
      {"other event, 0.006 day later: after", "(7) Iris", "10:08:38", {"(1) Ceres", "(433) Eros", "(7) Iris", "(9) Metis"}},
      {"same name, 0.003 day later: a second event", "(433) Eros", "10:04:19", {"(1) Ceres", "(433) Eros", "(433) Eros", "(9) Metis"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    h.Write("Events.dat", EventsText({Block("(1) Ceres", "2024-05-01", "00:00:00"), Block("(433) Eros", "2024-05-02", "10:00:00", 2),
                                      Block("(9) Metis", "2024-06-01", "00:00:00")}));
    events::LoadEvents(h.s, h.io);
    h.Write("OW.dat", Export({ExportEvent(c.name, "5.5", "1", {{"A", "1", "2", "5", "50", "2024-05-02", c.time}})}));
    events::ImportEvents_Click(h.s, h.io);
    ASSERT_EQ(h.s.EventCount, static_cast<int>(c.order.size()));
    for (int n = 1; n <= h.s.EventCount; ++n)
      EXPECT_EQ(events::EventLine(h.s, events::EventStart(h.s, n)), c.order[n - 1]) << n;
    EXPECT_EQ(h.s.EventList[0], std::to_string(c.order.size()));
  }
}

TEST(ImportEvents, BadExportsChangeNothingOrImportWhatIsComplete) {
  std::string existing = EventsText({Block("(1) Ceres", "2024-05-01", "00:00:00")});
  auto event = [](const std::string& name, const std::string& date = "2024-05-03", const std::string& time = "10:00:00") {
    return ExportEvent(name, "5.5", "1", {{"A", "1", "2", "5", "50", date, time}});
  };
  std::string twoOfThree = Export({event("(2) Pallas"), event("(3) Juno")}, "3");
  struct Case {
    const char* what;
    std::string ow;
    const char* message;
    int events;  // after the import; 1 means unchanged
  };
  const Case cases[] = {
      {"count not a number", Export({event("(2) Pallas")}, "two"), "OW.dat, line 1: the number of events \"two\" is not a number!", 1},
      {"empty", "", "OW.dat is empty!", 1},
      {"cut inside the first event", Export({event("(2) Pallas")}).substr(0, 30), "OW.dat, line ", 1},
      {"fewer events than stated", twoOfThree, "OW.dat, line 34: the file ends inside event 3 of 3! 2 of its events can be imported.", 3},
      {"site count not a number", Export({event("(2) Pallas"), ExportEvent("(3) Juno", "1", "1", {})}, "2"),
       "OW.dat, line 26: the site count \"0\" of event 2 is not a number of sites!", 2},
      {"garbled date", Export({event("(2) Pallas", "2024/5/3")}), "OW.dat, line 16: the date \"2024/5/3\"", 1},
      {"latitude beyond the pole", Export({ExportEvent("(2) Pallas", "5.5", "1", {{"A", "1", "95.5", "5", "50", "2024-05-03", "10:00:00"}})}),
       "OW.dat, line 13: the latitude \"95.5\" lies beyond 90 degrees!", 1},
      {"garbled time", Export({event("(2) Pallas", "2024-05-03", "10h")}), "OW.dat, line 17: the time \"10h\"", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    h.Write("Events.dat", existing);
    events::LoadEvents(h.s, h.io);
    h.Write("OW.dat", c.ow);
    events::ImportEvents_Click(h.s, h.io);
    ASSERT_FALSE(h.dialogs.messages.empty());
    EXPECT_EQ(h.dialogs.messages[0].rfind(c.message, 0), 0u) << h.dialogs.messages[0];
    EXPECT_EQ(h.s.EventCount, c.events);
    if (c.events == 1) EXPECT_EQ(h.Read("Events.dat"), existing);
    else EXPECT_EQ(h.dialogs.messages.back(), std::to_string(c.events - 1) + " of the events of OW.dat added; the others could not be read.");
  }

  Harness none;
  EXPECT_FALSE(events::ImportEvents_Click(none.s, none.io));
  EXPECT_EQ(none.dialogs.messages, std::vector<std::string>{"OW.dat not found!"});
  EXPECT_FALSE(none.Exists("Events.dat"));
}

// A value line holding a comma once made the checking and the converting reads of the
// export lose step: a crash in the merge, or a file the reader rejects. Now it is a fault
// at its own line that leaves its event out, with or without an events file, and the next
// event (whose time uncertainty would read as a site count out of step) is imported whole.
TEST(ImportEvents, ACommaInAValueLineIsAFaultAtItsLine) {
  for (const char* uncertainty : {"0", "-1", "1e9"}) {
    std::string ow = Crlf({"2", "A", "1", "1", "1", "1", "1", "1", "1", "1", "S", "1", "1", "1", "1", "2025-01-20",
                           "10:00:00,", "B", "1", "1", "1", "1", "1", "1", uncertainty, "1", "S", "1", "1", "1", "1",
                           "2025-01-21", "10:00:00"});
    for (bool existing : {true, false}) {
      SCOPED_TRACE(std::string(uncertainty) + (existing ? " into an events file" : " without one"));
      Harness h;
      if (existing) h.Write("Events.dat", EventsText({Block("(1) Ceres", "2025-01-20", "10:00:00")}));
      events::LoadEvents(h.s, h.io);
      h.Write("OW.dat", ow);
      EXPECT_FALSE(events::ImportEvents_Click(h.s, h.io));
      EXPECT_EQ(h.dialogs.messages,
                (std::vector<std::string>{"OW.dat, line 17: the line \"10:00:00,\" holds a comma! Event 1 \"A\" is left "
                                          "out. 1 of its events can be imported.",
                                          "1 of the events of OW.dat added; the others could not be read."}));
      ASSERT_EQ(h.s.EventCount, existing ? 2 : 1);
      EXPECT_EQ(events::EventLine(h.s, events::EventStart(h.s, h.s.EventCount)), "B");
      EXPECT_EQ(events::EventLine(h.s, events::EventStart(h.s, h.s.EventCount) + 8), "1");
    }
  }
}

// Values that no magnitude, position, date or time can be: the event that holds one is
// left out and named with its line, and the events around it are imported.
TEST(ImportEvents, ValuesNoPositionOrTimeCanBeLeaveTheirEventOut) {
  auto site = [](const std::string& date = "2024-05-03", const std::string& time = "10:00:00") {
    return Site{"Home", "8.6512", "49.398", "5", "50", date, time};
  };
  // Event 2 starts at line 18: its header items at lines 18..26, its site at 27..33.
  enum Item { kRa = 3, kDec = 4, kStarMag = 5, kLongitude = 10, kLatitude = 11, kDate = 14, kTime = 15 };
  struct Case {
    Item item;
    std::string value, fault;
  };
  const Case refused[] = {
      {kRa, "NaN", "the right ascension \"NaN\" is not a number!"},
      {kRa, "inf", "the right ascension \"inf\" is not a number!"},
      {kRa, "1e400", "the right ascension \"1e400\" is not a number!"},
      {kRa, "0x1A", "the right ascension \"0x1A\" is not a number!"},
      {kRa, "", "the right ascension \"\" is not a number!"},
      {kRa, "25.5", "the right ascension \"25.5\" lies outside 0 to 24 hours!"},
      {kRa, "24", "the right ascension \"24\" lies outside 0 to 24 hours!"},
      {kRa, "-0.5", "the right ascension \"-0.5\" lies outside 0 to 24 hours!"},
      {kRa, "5,5702", "the line \"5,5702\" holds a comma! A decimal point is needed."},
      {kDec, "NaN", "the declination \"NaN\" is not a number!"},
      {kDec, "-inf", "the declination \"-inf\" is not a number!"},
      {kDec, "1e400", "the declination \"1e400\" is not a number!"},
      {kDec, "0x1A", "the declination \"0x1A\" is not a number!"},
      {kDec, "95", "the declination \"95\" lies beyond 90 degrees!"},
      {kDec, "-90.01", "the declination \"-90.01\" lies beyond 90 degrees!"},
      {kStarMag, "nan", "the magnitude of the star \"nan\" is not a number!"},
      {kLongitude, "NaN", "the longitude \"NaN\" is not a number!"},
      {kLatitude, "inf", "the latitude \"inf\" is not a number!"},
      {kLatitude, "95", "the latitude \"95\" lies beyond 90 degrees!"},
      {kDate, "2027-02-30", "the date \"2027-02-30\" is not a day of the calendar!"},
      {kDate, "0000-01-01", "the date \"0000-01-01\" is not a day of the calendar!"},
      {kDate, "2023-02-29", "the date \"2023-02-29\" is not a day of the calendar!"},
      {kDate, "2024-13-01", "the date \"2024-13-01\" is not a day of the calendar!"},
      {kDate, "2024/05/03", "the date \"2024/05/03\" is not of the form YYYY-MM-DD!"},
      {kTime, "25:61:61", "the time \"25:61:61\" is not a time of day!"},
      {kTime, "23:59:60", "the time \"23:59:60\" is not a time of day!"},
      {kTime, "10:60:00", "the time \"10:60:00\" is not a time of day!"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.value);
    std::vector<std::string> bad = ExportEvent("(3) Juno", "5.5", "1", {site()});
    bad[c.item] = c.value;
    Harness h;
    h.Write("OW.dat", Export({ExportEvent("(2) Pallas", "5.5", "1", {site("2024-05-02")}), bad,
                              ExportEvent("(4) Vesta", "5.5", "1", {site("2024-05-04")})}));
    EXPECT_FALSE(events::ImportEvents_Click(h.s, h.io));
    ASSERT_EQ(h.dialogs.messages.size(), 2u);
    EXPECT_EQ(h.dialogs.messages[0], "OW.dat, line " + std::to_string(18 + c.item) + ": " + c.fault +
                                         " Event 2 \"(3) Juno\" is left out. 2 of its events can be imported.");
    EXPECT_EQ(h.dialogs.messages[1], "2 of the events of OW.dat added; the others could not be read.");
    ASSERT_EQ(h.s.EventCount, 2);
    EXPECT_EQ(events::EventLine(h.s, events::EventStart(h.s, 1)), "(2) Pallas");
    EXPECT_EQ(events::EventLine(h.s, events::EventStart(h.s, 2)), "(4) Vesta");
  }

  // The edges of what a value may be are taken.
  const Case taken[] = {{kRa, "0", ""},           {kRa, "23.9999", ""},        {kDec, "-90", ""},
                        {kDec, "+90", ""},         {kDec, "1.5e1", ""},         {kLatitude, "-90", ""},
                        {kDate, "2024-02-29", ""}, {kTime, "23:59:59", ""},     {kStarMag, "", ""}};
  for (const Case& c : taken) {
    SCOPED_TRACE(c.value);
    std::vector<std::string> event = ExportEvent("(3) Juno", "5.5", "1", {site()});
    event[c.item] = c.value;
    Harness h;
    h.Write("OW.dat", Export({event}));
    EXPECT_TRUE(events::ImportEvents_Click(h.s, h.io));
    EXPECT_EQ(h.dialogs.messages, std::vector<std::string>{"Events added."});
    EXPECT_EQ(h.s.EventCount, 1);
  }
}

// Many faulty events are named up to a limit, and the message says how many more there are.
TEST(ImportEvents, ManyEventsLeftOutAreCountedBeyondTheNamedOnes) {
  std::vector<std::vector<std::string>> all;
  for (int e = 0; e < 25; ++e) all.push_back(ExportEvent("(3) Juno", "NaN", "1", {{"A", "1", "2", "5", "50", "2024-05-03", "10:00:00"}}));
  all.push_back(ExportEvent("(4) Vesta", "5.5", "1", {{"A", "1", "2", "5", "50", "2024-05-03", "10:00:00"}}));
  Harness h;
  h.Write("OW.dat", Export(all));
  events::ImportEvents_Click(h.s, h.io);
  ASSERT_FALSE(h.dialogs.messages.empty());
  const std::string& message = h.dialogs.messages[0];
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 20);
  EXPECT_NE(message.find("\n... and 5 more events are left out. 1 of its events can be imported."), std::string::npos)
      << message;
  EXPECT_EQ(h.s.EventCount, 1);
}

// A UTF-8 export (as an editor saves it, with or without a byte order mark) is read in the
// program's code page; a character the code page cannot hold leaves its event out. A
// Windows-1252 export is read as it stands.
TEST(ImportEvents, AUtf8ExportIsReadInTheProgramsCodePage) {
  auto event = [](const std::string& name, const std::string& siteName, const std::string& date) {
    return ExportEvent(name, "5.5", "1", {{siteName, "8.6512", "49.398", "5", "50", date, "10:00:00"}});
  };
  for (const char* mark : {"", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(*mark ? "with a byte order mark" : "without one");
    Harness h;
    h.Write("OW.dat", mark + Export({event("(1) C\xC3\xA9r\xC3\xA8s", "Z\xC3\xBCrich", "2024-05-02"),
                                     event("(2) Pallas", "\xE6\x9D\xB1\xE4\xBA\xAC", "2024-05-03"),
                                     event("(3) Juno \xE2\x82\xAC", "Home", "2024-05-04")}));
    EXPECT_FALSE(events::ImportEvents_Click(h.s, h.io));
    ASSERT_FALSE(h.dialogs.messages.empty());
    EXPECT_EQ(h.dialogs.messages[0], "OW.dat, line 27: the line \"??\" holds a character that Windows-1252 cannot "
                                     "hold! Event 2 \"(2) Pallas\" is left out. 2 of its events can be imported.");
    ASSERT_EQ(h.s.EventCount, 2);
    EXPECT_EQ(events::EventLine(h.s, 1), "(1) C\xE9r\xE8s");
    EXPECT_EQ(events::EventLine(h.s, 10), "Z\xFCrich");
    EXPECT_EQ(events::EventLine(h.s, events::EventStart(h.s, 2)), "(3) Juno \x80");
  }
  Harness h;
  h.Write("OW.dat", Export({event("(1) C\xE9r\xE8s", "Z\xFCrich", "2024-05-02")}));
  EXPECT_TRUE(events::ImportEvents_Click(h.s, h.io));
  EXPECT_EQ(events::EventLine(h.s, 1), "(1) C\xE9r\xE8s");
}

// Importing into a file that was read with a fault keeps its original first.
TEST(ImportEvents, IntoADamagedFileKeepsTheOriginal) {
  Harness h;
  std::vector<std::string> lines = testing_support::EventsLines(
      {Block("(1) Ceres", "2024-05-01", "00:00:00", 4), Block("(2) Pallas", "2024-06-01", "00:00:00")});
  lines[9] = "4x";
  h.Write("Events.dat", Crlf(lines));
  events::LoadEvents(h.s, h.io);
  h.Write("OW.dat", Export({ExportEvent("(7) Iris", "5.5", "1", {{"A", "1", "2", "5", "50", "2024-05-02", "10:00:00"}})}));
  EXPECT_TRUE(events::ImportEvents_Click(h.s, h.io));
  EXPECT_EQ(h.Read("Events.damaged.dat"), Crlf(lines));
  EXPECT_EQ(h.s.EventCount, 1);
}

}  // namespace
