#include "setup/setup_window.h"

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

// A directory of the settings as a path: a relative one lies in the working directory.
std::string Resolve(const app::MainState& s, const std::string& dir) {
  std::filesystem::path path = core::JoinPath(dir, "");
  if (path.is_relative()) path = s.workDir / path;
  return path.lexically_normal().string();
}

}  // namespace

void Setup_Click(app::MainState& s) {
  help::HideForSetup(s.help);
  s.form3.window.visible = true;
}

void CLR_Click(app::MainState& s, int i) {
  if (i < 0 || i >= static_cast<int>(s.form3.settings.Telescopes.size())) return;
  s.form3.settings.Telescopes[static_cast<std::size_t>(i)] = app::TelescopeRecord{};
}

void Homesite_Click(app::MainState& s, app::Services& io) {
  if (!s.form4.window.visible) Form4_Load(s, io);
  s.form4.Label3 = -1;
  s.form4.Label1.caption.clear();  // no editor row's site is being replaced
  s.form4.window.visible = true;
}

void Exit3_Click(app::MainState& s) {
  // Cancelled edits are dropped: the main window and the next showing of this window work
  // with the settings of the file. A site window asking for the home site goes with it.
  s.form3.settings = s.form3.saved;
  s.form3.window.visible = false;
  if (s.form4.window.visible && s.form4.Label3 < 0) s.form4.window.visible = false;
}

bool Dir1_Change(app::MainState& s, const std::string& dir) {
  const std::string path = Resolve(s, dir);
  if (!IsDirectory(path)) return false;
  app::Form4& f = s.form4;
  f.Dir1 = path;
  f.File1.Clear();
  for (std::string& name : SiteFilesIn(path)) f.File1.AddItem(std::move(name));
  return true;
}

void List1_DblClick(app::MainState& s, app::Services& io) { Command3_Click(s, io); }

void Command4_Click(app::MainState& s) { s.form4.window.visible = false; }

}  // namespace setup
