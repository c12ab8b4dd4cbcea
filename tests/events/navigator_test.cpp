/*
 * Drives the event navigator through a harness that holds events as the events file code leaves
 * them. The tests check which events a page of date buttons shows, how the arrows move across
 * pages and months, and how each button is coloured, emboldened and underlined. Day reads an
 * event's first site date straight from EventList, so expected captions come from the same lines
 * the navigator reads. Each test first lays out a month with ShowMonthOf, then calls handlers that
 * act on that layout.
 */
#include <gtest/gtest.h>

#include "astro/time.h"
#include "events/event_display.h"
#include "events/navigator.h"
#include "handlers/navigator_handlers.h"
#include "selection_fixture.h"

namespace {

using namespace testing_support;
using core::Rgb;

// Day of month of event n's first site.
std::string Day(const app::MainState& s, int n) {
  // EventList is read from index 1. Each event block has nine header lines, the ninth being its
  // site count, followed by seven lines per site.
  int start = 1;
  // Skips whole blocks: with one site each, event 1 starts at 1, event 2 at 17 and event 3 at 33.
  for (int e = 1; e < n; ++e) start += 9 + 7 * std::stoi(s.EventList[start + 8]);
  // Offset 14 is the first site's date (nine header lines plus five), and characters 8 and 9 of
  // YYYY-MM-DD are the day.
  return s.EventList[start + 14].substr(8, 2);
}

// The buttons show events first .. first + count - 1 and leave the rest empty.
void ExpectPage(const SelectionHarness& h, int first, int count) {
  for (int k = 0; k < events::kEventButtons; ++k) {
    const core::Control& b = h.s.form1.EventDate[k];
    if (k < count) {
      EXPECT_EQ(b.caption, Day(h.s, first + k)) << "button " << k;
      EXPECT_TRUE(b.enabled) << "button " << k;
    } else {
      EXPECT_EQ(b.caption, "") << "button " << k;
      EXPECT_FALSE(b.enabled) << "button " << k;
      EXPECT_EQ(b.back, core::kButtonGrey) << "button " << k;
    }
  }
}

// March's 30 events outnumber a page, so paging first moves within the month and then crosses into
// April.
TEST(Navigator, PagesThroughAMonthOfThirtyEventsAndOnIntoTheNext) {
  auto blocks = MonthBlocks(2024, 3, 30);
  Append(blocks, MonthBlocks(2024, 4, 3));
  SelectionHarness h(blocks);

  h.ShowMonthOf(1);
  EXPECT_EQ(h.s.PageFirstEvent, 1);
  EXPECT_EQ(h.s.SelectedEvent, 1);
  EXPECT_EQ(h.s.MonthEventCount, 30);
  // Value 1 marks the selected button. The page holds 22 events, so 8 of March's are off it.
  ExpectPage(h, 1, 22);
  EXPECT_EQ(h.s.form1.EventDate[0].value, 1);
  EXPECT_EQ(h.s.form1.Frame1.caption, "30 events for March, 2024");
  EXPECT_EQ(h.s.form1.Label42.caption, "March, 2024 - 30 events");

  // The last page shows the month's last 22 events.
  events::EventNext_Click(h.s, h.io);
  // The last page is aligned to end on the month's last event: 30 - 22 + 1 = 9, so it overlaps the
  // first page on events 9 to 22.
  EXPECT_EQ(h.s.PageFirstEvent, 9);
  EXPECT_EQ(h.s.SelectedEvent, 9);
  ExpectPage(h, 9, 22);

  events::EventPrev_Click(h.s, h.io);
  EXPECT_EQ(h.s.PageFirstEvent, 1);
  EXPECT_EQ(h.s.SelectedEvent, 1);

  // The first Next returns to the last page at 9. The second, already there, moves to April, whose
  // first event is 31, after March's 30.
  events::EventNext_Click(h.s, h.io);
  events::EventNext_Click(h.s, h.io);
  EXPECT_EQ(h.s.NavMonth, 4);
  EXPECT_EQ(h.s.PageFirstEvent, 31);
  EXPECT_EQ(h.s.SelectedEvent, 31);
  ExpectPage(h, 31, 3);
  EXPECT_EQ(h.s.form1.Frame1.caption, "3 events for April, 2024");
  EXPECT_EQ(h.s.form1.EventDate[0].value, 1);
}

// Going back into a longer month lands on its last page rather than its first.
TEST(Navigator, BackIntoAMonthOfThirtyEventsShowsItsLastPage) {
  auto blocks = MonthBlocks(2024, 1, 39);
  Append(blocks, MonthBlocks(2024, 2, 30));  // events 40 .. 69
  Append(blocks, MonthBlocks(2024, 3, 2));
  SelectionHarness h(blocks);
  h.ShowMonthOf(70);
  ASSERT_EQ(h.s.PageFirstEvent, 70);

  events::EventPrev_Click(h.s, h.io);
  EXPECT_EQ(h.s.NavMonth, 2);
  // February's events are 40 to 69, so its last page starts at 69 - 22 + 1 = 48.
  EXPECT_EQ(h.s.PageFirstEvent, 48);
  EXPECT_EQ(h.s.SelectedEvent, 48);
  ExpectPage(h, 48, 22);
  EXPECT_EQ(h.s.form1.Frame1.caption, "30 events for February, 2024");
}

// February has no events and lies between January's two and March's one.
TEST(Navigator, AMonthWithoutEventsIsShownEmptyAndTheArrowsMoveOn) {
  auto blocks = MonthBlocks(2024, 1, 2);
  Append(blocks, MonthBlocks(2024, 3, 1));
  SelectionHarness h(blocks);
  h.ShowMonthOf(3);
  EXPECT_EQ(h.s.form1.Frame1.caption, "1 event for March, 2024");
  EXPECT_TRUE(events::EventShown(h.s));
  EXPECT_FALSE(events::NoMonthShown(h.s));
  const app::MainState atStart;  // "No events" until a month is laid out
  EXPECT_TRUE(events::NoMonthShown(atStart));
  EXPECT_FALSE(events::EventShown(atStart));

  // Prev from March stops at the empty month instead of skipping it.
  events::EventPrev_Click(h.s, h.io);
  EXPECT_EQ(h.s.form1.Frame1.caption, "no events for February, 2024");
  EXPECT_EQ(h.s.form1.Label42.caption, "February, 2024 - no events");
  EXPECT_EQ(h.EnabledButtons(), 0);
  EXPECT_FALSE(h.s.form1.Nav[0].visible);
  EXPECT_TRUE(h.s.form1.SiteList.items.empty());
  EXPECT_EQ(h.s.form1.Frame5.caption, "0 Sites");
  EXPECT_FALSE(events::EventShown(h.s));
  EXPECT_FALSE(events::NoMonthShown(h.s));  // a month is laid out, only it has no events

  // From the empty month Prev reaches January, selects its first event, and the site details
  // reappear.
  events::EventPrev_Click(h.s, h.io);
  EXPECT_EQ(h.s.NavMonth, 1);
  EXPECT_EQ(h.s.SelectedEvent, 1);
  ExpectPage(h, 1, 2);
  EXPECT_TRUE(h.s.form1.Nav[0].visible);
}

TEST(Navigator, TheNextEventIsSelectedWhenItIsOnThePage) {
  SelectionHarness h(MonthBlocks(2024, 3, 8));
  // Event 1 lays out the month and 5 is the next event. Because 5 is on the page, it is selected
  // instead of 1.
  h.ShowMonthOf(1, 5);
  EXPECT_EQ(h.s.SelectedEvent, 5);
  EXPECT_EQ(h.s.form1.EventDate[4].value, 1);
  EXPECT_EQ(h.s.form1.EventDate[0].value, 0);
}

// One future event per magnitude, with probabilities for the bold and underline rules.
TEST(Navigator, ButtonColoursBoldAndUnderlineUnderBothLayouts) {
  // Expected button colours per star magnitude, both as first laid out and after RefreshEventPage;
  // the two differ from magnitude 12.5 on.
  struct Case {
    const char* magnitude;
    const char* probability;
    Rgb pageBack, pageText, refreshBack, refreshText;
    bool refreshBold, underline;
  };
  const Rgb black = core::kBlack, white = core::kWhite;
  // Rows run from magnitude 9.9 to 14 in half steps. The probability is 24, 25, 49 or 50 at the
  // rule edges and 85 otherwise.
  const Case cases[] = {
      {"9.9", "24", {255, 255, 255}, black, {255, 255, 255}, black, false, false},
      {"10", "25", {255, 255, 128}, black, {255, 255, 128}, black, true, false},
      {"10.5", "49", {255, 255, 0}, black, {255, 255, 0}, black, true, false},
      {"11", "50", {192, 255, 64}, black, {192, 255, 64}, black, true, true},
      {"11.5", "85", {0, 255, 128}, black, {0, 255, 128}, black, true, true},
      {"12", "85", {0, 255, 0}, black, {0, 255, 0}, black, true, true},
      {"12.5", "85", {0, 192, 0}, black, {0, 192, 0}, white, true, true},
      {"13", "85", {0, 0, 255}, white, {0, 128, 255}, white, true, true},
      {"13.5", "85", {0, 0, 192}, white, {0, 0, 255}, white, true, true},
      {"14", "85", {0, 0, 0}, white, {0, 0, 192}, white, true, true},
  };
  std::vector<std::vector<std::string>> blocks;
  // Event k falls on March 11 + k, so every event is after the clock and none is greyed as past.
  int day = 11;
  for (const Case& c : cases) {
    EventLines e;
    e.starMag = c.magnitude;
    e.probability = c.probability;
    e.sites = {{"Site", "0", "0", "+1", "50", "2024-03-" + std::to_string(day++), "04:00:00"}};
    blocks.push_back(Block(e));
  }
  SelectionHarness h(blocks);  // the clock reads 2024-03-10 12:00 UT
  h.ShowMonthOf(1);
  const std::size_t n = std::size(cases);
  for (std::size_t k = 0; k < n; ++k) {
    const core::Control& b = h.s.form1.EventDate[k];
    SCOPED_TRACE(cases[k].magnitude);
    EXPECT_EQ(b.back, cases[k].pageBack);
    EXPECT_EQ(b.fore, cases[k].pageText);
    EXPECT_TRUE(b.bold);
    EXPECT_EQ(b.underline, cases[k].underline);
  }
  // Button 3's tooltip holds the event name and its probability, 50.
  EXPECT_EQ(h.s.form1.EventDate[3].tooltip, " (1234) Example 50%");

  // After a refresh the buttons follow a second colour table and bold rule, checked against the
  // refresh columns.
  events::RefreshEventPage(h.s, h.io);
  for (std::size_t k = 0; k < n; ++k) {
    const core::Control& b = h.s.form1.EventDate[k];
    SCOPED_TRACE(cases[k].magnitude);
    EXPECT_EQ(b.back, cases[k].refreshBack);
    EXPECT_EQ(b.fore, cases[k].refreshText);
    EXPECT_EQ(b.bold, cases[k].refreshBold);
    EXPECT_EQ(b.underline, cases[k].underline);
  }
}

// Checks the past rule on both paths: ShowMonthOf by the UTC clock, and RefreshEventPage by the
// local clock less SiteZone.
TEST(Navigator, PastEventsAreGreyByEachLayoutsClock) {
  std::vector<std::vector<std::string>> blocks;
  for (const char* time : {"05:00:00", "12:00:00", "12:00:01"}) {
    EventLines e;
    e.starMag = "14";
    e.sites = {{"Site", "0", "0", "+1", "50", "2024-03-10", time}};
    blocks.push_back(Block(e));
  }
  SelectionHarness h(blocks);  // UTC and local clock 2024-03-10 12:00:00
  // A zone of 10 hours puts the local clock's 12:00 at 02:00 UT, before all three events.
  h.s.form3.settings.SiteZone = "10";

  // By the UTC clock the first two are past (an event at this very second included).
  h.ShowMonthOf(1);
  // A past button takes grey with black text but stays enabled, so it can still be selected.
  EXPECT_EQ(h.s.form1.EventDate[0].back, core::kButtonGrey);
  EXPECT_EQ(h.s.form1.EventDate[0].fore, core::kBlack);
  EXPECT_EQ(h.s.form1.EventDate[1].back, core::kButtonGrey);
  EXPECT_EQ(h.s.form1.EventDate[2].back, (Rgb{0, 0, 0}));
  EXPECT_TRUE(h.s.form1.EventDate[0].enabled);

  // After a change the local clock less the time zone (02:00 UT) decides.
  events::RefreshEventPage(h.s, h.io);
  // At 02:00 UT nothing is past, so the first two take the refresh colour for magnitude 14.
  EXPECT_EQ(h.s.form1.EventDate[0].back, (Rgb{0, 0, 192}));
  EXPECT_EQ(h.s.form1.EventDate[1].back, (Rgb{0, 0, 192}));
}

// ClearEventDisplay hides the details, and RefreshEventPage, with only the navigation fields set,
// must show them all again.
TEST(Navigator, RefreshAfterTheFirstSaveShowsEveryDetail) {
  SelectionHarness h(MonthBlocks(2024, 3, 1));
  events::ClearEventDisplay(h.s, h.io);
  h.s.NavYear = 2024;
  h.s.NavMonth = 3;
  h.s.SelectedEvent = 1;
  events::RefreshEventPage(h.s, h.io);
  for (int k = 0; k < 12; ++k) EXPECT_TRUE(h.s.form1.Nav[k].visible) << k;
  EXPECT_EQ(h.s.form1.Nav[0].caption, "M3-0");
  EXPECT_EQ(h.s.form1.Nav[1].caption, "Mag");
  EXPECT_EQ(h.s.form1.Nav[11].caption, "App");
  EXPECT_EQ(h.s.form1.Frame5.caption, "1 Site");
}

// Each case builds one event whose sites are an hour apart, so the time shown in Nav[8] tells
// which site became current.
TEST(Navigator, TheSiteNearestHomeBecomesTheCurrentSite) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> sites;  // latitude, longitude
    int before, expected;
    const char* homeLatitude = "0.0000";  // empty: no home site
  };
  // Home is at 0, 0 unless noted. In the none-within-100 cases both sites lie far from home, and
  // index 4 is beyond the event's two sites.
  const Case cases[] = {
      {"0.5 north beats 0.3 north and 0.5 east", {{"0.3", "0.5"}, {"0.5", "0"}}, 0, 1},
      {"equally near: the first", {{"2", "2"}, {"0", "0.5"}, {"0.5", "0"}}, 0, 1},
      {"none within 100: the current site when the event has it", {{"0", "170"}, {"0", "175"}}, 1, 1},
      {"none within 100: else the first site", {{"0", "170"}, {"0", "175"}}, 4, 0},
      {"no home site: none is nearest, the current site stays", {{"0.5", "0"}, {"0", "0"}}, 0, 0, ""},
      {"a home site off the globe is none", {{"0.5", "0"}, {"0", "0"}}, 0, 0, "95"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventLines e;
    int hour = 1;
    for (auto [lat, lon] : c.sites)
      e.sites.push_back({"Site", lat, lon, "+1", "50", "2024-03-12", "0" + std::to_string(hour++) + ":00:00"});
    SelectionHarness h({Block(e)});
    h.s.form3.settings.SiteLat = c.homeLatitude;
    // The home longitude is emptied along with the latitude, so the no-home case has neither.
    h.s.form3.settings.SiteLong = c.homeLatitude[0] == '\0' ? "" : "0.0000";
    h.s.CurrentSite = c.before;
    h.ShowMonthOf(1);
    EXPECT_EQ(h.s.CurrentSite, c.expected);
    // Site k has hour k + 1, so the expected index plus one is the hour in the caption.
    EXPECT_EQ(h.s.form1.Nav[8].caption, "2024-03-12  0" + std::to_string(c.expected + 1) + ":00:00");
  }
}

TEST(Navigator, TheSelectionStartsThePointingOfTheAlignmentMode) {
  SelectionHarness h(MonthBlocks(2024, 3, 2));
  h.s.AlignmentMode = core::Alignment::Altazimuth;
  h.s.DayOffset = 3;
  h.s.OffsetAxis = -1;
  h.ShowMonthOf(2);
  EXPECT_EQ(h.s.DayOffset, 0);
  EXPECT_EQ(h.s.OffsetAxis, 1);
  // In altazimuth mode the selection resets the day offset and axis, and aims 0.04 day before the
  // event.
  EXPECT_DOUBLE_EQ(h.s.AlignJD, h.s.EventJD - 0.04);
  EXPECT_EQ(h.s.form1.UTtime.caption, "01:00:00");  // the site list applied the event time

  // In Goto mode with the time from Now, clicking button 0 selects event 1, copies its UT date and
  // time, and makes the Goto controls the time source.
  h.s.AlignmentMode = core::Alignment::Goto;
  h.s.TimeSource = app::TimeFrom::Now;
  events::EventDate_Click(h.s, h.io, 0);
  EXPECT_EQ(h.s.form1.UTdate.caption, "2024-03-01");
  EXPECT_EQ(h.s.form1.UTtime.caption, "01:00:00");
  EXPECT_EQ(h.s.TimeSource, app::TimeFrom::GotoControls);
  EXPECT_EQ(h.s.SelectedEvent, 1);
  EXPECT_EQ(h.s.form1.EventDate[0].value, 1);
  EXPECT_EQ(h.s.form1.EventDate[1].value, 0);
}

// February holds event 1, March events 2 to 4, and April event 5. Stepping past either end of a
// month's buttons moves to the neighbouring month.
TEST(Navigator, ChartArrowKeysStepThroughTheButtons) {
  auto blocks = MonthBlocks(2024, 2, 1);
  Append(blocks, MonthBlocks(2024, 3, 3));
  Append(blocks, MonthBlocks(2024, 4, 1));
  SelectionHarness h(blocks);
  h.ShowMonthOf(2);
  events::StepEventButton(h.s, h.io, 1);
  EXPECT_EQ(h.s.SelectedEvent, 3);
  events::StepEventButton(h.s, h.io, 1);
  events::StepEventButton(h.s, h.io, 1);  // past the last: the next month
  EXPECT_EQ(h.s.NavMonth, 4);
  EXPECT_EQ(h.s.SelectedEvent, 5);
  // Stepping back lands on March's first event, 2, not its last.
  events::StepEventButton(h.s, h.io, -1);  // on the first: the month before
  EXPECT_EQ(h.s.NavMonth, 3);
  EXPECT_EQ(h.s.SelectedEvent, 2);
}

}  // namespace
