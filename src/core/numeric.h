// Number conversions with the program's own semantics.
//
// Val reads the leading number of a text leniently; Int, Fix and CInt are the three
// rounding rules the formulas of every subsystem use.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The leading number of a text. Blanks, tabs and line feeds anywhere in the text are
// ignored; the number is an optional sign, digits with at most one decimal point and an
// optional exponent (E or D, optional sign, digits), up to the first other character.
// A text without a leading number gives 0, and so does a number too large for a double.
double Val(std::string_view text);

// The number of a text that is one number as Val reads it, nothing else ("12.5",
// "0.86512E1", "1.5D1", " -3 "); nothing for a text with anything after the number
// ("0x1A", "12abc"), without one ("NaN", "inf", "") or too large for a double ("1e400").
std::optional<double> WholeVal(std::string_view text);

// Largest integer not above x (rounds toward minus infinity). Inline: the series of the
// ephemeris call it for every term.
inline double Int(double x) { return std::floor(x); }

// x with its fraction dropped (rounds toward zero).
double Fix(double x);

// x rounded to the nearest integer, halves to the even one, kept as a 16-bit integer.
// Values beyond the 16-bit range are held at its limits.
int16_t CInt(double x);

}  // namespace core
