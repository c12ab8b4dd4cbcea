// Display pictures for numbers, as every label and file of the program writes them.
//
// A picture holds digit placeholders ('0' pads with zeros, '#' shows a digit only when
// there is one), at most one decimal point, and literal characters that are copied as
// they stand ("00h ", "-00", " 00' ", "00.0s  "); a backslash takes the next character
// literally. The value is rounded half away from zero to the picture's decimals, taking
// the value at 15 significant digits as the program always has (so 2.675 shows as 2.68).
// A negative value is written with a leading minus sign before the whole picture. A value
// that is not finite (NaN, infinity) gives an empty text.
#pragma once

#include <string>
#include <string_view>

namespace core {

std::string Format(double value, std::string_view picture);

}  // namespace core
