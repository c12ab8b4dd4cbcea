// The working values the astronomy routines share. The routines read their inputs from
// and leave their results in these fields, as the rest of the program expects; the
// program's MainState extends this record.
//
// Units: right ascensions and declinations in radians unless a field says otherwise;
// altitude and azimuth in degrees, azimuth from north through east; Julian dates in UT
// unless a field says TT.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace astro {

class SeriesFile;

// The one shared instant.
struct WorkDate {
  int Year = 2000, Month = 1, Day = 1, Hour = 0, Minute = 0;
  double Second = 0;     // may hold a fraction after JULCAL
  double JD = 0;         // Julian date of the instant (UT)
  double Days1900 = 0;   // JD of 0 h UT of the date minus 2415020
  double Days2000 = 0;   // JD of 0 h UT of the date minus 2451545
  double T = 0, T2 = 0;  // Julian centuries since 1900 January 0.5 at 0 h UT of the date, and its square
  double Tau = 0, Tau2 = 0, Tau3 = 0, Tau4 = 0, Tau5 = 0, Tau6 = 0, Tau7 = 0;  // 10,000 Julian years since J2000
  std::string DayName;   // "Sun" .. "Sat"
  std::string DateText;  // "YYYY-MM-DD"
  std::string TimeText;  // "HH:MM:SS"
};

// What ConvertPlace does between its two epochs.
enum class PlaceConversion {
  MeanToApparent,  // "TA": the mean place of EpochFrom to the apparent place of EpochTo
  ApparentToMean,  // "AT": the apparent place of EpochFrom to the mean place of EpochTo
  MeanToMean       // "TT": precession only
};

struct AstroState {
  WorkDate workDate;
  double DeltaT = 0;         // TT minus UTC, days; fixed at start-up
  double LocalSidereal = 0;  // hours, [0, 24)
  float SiteLatitude = 0;    // degrees, north positive
  float SiteLongitude = 0;   // degrees, east positive
  bool RefractionOn = true;

  // Results of the last call; callers copy them out before the next call.
  double ResultRA = 0, ResultDec = 0;  // radians
  float ResultAlt = 0, ResultAz = 0;   // degrees

  // Inputs of ConvertPlace.
  double EpochFrom = 2451545, EpochTo = 2451545;
  PlaceConversion PlaceMode = PlaceConversion::MeanToApparent;

  // The series file held in memory, and the Sun table read from it at start-up.
  std::shared_ptr<const SeriesFile> series;
  std::array<std::array<double, 4>, 50> PlanetTable{};  // rows of l, r, alpha, nu
  double SunDistance = 0;                               // AU

  // Moon results.
  double MoonRA = 0, MoonDec = 0;  // topocentric, J2000 frame, radians
  float MoonSemiDiameter = 0;      // degrees
  float MoonIllum = 0, MoonDark = 0;
  float MoonLimbAngle = 0;  // radians, [0, 2 pi)
  float MoonMag = 0;

  float PlanetMag = 0;

  // The selected event's target and the Moon at the event, read by the moonlight rating.
  double TargetRA = 0;   // hours, J2000
  double TargetDec = 0;  // degrees, J2000
  float StarMagnitude = 0;
  double EventMoonRA = 0, EventMoonDec = 0;  // radians
  std::vector<std::string> MoonAltText;      // one per site of the event
};

}  // namespace astro
