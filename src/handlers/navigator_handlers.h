// The navigator's pages and buttons: laying out a month selects an event, and selecting an
// event starts the pointing and the chart for it. The month scan below them is
// events/navigator.h.
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace events {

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

// The brightness of an event's star as marks that need no colour, read from the colour its
// button was laid out in: 3 for a star brighter than magnitude 11, 2 from 11 to 12, 1 from
// 12 to 13, 0 for a fainter star, a past event or an empty slot.
int MagnitudeMarks(const core::Rgb& buttonBack);

}  // namespace events
