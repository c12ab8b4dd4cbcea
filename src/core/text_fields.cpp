/*
 * Helpers for the program's fixed text fields: 1-based slicing and padding, whole-number reading
 * and writing with clamps, and problem messages that quote a faulty text through Excerpt.
 */
#include "core/text_fields.h"

#include <cmath>

#include "core/numeric.h"
#include "core/typed_entry.h"

namespace core {

std::string_view Mid(std::string_view text, std::size_t start, std::size_t length) {
  // A start of 0 or past the end gives an empty view; Mid("ABCDE", 2, 3) is "BCD", and a length
  // past the end just stops there.
  if (start < 1 || start > text.size()) return {};
  return text.substr(start - 1, length);
}

std::string Fit(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string_view Right(std::string_view text, std::size_t length) {
  return text.size() <= length ? text : text.substr(text.size() - length);
}

int IntOf(std::string_view text) {
  double v = Fix(Val(text));
  if (!(v > -1e9)) return v < 0 ? -1000000000 : 0;  // NaN gives 0
  if (v > 1e9) return 1000000000;
  return static_cast<int>(v);
}

bool IsWholeNumber(std::string_view text) {
  bool digits = false, signSeen = false;
  for (char c : text) {
    if (c == ' ' || c == '\t') continue;
    // A sign counts only once and only before any digit, while blanks may fall anywhere: "- 1 2"
    // passes, but "1-2" and a lone "+" do not.
    if ((c == '+' || c == '-') && !signSeen && !digits) {
      signSeen = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
    } else {
      return false;
    }
  }
  return digits;
}

std::string WholeText(double value) {
  if (std::isnan(value)) return "0";
  // The limits sit just inside the long long range so the cast cannot overflow; the cast drops the
  // fraction, so -3.9 gives "-3".
  if (value >= 9.2e18) return "9200000000000000000";
  if (value <= -9.2e18) return "-9200000000000000000";
  return std::to_string(static_cast<long long>(value));
}

std::string Excerpt(std::string_view text, std::size_t limit) {
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    out += c < 32 || c == 127 ? '?' : static_cast<char>(c);
  }
  if (text.size() > limit) out += "...";
  return out;
}

void DropByteOrderMark(std::string& bytes) {
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
}

std::string CoordinateProblem(std::string_view text, bool latitude) {
  const double limit = latitude ? 90 : 360;
  // Val reads leniently, so a text with no number gives 0 and passes. The bounds are inclusive,
  // and fabs makes -91 fail just as 91 does.
  if (std::fabs(Val(text)) <= limit) return {};
  return std::string(latitude ? "the latitude \"" : "the longitude \"") + Excerpt(text) + "\" lies beyond " +
         (latitude ? "90" : "360") + " degrees!";
}

std::string DateProblem(std::string_view text) {
  // The strict reader of typed dates also takes "YYYYMMDD"; the file holds the one form.
  if (text.size() == 10 && ReadTypedDate(text) == text) return {};
  return "the date \"" + Excerpt(text) + "\" is not a date (YYYY-MM-DD)!";
}

std::string TimeProblem(std::string_view text) {
  // The length check keeps out shorter forms that ReadTypedTime accepts, such as "7:05", which it
  // would return as "07:05:00".
  if (text.size() == 8 && ReadTypedTime(text) == text) return {};
  return "the time \"" + Excerpt(text) + "\" is not a time of day (HH:MM:SS)!";
}

}  // namespace core
