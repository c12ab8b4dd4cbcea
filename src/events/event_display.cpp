/*
 * Empties the navigator, the site list, the Goto and exposure texts and the scan trail, then calls
 * ClearEditor, which also resets the editor's rows, counts and scroll position.
 */
#include "events/event_display.h"

#include "events/editor.h"

namespace events {

void ClearEventDisplay(app::MainState& s, app::Services& io) {
  app::Form1& f = s.form1;
  for (auto& c : f.Nav) c.visible = false;
  for (auto& c : f.Sit) c.visible = false;
  f.Frame5.caption = "0 Sites";
  f.SiteList.Clear();
  for (core::Control* c : {&f.Coords2, &f.ScopeOffset, &f.Coords3, &f.GotoJ2000, &f.UTdate, &f.UTalign, &f.UTtime,
                           &f.StarListNote})
    c->caption.clear();
  for (auto& c : f.Exposure) c.caption.clear();
  if (io.scanSim) io.scanSim->Clear();  // the drift-scan trail
  ClearEditor(s, io);
}

}  // namespace events
