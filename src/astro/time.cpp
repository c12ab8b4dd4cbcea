#include "astro/time.h"

#include <cmath>

#include "core/format.h"
#include "core/numeric.h"
#include "core/text_fields.h"

namespace astro {
namespace {

using core::Int;

struct Calendar {
  int year, month, day, hour, minute;
  double second;
};

// Meeus's conversion of a Julian date to calendar date and time of day.
Calendar CalendarOf(double jd) {
  double x = jd + 0.5;
  double Z = std::trunc(x);
  double F = x - Z;
  double A = Z;
  if (Z >= 2299161) {
    double alpha = std::trunc((Z - 1867216.25) / 36524.25);
    A = Z + 1 + alpha - std::trunc(alpha / 4);
  }
  double B = A + 1524;
  double C = std::trunc((B - 122.1) / 365.25);
  double D = std::trunc(365.25 * C);
  double E = std::trunc((B - D) / 30.6001);
  double d = B - D - Int(30.6001 * E) + F;

  Calendar cal{};
  cal.month = static_cast<int>(E < 13.5 ? E - 1 : E - 13);
  cal.year = static_cast<int>(cal.month > 2.5 ? C - 4716 : C - 4715);
  double H = 24 * (d - Int(d));
  double a = std::fabs(H + 0.0000001);  // whole seconds must not fall just below
  cal.hour = static_cast<int>(Int(a));
  double m = 60 * (a - cal.hour);
  cal.minute = static_cast<int>(Int(m));
  cal.second = 60 * (m - cal.minute);
  cal.day = static_cast<int>(Int(d));
  return cal;
}

}  // namespace

void CALJUL(WorkDate& w) {
  double h = w.Hour + w.Minute / 60.0 + w.Second / 3600.0;
  long Y = w.Year, M = w.Month, D = w.Day;  // integer division truncates toward zero
  double J0 = 367.0 * Y - (7 * (Y + 5001 + (M - 9) / 7)) / 4 + (275 * M) / 9 + D + 1729776.5;
  if (J0 >= 2299170.5) {
    long C = (M < 3 ? Y - 1 : Y) / 100;
    J0 = J0 - C + C / 4 + 2;
  }
  w.JD = J0 + h / 24;
  w.Days1900 = J0 - 2415020;
  w.Days2000 = J0 - 2451545;
  w.T = w.Days1900 / 36525;
  w.T2 = w.T * w.T;
  w.Tau = w.Days2000 / 3652500;
  w.Tau2 = w.Tau * w.Tau;
  w.Tau3 = w.Tau2 * w.Tau;
  w.Tau4 = w.Tau3 * w.Tau;
  w.Tau5 = w.Tau4 * w.Tau;
  w.Tau6 = w.Tau5 * w.Tau;
  w.Tau7 = w.Tau6 * w.Tau;
  double x = w.JD + 1.5;
  int k = static_cast<int>(Int(x - 7 * Int(x / 7)));
  static const char kDays[] = "SunMonTueWedThuFriSat";
  w.DayName.assign(kDays + 3 * k, 3);
}

void JULCAL(WorkDate& w) {
  Calendar cal = CalendarOf(w.JD);
  w.Year = cal.year;
  w.Month = cal.month;
  w.Day = cal.day;
  w.Hour = cal.hour;
  w.Minute = cal.minute;
  w.Second = cal.second;

  // The texts show the instant rounded to the whole second; a second that rounds up to
  // 60 carries into the minute (and on into the date), so no text ever reads ":60".
  Calendar shown = cal;
  if (core::Format(cal.second, "00") == "60") {
    shown = CalendarOf(w.JD + (60.0 - cal.second + 0.01) / 86400);
    shown.second = 0;
  }
  w.DateText = core::Format(shown.year, "0000") + core::Format(shown.month, "-00") + core::Format(shown.day, "-00");
  w.TimeText = core::Format(shown.hour, "00") + ":" + core::Format(shown.minute, "00") + ":" +
               core::Format(shown.second, "00");
}

std::string TimeTextOf(double jd) {
  WorkDate w;
  w.JD = jd;
  JULCAL(w);
  return w.TimeText;
}

WorkDate ShownInstant(double jd) {
  WorkDate w;
  w.JD = jd;
  JULCAL(w);
  // The day named is the shown date's: an instant a moment before midnight that rounds to
  // 00:00:00 is named by the day it rounds into.
  const std::string date = w.DateText, time = w.TimeText;
  PutDateTime(w, date, time);
  w.JD = jd;
  return w;
}

void SetCalendar(WorkDate& w, const platform::CivilTime& t) {
  w.Year = t.year;
  w.Month = t.month;
  w.Day = t.day;
  w.Hour = t.hour;
  w.Minute = t.minute;
  w.Second = t.second;
}

double NowJD(WorkDate& w, const platform::Clock& clock) {
  SetCalendar(w, clock.UtcNow());
  double kept = w.JD;
  CALJUL(w);
  double result = w.JD;
  w.JD = kept;
  return result;
}

double LocalSiderealTime(double jd, float longitudeDeg) {
  double y = jd + 0.5;
  double u = 24 * (y - Int(y));
  double T1 = (Int(jd + 0.5) - 2415020.5) / 36525;
  float longitudeTerm = longitudeDeg / 15.0f;  // single precision, as the program has it
  double S = 6.6460656 + 2400.051262 * T1 + 0.00002581 * T1 * T1 + u / 0.9972695677 + longitudeTerm;
  return S - 24 * Int(S / 24);
}

void SiderealTime(AstroState& s) { s.LocalSidereal = LocalSiderealTime(s.workDate.JD, s.SiteLongitude); }

double DeltaTForYear(int year) { return (32.184 + 34 + Int((year - 2009) / 2.0)) / 86400; }

void PutDateTime(astro::WorkDate& w, std::string_view date, std::string_view time) {
  w.Year = core::IntOf(core::Mid(date, 1, 4));
  w.Month = core::IntOf(core::Mid(date, 6, 2));
  w.Day = core::IntOf(core::Right(date, 2));
  w.Hour = core::IntOf(core::Mid(time, 1, 2));
  w.Minute = core::IntOf(core::Mid(time, 4, 2));
  w.Second = core::IntOf(core::Right(time, 2));
  CALJUL(w);
}

}  // namespace astro
