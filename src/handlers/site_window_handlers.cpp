/*
 * Drives the site selection window. It lists a directory's site files, reads the chosen file's
 * lines into siteLines with one List1 entry per line, and parses a line when it is clicked. Label3
 * decides where the accepted site goes: a negative value means the home site in the setup window,
 * otherwise it is the editor row. Form4_Load resets the lists and disables Accept, so it runs
 * before a fresh showing.
 */
#include "handlers/site_window_handlers.h"

#include <filesystem>
#include <system_error>

#include "core/format.h"
#include "core/numeric.h"
#include "core/text_fields.h"
#include "core/textio.h"
#include "events/editor.h"
#include "platform/files.h"

namespace setup {
namespace {

bool IsDirectory(const std::filesystem::path& path) {
  // The error_code overload returns false for a missing or unreadable path instead of throwing.
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

// A directory of the settings as a path: a relative one lies in the working directory.
std::string Resolve(const app::MainState& s, const std::string& dir) {
  std::filesystem::path path = platform::JoinPath(dir, "");
  if (path.is_relative()) path = s.workDir / path;
  // lexically_normal folds "." and ".." segments without touching the disk.
  return path.lexically_normal().string();
}

// The window's directory and the site files in it.
void ShowSiteFiles(app::Form4& f, const std::string& dir) {
  f.Dir1 = dir;
  // Cleared first so that no name from the previous directory remains.
  f.File1.Clear();
  for (std::string& name : SiteFilesIn(dir)) f.File1.AddItem(std::move(name));
}

}  // namespace

void Form4_Load(app::MainState& s, app::Services& io) {
  const app::Settings& st = s.form3.settings;
  app::Form4& f = s.form4;
  const std::filesystem::path sites = platform::JoinPath(st.OccultDir, "sites");
  // The sites subdirectory is used only when OccultDir is set and that directory exists.
  ShowSiteFiles(f, !st.OccultDir.empty() && IsDirectory(sites) ? sites.string() : s.workDir.string());
  f.List1.Clear();
  f.siteLines.clear();
  f.Label2.caption.clear();
  f.Command3.enabled = false;
  if (st.DefaultSiteFile.empty()) return;
  // Each File1 entry equal to DefaultSiteFile is clicked, which lists its sites. With no match,
  // List1 stays empty.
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
  // Cleared before reading, so a failed read leaves an empty list. Dir1 and siteFileName change
  // only on success.
  f.siteLines.clear();
  auto bytes = platform::ReadFileBytes(platform::JoinPath(dir, fileName));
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
  // A site file may count longitudes from 0 to 360 east; the home site holds -180 to 180.
  const double longitude = core::Val(site.longitude);
  // For example, 350.5 becomes -9.5; exactly 180 stays 180.
  st.SiteLong = core::Format(longitude > 180 ? longitude - 360 : longitude, "0.0000");
  st.SiteZone = site.zone;
  // An OccultDir that is already set is kept.
  if (st.OccultDir.empty()) st.OccultDir = OccultDirFromSitesDir(sitesDir);
}

void AcceptEditorSite(app::MainState& s, const OccultSite& site, int row) {
  if (row < 0 || row > 9) return;
  app::Form1& f = s.form1;
  // The name is padded or cut to the editor's column width.
  f.SiteName[row].caption = core::Fit(site.name, events::kSiteNameWidth);
  f.SiteLat[row].caption = site.latitude;
  f.SiteLong[row].caption = site.longitude;
  f.SiteDist[row].caption.clear();
  f.SiteProb[row].caption.clear();
  if (row > 0) {
    // Row 0 keeps its own date and time.
    f.UTCdate[row].caption = f.UTCdate[row - 1].caption;
    f.UTCtime[row].caption = f.UTCtime[row - 1].caption;
  }
  events::EnableBoxes(f, row);
  for (core::Control* c : {&f.SiteDist[row], &f.SiteProb[row], &f.UTCdate[row], &f.UTCtime[row]}) c->visible = true;
  // The focus names the control by index; row 3 gives "SiteDist(3)".
  f.focus = "SiteDist(" + std::to_string(row) + ")";
}

void Command3_Click(app::MainState& s, app::Services&) {
  app::Form4& f = s.form4;
  int index = f.List1.listIndex;
  // The enabled check matters because List1_DblClick reaches here without the button being
  // pressed.
  if (!f.Command3.enabled || index < 0 || index >= static_cast<int>(f.siteLines.size())) return;
  // The line is parsed afresh from siteLines.
  auto site = ParseSiteLine(f.siteLines[index]);
  if (!site) return;
  if (f.Label3 < 0) {
    AcceptHomeSite(s, *site, f.siteFileName, f.Dir1);
    // The setup window is shown again with the new home site.
    s.form3.window.visible = true;
  } else {
    AcceptEditorSite(s, *site, f.Label3);
  }
  f.window.visible = false;
}

bool Dir1_Change(app::MainState& s, const std::string& dir) {
  const std::string path = Resolve(s, dir);
  // For anything that is not a directory, Dir1 and File1 stay as they were.
  if (!IsDirectory(path)) return false;
  ShowSiteFiles(s.form4, path);
  return true;
}

void List1_DblClick(app::MainState& s, app::Services& io) { Command3_Click(s, io); }

void Command4_Click(app::MainState& s) { s.form4.window.visible = false; }

}  // namespace setup
