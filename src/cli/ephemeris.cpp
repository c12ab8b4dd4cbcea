// starwick-cli ephemeris: the program's own Sun, Moon and planet computations at one
// instant and site, as one JSON object.
//
// The instant --jd is a Julian date in UT. As the program does for an event: the Sun's
// place and altitude are those of the UT instant (SunAltitude); the Moon and the planets
// are computed at JD + DeltaT, DeltaT taken from the clock's year; the Moon first, so that
// the planets' nutation uses the T that MoonPlace leaves; the planets' five-year records
// are chosen by the year of JD. The Moon's altitude is taken as the site list takes it:
// its place (topocentric, J2000) put straight into HorizonCoords at the UT instant.
// With --ra and --dec (J2000) the target's apparent place of date and refracted
// altitude and azimuth are added. "Planet.dat" is taken from the working directory (--dir,
// or the program's default) when it is there, else from the program's data directory.
#include <cmath>
#include <iostream>
#include <set>
#include <string>

#include "app/program_files.h"
#include "astro/apparent_place.h"
#include "astro/constants.h"
#include "astro/horizon.h"
#include "astro/moon.h"
#include "astro/planets.h"
#include "astro/series_file.h"
#include "astro/sun.h"
#include "astro/time.h"
#include "cli/command.h"
#include "cli/json.h"
#include "cli/session.h"

namespace cli {
namespace {

using namespace astro;

// Julian dates of 0 h of 1000 January 1 and of 3000 January 1: the span over which the
// series are meant to be used (and the calendar fields stay small).
constexpr double kFirstJD = 2086307.5;
constexpr double kLastJD = 2816787.5;

const char* const kPlanetNames[] = {"", "", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus"};

double Degrees(double radians) { return radians * kDegPerRad; }

struct Options {
  double jd = 0, lat = 0, lon = 0;
  bool hasTarget = false;
  double raHours = 0, decDeg = 0;
};

// Reads and checks the options; false (with the reason on `err`) for bad arguments.
bool ReadOptions(const Args& args, Options& o, std::ostream& err) {
  static const std::set<std::string> kKnown = {"jd", "lat", "lon", "ra", "dec", "dir", "now"};
  for (const auto& [name, value] : args.all())
    if (!kKnown.count(name)) {
      err << "starwick-cli: ephemeris has no option --" << name << "\n";
      return false;
    }
  for (const char* required : {"jd", "lat", "lon"})
    if (!args.Has(required)) {
      err << "starwick-cli: ephemeris needs --" << required << "\n";
      return false;
    }
  if (args.Has("ra") != args.Has("dec")) {
    err << "starwick-cli: --ra and --dec go together\n";
    return false;
  }
  o.hasTarget = args.Has("ra");
  if (!args.GetNumber("jd", o.jd, err) || !args.GetNumber("lat", o.lat, err) || !args.GetNumber("lon", o.lon, err) ||
      !args.GetNumber("ra", o.raHours, err) || !args.GetNumber("dec", o.decDeg, err))
    return false;
  if (!(o.jd >= kFirstJD && o.jd < kLastJD)) {
    err << "starwick-cli: --jd must lie from " << kFirstJD << " to " << kLastJD << " (the years 1000 to 2999)\n";
    return false;
  }
  if (!(std::fabs(o.lat) <= 90)) {
    err << "starwick-cli: --lat must lie from -90 to 90 degrees\n";
    return false;
  }
  if (!(std::fabs(o.lon) <= 360)) {
    err << "starwick-cli: --lon must lie from -360 to 360 degrees (east positive)\n";
    return false;
  }
  if (o.hasTarget && !(o.raHours >= 0 && o.raHours < 24 && std::fabs(o.decDeg) <= 90)) {
    err << "starwick-cli: --ra must lie from 0 to 24 hours and --dec from -90 to 90 degrees\n";
    return false;
  }
  return true;
}

constexpr const char* kUsage = "ephemeris --jd JD --lat DEG --lon DEG [--ra HOURS --dec DEG] [--dir DIR]";

int Run(const Args& args, std::ostream& out, std::ostream& err) {
  Options o;
  if (!ReadOptions(args, o, err)) {
    err << "usage: starwick-cli " << kUsage << "\n";
    return kExitBadArguments;
  }

  const auto dir = WorkDirectory(args, err);
  if (!dir) return kExitBadArguments;
  AstroState s;
  std::string error;
  const auto series = app::FindDataFile(*dir, DataDirectories(), "Planet.dat", &error);
  if (!series || !LoadSeries(s, *series, &error)) {
    err << error << "\n";
    return 1;
  }
  s.DeltaT = DeltaTForYear(args.MakeClock()->UtcNow().year);
  s.SiteLatitude = static_cast<float>(o.lat);
  s.SiteLongitude = static_cast<float>(o.lon);

  // The work date at the instant, as the program sets it before its computations.
  WorkDate& w = s.workDate;
  w.JD = o.jd;
  JULCAL(w);
  CALJUL(w);
  w.JD = o.jd;
  const int year = w.Year;
  const double jde = o.jd + s.DeltaT;

  JsonWriter json(out);
  json.BeginObject();
  json.Field("jd", o.jd, 6);
  json.Field("delta_t_s", s.DeltaT * 86400, 3);

  const double sunLongitude = SunLongitude(s, o.jd);
  const double sunDistance = s.SunDistance;
  w.JD = o.jd;
  const float sunAltitude = SunAltitude(s, o.jd);
  json.Key("sun");
  json.BeginObject();
  json.Field("longitude_deg", Degrees(sunLongitude), 6);
  json.Field("distance_au", sunDistance, 8);
  json.Field("altitude_deg", sunAltitude, 4);
  json.EndObject();

  MoonPlace(s, jde);
  w.JD = o.jd;
  double moonHourAngle = s.MoonRA;
  HorizonCoords(s, moonHourAngle, s.MoonDec);
  json.Key("moon");
  json.BeginObject();
  json.Field("ra_deg", Degrees(s.MoonRA), 6);
  json.Field("dec_deg", Degrees(s.MoonDec), 6);
  json.Field("semidiameter_deg", s.MoonSemiDiameter, 6);
  json.Field("illuminated", s.MoonIllum, 6);
  json.Field("magnitude", s.MoonMag, 3);
  json.Field("limb_angle_deg", Degrees(s.MoonLimbAngle), 4);
  json.Field("altitude_deg", s.ResultAlt, 4);
  json.EndObject();

  json.Key("planets");
  json.BeginArray();
  for (int n = 2; n <= 7; ++n) {
    PlanetPlace(s, jde, n, year);
    json.BeginObject();
    json.Field("number", n);
    json.Field("name", kPlanetNames[n]);
    json.Field("ra_deg", Degrees(s.ResultRA), 6);
    json.Field("dec_deg", Degrees(s.ResultDec), 6);
    json.Field("magnitude", s.PlanetMag, 3);
    json.EndObject();
  }
  json.EndArray();

  if (o.hasTarget) {
    double ra = o.raHours / kHoursPerRad, dec = o.decDeg / kDegPerRad;
    s.EpochFrom = kJ2000;
    s.EpochTo = o.jd;
    s.PlaceMode = "TA";
    ConvertPlace(s, ra, dec);
    const double apparentRA = s.ResultRA, apparentDec = s.ResultDec;
    w.JD = o.jd;
    double hourAngle = apparentRA;
    HorizonCoords(s, hourAngle, apparentDec);
    json.Key("target");
    json.BeginObject();
    json.Field("apparent_ra_hours", apparentRA * kHoursPerRad, 7);
    json.Field("apparent_dec_deg", Degrees(apparentDec), 6);
    json.Field("altitude_deg", s.ResultAlt, 4);
    json.Field("azimuth_deg", s.ResultAz, 4);
    json.EndObject();
  }
  json.EndObject();
  json.Finish();
  return 0;
}

const Registrar kEphemeris({"ephemeris", kUsage, {}, Run});

}  // namespace
}  // namespace cli
