/*
 * Reads Occult site files. Lines are padded or cut to kSiteLineLength, and fields are taken from
 * fixed 1-based columns. ParseSiteLine turns one line into an OccultSite, keeping the coordinate
 * columns as text once they hold numbers and pass CoordinateProblem. SiteDetails formats a parsed
 * site for its label, and SiteFilesIn lists a directory's site files.
 */
#include "setup/site_file.h"

#include <algorithm>
#include <system_error>

#include "core/format.h"
#include "core/numeric.h"
#include "core/stored_text.h"
#include "core/text_fields.h"
#include "core/textio.h"
#include "platform/files.h"

namespace setup {
namespace {

// Columns `first` .. `last` (from 1) of a 96-character line.
std::string Columns(const std::string& line, std::size_t first, std::size_t last) {
  // Converts 1-based inclusive columns to substr: Columns(line, 44, 67) is substr(43, 24). The
  // line must reach `last`, which fitting it to 96 characters ensures.
  return line.substr(first - 1, last - first + 1);
}

// A column field that holds a number: blanks around it, a sign, digits and a point.
bool HoldsNumber(const std::string& field) {
  // Surrounding blanks are skipped: " -12.5 " passes, "12-5" fails because a sign is allowed only
  // first, and "." alone fails for want of a digit.
  std::size_t a = field.find_first_not_of(' ');
  if (a == std::string::npos) return false;
  std::size_t b = field.find_last_not_of(' ');
  bool digit = false;
  for (std::size_t i = a; i <= b; ++i) {
    char c = field[i];
    if (c >= '0' && c <= '9')
      digit = true;
    else if (!(c == '.' || ((c == '-' || c == '+') && i == a)))
      return false;
  }
  return digit;
}

}  // namespace

std::vector<std::string> SiteFileLines(std::string_view bytes) {
  std::vector<std::string> lines = core::SplitLines(bytes);
  for (std::string& line : lines) line = core::Fit(line, kSiteLineLength);
  return lines;
}

std::string SiteListEntry(const std::string& line) { return Columns(core::Fit(line, kSiteLineLength), 44, 67); }

std::optional<OccultSite> ParseSiteLine(const std::string& raw, std::string* problem) {
  std::string line = core::Fit(raw, kSiteLineLength);
  // Scans back from column 76 to the last non-blank character; end below 44 means columns 44-76
  // are all blank, so the line has no name and no site.
  std::size_t end = 76;
  while (end >= 44 && line[end - 1] == ' ') --end;
  if (end < 44) return std::nullopt;
  OccultSite site;
  site.name = core::RemoveCommas(Columns(line, 44, end));
  site.latitude = Columns(line, 13, 20);
  site.longitude = Columns(line, 2, 9);
  site.zone = Columns(line, 89, 93);
  // The number test comes first, so CoordinateProblem sees only text that holds a number.
  if (!HoldsNumber(site.latitude) || !HoldsNumber(site.longitude)) return std::nullopt;
  // A position off the globe would reach every computation of the site.
  for (bool latitude : {true, false}) {
    std::string off = core::CoordinateProblem(latitude ? site.latitude : site.longitude, latitude);
    if (off.empty()) continue;
    // `problem` is written only when a caller passed it.
    if (problem) *problem = off;
    return std::nullopt;
  }
  return site;
}

std::string SiteDetails(const OccultSite& site) {
  return site.name + "   Lat " + core::Format(core::Val(site.latitude), "0.0000") + "   Long " +
         core::Format(core::Val(site.longitude), "0.0000") + "   Time zone" + site.zone;
}

std::string OccultDirFromSitesDir(const std::string& sitesDir) {
  // The separator of the result follows the input: any backslash makes it '\'.
  char separator = sitesDir.find('\\') != std::string::npos ? '\\' : '/';
  std::string dir = sitesDir;
  while (dir.size() > 1 && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
  std::size_t cut = dir.find_last_of("\\/");
  // A path without any separator has no parent here and gives an empty string.
  if (cut == std::string::npos) return "";
  return dir.substr(0, cut) + separator;
}

std::vector<std::string> SiteFilesIn(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(platform::JoinPath(dir, ""), ec), end;
  // increment(ec) sets `ec` on failure, which ends the loop instead of throwing.
  for (; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string name = it->path().filename().string();
    std::string lower = name;
    // Lowers only ASCII capitals before looking for ".site".
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (lower.find(".site") != std::string::npos) names.push_back(name);
  }
  // Plain byte order, so names with capitals sort before lowercase ones.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace setup
