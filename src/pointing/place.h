// The two place conversions and the horizon step that the pointing computations repeat.
// Positions in radians; Julian dates UT.
#pragma once

#include "astro/astro_state.h"

namespace pointing {

struct Place {
  double ra = 0, dec = 0;  // radians
};

struct Horizon {
  float alt = 0, az = 0;  // degrees, azimuth from north through east
};

// J2000 to the apparent place of date jd.
Place ToApparent(astro::AstroState& s, double ra, double dec, double jd);

// The apparent place of date jd back to J2000.
Place ToJ2000(astro::AstroState& s, double ra, double dec, double jd);

// Altitude (refracted while RefractionOn) and azimuth of a place of date at instant jd;
// leaves s.workDate.JD at jd.
Horizon HorizonAt(astro::AstroState& s, double jd, double ra, double dec);

}  // namespace pointing
