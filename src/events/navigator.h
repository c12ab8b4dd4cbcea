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
#include "app/services.h"

namespace events {

constexpr int kEventButtons = 22;

// The events of a month: the number f of its first event (0 when none) and their count n.
// Events are in time order, so the month's events are f .. f + n - 1.
struct MonthEvents {
  int first = 0;
  int count = 0;
};
MonthEvents ScanMonth(const app::MainState& s, int year, int month);

// "March" for 3. Month names are English whatever the system's language.
std::string MonthName(int month);

// The count text of n events: "1 event", "3 events", "no events".
std::string EventCountText(int n);

// True while an event is shown: Frame1 holds a month with events. Its caption begins with
// "No" before any month is shown and with "no" for a month without events.
bool EventShown(const app::MainState& s);

// Lays out the month NavYear/NavMonth around SelectedEvent (direction 0), or pages back
// (-1) or forward (+1) through the month and on into the neighbouring month, and selects
// an event (the one of NextEventNumber when it is on the page).
void ShowEventPage(app::MainState& s, app::Services& io, int direction);

// Lays out the month NavYear/NavMonth from its first event after an event was added or
// deleted, and selects SelectedEvent. Uses its own colour, bold and past rules.
void RefreshEventPage(app::MainState& s, app::Services& io);

// Click handler of EventDate(k): selects event PageFirstEvent + k with the site nearest
// home, shows its circumstances and recomputes the pointing.
void EventDate_Click(app::MainState& s, app::Services& io, int k);

// Click handlers of EventPrev and EventNext: the first site, then the page before or after.
void EventPrev_Click(app::MainState& s, app::Services& io);
void EventNext_Click(app::MainState& s, app::Services& io);

// The chart's arrow keys: step -1 selects the previous button, or presses EventPrev on the
// first; step +1 selects the next button when it is enabled, else presses EventNext.
void StepEventButton(app::MainState& s, app::Services& io, int step);

}  // namespace events
