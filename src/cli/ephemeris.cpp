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

int Run(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.Has("ra") != args.Has("dec")) return UsageError(args, "--ra and --dec go together", err);
  const double jd = args.Number("jd", 0), lat = args.Number("lat", 0), lon = args.Number("lon", 0);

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
  s.SiteLatitude = static_cast<float>(lat);
  s.SiteLongitude = static_cast<float>(lon);

  // The work date at the instant, as the program sets it before its computations.
  WorkDate& w = s.workDate;
  w.JD = jd;
  JULCAL(w);
  CALJUL(w);
  w.JD = jd;
  const int year = w.Year;
  const double jde = jd + s.DeltaT;

  JsonWriter json(out);
  json.BeginObject();
  json.Field("jd", jd, 6);
  json.Field("delta_t_s", s.DeltaT * 86400, 3);

  const double sunLongitude = SunLongitude(s, jd);
  const double sunDistance = s.SunDistance;
  w.JD = jd;
  const float sunAltitude = SunAltitude(s, jd);
  json.Key("sun");
  json.BeginObject();
  json.Field("longitude_deg", Degrees(sunLongitude), 6);
  json.Field("distance_au", sunDistance, 8);
  json.Field("altitude_deg", sunAltitude, 4);
  json.EndObject();

  MoonPlace(s, jde);
  w.JD = jd;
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

  if (args.Has("ra")) {
    double ra = args.Number("ra", 0) / kHoursPerRad, dec = args.Number("dec", 0) / kDegPerRad;
    s.EpochFrom = kJ2000;
    s.EpochTo = jd;
    s.PlaceMode = astro::PlaceConversion::MeanToApparent;
    ConvertPlace(s, ra, dec);
    const double apparentRA = s.ResultRA, apparentDec = s.ResultDec;
    w.JD = jd;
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

const Registrar kEphemeris{
    {.name = "ephemeris",
     .summary = "the Sun, Moon and planets at an instant and site, as JSON",
     .description =
         "Prints the Sun, the Moon and the planets at an instant and a site as one JSON object,\n"
         "computed as the program does from Planet.dat; with --ra and --dec (J2000) also the\n"
         "apparent place, altitude and azimuth of that target.",
     .options = {{.name = "jd", .kind = OptionKind::Number, .value = "JD",
                  .help = "the instant, a Julian date (UT), in the years 1000 to 2999", .min = kFirstJD,
                  .max = kLastJD, .required = true, .maxOpen = true},
                 {.name = "lat", .kind = OptionKind::Number, .value = "DEG", .help = "the site's latitude, north positive",
                  .min = -90, .max = 90, .required = true},
                 {.name = "lon", .kind = OptionKind::Number, .value = "DEG",
                  .help = "the site's longitude, east positive (-360 to 360)", .min = -360, .max = 360,
                  .required = true},
                 {.name = "ra", .kind = OptionKind::Number, .value = "HOURS",
                  .help = "the target's right ascension (J2000), 0 to 24 hours", .min = 0, .max = 24, .maxOpen = true},
                 {.name = "dec", .kind = OptionKind::Number, .value = "DEG", .help = "the target's declination (J2000)",
                  .min = -90, .max = 90}},
     .run = Run}};

}  // namespace
}  // namespace cli
