// Geocentric J2000 places and magnitudes of the planets Mercury (2) to Uranus (7), from
// the series file: periodic terms for Mercury, Venus and Mars, five-year polynomial
// records for Jupiter, Saturn and Uranus.
#pragma once

#include <optional>

#include "astro/astro_state.h"
#include "astro/sun.h"

namespace astro {

class SeriesFile;

// Heliocentric place: longitude and latitude in radians (mean ecliptic and equinox of
// date), radius in AU.
struct HeliocentricPlace {
  double l = 0, b = 0, r = 0;
};

// Number of five-year records of each outer planet, the first starting in 1950.
constexpr int kOuterRecords = 20;

// The record of an outer planet for the event's year: (year - 1950) / 5, truncating
// toward zero (so 1946..1949 take the first record), held to 0..19.
int OuterRecordIndex(int eventYear);

// Heliocentric place of planet n (2..7) at Julian date jd (dynamical time). Mercury to
// Mars: the periodic terms, l in [0, 2 pi). Jupiter to Uranus: the polynomials of the
// record that `eventYear` selects, l as the record gives it (unwrapped within it).
HeliocentricPlace PlanetHeliocentric(const SeriesFile& file, double jd, int n, int eventYear);

// A planet at one instant as PlanetPlace leaves it in the shared fields.
struct PlanetResults {
  double ra = 0, dec = 0;  // geocentric, J2000 frame, radians; ra in [0, 2 pi)
  float mag = 0;
  SunPosition sun;  // the Sun at the instant (its distance is SunDistance)
};

// The value kernel of PlanetPlace: planet n (2..7) at Julian date jd (dynamical time), the
// outer planets from the record of `eventYear`, with the nutation of the noon before jd. Reads
// the series file and the Sun table; writes nothing. No value without a series file or for n
// outside 2..7.
std::optional<PlanetResults> PlanetAt(const AstroState& s, double jd, int n, int eventYear);

// Place of planet n (2..7) at Julian date jd (dynamical time) into s.ResultRA,
// s.ResultDec (geocentric, J2000 frame, radians) and s.PlanetMag. `eventYear` is the
// event's year, which chooses the five-year record of the outer planets. Sets
// s.SunDistance, s.workDate.Tau .. Tau7 (those of jd), s.EpochFrom, s.EpochTo and
// s.PlaceMode. Returns false,
// leaving the results of the previous call, when no series file is loaded or n is not
// 2..7.
bool PlanetPlace(AstroState& s, double jd, int n, int eventYear);

}  // namespace astro
