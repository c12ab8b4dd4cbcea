// Reading text fields by position, as the program's files hold them: characters counted
// from 1, whole numbers read leniently, whole numbers written back.
#pragma once

#include <string>
#include <string_view>

namespace core {

// Characters `start` .. `start` + `length` - 1 (from 1); what lies past the end is left out.
std::string_view Mid(std::string_view text, std::size_t start, std::size_t length);

// The last `length` characters (the whole text when it is shorter).
std::string_view Right(std::string_view text, std::size_t length);

// The text cut or padded with blanks to exactly `width` characters, as a fixed field holds it.
std::string Fit(std::string_view text, std::size_t width);

// The lenient number of a text as an int, held within +-1e9 (a garbled line cannot
// overflow the arithmetic that uses it).
int IntOf(std::string_view text);

// True when the text, blanks aside, is a whole number: an optional sign and digits.
bool IsWholeNumber(std::string_view text);

// A whole number as text ("-3", "85"); values beyond the range of a long long are held at it.
std::string WholeText(double value);

// Takes a UTF-8 byte order mark off the start of a file's bytes (an editor may put one
// before the first item).
void DropByteOrderMark(std::string& bytes);

// A faulty item as a message quotes it: at most `limit` characters, "..." after a text
// cut there, and control characters (NUL bytes, line ends) shown as "?".
std::string Excerpt(std::string_view text, std::size_t limit = 40);

// A site coordinate text that lies off the globe: for a latitude beyond 90 degrees,
// "the latitude "<text>" lies beyond 90 degrees!", for a longitude beyond 360 degrees the
// same with "longitude" and 360. Empty when the value is in range.
std::string CoordinateProblem(std::string_view text, bool latitude);

// A site's UTC date that is no day of the calendar as "YYYY-MM-DD" (Gregorian, leap days
// included) and a time that is no time of day as "HH:MM:SS": "the date "<text>" is not a
// date (YYYY-MM-DD)!", "the time "<text>" is not a time of day (HH:MM:SS)!". Empty when the
// text is one. Their readers take the parts by position, so nothing else reads as meant.
std::string DateProblem(std::string_view text);
std::string TimeProblem(std::string_view text);

}  // namespace core
