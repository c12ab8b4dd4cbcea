// Apparent place: precession (Newcomb), nutation and annual aberration between a mean
// place of one epoch and the apparent place of another.
#pragma once

#include <optional>

#include "astro/astro_state.h"
#include "astro/sun.h"

namespace astro {

// Nutation in longitude and obliquity, arcseconds, from T (Julian centuries since 1900
// January 0.5) and its square, with the arguments formed by FracTimes.
struct Nutation {
  double dpsi = 0;  // arcseconds
  double deps = 0;  // arcseconds
};
Nutation NutationAt(double T, double T2);

// Julian centuries from 1900 January 0.5 to the noon (UT or TT, as jd) that precedes the
// instant jd: the T the stars', the Moon's and the planets' nutation is taken for.
double CenturiesToNoonBefore(double jd);

// A place converted between two epochs.
struct ConvertedPlace {
  double ra = 0, dec = 0;  // radians, ra reduced to [0, 2 pi)
  double rawRA = 0;        // ra as carried through the steps: unreduced after a nutation step
  std::optional<SunPosition> sun;  // the Sun of the nutation step, when one ran
};

// The value kernel of ConvertPlace: (ra, dec), radians, from the epoch `from` to `to` (Julian
// dates) as `mode` says: mean to apparent, apparent to mean, or precession only. Reads the
// Sun table s.PlanetTable and, for the mean obliquity of a nutation step, s.workDate.Tau2 ..
// Tau5 as they stand; writes nothing.
ConvertedPlace ConvertPlace(const AstroState& s, PlaceConversion mode, double from, double to, double ra, double dec);

// What the Moon and planet routines leave in the shared fields besides their results: the
// powers s.workDate.Tau .. Tau7 of jd's tau, the Sun's distance in s.SunDistance, and the
// inputs of their precession from the place of date jd to J2000 (s.EpochFrom, s.EpochTo,
// s.PlaceMode precession only).
void LeaveBodyInstant(AstroState& s, double jd, const SunPosition& sun);

// Converts (ra, dec) in place, radians, from s.EpochFrom to s.EpochTo as s.PlaceMode
// says: mean to apparent, apparent to mean, or precession only.
// Sets s.ResultRA (reduced to [0, 2 pi)) and s.ResultDec; ra keeps the unreduced value
// after a nutation step. Calls SunLongitude for the aberration, which sets s.workDate.Tau;
// the mean obliquity reads s.workDate.Tau2 .. Tau5 as they stand. The corrections are
// computed once from the place as it stands (no iteration). At a celestial pole only the
// declination is corrected, and a declination carried past a pole is folded back.
void ConvertPlace(AstroState& s, double& ra, double& dec);

}  // namespace astro
