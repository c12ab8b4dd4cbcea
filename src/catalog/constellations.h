// Constellations.dat: the constellations' stick figures and the places of their names, as
// the 32 and 8 degree charts draw them.
//
// A text file in Windows-1252 with CRLF line ends. Lines that begin with "#" are notes (the
// file's attribution). Every other line is a list of fields separated by commas:
//
//   N,And,Andromeda,1,0.7500,43.0000      a constellation: abbreviation, Latin name, rank
//                                          (1 the large and bright figures .. 3 the faint),
//                                          J2000 right ascension and declination of its name
//   L,And,30.9748,42.3297,17.4330,35.6206  one polyline of its figure: J2000 right ascension
//                                          and declination of each point, degrees
//
// A constellation's "N" line comes before its "L" lines.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalogues.h"

namespace catalog {

// A J2000 position, degrees.
struct SkyPoint {
  double raDeg = 0, decDeg = 0;
};

struct Constellation {
  std::string abbr;  // the IAU abbreviation, "And"
  std::string name;  // the Latin name, "Andromeda"
  int rank = 1;      // 1 the large and bright figures .. 3 the faint ones
  SkyPoint label;    // where its name stands
  std::vector<std::vector<SkyPoint>> lines;  // the figure: polylines of two points or more
};

// A position field of the constellation tables and of the file: a plain decimal number of
// degrees, at most four decimals, from `low` to `high`; nothing when it is not.
std::optional<double> ParseDegrees(std::string_view text, double low, double high);

// The file's text for `figures`, in their order, after the note lines `notes` (each written
// as "# " and the note). Positions are written in degrees with four decimals.
std::string EncodeConstellations(const std::vector<Constellation>& figures, const std::vector<std::string>& notes);

// The figures of a file's text. A line that cannot be read is reported by its number in
// `problem` (with `source`, the file's name) and the figures read up to it are kept.
Loaded<Constellation> DecodeConstellations(const std::string& bytes, const std::string& source);

// Constellations.dat read whole; a missing or unreadable file is reported.
Loaded<Constellation> LoadConstellations(const std::filesystem::path& file);

}  // namespace catalog
