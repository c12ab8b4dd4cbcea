// The pointing of Goto mode as a value, computed from the files as loaded and nothing else:
// the event at the site, the halt the Goto frame would show after the same choices, the
// place the mount is driven to for that halt, the drift-scan exposure, and the Moon and Sun
// at the event. No window, caption or shared field is read or written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "astro/astro_state.h"
#include "astro/horizon.h"
#include "pointing/solution.h"

namespace pointing {

// Solves a Goto-mode input (input.mode must be Goto). The outcomes, messages, numbers and
// texts are the window's after the same choices: the event chosen on its date button, the
// site on its row of the site list, the telescope and camera on their buttons, the halt
// typed and entered, then the day buttons.
PointingSolution SolveGoto(const SolveInput& input);

// The event's instant (UT Julian date) at the site it is chosen at: the site nearest home,
// else the program's site when the event has it, else its first. Nothing for an event the
// files do not hold or one without sites.
std::optional<double> ChosenEventJD(const WorkingFiles& files, int event);

// The Pointing frame's lines of Goto mode for a halt and its place.
std::vector<std::string> GotoInstructions(const Goto& g);

// The program's telescope and camera as it stands.
InstrumentInUse InstrumentInUseOf(const app::MainState& s);

// The Moon's illuminated fraction (0 to 1) at the event at eventJD (UT), seen from `site`.
double MoonIlluminationAt(const astro::AstroState& a, const astro::Observer& site, double eventJD);

}  // namespace pointing
