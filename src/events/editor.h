// The event editor: opening and closing, clearing, the checks before a save, and the
// save of a new event. The events file code presses these buttons as the user would.
#pragma once

#include "app/main_state.h"
#include "app/services.h"
#include "core/colour.h"

namespace events {

// Background of a disabled editor box: the system's 3-D light colour.
constexpr core::Rgb kBoxDisabled{227, 227, 227};

// Click handler of Editor ("Event Editor"): opens or closes the editor.
void Editor_Click(app::MainState& s, app::Services& io);

// Click handler of ClearEditor ("Clear Editor"): empties the editor.
void ClearEditor_Click(app::MainState& s, app::Services& io);

// The checks before either save; shows the first message that applies and returns false.
bool ValidateEditor(app::MainState& s, app::Services& io);

// Click handler of SaveEvent ("Save New Event"): the checks, then InsertEvent. Returns
// true when the event was stored.
bool SaveEvent_Click(app::MainState& s, app::Services& io);

}  // namespace events
