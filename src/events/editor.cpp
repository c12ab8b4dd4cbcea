#include "events/editor.h"

#include "events/events_file.h"

namespace events {

// The editor code fills in the layout switch; here only the open state and the frames.
void Editor_Click(app::MainState& s, app::Services&) {
  s.EditorOpen = -s.EditorOpen;
  bool open = s.EditorOpen == 1;
  s.form1.Editor.back = open ? core::kRegisteredGreen : core::kToggleOff;
  s.form1.Frame7.visible = s.form1.Frame8.visible = s.form1.SiteGroups.visible = open;
  s.form1.window.width = open ? app::kEditorWidth : app::kNarrowWidth;
}

// The editor code fills in the clearing of the rows and the home site row.
void ClearEditor_Click(app::MainState& s, app::Services&) {
  s.form1.SaveMod.enabled = false;
  for (core::Control* c : {&s.form1.ObjectName, &s.form1.ObjectMag, &s.form1.Duration, &s.form1.RAhh,
                           &s.form1.RAmm, &s.form1.RAss, &s.form1.DECdd, &s.form1.DECmm, &s.form1.DECss,
                           &s.form1.StarMag})
    c->caption.clear();
}

// The editor code fills in the checks.
bool ValidateEditor(app::MainState&, app::Services&) { return true; }

bool SaveEvent_Click(app::MainState& s, app::Services& io) {
  if (!ValidateEditor(s, io)) return false;
  return InsertEvent(s, io);
}

}  // namespace events
