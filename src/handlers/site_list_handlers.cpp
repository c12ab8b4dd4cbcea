#include "handlers/site_list_handlers.h"

#include "charts/chart.h"
#include "events/editor.h"
#include "events/site_list.h"
#include "handlers/modes_handlers.h"
#include "handlers/pointing_handlers.h"
#include "pointing/exposure.h"
#include "pointing/goto_time_entry.h"

namespace events {
namespace {

// The current site's row, chosen without recomputing the pointing (the event selection
// does that next), with the list hidden meanwhile.
void SelectCurrentSiteRow(app::MainState& s, app::Services& io) {
  app::Form1& f = s.form1;
  int row = s.CurrentSite + (s.CentralRow <= s.CurrentSite ? 1 : 0);
  s.ListClickActive = false;
  f.SiteList.visible = false;
  SelectSiteListRow(s, io, row);
  f.SiteList.visible = true;
  s.ListClickActive = true;
}

// The Goto halt once another site's event time is the event's: a halt at the event's time
// follows it to the new site's time; a halt set otherwise stays at its instant, on the date
// the frame shows, even when that is now after the event (which is then said).
void KeepGotoHalt(app::MainState& s, bool followEvent) {
  if (followEvent)
    pointing::ResetGotoTime(s);
  else
    s.GotoNights = pointing::NightsOfHalt(s.GotoJD, s.EventJD);
}

}  // namespace

void SelectSiteListRow(app::MainState& s, app::Services& io, int row) {
  if (row < 0 || row >= static_cast<int>(s.form1.SiteList.items.size())) return;
  s.form1.SiteList.listIndex = row;
  SiteList_Click(s, io);
}

void SiteList_Click(app::MainState& s, app::Services& io) {
  charts::ClearChart(s, io);
  int i = s.form1.SiteList.listIndex;
  if (i < 0 || i >= static_cast<int>(s.form1.SiteList.items.size())) return;
  if (i == s.CentralRow) {
    SelectSiteListRow(s, io, i < s.SiteCount ? i + 1 : i - 1);
    return;
  }
  if (i > s.CentralRow) --i;
  const bool goTo = s.AlignmentMode == core::Alignment::Goto;
  const bool haltAtEvent = goTo && pointing::HaltShownAtEvent(s.GotoJD, s.EventJD);
  MakeCurrentSite(s, i);
  if (goTo) KeepGotoHalt(s, haltAtEvent);

  if (core::OffsetsFromStar(s.AlignmentMode)) s.TimeSource = app::TimeFrom::SiteEvent;
  pointing::ApplyPointingTime(s, io, false);
  pointing::UpdateExposureTiming(s, io);
  if (s.ListClickActive) pointing::RecomputePointing(s, io);
}

void ShowSites(app::MainState& s, app::Services& io, int mode) {
  const bool reload = mode >= 0 || mode == kReloadEditorAndList;
  if (mode >= 0 && (s.PageFirstEvent + mode < 1 || s.PageFirstEvent + mode > s.EventCount)) return;
  if (mode == kReloadEditorAndList && (s.SelectedBlock < 1 || s.EventCount < 1)) return;
  // Save Modifications replaces the selected event, so it is offered only once the editor
  // holds that event; redrawing the rows of a new event being typed leaves it disabled.
  if (reload) s.form1.SaveMod.enabled = true;
  if (mode >= 0) PrepareEvent(s, io, mode);
  if (reload) LoadEditor(s);
  ShowEditorRows(s);
  if (!reload) return;
  BuildSiteList(s);
  SelectCurrentSiteRow(s, io);
  ShowUncertainty(s);
}

}  // namespace events
