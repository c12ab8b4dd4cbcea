/*
 * Reads the computer's clock as UTC and local civil time to the second, through the reentrant
 * POSIX conversions, and parses an ISO date and time into the same form.
 */
#include "platform/clock.h"

#include <cstdio>
#include <ctime>

namespace platform {
namespace {

CivilTime FromTm(const std::tm& tm) {
  // std::tm counts years from 1900 and months from 0, so tm_mon 0 becomes month 1.
  return CivilTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

CivilTime SystemClock::UtcNow() const {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  return FromTm(tm);
}

CivilTime SystemClock::LocalNow() const {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return FromTm(tm);
}

bool ParseIsoTime(const char* text, CivilTime& out) {
  CivilTime t;
  char tail = 0;
  int n = std::sscanf(text, "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                      &t.second, &tail);
  // The trailing %c matches only when text follows the seconds, making n 7, so any tail is
  // refused.
  if (n != 6) return false;
  // Second 60 admits a leap second; the day is held only to 1..31.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
      t.minute > 59 || t.second < 0 || t.second > 60)
    return false;
  out = t;
  return true;
}

}  // namespace platform
