// The event navigator: the month's events as date buttons, paging, and the selection of
// an event. The events file code lays out the page through these entry points after
// every load and every change.
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace events {

// Lays out the month NavYear/NavMonth around SelectedEvent (direction 0), or pages back
// (-1) or forward (+1), and selects an event.
void ShowEventPage(app::MainState& s, app::Services& io, int direction);

// Lays out the month NavYear/NavMonth from its first event after an event was added or
// deleted, and selects SelectedEvent.
void RefreshEventPage(app::MainState& s, app::Services& io);

// Click handler of EventDate(k): selects event PageFirstEvent + k.
void EventDate_Click(app::MainState& s, app::Services& io, int k);

}  // namespace events
