// The event editor: the event's header fields (frame Frame8 "Event Details"), ten site
// rows with a scroll bar (frame Frame7 "Sites") and the saves of a new or modified event.
//
// Visible row k shows EditorSites row EditorTop + k. A row is empty (dotted labels, boxes
// disabled), holds a site not yet registered (boxes white, SiteNum grey), or is registered
// (SiteNum green): its name, latitude, longitude, distance, probability, date and time
// are then in EditorSites, and only registered rows are saved. EditorSiteCount counts the
// registered rows; the selected event's own site count stays in SiteCount. Registered
// rows are kept from the top: every redraw of the rows closes the gaps that removals and
// out-of-order registrations leave, and a site imported below empty rows goes into the
// topmost empty row.
//
// Dates are "YYYY-MM-DD" and times "HH:MM:SS"; the key filters keep those forms, filling
// in a delimiter for any key typed at its place.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_state.h"
#include "app/services.h"
#include "core/colour.h"

namespace events {

// Background of a disabled editor box: the system's 3-D light colour.
constexpr core::Rgb kBoxDisabled{227, 227, 227};

constexpr int kEditorRows = 10;
constexpr int kEditorSiteRows = 200;
constexpr std::size_t kSiteNameWidth = 26;  // characters of a site name in the editor and the site list

// Row k's four boxes (distance, probability, UTC date and time) open on white, or greyed.
void EnableBoxes(app::Form1& f, int k);
void DisableBoxes(app::Form1& f, int k);

// The name box of a row without a site.
extern const std::string kNamePlaceholder;

// The editor's rows, shared by its row buttons (handlers/editor_handlers.h).
// Whether row k's SiteNum button is green (the row is registered).
bool IsRegistered(const app::Form1& f, int k);
// Row k no longer registered: its button grey, one registered row fewer.
void Unregister(app::MainState& s, int k);
// Year and month being entered: "YYYY-MM-".
std::string MonthPrefix(const app::MainState& s);
// EditorSites, at least kEditorSiteRows long.
std::vector<std::array<std::string, 7>>& EditorRows(app::MainState& s);
// Registered rows to the top, in their order; EditorSiteCount is their number.
void CloseGaps(app::MainState& s);
// The check of a site row before it is registered; the message that applies, or empty.
std::string RowProblem(const app::Form1& f, int k, int localYear);

// Empties the editor and puts the home site into row 0 (the ClearEditor button's work, also
// done whenever no event is shown).
void ClearEditor(app::MainState& s, app::Services& io);

// Empties visible row k and removes its site from the registered rows.
void ClearEditorRow(app::MainState& s, int k);

// The selected event (block SelectedBlock) into the header fields and EditorSites.
void LoadEditor(app::MainState& s);

// Redraws the ten visible rows from EditorSites, registered rows from the top.
void ShowEditorRows(app::MainState& s);

// The checks before either save; shows the first message that applies and returns false.
bool ValidateEditor(app::MainState& s, app::Services& io);

// Selects `length` characters of a box's text from `start` (from 0), both cut to the text:
// what a box shows selected when the focus enters it.
void SelectText(core::Control& box, int start, int length);

// The key filters of the editor's boxes.
enum class KeyRule {
  Digits,         // RAhh, RAmm, DECmm, DECss, SiteProb(0..10), Uncertainty
  DigitsAndPoint, // RAss, ObjectMag, StarMag
  SignedDigitsAndPoint,  // Duration: a sign is taken, so that a negative duration is refused
                         // by the checks with a message rather than made positive unseen
  SignedDigits,   // DECdd, SiteDist(0..9)
  Date,           // UTCdate(k): a delimiter "-" at characters 5 and 8
  Time,           // UTCtime(k): a delimiter ":" at characters 3 and 6
  Any,            // ObjectName
};
constexpr char kBackspace = 8;

// The rule of an editor box by its control name, the index left out ("SiteDist",
// "UTCdate", "RAss"); Any for ObjectName and for names that are not editor boxes.
KeyRule KeyRuleOfBox(std::string_view name);

// The character a box with `rule` and text `text` receives for the typed `key`; 0 when the
// key is refused. Backspace always passes.
char FilterKey(KeyRule rule, std::string_view text, char key);

// Types `key` into `box` as the window does: through the filter, replacing the selection
// (or at the end of the text when nothing is selected), backspace deleting the selection or
// the character before the caret.
void TypeKey(core::Control& box, KeyRule rule, char key);

}  // namespace events
