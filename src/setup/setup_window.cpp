/*
 * Handlers of the setup window and the site selection window, all acting on app::MainState. The
 * buttons switch window visibility or reset a telescope row. The site window is filled by
 * Dir1_Change, which lists a directory's site files in File1, and by File1_Click, which hands the
 * chosen file to ListSiteFile. Form4_Load clears the site window's state, lists a directory, and
 * selects the default site file when it is listed. Filesystem calls take std::error_code, so a
 * missing or unreadable directory gives an empty list rather than an exception.
 */
#include "setup/setup_window.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/files.h"
#include "setup/site_file.h"

namespace setup {
namespace {

bool IsDirectory(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A directory of the settings as a path: a relative one lies in the working directory.
std::string Resolve(const app::MainState& s, const std::string& dir) {
  std::filesystem::path path = core::JoinPath(dir, "");
  // A relative directory is taken under the working directory, and lexically_normal removes "."
  // and resolvable ".." parts, so Dir1 holds a full path.
  if (path.is_relative()) path = s.workDir / path;
  return path.lexically_normal().string();
}

}  // namespace

void Setup_Click(app::MainState& s) {
  help::HideForSetup(s.help);
  s.form3.window.visible = true;
}

void CLR_Click(app::MainState& s, int i) {
  // An index outside the telescope list is ignored.
  if (i < 0 || i >= static_cast<int>(s.form3.settings.Telescopes.size())) return;
  s.form3.settings.Telescopes[static_cast<std::size_t>(i)] = app::TelescopeRecord{};
}

void Homesite_Click(app::MainState& s) {
  s.form4.Label3 = -1;
  s.form4.window.visible = true;
}

void Exit3_Click(app::MainState& s) { s.form3.window.visible = false; }

// A plain substring test, so "home.site", "a.SITES" and "x.site.bak" all match.
bool IsSiteFileName(const std::string& name) { return Lower(name).find(".site") != std::string::npos; }

std::vector<std::string> SiteFilesIn(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  if (ec) return names;
  for (const auto& entry : it) {
    std::error_code typeError;
    if (!entry.is_regular_file(typeError)) continue;
    std::string name = entry.path().filename().string();
    if (IsSiteFileName(name)) names.push_back(name);
  }
  // Names are sorted ignoring case, with byte order breaking ties, so "A.site" comes before
  // "a.site" and both come before "b.site".
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return Lower(a) != Lower(b) ? Lower(a) < Lower(b) : a < b;
  });
  return names;
}

bool Dir1_Change(app::MainState& s, const std::string& dir) {
  const std::string path = Resolve(s, dir);
  // The check comes before Form4 is touched, so a bad directory leaves Dir1 and File1 as they
  // were.
  if (!IsDirectory(path)) return false;
  app::Form4& f = s.form4;
  f.Dir1 = path;
  f.File1.Clear();
  for (std::string& name : SiteFilesIn(path)) f.File1.AddItem(std::move(name));
  return true;
}

void Form4_Load(app::MainState& s, app::Services& io) {
  app::Form4& f = s.form4;
  const app::Settings& st = s.form3.settings;
  f.Command3.caption = "Accept site";
  f.Command3.enabled = false;
  f.Label2.caption.clear();
  f.List1.Clear();
  f.siteLines.clear();
  f.siteFileName.clear();

  // Occult's sites directory, or the working directory when the setting names none that
  // exists here (a setting made on another machine, or a moved installation).
  bool listed = !st.OccultDir.empty() && Dir1_Change(s, st.OccultDir + "sites\\");
  // Falls back only when OccultDir is empty or its sites directory is not a directory here.
  if (!listed) Dir1_Change(s, s.workDir.string());

  if (st.DefaultSiteFile.empty()) return;
  const auto& files = f.File1.items;
  // The match is exact and case-sensitive against the listed names.
  auto found = std::find(files.begin(), files.end(), st.DefaultSiteFile);
  if (found != files.end()) File1_Click(s, io, static_cast<int>(found - files.begin()));
}

void File1_Click(app::MainState& s, app::Services& io, int index) {
  app::Form4& f = s.form4;
  // An index outside File1 changes neither the selection nor the site list.
  if (index < 0 || index >= static_cast<int>(f.File1.items.size())) return;
  f.File1.listIndex = index;
  ListSiteFile(s, io, f.Dir1, f.File1.items[static_cast<std::size_t>(index)]);
}

void List1_DblClick(app::MainState& s, app::Services& io) { Command3_Click(s, io); }

void Command4_Click(app::MainState& s) { s.form4.window.visible = false; }

}  // namespace setup
