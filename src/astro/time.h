// Time and calendar: the shared instant WorkDate, calendar date to Julian date and back,
// the clock, local mean sidereal time and TT - UTC.
#pragma once

#include <string_view>

#include "astro/astro_state.h"
#include "platform/clock.h"

namespace astro {

// Calendar fields of `w` to JD and its derived quantities (T, Tau .. Tau7 of 0 h UT of
// the date, DayName). Dates from 1582-10-15 on are Gregorian, earlier ones Julian.
void CALJUL(WorkDate& w);

// JD of `w` to the calendar fields, DateText and TimeText.
void JULCAL(WorkDate& w);

// The "hh:mm:ss" TimeText of the instant `jd`, through JULCAL on a date of its own.
std::string TimeTextOf(double jd);

// The instant `jd` as the program's texts show it, on a date of its own: DateText and
// TimeText rounded to the whole second, and the DayName of that date.
WorkDate ShownInstant(double jd);

// Puts a clock reading into w's calendar fields (CALJUL not run).
void SetCalendar(WorkDate& w, const platform::CivilTime& t);

// Julian date of the clock's current UTC second. Leaves w's calendar fields and CALJUL's
// derived quantities at that instant; only JD is put back.
double NowJD(WorkDate& w, const platform::Clock& clock);

// Local mean sidereal time, hours in [0, 24), of the instant jd (UT) at east longitude
// `longitudeDeg`; the longitude's share is taken in single precision, as the program has it.
double LocalSiderealTime(double jd, float longitudeDeg);

// Local mean sidereal time (hours, [0, 24)) of s.workDate.JD at s.SiteLongitude, into
// s.LocalSidereal.
void SiderealTime(AstroState& s);

// TT - UTC in days for the clock's year: 32.184 s + 34 leap seconds as of 2009 and one
// more every two years after that.
double DeltaTForYear(int year);

// Puts a date "YYYY-MM-DD" and a time "HH:MM:SS" into `w` by position and runs CALJUL.
void PutDateTime(WorkDate& w, std::string_view date, std::string_view time);

}  // namespace astro
