// The Pointing frame of an alignment on a star (altazimuth and equatorial modes) as a value:
// its six lines, the pre-point of the last line's tool tip and the arrow beside the offset,
// made from the numbers of the pointing as computed, and the one routine that shows it.
#pragma once

#include <array>
#include <string>

#include "app/main_state.h"
#include "pointing/solution.h"

namespace pointing {

struct StarFrame {
  // In the frame's order: the star's magnitude and place of date; steps 2 and 3; the
  // alignment time (altazimuth) or the declination offset (equatorial); step 4; the offset
  // (altazimuth) or the time to halt tracking (equatorial).
  std::array<std::string, 6> lines;
  std::string tip;  // "Pre-point  05h 51m 23s  +18° 23' 09\" (J2000) at 01:02:03"
  OffsetArrow arrow = OffsetArrow::Up;  // shown beside the offset
};

// The arrow of an altazimuth offset of `offset` degrees on axis 1 (altitude) or -1 (azimuth).
OffsetArrow AltazArrow(int axis, double offset);
// The arrow of an equatorial offset: up (north) when the target lies north of the star.
OffsetArrow EquatorialArrow(double decOffset);

// The frame of the pointing in the program's mode, from FirstStar, AlignText, AlignOffset
// and OffsetAxis (altazimuth) or AlignDecOffset (equatorial), the pre-point and the first
// candidate's time.
StarFrame StarFrameOf(const app::MainState& s);

// Writes the frame's lines, tool tip and arrow into the Pointing frame of `mode`
// (Altazimuth or Equatorial); the arrows stand at the mode's place, one of them shown.
void ShowStarFrame(app::Form1& f, core::Alignment mode, const StarFrame& frame);

}  // namespace pointing
