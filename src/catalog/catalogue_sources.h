// Reading the published star tables that the program's catalogues are built from: decimal
// numbers taken exactly from their text, and the lines of the public Tycho-2 catalogue.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "catalog/catalogues.h"

namespace catalog {

// A decimal number of a table ("12.146", " -0.019", "+7") as an integer in units of
// 10^-decimals, rounded half away from zero from the digits themselves (no binary
// fraction comes between the text and the stored value). Surrounding blanks are allowed;
// nullopt for a blank text or anything that is not a plain decimal number.
std::optional<std::int64_t> ParseScaledDecimal(std::string_view text, int decimals);

// One line of the Tycho-2 main catalogue ("catalog.dat" of CDS I/259): fields separated
// by '|'. Used: field 3 and 4, the mean J2000 position (degrees), blank for stars of the
// 'X' kind in field 2, which take the observed position of fields 25 and 26 instead;
// field 18 BT and field 20 VT magnitude, either of which may be blank. The magnitude of
// the record is VT (else BT), its second magnitude BT (else VT).
enum class Tycho2Line {
  kStar,         // `star` is filled
  kNoPosition,   // neither position is given
  kNoMagnitude,  // neither magnitude is given
  kMalformed,    // too few fields, or a field that is not a number
};
Tycho2Line ParseTycho2Line(std::string_view line, CatalogueStar& star);

}  // namespace catalog
