// The Moon: topocentric place at the current site referred to J2000, semidiameter,
// phase, bright limb and magnitude, from the lunar series of the series file (the
// truncated ELP-2000/82 series in the 60 + 60 term form published by Meeus, in radians
// and units of 10,000 Julian years).
#pragma once

#include <optional>

#include "astro/astro_state.h"
#include "astro/horizon.h"
#include "astro/sun.h"

namespace astro {

class SeriesFile;

// The Moon's geocentric ecliptic place of date as the series give it, before nutation:
// longitude in [0, 2 pi) and latitude in radians, distance from the Earth's centre in km.
struct MoonEclipticPlace {
  double lambda = 0, beta = 0, distance = 0;
};
MoonEclipticPlace MoonEcliptic(const SeriesFile& file, double jde);

// The Moon at one instant as MoonPlace leaves it in the Moon results, and what it leaves in
// the other shared fields.
struct MoonResults {
  double ra = 0, dec = 0;  // topocentric, J2000 frame, radians
  float semiDiameter = 0;  // degrees
  float illum = 0, dark = 0;
  float limbAngle = 0;  // radians, [0, 2 pi)
  float mag = 0;

  SunPosition sun;          // the Sun at the instant (its distance is SunDistance)
  Equatorial sunOfDate;     // the Sun's place of date, left in ResultRA, ResultDec
  double localSidereal = 0; // hours, of the instant at the site
};

// The value kernel of MoonPlace: the Moon at instant jde (dynamical time) seen from `site`.
// Reads the series file and the Sun table; writes nothing. No value without a series file.
std::optional<MoonResults> MoonAt(const AstroState& s, const Observer& site, double jde);

// Moon results at instant jde (dynamical time: UT + DeltaT) into s.MoonRA .. s.MoonMag,
// for the site s.SiteLatitude, s.SiteLongitude. Sets s.SunDistance, s.workDate's
// Tau .. Tau7, T and T2 (those of jde) and JD (= jde, through Topocentric), s.EpochFrom,
// s.EpochTo and s.PlaceMode, and leaves the Sun's place of date in s.ResultRA,
// s.ResultDec. Returns false, leaving the Moon results unset, when no series file is
// loaded.
bool MoonPlace(AstroState& s, double jde);

}  // namespace astro
