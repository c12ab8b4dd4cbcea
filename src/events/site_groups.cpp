#include "events/site_groups.h"

#include "app/work_files.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/stored_text.h"
#include "core/text_fields.h"
#include "core/textio.h"
#include "events/editor.h"

namespace events {
namespace {

constexpr int kRowsPerGroup = 10;
constexpr int kNameField = 20;
constexpr int kSiteNameField = 26;
constexpr int kLatitudeField = 8;
constexpr int kLongitudeField = 9;

std::string Fit(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// A coordinate right-aligned in its field. A longer text is not cut at the left (that
// would change the number): it is shortened by dropping decimals until it fits.
std::string RightAligned(const std::string& text, std::size_t width) {
  if (text.size() <= width) return std::string(width - text.size(), ' ') + text;
  if (text.find_first_not_of(" +-0123456789.") == std::string::npos) {
    double v = core::Val(text);
    for (int decimals = 6; decimals >= 0; --decimals) {
      std::string picture = decimals > 0 ? "0." + std::string(decimals, '0') : "0";
      std::string shorter = core::Format(v, picture);
      if (shorter.size() <= width) return std::string(width - shorter.size(), ' ') + shorter;
    }
  }
  return text.substr(text.size() - width);
}

std::vector<std::string> BlankGroups() {
  return std::vector<std::string>(kGroupFileLines, std::string(kGroupLineLength, ' '));
}

// True when the lines of a group file would not come back as they stand: more lines than
// the groups own, or a line longer than a group line. Such a file is copied before a
// rewrite cuts it to the layout.
bool GroupFileHasFault(std::string_view bytes) {
  std::vector<std::string> read = core::SplitLines(bytes);
  if (read.size() > static_cast<std::size_t>(kGroupFileLines)) return true;
  for (const std::string& line : read)
    if (line.size() > static_cast<std::size_t>(kGroupLineLength)) return true;
  return false;
}

// The working copy of the file; a missing file is created blank first. For a change that
// rewrites the file, a file read with a fault is first kept in a copy beside it.
std::optional<std::vector<std::string>> ReadOrCreate(app::MainState& s, app::Services& io, bool rewrite) {
  if (!app::FileExists(s, kSiteGroupsFile)) {
    std::vector<std::string> blank = BlankGroups();
    if (!app::ReplaceWorkFile(s, io, kSiteGroupsFile, blank)) return std::nullopt;
    return blank;
  }
  auto bytes = app::ReadWorkFile(s, io, kSiteGroupsFile);
  if (!bytes) return std::nullopt;
  app::NoteRead(s, kSiteGroupsFile, bytes);  // replaced only while it is still this file
  if (rewrite && GroupFileHasFault(*bytes) && !app::KeepDamagedCopy(s, io, kSiteGroupsFile, *bytes)) return std::nullopt;
  return ParseSiteGroups(*bytes);
}

// After a write refused because another program changed the file: the group names are
// read again from it.
void ReloadIfChanged(app::MainState& s, app::Services& io) {
  if (app::ChangedSinceRead(s, kSiteGroupsFile)) RestoreGroupNames(s, io);
}

void DisableRow(app::Form1& f, int k) {
  for (core::Control* c : {&f.SiteDist[k], &f.SiteProb[k], &f.UTCdate[k], &f.UTCtime[k]}) {
    c->enabled = false;
    c->back = kBoxDisabled;
  }
  f.UTCdate[k].caption.clear();
  f.UTCtime[k].caption.clear();
  f.SiteNum[k].back = core::kButtonGrey;
  f.SiteNum[k].enabled = false;
}

void EnableRow(app::Form1& f, int k) {
  for (core::Control* c : {&f.SiteDist[k], &f.SiteProb[k], &f.UTCdate[k], &f.UTCtime[k]}) {
    c->enabled = true;
    c->back = core::kWhite;
  }
  f.SiteNum[k].back = core::kButtonGrey;
  f.SiteNum[k].enabled = true;
}

}  // namespace

std::vector<std::string> ParseSiteGroups(std::string_view bytes) {
  std::vector<std::string> lines = BlankGroups();
  std::vector<std::string> read = core::SplitLines(bytes);
  for (std::size_t i = 0; i < read.size() && i < lines.size(); ++i) lines[i] = Fit(read[i], kGroupLineLength);
  return lines;
}

std::string GroupRowLine(const std::string& name, const std::string& latitude, const std::string& longitude) {
  return Fit(name, kSiteNameField) + RightAligned(latitude, kLatitudeField) + RightAligned(longitude, kLongitudeField);
}

int SelectedGroup(const app::MainState& s) {
  for (int g = 0; g < 6; ++g)
    if (s.form1.SiteGroup[g].value) return g;
  return -1;
}

void RestoreGroupNames(app::MainState& s, app::Services& io) {
  if (!app::FileExists(s, kSiteGroupsFile)) return;
  auto bytes = app::ReadWorkFile(s, io, kSiteGroupsFile);
  if (!bytes) return;
  std::vector<std::string> lines = ParseSiteGroups(*bytes);
  for (int g = 0; g < 6; ++g) {
    // The name item as the item reader gives it: leading blanks skipped.
    const std::string& line = lines[g * 11];
    std::size_t first = line.find_first_not_of(' ');
    s.form1.GroupName[g].caption = first == std::string::npos ? "" : line.substr(first);
  }
}

void SaveSites_Click(app::MainState& s, app::Services& io) {
  int g = SelectedGroup(s);
  if (g < 0) return;
  auto lines = ReadOrCreate(s, io, true);
  if (!lines) return;
  app::Form1& f = s.form1;
  (*lines)[11 * g] = Fit(Fit(core::StoredItem(f.GroupName[g].caption), kNameField), kGroupLineLength);
  for (int k = 0; k < kRowsPerGroup; ++k)
    (*lines)[11 * g + 1 + k] =
        GroupRowLine(core::StoredItem(f.SiteName[k].caption), core::StoredItem(f.SiteLat[k].caption),
                     core::StoredItem(f.SiteLong[k].caption));
  if (!app::ReplaceWorkFile(s, io, kSiteGroupsFile, *lines)) ReloadIfChanged(s, io);
}

void LoadSites_Click(app::MainState& s, app::Services& io) {
  int g = SelectedGroup(s);
  if (g < 0) return;
  auto lines = ReadOrCreate(s, io, false);
  if (!lines) return;
  app::Form1& f = s.form1;
  for (int h = 0; h < 6; ++h) f.GroupName[h].caption = (*lines)[11 * h].substr(0, kNameField);
  for (int k = 0; k < kRowsPerGroup; ++k) {
    const std::string& line = (*lines)[11 * g + 1 + k];
    f.SiteName[k].caption = line.substr(0, kSiteNameField);
    f.SiteLat[k].caption = line.substr(kSiteNameField, kLatitudeField);
    f.SiteLong[k].caption = line.substr(kSiteNameField + kLatitudeField, kLongitudeField);
    f.SiteDist[k].caption.clear();
    f.SiteProb[k].caption.clear();
    if (k > 0) {
      f.UTCdate[k].caption = f.UTCdate[0].caption;
      f.UTCtime[k].caption = f.UTCtime[0].caption;
    }
    char last = f.SiteLat[k].caption.back();
    if (last == '.' || last == ' ')
      DisableRow(f, k);
    else
      EnableRow(f, k);
  }
  if (f.UTCdate[0].caption.empty())
    f.UTCdate[0].caption = std::to_string(s.NavYear) + "-" + core::Format(s.NavMonth, "00") + "-";
}

void DeleteGroup_Click(app::MainState& s, app::Services& io) {
  int g = SelectedGroup(s);
  if (g < 0) return;
  s.form1.GroupName[g].caption = std::string(21, ' ');
  // A missing file stays missing: there is nothing to delete.
  if (!app::FileExists(s, kSiteGroupsFile)) return;
  auto read = ReadOrCreate(s, io, true);
  if (!read) return;
  std::vector<std::string>& lines = *read;
  for (int i = 0; i < 11; ++i) lines[11 * g + i] = std::string(kGroupLineLength, ' ');
  if (!app::ReplaceWorkFile(s, io, kSiteGroupsFile, lines)) ReloadIfChanged(s, io);
}

void GroupName_GotFocus(app::MainState& s, app::Services&, int k) {
  for (int g = 0; g < 6; ++g) s.form1.SiteGroup[g].value = g == k;
}

}  // namespace events
