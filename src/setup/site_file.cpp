#include "setup/site_file.h"

#include <algorithm>
#include <system_error>

#include "core/files.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/text_fields.h"
#include "core/stored_text.h"
#include "core/textio.h"

namespace setup {
namespace {

// Columns `first` .. `last` (from 1) of a 96-character line.
std::string Columns(const std::string& line, std::size_t first, std::size_t last) {
  return line.substr(first - 1, last - first + 1);
}

// A column field that holds a number: blanks around it, a sign, digits and a point.
bool HoldsNumber(const std::string& field) {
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

std::string Fit(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

}  // namespace

std::vector<std::string> SiteFileLines(std::string_view bytes) {
  std::vector<std::string> lines = core::SplitLines(bytes);
  for (std::string& line : lines) line = Fit(line, kSiteLineLength);
  return lines;
}

std::string SiteListEntry(const std::string& line) { return Columns(Fit(line, kSiteLineLength), 44, 67); }

std::optional<OccultSite> ParseSiteLine(const std::string& raw, std::string* problem) {
  std::string line = Fit(raw, kSiteLineLength);
  std::size_t end = 76;
  while (end >= 44 && line[end - 1] == ' ') --end;
  if (end < 44) return std::nullopt;
  OccultSite site;
  site.name = core::RemoveCommas(Columns(line, 44, end));
  site.latitude = Columns(line, 13, 20);
  site.longitude = Columns(line, 2, 9);
  site.zone = Columns(line, 89, 93);
  if (!HoldsNumber(site.latitude) || !HoldsNumber(site.longitude)) return std::nullopt;
  // A position off the globe would reach every computation of the site.
  for (bool latitude : {true, false}) {
    std::string off = core::CoordinateProblem(latitude ? site.latitude : site.longitude, latitude);
    if (off.empty()) continue;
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
  char separator = sitesDir.find('\\') != std::string::npos ? '\\' : '/';
  std::string dir = sitesDir;
  while (dir.size() > 1 && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
  std::size_t cut = dir.find_last_of("\\/");
  if (cut == std::string::npos) return "";
  return dir.substr(0, cut) + separator;
}

std::vector<std::string> SiteFilesIn(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(core::JoinPath(dir, ""), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string name = it->path().filename().string();
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (lower.find(".site") != std::string::npos) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void Form4_Load(app::MainState& s, app::Services& io) {
  const app::Settings& st = s.form3.settings;
  app::Form4& f = s.form4;
  f.Dir1 = s.workDir.string();
  std::error_code ec;
  if (!st.OccultDir.empty() && std::filesystem::is_directory(core::JoinPath(st.OccultDir, "sites"), ec))
    f.Dir1 = core::JoinPath(st.OccultDir, "sites").string();
  f.File1.Clear();
  for (const std::string& name : SiteFilesIn(f.Dir1)) f.File1.AddItem(name);
  f.List1.Clear();
  f.siteLines.clear();
  f.Label2.caption.clear();
  f.Command3.enabled = false;
  if (st.DefaultSiteFile.empty()) return;
  for (int i = 0; i < static_cast<int>(f.File1.items.size()); ++i)
    if (f.File1.items[i] == st.DefaultSiteFile) File1_Click(s, io, i);
}

void File1_Click(app::MainState& s, app::Services& io, int index) {
  app::Form4& f = s.form4;
  if (index < 0 || index >= static_cast<int>(f.File1.items.size())) return;
  f.File1.listIndex = index;
  ListSiteFile(s, io, f.Dir1, f.File1.items[index]);
}

bool ListSiteFile(app::MainState& s, app::Services& io, const std::string& dir, const std::string& fileName) {
  app::Form4& f = s.form4;
  f.Command3.enabled = false;
  f.Label2.caption.clear();
  f.List1.Clear();
  f.siteLines.clear();
  auto bytes = core::ReadFileBytes(core::JoinPath(dir, fileName));
  if (!bytes) {
    io.dialogs.Message(fileName + " could not be read!");
    return false;
  }
  f.Dir1 = dir;
  f.siteFileName = fileName;
  f.siteLines = SiteFileLines(*bytes);
  for (const std::string& line : f.siteLines) f.List1.AddItem(SiteListEntry(line));
  return true;
}

void List1_Click(app::MainState& s, app::Services& io, int index) {
  app::Form4& f = s.form4;
  if (index < 0 || index >= static_cast<int>(f.siteLines.size())) return;
  f.List1.listIndex = index;
  std::string problem;
  auto site = ParseSiteLine(f.siteLines[index], &problem);
  f.Command3.enabled = site.has_value();
  if (!site) {
    f.Label2.caption.clear();
    io.dialogs.Message(f.siteFileName + ", line " + std::to_string(index + 1) +
                       (problem.empty() ? " holds no site!" : ": " + problem));
    return;
  }
  f.Label2.caption = SiteDetails(*site);
}

void AcceptHomeSite(app::MainState& s, const OccultSite& site, const std::string& fileName,
                    const std::string& sitesDir) {
  app::Settings& st = s.form3.settings;
  st.DefaultSiteFile = fileName;
  st.SiteName = site.name;
  st.SiteLat = core::Format(core::Val(site.latitude), "0.0000");
  st.SiteLong = core::Format(core::Val(site.longitude), "0.0000");
  st.SiteZone = site.zone;
  if (st.OccultDir.empty()) st.OccultDir = OccultDirFromSitesDir(sitesDir);
}

void AcceptEditorSite(app::MainState& s, const OccultSite& site, int row) {
  if (row < 0 || row > 9) return;
  app::Form1& f = s.form1;
  f.SiteName[row].caption = Fit(site.name, 26);
  f.SiteLat[row].caption = site.latitude;
  f.SiteLong[row].caption = site.longitude;
  f.SiteDist[row].caption.clear();
  f.SiteProb[row].caption.clear();
  if (row > 0) {
    f.UTCdate[row].caption = f.UTCdate[row - 1].caption;
    f.UTCtime[row].caption = f.UTCtime[row - 1].caption;
  }
  for (core::Control* c : {&f.SiteDist[row], &f.SiteProb[row], &f.UTCdate[row], &f.UTCtime[row]}) {
    c->visible = true;
    c->enabled = true;
    c->back = core::kWhite;
  }
  f.focus = "SiteDist(" + std::to_string(row) + ")";
}

void Command3_Click(app::MainState& s, app::Services&) {
  app::Form4& f = s.form4;
  int index = f.List1.listIndex;
  if (!f.Command3.enabled || index < 0 || index >= static_cast<int>(f.siteLines.size())) return;
  auto site = ParseSiteLine(f.siteLines[index]);
  if (!site) return;
  if (f.Label3 < 0) {
    AcceptHomeSite(s, *site, f.siteFileName, f.Dir1);
    s.form3.window.visible = true;
  } else {
    AcceptEditorSite(s, *site, f.Label3);
  }
  f.window.visible = false;
}

}  // namespace setup
