/*
 * Reads and writes the Constellations.dat text. EncodeConstellations writes the notes, then each
 * figure's N line followed by its L lines, joined with CRLF. DecodeConstellations reads the lines
 * in order and attaches each L line's polyline to the most recent constellation.
 * LoadConstellations reads the file, decodes it, and reports an empty result as a problem.
 * Positions are written by Degrees and read by ParseDegrees, both at four decimals.
 */
#include "catalog/constellations.h"

#include <cstdio>

#include "catalog/catalogue_sources.h"
#include "core/textio.h"

namespace catalog {

namespace {

// Writes four decimals, the most ParseDegrees accepts: 43 becomes "43.0000".
std::string Degrees(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", v);
  return text;
}

}  // namespace

std::optional<double> ParseDegrees(std::string_view text, double low, double high) {
  const std::optional<std::int64_t> units = ParseScaledDecimal(text, 4);
  if (!units) return std::nullopt;
  // The division shows the integer counts ten-thousandths of a degree: "43.25" gives 432500, then
  // 43.25.
  const double degrees = static_cast<double>(*units) / 10'000;
  // Both bounds are inclusive, so 360 and -90 pass.
  if (degrees < low || degrees > high) return std::nullopt;
  return degrees;
}

// Notes come first, and each N line is followed by its own L lines, which is the order
// DecodeConstellations requires.
std::string EncodeConstellations(const std::vector<Constellation>& figures, const std::vector<std::string>& notes) {
  std::vector<std::string> lines;
  for (const std::string& note : notes) lines.push_back("# " + note);
  for (const Constellation& c : figures) {
    lines.push_back("N," + c.abbr + "," + c.name + "," + std::to_string(c.rank) + "," + Degrees(c.label.raDeg) + "," +
                    Degrees(c.label.decDeg));
    for (const std::vector<SkyPoint>& line : c.lines) {
      // Each polyline becomes one L line tagged with the abbreviation, which the decoder checks
      // against the preceding N line.
      std::string text = "L," + c.abbr;
      for (const SkyPoint& p : line) text += "," + Degrees(p.raDeg) + "," + Degrees(p.decDeg);
      lines.push_back(std::move(text));
    }
  }
  return core::JoinLinesCrlf(lines);
}

Loaded<Constellation> DecodeConstellations(const std::string& bytes, const std::string& source) {
  Loaded<Constellation> result;
  int number = 0;
  for (const std::string& line : core::SplitLines(bytes)) {
    // Counts every line, notes and blanks included, so a reported number matches the file.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = core::SplitFields(line);
    // Records the problem and returns the figures read so far; every caller returns it, so
    // decoding stops at the first bad line.
    auto fault = [&](const char* what) {
      result.problem = source + " line " + std::to_string(number) + ": " + what + ".";
      return result;
    };
    if (f[0] == "N") {
      if (f.size() != 6 || f[1].empty() || f[2].empty()) return fault("a constellation needs six fields");
      const std::optional<std::int64_t> rank = ParseScaledDecimal(f[3], 0);
      const std::optional<double> ra = ParseDegrees(f[4], 0, 360), dec = ParseDegrees(f[5], -90, 90);
      // The rank is checked before the position, so a line wrong in both reports the rank.
      if (!rank || *rank < 1 || *rank > 3) return fault("the rank is not 1, 2 or 3");
      if (!ra || !dec) return fault("the name's place is not a position");
      Constellation c;
      c.abbr = f[1];
      c.name = f[2];
      c.rank = static_cast<int>(*rank);
      c.label = {*ra, *dec};
      result.items.push_back(std::move(c));
    } else if (f[0] == "L") {
      // The abbreviation must match the last N line. Further L lines of the same constellation
      // pass, because the last item is unchanged.
      if (result.items.empty() || f.size() < 2 || f[1] != result.items.back().abbr)
        return fault("a figure line does not follow its constellation");
      // A tag, the abbreviation, then right ascension and declination pairs: six fields hold two
      // points, and an odd count leaves a half pair.
      if (f.size() < 6 || f.size() % 2 != 0) return fault("a figure line needs two points or more");
      std::vector<SkyPoint> points;
      for (std::size_t k = 2; k + 1 < f.size(); k += 2) {
        const std::optional<double> ra = ParseDegrees(f[k], 0, 360), dec = ParseDegrees(f[k + 1], -90, 90);
        if (!ra || !dec) return fault("a point of a figure is not a position");
        points.push_back({*ra, *dec});
      }
      result.items.back().lines.push_back(std::move(points));
    } else {
      return fault("the line is neither a constellation (N) nor a figure line (L)");
    }
  }
  // Reached only when every line was read; `problem` is then empty.
  return result;
}

Loaded<Constellation> LoadConstellations(const std::filesystem::path& file) {
  std::string problem;
  const std::optional<std::string> bytes = ReadDataFile(file, problem);
  if (!bytes) return {{}, problem};
  const std::string name = file.filename().string();
  Loaded<Constellation> result = DecodeConstellations(*bytes, name);
  // A file of only notes or blanks decodes without a fault, so an empty list gets its own problem.
  // A decode fault is kept as it is.
  if (result.items.empty() && result.problem.empty()) result.problem = name + " holds no constellations.";
  return result;
}

}  // namespace catalog
