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

}  // namespace

std::vector<std::string> ParseSiteGroups(std::string_view bytes) {
  std::vector<std::string> lines = BlankGroups();
  std::vector<std::string> read = core::SplitLines(bytes);
  for (std::size_t i = 0; i < read.size() && i < lines.size(); ++i) lines[i] = core::Fit(read[i], kGroupLineLength);
  return lines;
}

std::string GroupRowLine(const std::string& name, const std::string& latitude, const std::string& longitude) {
  return core::Fit(name, kSiteNameField) + RightAligned(latitude, kLatitudeField) + RightAligned(longitude, kLongitudeField);
}

int SelectedGroup(const app::MainState& s) {
  for (int g = 0; g < 6; ++g)
    if (s.form1.SiteGroup[g].value) return g;
  return -1;
}

void RestoreGroupNames(app::MainState& s, app::Services& io) {
  // The names shown are those of the file as read now: a later save is made only while
  // the file is still this one, so a group another program saved since is never
  // overwritten unseen.
  if (!app::FileExists(s, kSiteGroupsFile)) {
    app::NoteRead(s, kSiteGroupsFile, std::nullopt);
    return;
  }
  auto bytes = app::ReadWorkFile(s, io, kSiteGroupsFile);
  if (!bytes) return;
  app::NoteRead(s, kSiteGroupsFile, bytes);
  std::vector<std::string> lines = ParseSiteGroups(*bytes);
  for (int g = 0; g < 6; ++g) {
    // The name item as the item reader gives it: leading blanks skipped.
    const std::string& line = lines[g * 11];
    std::size_t first = line.find_first_not_of(' ');
    s.form1.GroupName[g].caption = first == std::string::npos ? "" : line.substr(first);
  }
}

std::optional<std::vector<std::string>> ReadOrCreateGroups(app::MainState& s, app::Services& io, bool rewrite) {
  if (!app::FileExists(s, kSiteGroupsFile)) {
    std::vector<std::string> blank = BlankGroups();
    if (!WriteGroups(s, io, blank)) return std::nullopt;
    return blank;
  }
  auto bytes = app::ReadWorkFile(s, io, kSiteGroupsFile);
  if (!bytes) return std::nullopt;
  // A change is written only while the file is still the one whose names are shown (noted
  // when they were read); loading a group shows every name again.
  if (!rewrite || !app::NotedAsRead(s, kSiteGroupsFile)) app::NoteRead(s, kSiteGroupsFile, bytes);
  if (rewrite && GroupFileHasFault(*bytes) && !app::KeepDamagedCopy(s, io, kSiteGroupsFile, *bytes)) return std::nullopt;
  return ParseSiteGroups(*bytes);
}

bool WriteGroups(app::MainState& s, app::Services& io, const std::vector<std::string>& lines) {
  if (app::ReplaceWorkFile(s, io, kSiteGroupsFile, lines)) return true;
  if (app::ChangedSinceRead(s, kSiteGroupsFile)) RestoreGroupNames(s, io);
  return false;
}

std::string GroupNameLine(const std::string& name) { return core::Fit(core::Fit(name, kNameField), kGroupLineLength); }

}  // namespace events
