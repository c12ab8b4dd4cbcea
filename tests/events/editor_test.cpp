/*
 * Drives the event editor of app::Form1 through its handlers as the window would, then checks
 * captions, colours, stored rows and the messages the dialog fake records. Most tests start from a
 * ClearedEditor or from a harness loaded with generated event blocks, fill the header and rows,
 * and click a row's SiteNum button to register it before they validate, save or modify. A row
 * counts in EditorSiteCount only while it is registered. EditorSites and EventList change only by
 * registering, removing, sorting and saving, and the boxes are redrawn from them. Key filtering is
 * tested on its own, on bare controls.
 */
#include <gtest/gtest.h>

#include <functional>

#include "events/editor.h"
#include "events/navigator.h"
#include "events/site_list.h"
#include "handlers/editor_handlers.h"
#include "handlers/navigator_handlers.h"
#include "handlers/site_list_handlers.h"
#include "handlers/site_window_handlers.h"
#include "selection_fixture.h"
#include "setup/site_file.h"

namespace {

using namespace testing_support;
using events::KeyRule;

// An empty site row shows 26 dots in its name box, the same width site names are padded to: "Home
// Observatory" is 16 characters plus ten spaces.
const std::string kDots26(26, '.');

// Keys go through TypeKey one at a time, so each key sees the text and selection that the earlier
// keys left.
void Type(core::Control& box, KeyRule rule, const std::string& keys) {
  for (char key : keys) events::TypeKey(box, rule, key);
}

// A cleared editor (home site in row 0) with a sound header and row 0 filled in.
struct EditorHarness : SelectionHarness {
  using SelectionHarness::SelectionHarness;
  // A reference into the harness state, so a caption set through f is the one the handlers read.
  app::Form1& f = s.form1;

  // These values pass every header check, so a case that changes one field gets only that field's
  // message. SiteProb[10] is the central-line probability, and DECdd carries the sign and two
  // digits it needs.
  void FillHeader() {
    f.ObjectName.caption = "(704) Interamnia";
    f.ObjectMag.caption = "11.9";
    f.Duration.caption = "8.4";
    f.RAhh.caption = "05";
    f.RAmm.caption = "34";
    f.RAss.caption = "12.8";
    f.DECdd.caption = "+12";
    f.DECmm.caption = "30";
    f.DECss.caption = "00";
    f.StarMag.caption = "10.2";
    f.SiteProb[10].caption = "80";
    f.Uncertainty.caption = "4";
  }
  // The default date lies in March 2024, the month a cleared editor starts on, and the year checks
  // accept it.
  void FillRow(int k, const std::string& distance, const std::string& time, const std::string& date = "2024-03-15") {
    f.SiteDist[k].caption = distance;
    f.SiteProb[k].caption = "60";
    f.UTCdate[k].caption = date;
    f.UTCtime[k].caption = time;
  }
  // Hands a site to row k as the site selection window does.
  void Import(int k, const std::string& name) {
    // The coordinates are given as padded text; the fourth field is passed as it stands.
    setup::OccultSite site{name, "  -0.500", "  12.250", "1"};
    // Puts the site into row k and copies the time from the row above, but does not register the
    // row.
    setup::AcceptEditorSite(s, site, k);
  }
  // Returns a copy, so a test can keep it while later handlers record more messages.
  std::vector<std::string> Messages() const { return dialogs.messages; }
};

// An editor cleared as the Clear Editor button leaves it.
struct ClearedEditor : EditorHarness {
  // Clearing first means every test starts with only the home site in row 0, unregistered,
  // whatever the harness loaded.
  ClearedEditor() { events::ClearEditor_Click(s, io); }
};

// Any key typed where a delimiter belongs gives '-' in a date or ':' in a time, so "2024x03x15"
// becomes 2024-03-15.
TEST(EditorKeys, DateAndTimeTypingFillsTheDelimiters) {
  core::Control date, time;
  Type(date, KeyRule::Date, "2024x03x15");
  EXPECT_EQ(date.caption, "2024-03-15");
  Type(time, KeyRule::Time, "21x07x30");
  EXPECT_EQ(time.caption, "21:07:30");

  // A digit at a delimiter's place becomes the delimiter; letters elsewhere are dropped.
  core::Control other;
  // Traced: after "2024" the 5 falls on the delimiter place and becomes '-', the 'a' is dropped,
  // and "03" follows.
  Type(other, KeyRule::Date, "20245a03");
  EXPECT_EQ(other.caption, "2024-03");

  // Typing replaces the selection: the day of the date box, as its focus aid selects it.
  date.selStart = 8;
  date.selLength = 2;
  // The two typed digits replace characters 8 and 9. The three backspaces then remove "20" and the
  // '-' before it.
  Type(date, KeyRule::Date, "20");
  EXPECT_EQ(date.caption, "2024-03-20");
  Type(date, KeyRule::Date, std::string(3, events::kBackspace));
  EXPECT_EQ(date.caption, "2024-03");
}

TEST(EditorKeys, EachBoxAcceptsItsKeys) {
  struct Case {
    KeyRule rule;
    const char* accepted;
    const char* refused;
  };
  const Case cases[] = {
      {KeyRule::Digits, "0123456789", ".+-a "},
      {KeyRule::DigitsAndPoint, "0123456789.", "+-a "},
      {KeyRule::SignedDigitsAndPoint, "0123456789.+-", "a "},
      {KeyRule::SignedDigits, "0123456789+-", ".a "},
      {KeyRule::Any, "a,.+- 9", ""},
  };
  for (const Case& c : cases) {
    // FilterKey takes the rule, the box's current text and the key. It returns the key to insert,
    // or 0 to drop it; backspace passes under every rule.
    for (const char* k = c.accepted; *k; ++k) EXPECT_EQ(events::FilterKey(c.rule, "", *k), *k) << *k;
    for (const char* k = c.refused; *k; ++k) EXPECT_EQ(events::FilterKey(c.rule, "", *k), 0) << *k;
    EXPECT_EQ(events::FilterKey(c.rule, "12", events::kBackspace), events::kBackspace);
  }
  // The rule is looked up by box name alone, with no index, so every SiteProb box takes digits
  // only, the central-line one included.
  EXPECT_EQ(events::KeyRuleOfBox("RAhh"), KeyRule::Digits);
  EXPECT_EQ(events::KeyRuleOfBox("SiteProb"), KeyRule::Digits);
  EXPECT_EQ(events::KeyRuleOfBox("Uncertainty"), KeyRule::Digits);
  EXPECT_EQ(events::KeyRuleOfBox("RAss"), KeyRule::DigitsAndPoint);
  EXPECT_EQ(events::KeyRuleOfBox("Duration"), KeyRule::SignedDigitsAndPoint);
  EXPECT_EQ(events::KeyRuleOfBox("DECdd"), KeyRule::SignedDigits);
  EXPECT_EQ(events::KeyRuleOfBox("SiteDist"), KeyRule::SignedDigits);
  EXPECT_EQ(events::KeyRuleOfBox("UTCdate"), KeyRule::Date);
  EXPECT_EQ(events::KeyRuleOfBox("UTCtime"), KeyRule::Time);
  EXPECT_EQ(events::KeyRuleOfBox("ObjectName"), KeyRule::Any);
  EXPECT_EQ(events::FilterKey(KeyRule::Date, "2024", events::kBackspace), events::kBackspace);
  // After "21" the next place is the ':', so even a letter gives the delimiter; after "21:0" the
  // letter is refused.
  EXPECT_EQ(events::FilterKey(KeyRule::Time, "21", 'q'), ':');
  EXPECT_EQ(events::FilterKey(KeyRule::Time, "21:0", 'q'), 0);
  // A decimal comma becomes the point where a decimal number is typed, and only there.
  EXPECT_EQ(events::FilterKey(KeyRule::DigitsAndPoint, "12", ','), '.');
  EXPECT_EQ(events::FilterKey(KeyRule::Digits, "12", ','), 0);
}

// Each case breaks one field of an otherwise valid row and expects a single message, so the first
// failed check stops registration. A badly formatted date is refused before its year, month or day
// is read. Years 2024 and 2025 register but 2026 does not, and 29 February registers only in 2024.
TEST(EditorRows, RegistrationChecksInOrder) {
  struct Case {
    const char* what;
    std::function<void(EditorHarness&)> change;
    const char* message;  // empty: the row registers
  };
  const Case cases[] = {
      {"no name", [](EditorHarness& h) { h.f.SiteName[0].caption.clear(); }, "Missing site name!"},
      {"no distance", [](EditorHarness& h) { h.f.SiteDist[0].caption.clear(); }, "Missing site distance!"},
      {"no probability", [](EditorHarness& h) { h.f.SiteProb[0].caption.clear(); }, "Missing site probability!"},
      {"probability 101", [](EditorHarness& h) { h.f.SiteProb[0].caption = "101"; }, "Probability exceeds 100%!"},
      {"no date", [](EditorHarness& h) { h.f.UTCdate[0].caption.clear(); }, "Missing date!"},
      {"short date", [](EditorHarness& h) { h.f.UTCdate[0].caption = "2024-3-15"; }, "Invalid date format!"},
      {"year after next", [](EditorHarness& h) { h.f.UTCdate[0].caption = "2026-03-15"; }, "Invalid year!"},
      {"next year", [](EditorHarness& h) { h.f.UTCdate[0].caption = "2025-03-15"; }, ""},
      {"month 13", [](EditorHarness& h) { h.f.UTCdate[0].caption = "2024-13-15"; }, "Invalid month!"},
      {"day 32", [](EditorHarness& h) { h.f.UTCdate[0].caption = "2024-03-32"; }, "Invalid day!"},
      {"month 00", [](EditorHarness& h) { h.f.UTCdate[0].caption = "2024-00-15"; }, "Invalid month!"},
      {"day 00", [](EditorHarness& h) { h.f.UTCdate[0].caption = "2024-03-00"; }, "Invalid day!"},
      {"30 February", [](EditorHarness& h) { h.f.UTCdate[0].caption = "2024-02-30"; }, "Invalid day!"},
      {"31 April", [](EditorHarness& h) { h.f.UTCdate[0].caption = "2024-04-31"; }, "Invalid day!"},
      {"29 February 2025", [](EditorHarness& h) { h.f.UTCdate[0].caption = "2025-02-29"; }, "Invalid day!"},
      {"29 February 2024", [](EditorHarness& h) { h.f.UTCdate[0].caption = "2024-02-29"; }, ""},
      {"no time", [](EditorHarness& h) { h.f.UTCtime[0].caption.clear(); }, "Missing time!"},
      {"short time", [](EditorHarness& h) { h.f.UTCtime[0].caption = "21:07"; }, "Invalid time format!"},
      {"hour 24", [](EditorHarness& h) { h.f.UTCtime[0].caption = "24:00:00"; }, "Invalid hour!"},
      {"minute 60", [](EditorHarness& h) { h.f.UTCtime[0].caption = "21:60:00"; }, "Invalid minute!"},
      {"second 60", [](EditorHarness& h) { h.f.UTCtime[0].caption = "21:07:60"; }, "Invalid second!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh editor, so no registration or message carries over from the case
    // before.
    ClearedEditor h;
    h.FillRow(0, "+3", "21:07:30");
    c.change(h);
    events::SiteNum_Click(h.s, h.io, 0);
    // An empty message marks a row that must register: no message, a green button and a count of
    // one.
    bool registers = *c.message == '\0';
    EXPECT_EQ(h.Messages(), registers ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    EXPECT_EQ(h.f.SiteNum[0].back, registers ? core::kRegisteredGreen : core::kButtonGrey);
    EXPECT_EQ(h.s.EditorSiteCount, registers ? 1 : 0);
  }
}

TEST(EditorRows, ClickingTwiceRegistersAndThenRemovesTheSite) {
  ClearedEditor h;
  h.FillRow(0, "+3", "21:07:30");
  events::SiteNum_Click(h.s, h.io, 0);
  ASSERT_EQ(h.f.SiteNum[0].back, core::kRegisteredGreen);
  // The stored row holds seven strings: name, two coordinates, distance, probability, date and
  // time. The home site's coordinates are stored as "0.0000".
  std::array<std::string, 7> row = {h.f.SiteName[0].caption, "0.0000", "0.0000", "+3", "60", "2024-03-15", "21:07:30"};
  EXPECT_EQ(h.s.EditorSites[0], row);
  // After registration the name stays padded to 26 characters.
  EXPECT_EQ(h.f.SiteName[0].caption, "Home Observatory          ");

  // The second click unregisters the row and clears it: the stored name is emptied, the name box
  // shows dots, and the distance box is disabled and coloured kBoxDisabled.
  events::SiteNum_Click(h.s, h.io, 0);
  EXPECT_EQ(h.s.EditorSiteCount, 0);
  EXPECT_EQ(h.s.EditorSites[0][0], "");
  EXPECT_EQ(h.f.SiteName[0].caption, kDots26);
  EXPECT_FALSE(h.f.SiteDist[0].enabled);
  EXPECT_EQ(h.f.SiteDist[0].back, events::kBoxDisabled);

  // A disabled row's button does nothing.
  events::SiteNum_Click(h.s, h.io, 0);
  EXPECT_EQ(h.f.SiteNum[0].back, core::kButtonGrey);
  EXPECT_TRUE(h.Messages().empty());
}

// Each case registers a valid row 0 under a valid header and then breaks one field. ValidateEditor
// must then return false with exactly one message, or true with none. RA needs two-digit fields
// and seconds under 60.0; declination needs a sign and two digits, and -91 is refused. A site
// imported into row 1 but left grey fails the check that every listed site is registered.
TEST(EditorChecks, EveryMessageBeforeASave) {
  struct Case {
    const char* what;
    std::function<void(EditorHarness&)> change;
    const char* message;
  };
  const Case cases[] = {
      {"RA seconds of one digit", [](EditorHarness& h) { h.f.RAss.caption = "7"; },
       "RA values under 10 must include leading zeros!"},
      {"RA hours 24", [](EditorHarness& h) { h.f.RAhh.caption = "24"; }, "Invalid right ascension!"},
      {"RA seconds 60.0", [](EditorHarness& h) { h.f.RAss.caption = "60.0"; }, "Invalid right ascension!"},
      {"RA seconds 59.9", [](EditorHarness& h) { h.f.RAss.caption = "59.9"; }, ""},
      {"unsigned declination", [](EditorHarness& h) { h.f.DECdd.caption = "12"; }, "Declination must be signed!"},
      {"sign and one digit", [](EditorHarness& h) { h.f.DECdd.caption = "+5"; },
       "Declination values under 10 must include leading zeros!"},
      {"arcminutes of one digit", [](EditorHarness& h) { h.f.DECmm.caption = "5"; },
       "Declination values under 10 must include leading zeros!"},
      {"degrees 91", [](EditorHarness& h) { h.f.DECdd.caption = "-91"; }, "Invalid declination!"},
      {"arcseconds 60", [](EditorHarness& h) { h.f.DECss.caption = "60"; }, "Invalid declination!"},
      {"a grey row with a site", [](EditorHarness& h) { h.Import(1, "Second Site"); },
       "Not all listed sites are registered!\n\nIf a button is not lit, click it once to register its row\n"
       "or click twice to exclude that site from the list."},
      {"a negative duration", [](EditorHarness& h) { h.f.Duration.caption = "-5"; },
       "Duration \"-5\" is negative: it is in seconds, 0 or more!"},
      {"a comma in the object's name", [](EditorHarness& h) { h.f.ObjectName.caption = "(41) Daphne, satellite"; },
       "Object name \"(41) Daphne, satellite\": the events file cannot store a comma; use another sign!"},
      {"no central-line probability", [](EditorHarness& h) { h.f.SiteProb[10].caption.clear(); },
       "Missing central line probability!"},
      {"central-line probability 101", [](EditorHarness& h) { h.f.SiteProb[10].caption = "101"; },
       "Central line probability exceeds 100%!"},
      {"no uncertainty", [](EditorHarness& h) { h.f.Uncertainty.caption.clear(); }, "Missing time uncertainty!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearedEditor h;
    h.FillHeader();
    h.FillRow(0, "+3", "21:07:30");
    // Row 0 is registered before the change, so only the header fields and an imported grey row
    // can fail.
    events::SiteNum_Click(h.s, h.io, 0);
    c.change(h);
    bool passes = *c.message == '\0';
    EXPECT_EQ(events::ValidateEditor(h.s, h.io), passes);
    EXPECT_EQ(h.Messages(), passes ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }

  // Without a row in use the star's position is not checked.
  ClearedEditor h;
  h.FillHeader();
  h.f.RAss.caption = "7";
  // ClearEditorRow empties row 0 without a click, so no row stays in use, and the one-digit RA
  // seconds then go unchecked.
  events::ClearEditorRow(h.s, 0);
  EXPECT_TRUE(events::ValidateEditor(h.s, h.io));
}

TEST(EditorRows, FocusAids) {
  ClearedEditor h;
  h.FillRow(0, "+3", "21:07:30");
  events::SiteNum_Click(h.s, h.io, 0);
  ASSERT_EQ(h.s.EditorSiteCount, 1);

  // Entering a registered row's distance unregisters it; its stored row stays.
  events::SiteDist_GotFocus(h.s, 0);
  EXPECT_EQ(h.f.SiteNum[0].back, core::kButtonGrey);
  EXPECT_EQ(h.s.EditorSiteCount, 0);
  EXPECT_EQ(h.s.EditorSites[0][3], "+3");
  // The whole distance text, both characters of "+3", is selected, so typing replaces it.
  EXPECT_EQ(h.f.SiteDist[0].selStart, 0);
  EXPECT_EQ(h.f.SiteDist[0].selLength, 2);
  // One more click registers the row again, because its boxes still hold a valid row.
  events::SiteNum_Click(h.s, h.io, 0);
  EXPECT_EQ(h.s.EditorSiteCount, 1);

  h.Import(1, "Second");
  h.Import(2, "Third");
  h.f.UTCdate[1].caption.clear();
  h.f.UTCtime[2].caption = "21:09:00";
  // Row 1's date was cleared. Row 2 ends up with 2024-03-15, with its day, characters 8 and 9,
  // selected for retyping.
  events::UTCdate_GotFocus(h.s, 2);
  EXPECT_EQ(h.f.UTCdate[2].caption, "2024-03-15");
  EXPECT_EQ(h.f.UTCdate[2].selStart, 8);
  EXPECT_EQ(h.f.UTCdate[2].selLength, 2);

  // The time of the last row above whose date begins with "2".
  h.Import(3, "Fourth");
  h.f.UTCtime[3].caption.clear();
  h.f.UTCdate[3].enabled = false;
  // Row 3 gets row 2's time, 21:09:00. Its date box shows 2024-03-15 and is enabled again, and the
  // seconds, characters 6 and 7, are selected.
  events::UTCtime_GotFocus(h.s, 3);
  EXPECT_EQ(h.f.UTCtime[3].caption, "21:09:00");
  EXPECT_EQ(h.f.UTCdate[3].caption, "2024-03-15");
  EXPECT_TRUE(h.f.UTCdate[3].enabled);
  EXPECT_EQ(h.f.UTCtime[3].selStart, 6);
  EXPECT_EQ(h.f.UTCtime[3].selLength, 2);

  // The focus aid puts two spaces in the box, and the typed digit takes their place instead of
  // being added to them.
  events::Uncertainty_GotFocus(h.s);
  EXPECT_EQ(h.f.Uncertainty.caption, "  ");
  Type(h.f.Uncertainty, KeyRule::Digits, "3");
  EXPECT_EQ(h.f.Uncertainty.caption, "3");

  h.f.SiteProb[10].caption = "85";
  // Focusing the central-line probability selects its two characters, but unlike the distance box
  // it leaves the registered count at one.
  events::SiteProb_GotFocus(h.s, 10);
  EXPECT_EQ(h.f.SiteProb[10].selLength, 2);
  EXPECT_EQ(h.s.EditorSiteCount, 1);
}

// CopyTime copies row 0's date and time into rows 1 and 2, which hold sites, and leaves the empty
// row 3 alone. Row 1 held 21:07:45 before.
TEST(EditorRows, CopyTimeFillsTheRowsBelowThatHoldASite) {
  ClearedEditor h;
  h.FillRow(0, "+3", "21:07:30");
  h.Import(1, "Second");
  h.FillRow(1, "-2", "21:07:45");
  // Only row 1 is registered; row 0 is filled but still grey, so the count is one.
  events::SiteNum_Click(h.s, h.io, 1);
  ASSERT_EQ(h.s.EditorSiteCount, 1);
  h.Import(2, "Third");

  events::CopyTime_Click(h.s, h.io);
  for (int k : {1, 2}) {
    EXPECT_EQ(h.f.UTCdate[k].caption, "2024-03-15");
    EXPECT_EQ(h.f.UTCtime[k].caption, "21:07:30");
  }
  EXPECT_EQ(h.f.UTCtime[3].caption, "");
  // The registered row shows a new time: it is checked and registered again before a save.
  EXPECT_EQ(h.f.SiteNum[1].back, core::kButtonGrey);
  EXPECT_EQ(h.s.EditorSiteCount, 0);
}

TEST(EditorRows, ClearEditorLeavesTheHomeSiteInRowZero) {
  // The shown event, "M5-0", loads with one registered site.
  EditorHarness h(MonthBlocks(2024, 5, 2));
  h.ShowMonthOf(1);
  ASSERT_EQ(h.f.ObjectName.caption, "M5-0");
  ASSERT_EQ(h.s.EditorSiteCount, 1);

  // Clearing keeps the shown month: row 0's date starts as "2024-05-", leaving the day to type,
  // and rows 1 to 9 are dotted and disabled.
  events::ClearEditor_Click(h.s, h.io);
  EXPECT_EQ(h.f.ObjectName.caption, "");
  EXPECT_EQ(h.f.RAhh.caption, "");
  EXPECT_FALSE(h.f.SaveMod.enabled);
  EXPECT_EQ(h.f.SiteName[0].caption, "Home Observatory          ");
  EXPECT_EQ(h.f.SiteLat[0].caption, "0.0000");
  EXPECT_TRUE(h.f.SiteDist[0].enabled);
  EXPECT_EQ(h.f.SiteDist[0].back, core::kWhite);
  EXPECT_TRUE(h.f.SiteNum[0].enabled);
  EXPECT_EQ(h.f.SiteNum[0].back, core::kButtonGrey);
  EXPECT_EQ(h.f.UTCdate[0].caption, "2024-05-");
  for (int k = 1; k < 10; ++k) {
    EXPECT_EQ(h.f.SiteName[k].caption, kDots26);
    EXPECT_EQ(h.f.SiteLat[k].caption, "........");
    EXPECT_FALSE(h.f.SiteNum[k].enabled);
  }
  // The home site is shown but not registered: the count is zero and the stored row 0 is empty.
  EXPECT_EQ(h.s.EditorSiteCount, 0);
  EXPECT_EQ(h.s.EditorSites[0][0], "");
  EXPECT_EQ(h.s.SiteCount, 1);  // the selected event's count, for its site list
  EXPECT_FALSE(h.f.VScroll1.visible);

  // Without events the month being entered is the local one.
  ClearedEditor empty;
  EXPECT_EQ(empty.s.NavYear, 2024);
  EXPECT_EQ(empty.s.NavMonth, 3);
  EXPECT_EQ(empty.f.UTCdate[0].caption, "2024-03-");
}

// Twelve sites with distances 20 − 3j and times 21:07:(10 + j), so row 9 (j = 9) shows 21:07:19,
// and the list needs a second page after the first ten rows.
TEST(EditorRows, LoadingAnEventOfTwelveSitesAndScrolling) {
  EventLines e;
  e.dec = "-05 20 30";
  for (int j = 0; j < 12; ++j)
    e.sites.push_back({"Site " + std::to_string(j + 1), "1.5", "2.5", std::to_string(20 - 3 * j), "50",
                       "2024-03-15", "21:07:" + std::to_string(10 + j)});
  EditorHarness h({Block(e)});
  h.ShowMonthOf(1);

  EXPECT_EQ(h.f.ObjectName.caption, "(1234) Example");
  EXPECT_EQ(h.f.RAhh.caption, "05");
  EXPECT_EQ(h.f.RAmm.caption, "34");
  EXPECT_EQ(h.f.RAss.caption, "12.8");
  EXPECT_EQ(h.f.DECdd.caption, "-05");
  EXPECT_EQ(h.f.DECmm.caption, "20");
  EXPECT_EQ(h.f.DECss.caption, "30");
  EXPECT_EQ(h.f.SiteProb[10].caption, "85");
  EXPECT_EQ(h.f.Uncertainty.caption, "3");
  EXPECT_EQ(h.s.EditorSiteCount, 12);
  EXPECT_TRUE(h.f.VScroll1.visible);
  // With twelve sites the bar's maximum is 10, the top index that shows the second page.
  EXPECT_EQ(h.f.VScroll1.max, 10);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(h.f.SiteNum[k].back, core::kRegisteredGreen);
    EXPECT_EQ(h.f.SiteName[k].caption, "Site " + std::to_string(k + 1));
  }
  EXPECT_EQ(h.f.UTCtime[9].caption, "21:07:19");
  EXPECT_TRUE(h.f.UTCtime[9].enabled);

  // Scrolling to 10 sets EditorTop, and row k then shows site 10 + k: row 1 is site 12, and row 2,
  // numbered 13, is dotted and disabled.
  events::VScroll1_Change(h.s, h.io, 10);
  EXPECT_EQ(h.s.EditorTop, 10);
  EXPECT_EQ(h.f.SiteName[0].caption, "Site 11");
  EXPECT_EQ(h.f.SiteName[1].caption, "Site 12");
  EXPECT_EQ(h.f.SiteNum[1].caption, "12");
  EXPECT_EQ(h.f.SiteNum[2].caption, "13");
  EXPECT_EQ(h.f.SiteName[2].caption, kDots26);
  EXPECT_FALSE(h.f.SiteNum[2].enabled);
  EXPECT_FALSE(h.f.UTCdate[2].enabled);

  // Removing the sites of the second page leaves it empty but reachable; below ten sites
  // the scroll bar goes.
  events::SiteNum_Click(h.s, h.io, 1);
  EXPECT_EQ(h.s.EditorSiteCount, 11);
  EXPECT_EQ(h.f.SiteName[0].caption, "Site 11");
  EXPECT_EQ(h.f.SiteName[1].caption, kDots26);
  events::SiteNum_Click(h.s, h.io, 0);
  EXPECT_EQ(h.s.EditorSiteCount, 10);
  EXPECT_TRUE(h.f.VScroll1.visible);
  events::VScroll1_Change(h.s, h.io, 0);
  EXPECT_EQ(h.f.SiteName[9].caption, "Site 10");
  events::SiteNum_Click(h.s, h.io, 9);
  EXPECT_EQ(h.s.EditorSiteCount, 9);
  EXPECT_FALSE(h.f.VScroll1.visible);
  EXPECT_EQ(h.f.SiteName[8].caption, "Site 9");
  EXPECT_EQ(h.f.SiteName[9].caption, kDots26);
}

TEST(EditorRows, SortSitesByDistanceLargestFirst) {
  EventLines e;
  for (const char* d : {"-4", "+12", "-20", "+0", "+3"})
    e.sites.push_back({std::string("D") + d, "0", "0", d, "50", "2024-03-15", "21:07:30"});
  EditorHarness h({Block(e)});
  h.ShowMonthOf(1);
  // Distances compare as signed numbers, so +0 sorts between +3 and -4 and -20 comes last. The
  // stored rows are reordered along with the boxes.
  events::SortSites_Click(h.s, h.io);
  const char* expected[] = {"+12", "+3", "+0", "-4", "-20"};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(h.s.EditorSites[k][3], expected[k]);
    EXPECT_EQ(h.f.SiteDist[k].caption, expected[k]);
    EXPECT_EQ(h.f.SiteName[k].caption, std::string("D") + expected[k]);
  }
  EXPECT_EQ(h.s.EventList[10], "D-4");  // the file's copy changes only with a save
}

TEST(EditorRows, SitesFillTheRowsFromTheTop) {
  ClearedEditor h;
  h.FillHeader();

  // Occult's sites directory with the site file last used.
  std::filesystem::create_directories(h.dir.path() / "Occult" / "sites");
  // One site line: two coordinate fields, 23 spaces and the name, padded to 96 characters and
  // ended with CR LF.
  std::string line = " 149.0000   -35.3000" + std::string(23, ' ') + "Mount Stromlo";
  line.resize(96, ' ');
  h.Write("Occult/sites/act.site", line + "\r\n");
  // Both settings point the site selection window at the file just written.
  h.s.form3.settings.OccultDir = (h.dir.path() / "Occult").string() + "/";
  h.s.form3.settings.DefaultSiteFile = "act.site";

  // A site asked for in row 5 goes into row 1, the first empty row; the site selection
  // window opens on the file last used.
  events::SiteName_MouseDown(h.s, h.io, 5, events::MouseButton::Left);
  EXPECT_TRUE(h.s.form4.window.visible);
  // Label3 holds the row the chosen site will go into. Label1 shows that row's current name, which
  // is dots for an empty row.
  EXPECT_EQ(h.s.form4.Label3, 1);
  EXPECT_EQ(h.s.form4.Label1.caption, kDots26);
  EXPECT_TRUE(h.f.SiteNum[1].enabled);
  ASSERT_EQ(h.s.form4.List1.items.size(), 1u);
  // The window lists the file's single site by name.
  EXPECT_EQ(h.s.form4.List1.items[0].substr(0, 13), "Mount Stromlo");

  h.FillRow(0, "+3", "21:07:30");
  h.Import(1, "Second Site");
  // The imported name is padded to 26 characters, the time comes from row 0, and focus moves to
  // the row's distance box.
  EXPECT_EQ(h.f.SiteName[1].caption, "Second Site               ");
  EXPECT_EQ(h.f.UTCtime[1].caption, "21:07:30");
  EXPECT_EQ(h.f.focus, "SiteDist(1)");
  h.f.SiteDist[1].caption = "-1";
  h.f.SiteProb[1].caption = "55";
  h.Import(2, "Third Site");
  h.f.SiteDist[2].caption = "-5";
  h.f.SiteProb[2].caption = "40";

  // Registered out of order, a row removed in between: the save writes them top down.
  for (int k : {2, 0, 1}) events::SiteNum_Click(h.s, h.io, k);
  ASSERT_EQ(h.s.EditorSiteCount, 3);
  // The header is left without a name while row 1 is removed, and the removal still takes effect.
  h.f.ObjectName.caption.clear();
  events::SiteName_MouseDown(h.s, h.io, 1, events::MouseButton::Right);
  EXPECT_EQ(h.s.EditorSiteCount, 2);
  EXPECT_EQ(h.f.SiteName[2].caption, "Third Site                ");  // rows stay until redrawn
  h.f.ObjectName.caption = "(704) Interamnia";

  // If the save fails, its first message, if there is one, is shown.
  ASSERT_TRUE(events::SaveEvent_Click(h.s, h.io)) << (h.Messages().empty() ? "" : h.Messages()[0]);
  ASSERT_EQ(h.s.EventCount, 1);
  // Traced from the saved list: index 9 holds the site count and each site takes seven entries
  // from index 10. So the second site's name is at 17 and its distance at 17 + 3 = 20.
  EXPECT_EQ(h.s.EventList[9], "2");
  EXPECT_EQ(h.s.EventList[10], "Home Observatory          ");
  EXPECT_EQ(h.s.EventList[17], "Third Site                ");
  EXPECT_EQ(h.s.EventList[20], "-5");

  // The saved event is selected and shown; its two sites fill rows 0 and 1.
  EXPECT_EQ(h.f.Frame1.caption, "1 event for March, 2024");
  EXPECT_EQ(h.f.Nav[0].caption, "(704) Interamnia");
  EXPECT_EQ(h.f.SiteName[1].caption, "Third Site                ");
  EXPECT_EQ(h.f.SiteName[2].caption, kDots26);
  EXPECT_EQ(h.f.SiteList.items.size(), 3u);
}

// Opening the site window for a registered row unregisters it. A site imported there leaves the
// row grey, and validation then refuses the save.
TEST(EditorRows, ANewSiteForARegisteredRowMustBeRegisteredAgain) {
  ClearedEditor h;
  h.FillHeader();
  h.FillRow(0, "+3", "21:07:30");
  events::SiteNum_Click(h.s, h.io, 0);
  events::SiteName_MouseDown(h.s, h.io, 0, events::MouseButton::Left);
  EXPECT_EQ(h.s.form4.Label3, 0);
  EXPECT_EQ(h.f.SiteNum[0].back, core::kButtonGrey);
  EXPECT_EQ(h.s.EditorSiteCount, 0);
  h.Import(0, "Elsewhere");
  EXPECT_FALSE(events::ValidateEditor(h.s, h.io));
  EXPECT_EQ(h.Messages().front().substr(0, 36), "Not all listed sites are registered!");
}

TEST(EditorSaves, SaveModificationsOnlyWhileTheEditorHoldsTheSelectedEvent) {
  EditorHarness h(MonthBlocks(2024, 3, 2));
  h.ShowMonthOf(1);
  // SaveMod is enabled only while the editor holds the selected event. Registering and then
  // removing a row on a cleared editor does not enable it again.
  EXPECT_TRUE(h.f.SaveMod.enabled);
  events::ClearEditor_Click(h.s, h.io);
  EXPECT_FALSE(h.f.SaveMod.enabled);
  // Typing a new event, a row registered and removed again: the rows are redrawn, and
  // the selected event is still not the editor's to replace.
  h.FillRow(0, "+3", "21:07:30");
  events::SiteNum_Click(h.s, h.io, 0);
  events::SiteNum_Click(h.s, h.io, 0);
  EXPECT_FALSE(h.f.SaveMod.enabled);
  events::Editor_Click(h.s, h.io);  // opening the editor loads the selected event
  EXPECT_TRUE(h.f.SaveMod.enabled);
}

// Neither failed attempt changes EventList, EventCount or the events file, and no backup is
// written.
TEST(EditorSaves, AModificationThatFailsKeepsTheEvent) {
  auto blocks = MonthBlocks(2024, 3, 2);
  EditorHarness h(blocks);
  h.ShowMonthOf(1);
  const std::vector<std::string> before = h.s.EventList;
  const std::string file = h.Read(events::kEventsFile);

  // A check fails.
  h.f.ObjectName.caption = "Renamed";
  h.f.RAss.caption = "7";
  events::SaveMod_Click(h.s, h.io);
  // The new name is not saved, because the RA check fails and reports only its own message.
  EXPECT_EQ(h.Messages(), std::vector<std::string>{"RA values under 10 must include leading zeros!"});
  EXPECT_EQ(h.s.EventList, before);
  EXPECT_EQ(h.Read(events::kEventsFile), file);

  // No site left to save.
  h.f.RAss.caption = "12.8";
  // With its only site removed the modification has nothing to store, so SaveMod_Click refuses it
  // with a message.
  events::SiteNum_Click(h.s, h.io, 0);  // removes the only site
  events::SaveMod_Click(h.s, h.io);
  EXPECT_EQ(h.Messages().back(), "No sites selected!");
  EXPECT_EQ(h.s.EventList, before);
  EXPECT_EQ(h.s.EventCount, 2);
  EXPECT_EQ(h.Read(events::kEventsFile), file);
  EXPECT_FALSE(h.Exists(events::kEventsBackup));
}

// The time box's focus aid unregisters the loaded row, so the click that follows registers it
// again with the new date and time.
TEST(EditorSaves, AModificationMovesTheEventToItsNewTime) {
  EditorHarness h(MonthBlocks(2024, 3, 3));
  h.ShowMonthOf(1);
  const std::string file = h.Read(events::kEventsFile);
  events::UTCtime_GotFocus(h.s, 0);
  h.f.UTCdate[0].caption = "2024-03-02";
  h.f.UTCtime[0].caption = "06:00:00";
  events::SiteNum_Click(h.s, h.io, 0);
  events::SaveMod_Click(h.s, h.io);
  EXPECT_TRUE(h.Messages().empty());
  // The count stays at three: the modified event replaces the old one and moves to index 2 for its
  // new time. The file as it was before becomes the backup.
  EXPECT_EQ(h.s.EventCount, 3);
  EXPECT_EQ(h.s.SelectedEvent, 2);
  EXPECT_EQ(h.f.Nav[0].caption, "M3-0");
  EXPECT_EQ(h.f.Nav[8].caption, "2024-03-02  06:00:00");
  EXPECT_EQ(h.Read(events::kEventsBackup), file);
}

TEST(EditorLayout, ExitEditorAsksBeforeDiscardingUnsavedChanges) {
  EditorHarness h(MonthBlocks(2024, 3, 2));
  h.ShowMonthOf(2);
  events::Editor_Click(h.s, h.io);
  ASSERT_EQ(h.f.ObjectName.caption, "M3-1");
  // Unchanged: the editor closes without a word.
  events::ExitEditor_Click(h.s, h.io);
  EXPECT_EQ(h.s.EditorOpen, -1);
  EXPECT_TRUE(h.Messages().empty());

  // Changed: Cancel keeps the editor and the change, OK leaves both.
  events::Editor_Click(h.s, h.io);
  h.f.Duration.caption = "7.5";
  // The dialog fake answers the next confirmation with Cancel. Once that answer is used up, the
  // second exit closes the editor.
  h.dialogs.answers = {platform::Choice::Cancel};
  events::ExitEditor_Click(h.s, h.io);
  ASSERT_EQ(h.Messages().size(), 1u);
  // Only the opening sentence of the message is checked.
  EXPECT_EQ(h.Messages()[0].rfind("The event in the editor has changes that are not saved.", 0), 0u);
  EXPECT_EQ(h.s.EditorOpen, 1);
  EXPECT_EQ(h.f.Duration.caption, "7.5");
  events::ExitEditor_Click(h.s, h.io);
  EXPECT_EQ(h.s.EditorOpen, -1);

  // A cleared editor holds nothing to lose.
  events::Editor_Click(h.s, h.io);
  events::ClearEditor_Click(h.s, h.io);
  // The messages are cleared first, so the check below sees only what this exit records.
  h.dialogs.messages.clear();
  events::ExitEditor_Click(h.s, h.io);
  EXPECT_EQ(h.s.EditorOpen, -1);
  EXPECT_TRUE(h.Messages().empty());
}

TEST(EditorLayout, OpeningLoadsTheShownEventAndClosingNarrowsTheWindow) {
  EditorHarness h(MonthBlocks(2024, 3, 2));
  h.ShowMonthOf(2);
  // Clearing first shows that opening the editor reloads the shown event even over a cleared
  // editor.
  events::ClearEditor_Click(h.s, h.io);
  ASSERT_EQ(h.f.ObjectName.caption, "");

  events::Editor_Click(h.s, h.io);
  EXPECT_EQ(h.s.EditorOpen, 1);
  EXPECT_EQ(h.f.window.width, app::kEditorWidth);
  EXPECT_TRUE(h.f.Frame7.visible && h.f.Frame8.visible && h.f.SiteGroups.visible);
  EXPECT_EQ(h.f.Editor.back, core::kRegisteredGreen);
  EXPECT_FALSE(h.f.Picture2[0].visible || h.f.Picture2[1].visible || h.f.Target.visible || h.f.Zoom32.visible);
  EXPECT_EQ(h.f.ObjectName.caption, "M3-1");
  EXPECT_EQ(h.s.EditorSiteCount, 1);
  EXPECT_EQ(h.f.SiteList.items.size(), 2u);

  // Closing undoes the opening: the window is narrowed, the frames are hidden, and the Editor
  // button goes back to kToggleOff.
  events::ExitEditor_Click(h.s, h.io);
  EXPECT_EQ(h.s.EditorOpen, -1);
  EXPECT_EQ(h.f.window.width, app::kNarrowWidth);
  EXPECT_FALSE(h.f.Frame7.visible || h.f.Frame8.visible || h.f.SiteGroups.visible);
  EXPECT_EQ(h.f.Editor.back, core::kToggleOff);

  // With no event shown the editor opens empty, the home site in row 0.
  EditorHarness none;
  // A harness built without blocks has no event for the editor to load.
  events::Editor_Click(none.s, none.io);
  EXPECT_EQ(none.f.SiteName[0].caption, "Home Observatory          ");
  EXPECT_EQ(none.f.ObjectName.caption, "");
}

}  // namespace
