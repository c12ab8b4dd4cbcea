#include "handlers/site_groups_handlers.h"

#include "app/work_files.h"
#include "core/format.h"
#include "core/stored_text.h"
#include "events/editor.h"
#include "events/site_groups.h"

namespace events {

void SaveSites_Click(app::MainState& s, app::Services& io) {
  int g = SelectedGroup(s);
  if (g < 0) return;
  auto lines = ReadOrCreateGroups(s, io, true);
  if (!lines) return;
  app::Form1& f = s.form1;
  (*lines)[11 * g] = GroupNameLine(core::StoredItem(f.GroupName[g].caption));
  for (int k = 0; k < kRowsPerGroup; ++k)
    (*lines)[11 * g + 1 + k] =
        GroupRowLine(core::StoredItem(f.SiteName[k].caption), core::StoredItem(f.SiteLat[k].caption),
                     core::StoredItem(f.SiteLong[k].caption));
  WriteGroups(s, io, *lines);
}

void LoadSites_Click(app::MainState& s, app::Services& io) {
  int g = SelectedGroup(s);
  if (g < 0) return;
  auto lines = ReadOrCreateGroups(s, io, false);
  if (!lines) return;
  app::Form1& f = s.form1;
  // Each name is cut to kNameField characters.
  for (int h = 0; h < 6; ++h) f.GroupName[h].caption = (*lines)[11 * h].substr(0, kNameField);
  for (int k = 0; k < kRowsPerGroup; ++k) {
    const std::string& line = (*lines)[11 * g + 1 + k];
    // Row fields are fixed widths in order: name, then latitude, then longitude.
    f.SiteName[k].caption = line.substr(0, kSiteNameField);
    f.SiteLat[k].caption = line.substr(kSiteNameField, kLatitudeField);
    f.SiteLong[k].caption = line.substr(kSiteNameField + kLatitudeField, kLongitudeField);
    f.SiteDist[k].caption.clear();
    f.SiteProb[k].caption.clear();
    if (k > 0) {
      // Rows after the first take the first row's date and time.
      f.UTCdate[k].caption = f.UTCdate[0].caption;
      f.UTCtime[k].caption = f.UTCtime[0].caption;
    }
    // A row without a site has its boxes greyed and its date and time emptied.
    char last = f.SiteLat[k].caption.back();
    // A latitude field ending in a dot or a space marks a row with no site.
    const bool empty = last == '.' || last == ' ';
    if (empty) {
      DisableBoxes(f, k);
      f.UTCdate[k].caption.clear();
      f.UTCtime[k].caption.clear();
    } else {
      EnableBoxes(f, k);
    }
    // The site-number button is greyed in either case and usable only for a row holding a site.
    f.SiteNum[k].back = core::kButtonGrey;
    f.SiteNum[k].enabled = !empty;
  }
  // An empty first date becomes the navigator's year, a dash, the month padded to two digits and a
  // dash, leaving the day to be typed.
  if (f.UTCdate[0].caption.empty())
    f.UTCdate[0].caption = std::to_string(s.NavYear) + "-" + core::Format(s.NavMonth, "00") + "-";
}

void DeleteGroup_Click(app::MainState& s, app::Services& io) {
  int g = SelectedGroup(s);
  if (g < 0) return;
  // The name box is blanked even when there is no file to change.
  s.form1.GroupName[g].caption = std::string(21, ' ');
  // A missing file stays missing: there is nothing to delete.
  if (!app::FileExists(s, kSiteGroupsFile)) return;
  auto read = ReadOrCreateGroups(s, io, true);
  if (!read) return;
  std::vector<std::string>& lines = *read;
  // The block becomes blank lines of kGroupLineLength rather than being removed, so the other
  // groups keep their line positions.
  for (int i = 0; i < 11; ++i) lines[11 * g + i] = std::string(kGroupLineLength, ' ');
  WriteGroups(s, io, lines);
}

void GroupName_GotFocus(app::MainState& s, app::Services&, int k) {
  // Only group k's option ends up set.
  for (int g = 0; g < 6; ++g) s.form1.SiteGroup[g].value = g == k;
}

}  // namespace events
