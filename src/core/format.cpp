#include "core/format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace core {
namespace {

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

// |value| rounded half away from zero to `decimals` places, as a digit string without a
// point together with the number of digits before the point.
struct Decimal {
  std::string digits;  // no leading zeros in the integer part except a lone "0"
  int integerDigits = 0;
};

Decimal RoundToDecimals(double magnitude, int decimals) {
  // 15 significant digits, the precision at which displays read a double (as printf's
  // "%.14e" writes them).
  char buf[64];
  const auto written = std::to_chars(buf, buf + sizeof buf - 1, magnitude, std::chars_format::scientific, 14);
  *written.ptr = '\0';
  std::string mant;
  for (const char* p = buf; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') mant += *p;
  int exp10 = std::atoi(std::strchr(buf, 'e') + 1);  // value = m.mmm × 10^exp10

  // Digits as an integer count of units of 10^-decimals.
  int keep = exp10 + 1 + decimals;  // significant digits that survive
  std::string units;
  if (magnitude == 0.0 || keep < 0) {
    units = "0";
  } else if (keep >= static_cast<int>(mant.size())) {
    units = mant + std::string(keep - mant.size(), '0');
  } else {
    units = mant.substr(0, keep);
    if (mant[keep] >= '5') {
      int k = static_cast<int>(units.size()) - 1;
      while (k >= 0 && units[k] == '9') units[k--] = '0';
      if (k < 0)
        units.insert(units.begin(), '1');
      else
        ++units[k];
    }
    if (units.empty()) units = "0";
  }
  // Split into integer and fraction parts.
  if (static_cast<int>(units.size()) <= decimals) units.insert(0, decimals + 1 - units.size(), '0');
  Decimal d;
  d.integerDigits = static_cast<int>(units.size()) - decimals;
  std::size_t lead = 0;
  while (lead + 1 < static_cast<std::size_t>(d.integerDigits) && units[lead] == '0') ++lead;
  d.integerDigits -= static_cast<int>(lead);
  d.digits = units.substr(lead);
  return d;
}

}  // namespace

std::string Format(double value, std::string_view picture) {
  // A value that is not a number has no digits to show.
  if (!std::isfinite(value)) return std::string();

  // Read the picture: placeholders before and after the decimal point.
  int intPlaceholders = 0, intZeros = 0, fracPlaceholders = 0;
  int fracZeros = 0;  // fraction positions up to the last '0' always show
  bool seenPoint = false;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    char c = picture[i];
    if (c == '\\') {
      ++i;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else if (IsPlaceholder(c)) {
      if (seenPoint) {
        ++fracPlaceholders;
        if (c == '0') fracZeros = fracPlaceholders;
      } else {
        ++intPlaceholders;
        if (c == '0') ++intZeros;
      }
    }
  }

  Decimal d = RoundToDecimals(std::fabs(value), fracPlaceholders);
  std::string intDigits = d.digits.substr(0, d.integerDigits);
  std::string fracDigits = d.digits.substr(d.integerDigits);
  if (intDigits == "0" && intZeros == 0) intDigits.clear();
  if (static_cast<int>(intDigits.size()) < intZeros) intDigits.insert(0, intZeros - intDigits.size(), '0');
  // Trailing '#' positions of the fraction drop their zeros.
  int fracShown = fracPlaceholders;
  while (fracShown > fracZeros && fracDigits[fracShown - 1] == '0') --fracShown;

  std::string out;
  if (std::signbit(value) && value != 0.0) out += '-';

  // The integer digits fill the integer placeholders from the right; the first
  // placeholder takes every digit that has no place of its own, and a '#' with no digit
  // under it writes nothing.
  std::string slots = intDigits;
  if (static_cast<int>(slots.size()) < intPlaceholders) slots.insert(0, intPlaceholders - slots.size(), ' ');
  int extra = static_cast<int>(slots.size()) - intPlaceholders;
  std::size_t nextSlot = 0;
  int fracIndex = 0;
  seenPoint = false;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    char c = picture[i];
    if (c == '\\') {
      if (i + 1 < picture.size()) out += picture[++i];
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
      out += '.';
    } else if (IsPlaceholder(c) && !seenPoint) {
      std::size_t take = nextSlot == 0 ? 1 + extra : 1;
      for (std::size_t k = 0; k < take; ++k)
        if (slots[nextSlot + k] != ' ') out += slots[nextSlot + k];
      nextSlot += take;
    } else if (IsPlaceholder(c)) {
      if (fracIndex < fracShown) out += fracDigits[fracIndex];
      ++fracIndex;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace core
