#include "handlers/editor_handlers.h"

#include <string>
#include <vector>

#include "app/work_files.h"
#include "events/editor.h"
#include "events/events_file.h"
#include "events/import.h"
#include "events/navigator.h"
#include "events/site_list.h"
#include "handlers/chart_handlers.h"
#include "handlers/site_list_handlers.h"
#include "handlers/site_window_handlers.h"
#include "setup/site_file.h"

namespace events {
namespace {

void HideChart(app::Form1& f) {
  for (core::Control* c : charts::ChartButtons(f)) c->visible = false;
  // The plot's aspect would show cut at the editor's edge.
  for (core::Control* c : {&f.Picture2[0], &f.Picture2[1], &f.StarList, &f.PlotAspect, &f.PlotAsp}) c->visible = false;
}

// What the editor holds that a save would store: the event's boxes, its registered site
// rows and the rows being typed in.
std::vector<std::string> EditorContent(const app::MainState& s) {
  const app::Form1& f = s.form1;
  std::vector<std::string> content;
  for (const core::Control* c : {&f.ObjectName, &f.ObjectMag, &f.Duration, &f.RAhh, &f.RAmm, &f.RAss, &f.DECdd,
                                 &f.DECmm, &f.DECss, &f.StarMag, &f.SiteProb[10], &f.Uncertainty})
    content.push_back(c->caption);
  for (int r = 0; r < s.EditorSiteCount && r < static_cast<int>(s.EditorSites.size()); ++r)
    content.insert(content.end(), s.EditorSites[r].begin(), s.EditorSites[r].end());
  for (int k = 0; k < kEditorRows; ++k) {
    if (IsRegistered(f, k) || !f.SiteDist[k].enabled) continue;
    for (const core::Control* c : {&f.SiteName[k], &f.SiteLat[k], &f.SiteLong[k], &f.SiteDist[k], &f.SiteProb[k],
                                   &f.UTCdate[k], &f.UTCtime[k]})
      content.push_back(c->caption);
  }
  return content;
}

// Whether the editor holds edits that no file holds: it is neither the shown event as the
// events file gives it nor an editor just cleared for a new event.
bool UnsavedEdits(const app::MainState& s, app::Services& io) {
  const std::vector<std::string> now = EditorContent(s);
  app::MainState fresh = s;
  ClearEditor(fresh, io);
  if (EditorContent(fresh) == now) return false;
  if (!EventShown(s)) return true;
  fresh = s;
  LoadEditor(fresh);
  ShowEditorRows(fresh);
  return EditorContent(fresh) != now;
}

}  // namespace

void ClearEditor_Click(app::MainState& s, app::Services& io) { ClearEditor(s, io); }

void Editor_Click(app::MainState& s, app::Services& io) {
  app::Form1& f = s.form1;
  s.EditorOpen = -s.EditorOpen;
  if (s.EditorOpen == 1) {
    s.ChartWasOn = s.ChartOn;
    HideChart(f);
    f.Editor.back = core::kRegisteredGreen;
    if (!EventShown(s)) ClearEditor(s, io);
    s.ChartOn = -1;
    for (auto& c : f.Showchart) {
      c.caption = "Star Chart";
      c.back = core::kButtonGrey;
    }
    // The shown event into the editor and the site list (nothing to load while none is shown).
    if (app::FileExists(s, kEventsFile) && EventShown(s)) ShowSites(s, io, kReloadEditorAndList);
    f.window.width = app::kEditorWidth;
    f.Frame7.visible = f.Frame8.visible = f.SiteGroups.visible = true;
    return;
  }
  if (s.ChartWasOn == 1) {
    s.ChartWasOn = 0;
    charts::Showchart_Click(s, io, 0);
    return;
  }
  f.Editor.back = core::kToggleOff;
  f.window.width = app::kNarrowWidth;
  f.Frame7.visible = f.Frame8.visible = f.SiteGroups.visible = false;
}

void ExitEditor_Click(app::MainState& s, app::Services& io) {
  if (s.EditorOpen == 1 && UnsavedEdits(s, io) &&
      io.dialogs.AskOkCancel("The event in the editor has changes that are not saved.\n\n"
                             "OK leaves the editor and discards them; Cancel stays in the editor.") !=
          platform::Choice::Ok)
    return;
  Editor_Click(s, io);
}

void SiteNum_Click(app::MainState& s, app::Services& io, int k) {
  if (k < 0 || k >= kEditorRows) return;
  app::Form1& f = s.form1;
  if (!f.SiteDist[k].enabled) return;
  if (IsRegistered(f, k)) {
    ClearEditorRow(s, k);
    ShowSites(s, io, kRedrawEditorRows);
    return;
  }
  if (std::string problem = RowProblem(f, k, io.clock.LocalNow().year); !problem.empty()) {
    io.dialogs.Message(problem);
    return;
  }
  f.SiteNum[k].back = core::kRegisteredGreen;
  auto& rows = EditorRows(s);
  std::size_t r = static_cast<std::size_t>(s.EditorTop + k);
  if (r >= rows.size()) rows.resize(r + 1);
  rows[r] = {f.SiteName[k].caption, f.SiteLat[k].caption, f.SiteLong[k].caption, f.SiteDist[k].caption,
             f.SiteProb[k].caption, f.UTCdate[k].caption, f.UTCtime[k].caption};
  s.EditorSiteCount += 1;
  if (s.EditorSiteCount > 8) f.VScroll1.visible = true;
}

void CopyTime_Click(app::MainState& s, app::Services&) {
  app::Form1& f = s.form1;
  for (int k = 1; k < kEditorRows; ++k) {
    if (f.SiteName[k].caption.rfind("...", 0) == 0) continue;
    bool changed = f.UTCdate[k].caption != f.UTCdate[0].caption || f.UTCtime[k].caption != f.UTCtime[0].caption;
    f.UTCdate[k].caption = f.UTCdate[0].caption;
    f.UTCtime[k].caption = f.UTCtime[0].caption;
    // A registered row whose time changed is checked and registered again before a save,
    // so that what is saved is what the row shows.
    if (changed) Unregister(s, k);
  }
}

void SortSites_Click(app::MainState& s, app::Services& io) {
  CloseGaps(s);
  auto& rows = EditorRows(s);
  std::vector<std::array<std::string, 7>> registered(rows.begin(), rows.begin() + s.EditorSiteCount);
  SortSitesByDistance(registered);
  std::copy(registered.begin(), registered.end(), rows.begin());
  ShowSites(s, io, kRedrawEditorRows);
}

void VScroll1_Change(app::MainState& s, app::Services& io, int value) {
  s.form1.VScroll1.value = value;
  s.EditorTop = value;
  ShowSites(s, io, kRedrawEditorRows);
}

void SiteName_MouseDown(app::MainState& s, app::Services& io, int k, MouseButton button) {
  if (k < 0 || k >= kEditorRows) return;
  app::Form1& f = s.form1;
  if (button == MouseButton::Right) {
    ClearEditorRow(s, k);
    if (!f.ObjectName.caption.empty()) ShowSites(s, io, kRedrawEditorRows);
    return;
  }
  // Rows fill from the top: a site chosen for a row below empty rows goes into the first.
  for (int j = 0; j < k; ++j) {
    if (f.SiteName[j].caption == kNamePlaceholder) {
      k = j;
      break;
    }
  }
  // The row's site is about to be replaced: a registered row is registered again with the
  // new site, so that what is saved is what the row shows.
  Unregister(s, k);
  if (!s.form4.window.visible) setup::Form4_Load(s, io);
  s.form4.Label1.caption = f.SiteName[k].caption;
  s.form4.Label3 = k;
  s.form4.window.visible = true;
  if (k == 0 && f.UTCdate[0].caption.rfind("2", 0) != 0) f.UTCdate[0].caption = MonthPrefix(s);
  f.SiteNum[k].enabled = true;
}

void SiteDist_GotFocus(app::MainState& s, int k) {
  if (k < 0 || k >= kEditorRows) return;
  Unregister(s, k);
  SelectText(s.form1.SiteDist[k], 0, static_cast<int>(s.form1.SiteDist[k].caption.size()));
}

void SiteProb_GotFocus(app::MainState& s, int k) {
  if (k < 0 || k > kEditorRows) return;
  if (k < kEditorRows) Unregister(s, k);
  SelectText(s.form1.SiteProb[k], 0, static_cast<int>(s.form1.SiteProb[k].caption.size()));
}

void UTCdate_GotFocus(app::MainState& s, int k) {
  if (k < 0 || k >= kEditorRows) return;
  app::Form1& f = s.form1;
  Unregister(s, k);
  if (k > 0) f.UTCdate[k].caption = f.UTCdate[0].caption;
  SelectText(f.UTCdate[k], 8, 2);
}

void UTCtime_GotFocus(app::MainState& s, int k) {
  if (k < 0 || k >= kEditorRows) return;
  app::Form1& f = s.form1;
  Unregister(s, k);
  if (k > 0) {
    f.UTCdate[k].enabled = true;
    f.UTCdate[k].back = core::kWhite;
    f.UTCdate[k].caption = f.UTCdate[0].caption;
    if (f.UTCtime[k].caption.empty()) {
      int above = 0;
      for (int j = k - 1; j >= 0; --j) {
        if (f.UTCdate[j].caption.rfind("2", 0) == 0) {
          above = j;
          break;
        }
      }
      f.UTCtime[k].caption = f.UTCtime[above].caption;
    }
  }
  SelectText(f.UTCtime[k], 6, 2);
}

void Uncertainty_GotFocus(app::MainState& s) {
  core::Control& box = s.form1.Uncertainty;
  if (box.caption.empty()) box.caption = "  ";
  SelectText(box, 0, 2);
}

}  // namespace events
