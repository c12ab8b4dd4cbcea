/*
 * Runs every lenient parse through Read, which gathers the sign, digits, point and exponent into a
 * plain string with the blanks dropped and hands it to strtod. Val keeps only the value, while
 * WholeVal also demands digits, a finite value and nothing but blanks after the reading's end.
 */
#include "core/numeric.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace core {

namespace {

// Val's reading of `text`: the number, whether it had digits and a finite value, and
// where the reading stopped.
struct Reading {
  double value = 0;
  bool digits = false, finite = true;
  std::size_t end = 0;
};

// Blanks may fall even between digits: " 1 2.5 " gathers "12.5" and reads 12.5.
Reading Read(std::string_view text) {
  // Collect the characters that take part, skipping the ignored white space.
  std::string number;
  std::size_t i = 0;
  auto skipIgnored = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
      ++i;
  };
  auto takeDigits = [&] {
    bool any = false;
    for (skipIgnored(); i < text.size() && text[i] >= '0' && text[i] <= '9'; skipIgnored()) {
      number += text[i++];
      any = true;
    }
    return any;
  };

  skipIgnored();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool digits = takeDigits();
  skipIgnored();
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    digits = takeDigits() || digits;
  }
  Reading r;
  r.digits = digits;
  r.end = i;
  if (!digits) return r;

  skipIgnored();
  // D is rewritten as e for strtod. With no digits after the letter, as in "12e", resetting to
  // mark gives the letter back, so end points at it and WholeVal rejects the text.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::string exponent = "e";
    std::size_t mark = i++;
    skipIgnored();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent += text[i++];
    std::string mantissa = number;
    number.clear();
    if (takeDigits()) {
      exponent += number;
      number = mantissa + exponent;
    } else {
      number = mantissa;
      i = mark;
    }
  }

  r.end = i;
  // A value strtod cannot hold, such as "1e400", comes back infinite; value then stays 0, which is
  // what Val returns.
  double value = std::strtod(number.c_str(), nullptr);
  r.finite = std::isfinite(value);
  if (r.finite) r.value = value;
  return r;
}

bool Ignored(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

double Val(std::string_view text) { return Read(text).value; }

std::optional<double> WholeVal(std::string_view text) {
  Reading r = Read(text);
  if (!r.digits || !r.finite) return std::nullopt;
  for (std::size_t i = r.end; i < text.size(); ++i)
    if (!Ignored(text[i])) return std::nullopt;
  return r.value;
}

double Fix(double x) { return std::trunc(x); }

int16_t CInt(double x) {
  if (std::isnan(x)) return 0;
  double r = std::nearbyint(x);  // the default rounding mode rounds halves to even
  if (r > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (r < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(r);
}


}  // namespace core
