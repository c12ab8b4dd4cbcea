// The event navigator: the events of one calendar month as up to 22 date buttons
// EventDate(0..21), paging with EventPrev and EventNext, and the selection of an event.
//
// A button shows the UT day of month of its event's first site; its colour tells the star's
// magnitude, underline a central-line probability above 49 %, grey a past event. Choosing
// a button makes the site nearest home the current site, fills the event's details, site
// list and editor (ShowSites) and recomputes the pointing for the alignment mode.
//
// The navigator only reads EventList; it never touches the file. Event numbers count
// from 1, buttons from 0.
#pragma once

#include <string>

#include "app/main_state.h"

namespace events {

constexpr int kEventButtons = 22;

// The events of a month: the number f of its first event (0 when none) and their count n.
// Events are in time order, so the month's events are f .. f + n - 1.
struct MonthEvents {
  int first = 0;
  int count = 0;
};
MonthEvents ScanMonth(const app::MainState& s, int year, int month);

// Whether a date "YYYY-MM-DD" lies in the month `month` of `year`.
bool InMonth(const std::string& date, int year, int month);

// "March" for 3. Month names are English whatever the system's language.
std::string MonthName(int month);

// The count text of n events: "1 event", "3 events", "no events".
std::string EventCountText(int n);

// What the navigator shows, as its frame's caption tells it: "No events" from start-up until a
// month is laid out (no events file, or none loaded yet), then "<count> for <Month>,<year>",
// where the count reads "no events" for a month without events. The program keeps the count
// it laid out (ShownMonthEventCount) and reads that, never the caption.
//
// NoMonthShown: no month is laid out yet: the pointing, chart and exposure buttons have
// nothing to work on and do nothing.
bool NoMonthShown(const app::MainState& s);

// EventShown: an event is on show: there are events, a month is laid out, and it has events.
// The editor loads the shown event only then.
bool EventShown(const app::MainState& s);

}  // namespace events
