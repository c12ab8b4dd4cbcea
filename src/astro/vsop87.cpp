/*
 * Reads one planet's VSOP87 terms from a text table into lists kept by coordinate and by power of
 * t, then sums them at a date by Horner's rule.
 */
#include "astro/vsop87.h"

#include <cmath>
#include <cstdlib>

#include "core/textio.h"
#include "platform/files.h"

namespace astro {
namespace {

bool ParseNumber(const std::string& text, double& out) {
  // Empty text is refused first: strtod would consume nothing and still leave end at the
  // terminator, so the empty field would pass as 0.
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // Trailing characters, or an infinite or NaN value, reject the field.
  return *end == '\0' && std::isfinite(out);
}

}  // namespace

std::optional<Vsop87> Vsop87::Load(const std::filesystem::path& path, std::string* error) {
  auto fail = [&](const std::string& what) -> std::optional<Vsop87> {
    if (error) *error = path.filename().string() + ": " + what;
    return std::nullopt;
  };
  auto bytes = platform::ReadFileBytes(path);
  if (!bytes) return fail("cannot be read.");

  Vsop87 v;
  std::size_t terms = 0;
  for (const auto& [lineNumber, line] : core::DataLines(*bytes)) {
    std::vector<std::string> f = core::SplitFields(line);
    double power = 0;
    Term t{};
    static const std::string kCoordinates = "LBR";
    // Only a line of five fields whose first field is the single letter L, B or R has a coordinate
    // (0, 1 or 2).
    std::size_t coordinate = f.size() == 5 && f[0].size() == 1 ? kCoordinates.find(f[0][0]) : std::string::npos;
    if (coordinate == std::string::npos || !ParseNumber(f[1], power) || power < 0 || power >= kPowers ||
        power != std::floor(power) || !ParseNumber(f[2], t.A) || !ParseNumber(f[3], t.B) ||
        !ParseNumber(f[4], t.C))
      return fail("line " + std::to_string(lineNumber) + " is not a term (coordinate,power,A,B,C).");
    // One bad line fails the whole load, so v is returned only when every line has parsed.
    v.series_[coordinate][static_cast<int>(power)].push_back(t);
    ++terms;
  }
  if (terms == 0) return fail("holds no terms.");
  return v;
}

HeliocentricPlace Vsop87::At(double jd) const {
  // t is in Julian millennia from J2000: jd 2816795 gives t = 1.
  const double t = (jd - 2451545.0) / 365250.0;
  double value[3];
  for (int c = 0; c < 3; ++c) {
    // Horner's rule over the powers of t, from the highest down.
    double sum = 0;
    for (int k = kPowers - 1; k >= 0; --k) {
      double s = 0;
      for (const Term& term : series_[c][k]) s += term.A * std::cos(term.B + term.C * t);
      // With only powers 0 and 1 filled, this yields S1 t + S0.
      sum = sum * t + s;
    }
    value[c] = sum;
  }
  return {value[0], value[1], value[2]};
}

}  // namespace astro
