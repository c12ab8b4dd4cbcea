// Offset instructions: how far to move the telescope from the alignment star, and which
// way, in one of four forms (OffsetFormat 0 Absolute, 1 Relative, 2 Turns, 3 Fields).
//
// Offsets are in degrees: in altazimuth mode the target's altitude or azimuth less the
// alignment star's, in equatorial mode the target's declination less the star's. Texts
// are Windows-1252. A text that cannot be formed (a knob rate or a frame size of 0) is
// returned empty-handed, and the caller keeps the text that stood there before.
#pragma once

#include <optional>
#include <string>

#include "app/main_state.h"
#include "app/services.h"

namespace pointing {

// The pieces of every text, for a value x in degrees.
std::string SignText(double x);         // "-" below 0, else "+"
std::string Sexagesimal(double x);      // |x| as 00° 00' 00" (truncated)
std::string ListSexagesimal(double x);  // |x| as 00 00' 00" (the equatorial list's form)
std::string DecimalText(double x);      // |x| as 0.000

// Turns of a knob moving `rate` degrees per clockwise turn for `offset` degrees, with
// the sense taken from q: "-2.00 turns anticlockwise". Nothing for a rate of 0.
std::optional<std::string> KnobTurnsText(double offset, double rate, double q);

// The altazimuth offset text of the present form for axis 1 (altitude) or -1 (azimuth)
// and offset v.
std::optional<std::string> AltazOffsetText(const app::MainState& s, int axis, double v);
// Why the offset text of the present form cannot be formed (a knob rate or a field of 0):
// "No offset: the camera's field of view is zero." and the like.
std::string NoOffsetText(const app::MainState& s);
// The offset text, or why there is none: a list row or the frame never keeps the text of
// an earlier computation.
std::string AltazOffsetOrWhy(const app::MainState& s, int axis, double v);
std::string EquatorialOffsetOrWhy(const app::MainState& s, double w, double p, bool list);

// "4)  Adjust ..." of the Pointing frame for a form and axis.
std::string AltazProcedure4(int form, int axis);

// The equatorial offset text of the present form for declination offset w and the target's
// declination of date p (degrees), which the absolute form gives as the setting circle's
// reading, with its frame on the Pointing frame; `list` chooses the list's sexagesimal form.
std::optional<std::string> EquatorialOffsetText(const app::MainState& s, double w, double p, bool list);
// "3)  Adjust ..." of the Pointing frame for a form.
std::string EquatorialProcedure3(int form);

}  // namespace pointing
