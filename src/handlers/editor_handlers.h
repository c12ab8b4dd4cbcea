// The editor's buttons that open, close and save it: they reach the chart and the navigator,
// which the editor's rows and checks (events/editor.h) never do.
#pragma once

#include "app/main_state.h"
#include "app/services.h"

namespace events {

// Click handler of Editor ("Event Editor"): opens or closes the editor; ExitEditor
// ("Exit Editor") presses it, after asking when the editor holds changes that are not saved
// (neither the shown event as the events file holds it nor a cleared editor).
void Editor_Click(app::MainState& s, app::Services& io);
void ExitEditor_Click(app::MainState& s, app::Services& io);

// Click handler of ClearEditor ("Clear Editor"): ClearEditor.
void ClearEditor_Click(app::MainState& s, app::Services& io);

// Click handler of SiteNum(k): registers row k after its checks, or removes a registered
// row's site from the event.
void SiteNum_Click(app::MainState& s, app::Services& io, int k);

// Click handlers of CopyTime (row 0's date and time into the rows below) and SortSites
// ("Sort Sites", by distance, largest first); Change handler of VScroll1.
void CopyTime_Click(app::MainState& s, app::Services& io);
void SortSites_Click(app::MainState& s, app::Services& io);
void VScroll1_Change(app::MainState& s, app::Services& io, int value);

// MouseDown handler of SiteName(k): the right button empties the row; any other opens the
// site selection window for the row.
enum class MouseButton { Left, Right, Middle };
void SiteName_MouseDown(app::MainState& s, app::Services& io, int k, MouseButton button);

// Focus aids. Entering a registered row's boxes makes it unregistered again.
void SiteDist_GotFocus(app::MainState& s, int k);
void SiteProb_GotFocus(app::MainState& s, int k);  // k = 10: the central-line probability
void UTCdate_GotFocus(app::MainState& s, int k);
void UTCtime_GotFocus(app::MainState& s, int k);
void Uncertainty_GotFocus(app::MainState& s);

}  // namespace events
