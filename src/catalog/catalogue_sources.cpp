/*
 * Turns lines of the Tycho-2 text catalogue into CatalogueStar records. ParseTycho2Line cuts a
 * line at '|' into its first 26 fields and reads the position and magnitude fields through
 * ParseScaledDecimal as exact scaled integers. It then stores the position through
 * RaFieldFromUnits and DecFieldFromUnits. A field that holds something but does not parse marks
 * the whole line malformed, while a blank field only counts as absent.
 */
#include "catalog/catalogue_sources.h"

#include <array>
#include <limits>


namespace catalog {

// Digits are gathered into one integer, and those past `decimals` are not kept: only the first of
// them decides the rounding. For example, "12.146" with 2 decimals gathers 1214, then the '6'
// rounds it up to 1215.
std::optional<std::int64_t> ParseScaledDecimal(std::string_view text, int decimals) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;

  bool negative = text.front() == '-';
  if (text.front() == '-' || text.front() == '+') text.remove_prefix(1);
  // Checking against max/100 before each multiply by 10 keeps value * 10 + 9 well inside the
  // 64-bit range.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 100;
  std::int64_t value = 0;
  int fractionDigits = -1;  // -1 before the decimal point
  bool anyDigit = false, roundUp = false;
  for (char c : text) {
    if (c == '.') {
      if (fractionDigits >= 0) return std::nullopt;
      fractionDigits = 0;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    anyDigit = true;
    // With 2 decimals, "1.2349" keeps 123; the '4' does not round, and the '9' after it is
    // ignored.
    if (fractionDigits >= decimals) {  // beyond the kept decimals: only the first digit rounds
      if (fractionDigits == decimals) roundUp = c >= '5';
      ++fractionDigits;
      continue;
    }
    if (value > kLimit) return std::nullopt;
    value = value * 10 + (c - '0');
    if (fractionDigits >= 0) ++fractionDigits;
  }
  // A text of only a sign or a point, such as "-" or ".", has no digit and is refused.
  if (!anyDigit) return std::nullopt;
  // Pads the missing decimals with zeros: "+7" with 2 decimals has no point (fractionDigits -1)
  // and becomes 700, while "1.5" has one decimal and becomes 150.
  for (int kept = fractionDigits < 0 ? 0 : std::min(fractionDigits, decimals); kept < decimals; ++kept) {
    if (value > kLimit) return std::nullopt;
    value *= 10;
  }
  // Rounding is applied before the sign, so "-0.125" with 2 decimals gives -13, half away from
  // zero.
  if (roundUp) ++value;
  return negative ? -value : value;
}

namespace {

// The split stops after this many fields, so any fields beyond the 26th are ignored.
constexpr int kTycho2Fields = 26;  // the last field used is the 26th

// A magnitude that does not fit the record's 16-bit field gives nullopt, which the caller treats
// as malformed.
std::optional<std::int16_t> MagnitudeField(std::int64_t hundredths) {
  if (hundredths < std::numeric_limits<std::int16_t>::min() || hundredths > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<std::int16_t>(hundredths);
}

// An empty field also counts as blank.
bool Blank(std::string_view field) { return field.find_first_not_of(" \t\r") == std::string_view::npos; }

}  // namespace

Tycho2Line ParseTycho2Line(std::string_view line, CatalogueStar& star) {
  std::array<std::string_view, kTycho2Fields> fields;
  std::size_t count = 0, start = 0;
  while (count < fields.size()) {
    std::size_t bar = line.find('|', start);
    fields[count++] = line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  // A line with fewer than 25 bars has too few fields.
  if (count < fields.size()) return Tycho2Line::kMalformed;

  // A field that holds something must be a number; a blank one is simply absent.
  bool malformed = false;
  auto number = [&](int fieldNumber, int decimals) -> std::optional<std::int64_t> {
    std::string_view f = fields[fieldNumber - 1];
    if (Blank(f)) return std::nullopt;
    std::optional<std::int64_t> v = ParseScaledDecimal(f, decimals);
    if (!v) malformed = true;
    return v;
  };
  // Positions are read in units of 1e-7 degree. If either mean position is blank, both are taken
  // from the observed fields 25 and 26.
  std::optional<std::int64_t> ra = number(3, 7), dec = number(4, 7);
  if (!ra || !dec) {
    ra = number(25, 7);
    dec = number(26, 7);
  }
  std::optional<std::int64_t> bt = number(18, 2), vt = number(20, 2);
  if (malformed) return Tycho2Line::kMalformed;
  if (!ra || !dec) return Tycho2Line::kNoPosition;
  // The range is checked here, in units of 9e8, before DecFieldFromUnits would clamp it, so an
  // impossible declination is refused rather than moved to a pole.
  if (*dec < -90 * kFieldUnitsPerDegree || *dec > 90 * kFieldUnitsPerDegree) return Tycho2Line::kMalformed;
  if (!bt && !vt) return Tycho2Line::kNoMagnitude;

  // When only one magnitude is given, both fields hold it, and ColourIndex is then 0.
  std::optional<std::int16_t> magnitude = MagnitudeField(vt ? *vt : *bt);
  std::optional<std::int16_t> second = MagnitudeField(bt ? *bt : *vt);
  if (!magnitude || !second) return Tycho2Line::kMalformed;
  star.raField = RaFieldFromUnits(*ra);
  star.decField = DecFieldFromUnits(*dec);
  star.magnitude = *magnitude;
  star.secondMagnitude = *second;
  return Tycho2Line::kStar;
}

}  // namespace catalog
