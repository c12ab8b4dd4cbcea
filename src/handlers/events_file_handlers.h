// The buttons that store, change and delete events in "Events.dat", and its loading: each
// ends by laying out the navigator's month again (handlers/navigator_handlers.h).
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace events {

// Reads "Events.dat" into EventList, selects the first future event (or the last) as
// NextEventNumber and SelectedEvent, and lays out its month in the navigator.
void LoadEvents(app::MainState& s, app::Services& io);

// Places the event held in the editor into EventList at its time position, backs the
// file up to "Events.bak" and rewrites it, then shows the new event's month. Returns true
// when the event was stored.
bool InsertEvent(app::MainState& s, app::Services& io);

// Click handler of SaveEvent ("Save New Event"): the checks, then InsertEvent. Returns
// true when the event was stored.
bool SaveEvent_Click(app::MainState& s, app::Services& io);

// Click handlers of SaveMod ("Save Modifications"), Delete(index) (Delete(1) "Delete
// Event"), DeletePast ("Delete Past") and Restore ("Restore").
void SaveMod_Click(app::MainState& s, app::Services& io);
void Delete_Click(app::MainState& s, app::Services& io, int index);
void DeletePast_Click(app::MainState& s, app::Services& io);
void Restore_Click(app::MainState& s, app::Services& io);

}  // namespace events
