#include "core/numeric.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace core {

double Val(std::string_view text) {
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
  if (!digits) return 0.0;

  skipIgnored();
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

  double value = std::strtod(number.c_str(), nullptr);
  if (!std::isfinite(value)) return 0.0;
  return value;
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
