/*
 * Converts positions between J2000 and the apparent place of date, between a place of date and the
 * horizon, and formats a position as text. It also reads and fills the rows of the bright-object
 * table that belong to the Moon and planets. Most functions read or write the shared astronomy
 * state, and several leave that state's working instant at the jd they were given, so callers that
 * need another instant must set it again. Angles are radians inside and hours or degrees at the
 * text and horizon edges.
 */
#include "pointing/place.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/apparent_place.h"
#include "astro/constants.h"
#include "astro/horizon.h"
#include "astro/moon.h"
#include "astro/planets.h"
#include "astro/time.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/text1252.h"

namespace pointing {
namespace {

const std::string kDegree(1, core::kDegreeSign);
constexpr double kHalfSecond = 0.0001388888888888889;  // half a second of time (or of arc), in hours (degrees)

double SignOf(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

struct Parts {
  double whole, minutes, seconds;
};

// Each part is truncated, not rounded, after 1e-10 is added and the magnitude taken; 1.5 gives 1,
// 30, 0.
Parts Split(double x) {
  x = std::fabs(x + 1e-10);
  double whole = core::Int(x);
  double minutes = core::Int(60 * (x - whole));
  double seconds = core::Int(60 * (60 * (x - whole) - minutes));
  return {whole, minutes, seconds};
}

}  // namespace

std::string PositionText(double raHours, double decDeg, bool rounded) {
  double r = raHours, e = decDeg;
  // Adding half a unit and then truncating rounds to the nearest second. For example, 12h 30m
  // 59.6s becomes 59.6 + 0.5 = 60.1 s, which shows as 12h 31m 00s. The declination is pushed away
  // from zero, and a declination of exactly 0 gets no push and shows as "+".
  if (rounded) {
    r += kHalfSecond;
    e += kHalfSecond * SignOf(e);
  }
  Parts h = Split(r), d = Split(e);
  return core::Format(h.whole, "00h ") + core::Format(h.minutes, "00m ") + core::Format(h.seconds, "00s  ") +
         (e < 0 ? "-" : "+") + core::Format(d.whole, "00") + kDegree + core::Format(d.minutes, " 00' ") +
         core::Format(d.seconds, "00") + '"';
}

void PutOnDateOf(astro::AstroState& a, double jd) {
  a.workDate.JD = jd;
  // The calendar fields are filled from jd and read back. The last assignment then restores jd
  // exactly, whatever the round trip wrote into JD.
  astro::JULCAL(a.workDate);
  astro::CALJUL(a.workDate);
  a.workDate.JD = jd;
}

// Takes `a` by value, so the caller's state keeps its own calendar and instant.
astro::AstroState OnDateOf(astro::AstroState a, double jd) {
  PutOnDateOf(a, jd);
  return a;
}

Place ToApparent(const astro::AstroState& s, double ra, double dec, double jd) {
  const astro::ConvertedPlace p = astro::ConvertPlace(s, astro::PlaceConversion::MeanToApparent, astro::kJ2000, jd, ra, dec);
  return {p.ra, p.dec};
}

Place ToJ2000(const astro::AstroState& s, double ra, double dec, double jd) {
  const astro::ConvertedPlace p = astro::ConvertPlace(s, astro::PlaceConversion::ApparentToMean, jd, astro::kJ2000, ra, dec);
  return {p.ra, p.dec};
}

Horizon HorizonAt(astro::AstroState& s, double jd, double ra, double dec) {
  s.workDate.JD = jd;
  astro::HorizonCoords(s, ra, dec);
  // The angles HorizonCoords leaves in the state are narrowed to float here.
  return {s.ResultAlt, s.ResultAz};
}

Place ApparentOfHorizon(astro::AstroState& s, double jd, double altDeg, double azDeg) {
  // The true altitude h is the one whose refracted altitude is altDeg; refraction changes
  // slowly with the altitude, so the fixed-point steps converge (to 1e-12 degree long before
  // the last step, even at the horizon).
  double h = altDeg / astro::kDegPerRad;
  // As used here, Refraction takes the true altitude in radians and gives degrees, so each step
  // subtracts it from the refracted altitude in degrees. Without refraction the given altitude is
  // taken as true.
  if (s.RefractionOn)
    for (int k = 0; k < 30; ++k) h = (altDeg - astro::Refraction(h)) / astro::kDegPerRad;
  const double A = azDeg / astro::kDegPerRad;
  const double phi = s.SiteLatitude / astro::kDegPerRad;
  const double sinDec = std::sin(h) * std::sin(phi) + std::cos(h) * std::cos(phi) * std::cos(A);
  // Rounding can push sinDec a hair past ±1, where asin would give NaN.
  const double dec = std::asin(std::clamp(sinDec, -1.0, 1.0));
  // The hour angle, westward: sin H cos dec = -sin A cos h, cos H cos dec = sin h cos phi - cos h sin phi cos A.
  const double H = std::atan2(-std::sin(A) * std::cos(h),
                              std::sin(h) * std::cos(phi) - std::cos(h) * std::sin(phi) * std::cos(A));
  // The sidereal time is read at the state's working instant, so jd must be set first. The right
  // ascension is the local sidereal time less the hour angle, wrapped into 0 to 2π.
  s.workDate.JD = jd;
  astro::SiderealTime(s);
  return {astro::Mod2Pi(s.LocalSidereal / astro::kHoursPerRad - H), dec};
}

BrightObjects BrightObjectsOf(const app::MainState& s) { return {&s.StarTable, s.StarCount, s.ObjectRow}; }

bool ValidStarRow(const BrightObjects& b, int row) {
  // Rows run from 0 to starCount inclusive and must also exist in the table.
  return row >= 0 && row <= b.starCount && row < static_cast<int>(b.table->size());
}

bool ValidStarRow(const app::MainState& s, int row) { return ValidStarRow(BrightObjectsOf(s), row); }

bool AlignmentRow(const BrightObjects& b, int row) { return ValidStarRow(b, row) && row != b.objectRow[1]; }

bool AlignmentRow(const app::MainState& s, int row) { return AlignmentRow(BrightObjectsOf(s), row); }

int BodyOfRow(const std::array<int, 8>& objectRow, int row) {
  // Without this guard, an unused body entry of -1 would match a row of -1.
  if (row < 0) return 0;
  for (int body = 1; body < static_cast<int>(objectRow.size()); ++body)
    if (objectRow[static_cast<std::size_t>(body)] == row) return body;
  return 0;
}

int BodyOfRow(const app::MainState& s, int row) { return BodyOfRow(s.ObjectRow, row); }

std::optional<BodyPlace> BodyAt(astro::AstroState& a, int body, double jd, double eventJD) {
  const double jde = jd + a.DeltaT;  // the series run on dynamical time
  if (body == 1) {
    if (!astro::MoonPlace(a, jde)) return std::nullopt;
    return BodyPlace{static_cast<float>(a.MoonRA), static_cast<float>(a.MoonDec), a.MoonMag};
  }
  astro::WorkDate event;
  event.JD = eventJD;
  astro::JULCAL(event);
  // The planets' series take the year of the event's date, not of jd, so a jd that falls in
  // another year still uses the event's year.
  if (!astro::PlanetPlace(a, jde, body, event.Year)) return std::nullopt;
  return BodyPlace{static_cast<float>(a.ResultRA), static_cast<float>(a.ResultDec), a.PlanetMag};
}

bool PlaceBodyRow(astro::AstroState& a, std::vector<std::array<float, 7>>& table, const BrightObjects& objects, int body,
                  double jd, double eventJD) {
  if (body < 1 || body >= static_cast<int>(objects.objectRow.size())) return false;
  const int row = objects.objectRow[static_cast<std::size_t>(body)];
  // The row is checked against both `objects` and the table written to, since the two may be
  // different vectors.
  if (!ValidStarRow(objects, row) || row >= static_cast<int>(table.size())) return false;
  const std::optional<BodyPlace> place = BodyAt(a, body, jd, eventJD);
  if (!place) return false;
  // Only the RA, Dec and magnitude cells are written; the row's other cells keep their values.
  auto& cells = table[static_cast<std::size_t>(row)];
  cells[app::kStarRA] = place->ra;
  cells[app::kStarDec] = place->dec;
  cells[app::kStarMag] = place->mag;
  return true;
}

bool PlaceBodyRow(app::MainState& s, int body, double jd) {
  // The main state serves as the astronomy state here.
  return PlaceBodyRow(s, s.StarTable, BrightObjectsOf(s), body, jd, s.EventJD);
}

Place DriftPointJ2000(app::MainState& s, double fromJD, double shiftHours) {
  // TargetRA is in hours and TargetDec in degrees, so both become radians. The apparent place is
  // taken at the event.
  Place target = ToApparent(s, s.TargetRA / astro::kHoursPerRad, s.TargetDec / astro::kDegPerRad, s.EventJD);
  s.EventAppRA = target.ra;
  s.EventAppDec = target.dec;
  // The point lies west, so the shift is subtracted; a shift of 0.5 h lowers the right ascension
  // by 7.5°.
  return ToJ2000(s, astro::Mod2Pi(target.ra - shiftHours / astro::kHoursPerRad), target.dec, fromJD);
}

}  // namespace pointing
