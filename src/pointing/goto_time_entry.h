// The Goto time box (UTtime) as the user types into it.
#pragma once

#include <string>
#include <string_view>

#include "app/main_state.h"
#include "app/services.h"

namespace pointing {

// Reads the typed Goto time strictly: "21:30:00", "21:30" or "213000" become "21:30:00" in
// the box and true. An impossible time or one with letters ("99:99:99", "ab:cd:ef", an
// empty box) is named in a message, the box shows the time it showed before, and false.
bool TakeTypedGotoTime(app::MainState& s, app::Services& io);
// What is said of a typed text that is no time of day.
std::string NotATimeOfDayMessage(std::string_view typed);

// The instant a halt time typed in the Goto frame stands for. The time of day of `typedJD`
// is put within the 24 hours before the event (23:50:00 typed for an event at 00:20 UTC is
// the evening before, never 23.5 hours after the event), moved by the whole days `nights`
// the day and week buttons moved the halt (negative: earlier). Only those buttons choose
// another night: a halt shown after the event for another reason (the event time of
// another site) does not carry a typed time to the next day.
double HaltOnShownNight(double typedJD, int nights, double eventJD);

// The nights `nights` that keep a halt instant where it stands against another event time
// (another site of the event): HaltOnShownNight(haltJD, NightsOfHalt(haltJD, eventJD),
// eventJD) is haltJD, so a halt a few seconds after the new site's event stays on its date
// (and is said to be after the event) rather than moving to the day before.
int NightsOfHalt(double haltJD, double eventJD);

// Whether a halt is shown at the event's own time: the same date and time to the second.
bool HaltShownAtEvent(double haltJD, double eventJD);

}  // namespace pointing
