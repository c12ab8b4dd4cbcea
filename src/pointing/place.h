// The place conversions and the horizon step that the pointing computations repeat, and the
// text of a position with its frame. Positions in radians; Julian dates UT.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/main_state.h"
#include "astro/astro_state.h"

namespace pointing {

// The frame words written beside every position the program shows.
inline constexpr const char* kFrameOfDate = " (of date)";
inline constexpr const char* kFrameJ2000 = " (J2000)";

// "00h 00m 00s  +00° 00' 00"" of a position in hours and degrees; `rounded` adds half a
// second and half an arcsecond before the parts are cut.
std::string PositionText(double raHours, double decDeg, bool rounded);

struct Place {
  double ra = 0, dec = 0;  // radians
};

struct Horizon {
  float alt = 0, az = 0;  // degrees, azimuth from north through east
};

// The astronomy's shared values (series, Sun table, TT - UT, refraction) with the calendar of
// jd's own date, whose powers of tau the place conversions read.
astro::AstroState OnDateOf(astro::AstroState a, double jd);
// The same in place: `a`'s calendar becomes that of jd's own date, its instant jd.
void PutOnDateOf(astro::AstroState& a, double jd);

// J2000 to the apparent place of date jd. Writes nothing.
Place ToApparent(const astro::AstroState& s, double ra, double dec, double jd);

// The apparent place of date jd back to J2000. Writes nothing.
Place ToJ2000(const astro::AstroState& s, double ra, double dec, double jd);

// Altitude (refracted while RefractionOn) and azimuth of a place of date at instant jd;
// leaves s.workDate.JD at jd.
Horizon HorizonAt(astro::AstroState& s, double jd, double ra, double dec);

// The apparent place of date (radians) of the direction at altitude `altDeg` (refracted
// while RefractionOn, as HorizonCoords gives it) and azimuth `azDeg` at instant jd: the
// inverse of HorizonAt. Leaves s.workDate.JD at jd.
Place ApparentOfHorizon(astro::AstroState& s, double jd, double altDeg, double azDeg);

// The J2000 place of the point on the target's apparent declination of the event that
// lies `shiftHours` west of the target's apparent right ascension, taken as an apparent
// place of date fromJD. Stores the target's apparent place in EventAppRA, EventAppDec.
Place DriftPointJ2000(app::MainState& s, double fromJD, double shiftHours);

// The event's table of bright objects (StarTable) as the pointing reads it: rows 0 to
// starCount hold the event's objects; objectRow[1] is the Moon's row, 2 to 7 the planets'.
struct BrightObjects {
  const std::vector<std::array<float, 7>>* table = nullptr;
  int starCount = -1;
  std::array<int, 8> objectRow{-1, -1, -1, -1, -1, -1, -1, -1};
};
BrightObjects BrightObjectsOf(const app::MainState& s);

// Whether `row` is a row of the bright-object table that holds an object of the event.
bool ValidStarRow(const BrightObjects& b, int row);
bool ValidStarRow(const app::MainState& s, int row);

// Whether `row` may be offered as an alignment object: a valid row that is not the Moon's.
// The Moon is drawn, but its disk overfills a camera field and it moves half a degree an
// hour: no offset from it holds.
bool AlignmentRow(const BrightObjects& b, int row);
bool AlignmentRow(const app::MainState& s, int row);

// The body whose row of StarTable `row` is: 1 the Moon, 2 to 7 the planets; 0 for a star.
int BodyOfRow(const std::array<int, 8>& objectRow, int row);
int BodyOfRow(const app::MainState& s, int row);

// A body's place (J2000, radians) and magnitude as a StarTable row holds them.
struct BodyPlace {
  float ra = 0, dec = 0, mag = 0;
};
// Body `body` (1 the Moon, 2 to 7 the planets) at instant jd (UT), for an event at eventJD
// (the planets' series of its year); nothing when no place can be computed. The Moon's and
// planets' routines leave their results in `a` as they always do.
std::optional<BodyPlace> BodyAt(astro::AstroState& a, int body, double jd, double eventJD);

// Body `body`'s row of a bright-object table (its rows as `objects` describes them) at its
// place (J2000) and magnitude of instant jd (UT), for an event at eventJD; false, the row as
// it was, when the body has no row or no place can be computed. Of StarTable at EventJD.
bool PlaceBodyRow(astro::AstroState& a, std::vector<std::array<float, 7>>& table, const BrightObjects& objects, int body,
                  double jd, double eventJD);
bool PlaceBodyRow(app::MainState& s, int body, double jd);

}  // namespace pointing
