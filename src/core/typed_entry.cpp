/*
 * Reads values a user types into strict normal forms: a time becomes "HH:MM:SS", a date
 * "YYYY-MM-DD", a number a double, and an angle signed degrees. Each reader trims the text, checks
 * its shape character by character, and returns nothing on any doubt. ReadTypedAngle splits its
 * text and sends each part through ReadTypedNumber, so an angle's parts follow the number rules,
 * decimal comma included.
 */
#include "core/typed_entry.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace core {
namespace {

// In the default C locale std::isspace also trims vertical tab and form feed, beyond blanks, tabs
// and line ends.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Callers pass at most four checked digits, so the value fits an int; from_chars leaves value at 0
// when it cannot read.
int Number(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// Meant only for 0..99, the range the callers' checks leave.
std::string TwoDigits(int value) { return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)}; }

}  // namespace

std::optional<std::string> ReadTypedTime(std::string_view text) {
  text = Trimmed(text);
  std::vector<std::string_view> parts;
  if (text.find(':') != std::string_view::npos) {
    std::size_t start = 0;
    while (true) {
      const std::size_t colon = text.find(':', start);
      parts.push_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
      if (colon == std::string_view::npos) break;
      start = colon + 1;
    }
    // Two or three parts of one or two digits each: "7:5" gives "07:05:00", while "21:30:" has an
    // empty third part and fails.
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    for (std::string_view p : parts)
      if (!AllDigits(p) || p.size() > 2) return std::nullopt;
  } else {
    // Digits alone, in pairs from the hour: "21", "2130", "213000".
    if (!AllDigits(text) || (text.size() != 2 && text.size() != 4 && text.size() != 6)) return std::nullopt;
    for (std::size_t k = 0; k < text.size(); k += 2) parts.push_back(text.substr(k, 2));
  }
  // Missing minutes and seconds read as 0, so "21" gives "21:00:00"; hour 24 and second 60 are
  // refused.
  const int hour = Number(parts[0]);
  const int minute = parts.size() > 1 ? Number(parts[1]) : 0;
  const int second = parts.size() > 2 ? Number(parts[2]) : 0;
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second);
}

bool IsCalendarDate(int year, int month, int day) {
  if (year < 1 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: a year divisible by 100 is a leap year only when it is also divisible by 400.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::optional<std::string> ReadTypedDate(std::string_view text) {
  text = Trimmed(text);
  std::string_view y, m, d;
  // The dashed form needs dashes at offsets 4 and 7, and eight characters are taken as digit
  // pairs; either way the result comes back dashed.
  if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
    y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
  } else if (text.size() == 8) {
    y = text.substr(0, 4), m = text.substr(4, 2), d = text.substr(6, 2);
  } else {
    return std::nullopt;
  }
  if (!AllDigits(y) || !AllDigits(m) || !AllDigits(d)) return std::nullopt;
  if (!IsCalendarDate(Number(y), Number(m), Number(d))) return std::nullopt;
  return std::string(y) + "-" + std::string(m) + "-" + std::string(d);
}

std::string WithDecimalPoint(std::string_view text) {
  std::string out(text);
  const std::size_t comma = out.find(',');
  // Only a text with exactly one comma and no point is changed: "3,5" becomes "3.5", while
  // "1,234.5" and "1,2,3" stay as they are and then fail in ReadTypedNumber.
  if (comma != std::string::npos && out.find(',', comma + 1) == std::string::npos &&
      out.find('.') == std::string::npos)
    out[comma] = '.';
  return out;
}

std::optional<double> ReadTypedNumber(std::string_view text) {
  const std::string number = WithDecimalPoint(Trimmed(text));
  if (number.empty()) return std::nullopt;
  // Sign, digits with at most one point, then an optional exponent; nothing after it.
  std::size_t k = 0;
  if (number[k] == '+' || number[k] == '-') ++k;
  std::size_t digits = 0, points = 0;
  for (; k < number.size() && (std::isdigit(static_cast<unsigned char>(number[k])) || number[k] == '.'); ++k)
    number[k] == '.' ? ++points : ++digits;
  // ".5" and "5." pass with one digit; "." and "1.2.3" do not.
  if (digits == 0 || points > 1) return std::nullopt;
  if (k < number.size() && (number[k] == 'e' || number[k] == 'E')) {
    ++k;
    if (k < number.size() && (number[k] == '+' || number[k] == '-')) ++k;
    const std::size_t first = k;
    while (k < number.size() && std::isdigit(static_cast<unsigned char>(number[k]))) ++k;
    if (k == first) return std::nullopt;
  }
  if (k != number.size()) return std::nullopt;
  // Read without the locale: the program's numbers always have a point.
  double value = 0;
  // from_chars takes a '-' but no '+', so a leading plus is stepped over; an out-of-range value
  // such as "1e400" comes back as an error.
  const char* first = number.c_str() + (number[0] == '+' ? 1 : 0);
  const auto [end, error] = std::from_chars(first, number.c_str() + number.size(), value);
  if (error != std::errc() || end != number.c_str() + number.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<double> ReadTypedAngle(std::string_view text, char positive, char negative) {
  const auto upper = [](char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); };
  positive = upper(positive);
  negative = upper(negative);
  std::string t(Trimmed(text));
  // The hemisphere's letter, before or after the number.
  int hemisphere = 0;
  // The end is tried before the start, only one letter is taken, and letters match in either case.
  if (!t.empty() && (upper(t.back()) == positive || upper(t.back()) == negative)) {
    hemisphere = upper(t.back()) == positive ? 1 : -1;
    t.pop_back();
  } else if (!t.empty() && (upper(t.front()) == positive || upper(t.front()) == negative)) {
    hemisphere = upper(t.front()) == positive ? 1 : -1;
    t.erase(0, 1);
  }
  // The signs of degrees, minutes and seconds (the degree sign in Windows-1252 or UTF-8,
  // apostrophes and quotes) and colons part the numbers as blanks do.
  std::vector<std::string> parts;
  std::string part;
  for (char c : t) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes 0xB0 and 0xC2 let both encodings of the degree sign fall away.
    if (c == ' ' || c == '\t' || c == ':' || c == '\'' || c == '"' || b == 0xB0 || b == 0xBA || b == 0xC2) {
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  if (parts.empty() || parts.size() > 3) return std::nullopt;
  int sign = 1;
  // The sign applies to the whole sum: "-12 30" gives -12.5.
  if (parts[0][0] == '+' || parts[0][0] == '-') {
    if (hemisphere != 0) return std::nullopt;  // "-49 N" says two things
    sign = parts[0][0] == '-' ? -1 : 1;
    parts[0].erase(0, 1);
  }
  double degrees = 0;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (parts[k].empty() || parts[k][0] == '+' || parts[k][0] == '-') return std::nullopt;
    const std::optional<double> value = ReadTypedNumber(parts[k]);
    if (!value) return std::nullopt;
    // Degrees before minutes are whole; minutes before seconds are whole; both below 60.
    if (k + 1 < parts.size() && std::floor(*value) != *value) return std::nullopt;
    if (k > 0 && *value >= 60) return std::nullopt;
    // For example "12 30 36 S", with S as the negative letter, gives -(12 + 30/60 + 36/3600) =
    // -12.51; "12.5 30" and "12 75" fail.
    degrees += *value / (k == 0 ? 1 : k == 1 ? 60 : 3600);
  }
  return (hemisphere != 0 ? hemisphere : sign) * degrees;
}

}  // namespace core
