// Builds the program's constellation file from the published figure tables:
//
//   make_constellations <source-dir> <output-dir>
//
// <source-dir> holds constellation_names.csv (abbreviation, Latin name, genitive, rank, J2000
// right ascension and declination of the name, degrees) and constellation_lines.csv
// (abbreviation, polyline number, J2000 right ascension and declination of each point).
// Written into <output-dir>: Constellations.dat, the constellations in the order of the names
// table, each with its polylines in the order of their numbers.
//
// A constellation whose name stands at two places (Serpens, in two parts) has one entry a
// place; the figure goes with the last. Polylines of fewer than two points draw nothing and
// are left out. Every number is taken from its decimal text exactly, so the output is the
// same on every machine.
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "catalog/catalogue_sources.h"
#include "catalog/constellations.h"
#include "core/text1252.h"
#include "core/textio.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;
using catalog::Constellation;
using catalog::SkyPoint;

struct Failure {
  std::string message;
};

// The rows of a table, each split into `columns` fields, with its line number.
struct Row {
  int number;
  std::vector<std::string> fields;
};

std::vector<Row> ReadTable(const fs::path& file, std::size_t columns) {
  std::optional<std::string> bytes = platform::ReadFileBytes(file);
  if (!bytes) throw Failure{file.string() + ": cannot be read"};
  std::vector<Row> rows;
  for (auto& [number, line] : core::DataLines(*bytes)) {
    std::vector<std::string> f = core::SplitFields(line);
    if (f.size() != columns)
      throw Failure{file.string() + " line " + std::to_string(number) + ": expected " + std::to_string(columns) +
                    " fields"};
    rows.push_back({number, std::move(f)});
  }
  return rows;
}

// A name in Windows-1252: the table writes the space between two words as a narrow space of
// Unicode (U+2005, and the like), which Windows-1252 does not have; it becomes a plain space.
// Any other character Windows-1252 cannot hold is a fault.
std::optional<std::string> NameText(std::string utf8) {
  for (const char* space : {"\u00a0", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
                            "\u2007", "\u2008", "\u2009", "\u200a", "\u202f", "\u205f"})
    for (std::size_t at; (at = utf8.find(space)) != std::string::npos;) utf8.replace(at, std::string(space).size(), " ");
  std::string text = core::FromUtf8(utf8);
  if (core::ToUtf8(text) != utf8) return std::nullopt;
  return text;
}

double Degrees(const fs::path& file, const Row& row, std::size_t column, double low, double high) {
  const std::optional<double> degrees = catalog::ParseDegrees(row.fields[column], low, high);
  if (!degrees)
    throw Failure{file.string() + " line " + std::to_string(row.number) + ": \"" + row.fields[column] +
                  "\" is not an angle from " + std::to_string(static_cast<int>(low)) + " to " +
                  std::to_string(static_cast<int>(high)) + " degrees"};
  return *degrees;
}

std::vector<Constellation> ReadConstellations(const fs::path& source) {
  const fs::path namesFile = source / "constellation_names.csv";
  const fs::path linesFile = source / "constellation_lines.csv";
  std::vector<Constellation> figures;
  std::map<std::string, std::size_t> lastOf;  // abbreviation -> its last entry
  for (const Row& row : ReadTable(namesFile, 6)) {
    Constellation c;
    c.abbr = row.fields[0];
    const std::optional<std::string> name = NameText(row.fields[1]);
    if (!name)
      throw Failure{namesFile.string() + " line " + std::to_string(row.number) + ": the name \"" + row.fields[1] +
                    "\" has a character that Windows-1252 does not hold"};
    c.name = *name;
    const std::optional<std::int64_t> rank = catalog::ParseScaledDecimal(row.fields[3], 0);
    if (c.abbr.empty() || c.name.empty() || !rank || *rank < 1 || *rank > 3)
      throw Failure{namesFile.string() + " line " + std::to_string(row.number) +
                    ": needs an abbreviation, a name and a rank of 1 to 3"};
    c.rank = static_cast<int>(*rank);
    c.label = {Degrees(namesFile, row, 4, 0, 360), Degrees(namesFile, row, 5, -90, 90)};
    lastOf[c.abbr] = figures.size();
    figures.push_back(std::move(c));
  }

  // The points of each polyline, in the order of the table, by abbreviation and number.
  std::map<std::string, std::map<long long, std::vector<SkyPoint>>> polylines;
  for (const Row& row : ReadTable(linesFile, 4)) {
    const std::optional<std::int64_t> number = catalog::ParseScaledDecimal(row.fields[1], 0);
    if (!number || *number < 0)
      throw Failure{linesFile.string() + " line " + std::to_string(row.number) + ": no polyline number"};
    if (!lastOf.count(row.fields[0]))
      throw Failure{linesFile.string() + " line " + std::to_string(row.number) + ": \"" + row.fields[0] +
                    "\" is not in " + namesFile.filename().string()};
    polylines[row.fields[0]][*number].push_back(
        {Degrees(linesFile, row, 2, 0, 360), Degrees(linesFile, row, 3, -90, 90)});
  }
  for (auto& [abbr, lines] : polylines)
    for (auto& [number, points] : lines) {
      if (points.size() < 2) {
        std::fprintf(stderr, "%s: polyline %lld of %s has one point; left out\n", linesFile.string().c_str(), number,
                     abbr.c_str());
        continue;
      }
      figures[lastOf[abbr]].lines.push_back(std::move(points));
    }
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_constellations <source-dir> <output-dir>\n"
                         "  <source-dir> holds constellation_names.csv and constellation_lines.csv\n");
    return 2;
  }
  const fs::path source = argv[1], output = argv[2];
  try {
    const std::vector<Constellation> figures = ReadConstellations(source);
    std::size_t segments = 0;
    for (const Constellation& c : figures)
      for (const auto& line : c.lines) segments += line.size() - 1;
    const std::string bytes = catalog::EncodeConstellations(
        figures, {"Constellation figures and names from d3-celestial, BSD-3-Clause, copyright 2015 Olaf Frohn.",
                  "N,abbreviation,Latin name,rank,name RA,name Dec / L,abbreviation,RA,Dec,RA,Dec,... (J2000, degrees)"});
    std::error_code ec;
    fs::create_directories(output, ec);
    std::string error;
    if (!platform::WriteFileAtomic(output / "Constellations.dat", bytes, &error)) throw Failure{error};
    std::printf("Constellations.dat: %zu names, %zu line segments\n", figures.size(), segments);
  } catch (const Failure& f) {
    std::fprintf(stderr, "make_constellations: %s\n", f.message.c_str());
    return 1;
  }
  return 0;
}
