// Values the user types into a box, read strictly: a time of day, a calendar date and a
// number. The lenient conversion of the files (Val) takes "99:99:99" or "abc" without a
// word; a box the user has just typed into must refuse such text and say so instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

// A time of day as the user types it: "21:30:00", "21:30", "213000", "2130", "21" or
// "9:05:30" (blanks around it ignored). Gives "HH:MM:SS", or nothing when the text holds
// anything else or the hour is above 23, the minute or second above 59.
std::optional<std::string> ReadTypedTime(std::string_view text);

// Whether year-month-day is a day of the Gregorian calendar.
bool IsCalendarDate(int year, int month, int day);

// A date as "YYYY-MM-DD" or "YYYYMMDD": gives "YYYY-MM-DD" when it is a calendar day.
std::optional<std::string> ReadTypedDate(std::string_view text);

// A number as the user types it: an optional sign, digits with one decimal point or
// decimal comma (a comma is read as the point), an optional exponent; blanks around it
// ignored. Nothing for an empty text, letters or a value that is not finite.
std::optional<double> ReadTypedNumber(std::string_view text);

// An angle as the user types it for a site: decimal degrees ("49.398", "-8.722", "49,398")
// or degrees and minutes, or degrees, minutes and seconds, apart by blanks, colons or the
// signs of degrees, minutes and seconds ("49 23 52.8", "49°23'52.8\"", "49 23.88"), each
// with an optional sign or the letter of its hemisphere before or after it (`positive`
// 'N' or 'E', `negative` 'S' or 'W', in either case). Minutes and seconds lie below 60 and
// whole degrees stand before minutes. Gives degrees, negative for the `negative`
// hemisphere; nothing when the text holds anything else or both a sign and a letter.
std::optional<double> ReadTypedAngle(std::string_view text, char positive, char negative);

// The text of a typed number with its decimal comma made a point ("5,5" gives "5.5");
// other texts unchanged.
std::string WithDecimalPoint(std::string_view text);

}  // namespace core
