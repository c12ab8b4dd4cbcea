#include "events/navigator.h"

#include "app/event_display.h"

namespace events {

// The navigator code fills in the page layout; until then an empty list clears the
// display and nothing else is shown.
void ShowEventPage(app::MainState& s, app::Services& io, int direction) {
  (void)direction;
  if (s.EventCount == 0) app::ClearEventDisplay(s, io);
}

// The navigator code fills in the page layout after a change.
void RefreshEventPage(app::MainState& s, app::Services& io) {
  if (s.EventCount == 0) app::ClearEventDisplay(s, io);
}

// The navigator code fills in the event selection.
void EventDate_Click(app::MainState& s, app::Services&, int k) { s.SelectedEvent = s.PageFirstEvent + k; }

}  // namespace events
