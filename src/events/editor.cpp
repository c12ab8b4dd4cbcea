/*
 * Keeps the event editor's header boxes, its ten visible site rows and the EditorSites table in
 * step. LoadEditor fills the header and EditorSites from the selected event's lines.
 * ShowEditorRows compacts EditorSites through CloseGaps and redraws the visible rows from
 * EditorTop, while ClearEditor and ClearEditorRow empty them again. A row's registration lives
 * only in its SiteNum button's colour, and Unregister, ClearEditorRow and CloseGaps keep
 * EditorSiteCount beside it. RowProblem and ValidateEditor check the typed text, and FilterKey and
 * TypeKey shape each key so that dates and times keep their delimiters at fixed places.
 */
#include "events/editor.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/format.h"
#include "core/numeric.h"
#include "core/text_fields.h"
#include "core/typed_entry.h"
#include "events/events_file.h"

namespace events {
namespace {

const std::string kCoordinatePlaceholder(8, '.');

// Fields of an EditorSites row, in the order of the events file's site lines.
enum Field { kName, kLatitude, kLongitude, kDistance, kProbability, kDate, kTime };

// A stored row counts as holding a site when it has a name; CloseGaps and ClearEditorRow go by
// this, not by the button colour.
bool InUse(const std::array<std::string, 7>& row) { return !row[kName].empty(); }

// The four boxes of visible row k that are opened, greyed and emptied together; the name and
// coordinate labels are not among them.
std::array<core::Control*, 4> Boxes(app::Form1& f, int k) {
  return {&f.SiteDist[k], &f.SiteProb[k], &f.UTCdate[k], &f.UTCtime[k]};
}

}  // namespace

void EnableBoxes(app::Form1& f, int k) {
  for (core::Control* c : Boxes(f, k)) {
    c->enabled = true;
    c->back = core::kWhite;
  }
}

void DisableBoxes(app::Form1& f, int k) {
  for (core::Control* c : Boxes(f, k)) {
    c->enabled = false;
    c->back = kBoxDisabled;
  }
}

namespace {

// Visible row k in the empty state.
void EmptyRow(app::Form1& f, int k) {
  f.SiteName[k].caption = kNamePlaceholder;
  f.SiteLat[k].caption = kCoordinatePlaceholder;
  f.SiteLong[k].caption = kCoordinatePlaceholder;
  for (core::Control* c : Boxes(f, k)) c->caption.clear();
  DisableBoxes(f, k);
  // A grey button makes IsRegistered false for the row, so a caller needing the earlier state must
  // read it first.
  f.SiteNum[k].back = core::kButtonGrey;
  f.SiteNum[k].enabled = false;
}

// The check of the star's position in the header; the message that applies, or empty.
std::string PositionProblem(const app::Form1& f) {
  // Leading zeros are checked by length alone: an hour of "5" is refused, while "05" passes.
  if (f.RAhh.caption.size() < 2 || f.RAmm.caption.size() < 2 || f.RAss.caption.size() < 2)
    return "RA values under 10 must include leading zeros!";
  // Val reads leniently, so only ranges are tested; seconds are compared with 60, so a fractional
  // "59.9" passes.
  if (core::Val(f.RAhh.caption) > 23 || core::Val(f.RAmm.caption) > 59 || core::Val(f.RAss.caption) >= 60)
    return "Invalid right ascension!";
  const std::string& degrees = f.DECdd.caption;
  // An empty degrees box fails here, before the length check, so the sign message comes first.
  if (degrees.empty() || (degrees[0] != '+' && degrees[0] != '-')) return "Declination must be signed!";
  // With the sign counted, degrees need three characters, as in "+05".
  if (degrees.size() < 3 || f.DECmm.caption.size() < 2 || f.DECss.caption.size() < 2)
    return "Declination values under 10 must include leading zeros!";
  // The absolute value lets "-90" and "+90" through and refuses "+91".
  if (std::abs(core::Val(degrees)) > 90 || core::Val(f.DECmm.caption) > 59 || core::Val(f.DECss.caption) > 59)
    return "Invalid declination!";
  return {};
}

// Shown by ValidateEditor when an open visible row has a button that is not green.
const char* const kUnregisteredRows =
    "Not all listed sites are registered!\n\nIf a button is not lit, click it once to register its row\n"
    "or click twice to exclude that site from the list.";

}  // namespace

const std::string kNamePlaceholder(26, '.');

// Registration is held only in the button's colour; no separate flag is kept.
bool IsRegistered(const app::Form1& f, int k) { return f.SiteNum[k].back == core::kRegisteredGreen; }

void SelectText(core::Control& box, int start, int length) {
  int size = static_cast<int>(box.caption.size());
  // The start is cut to the text's end and the length to what remains: an 8-character caption with
  // start 5 and length 5 gives selStart 5 and selLength 3.
  box.selStart = std::min(start, size);
  box.selLength = std::max(0, std::min(length, size - box.selStart));
}

void Unregister(app::MainState& s, int k) {
  // A grey row returns here, so unregistering a row twice lowers EditorSiteCount only once.
  if (!IsRegistered(s.form1, k)) return;
  s.form1.SiteNum[k].back = core::kButtonGrey;
  s.EditorSiteCount -= 1;
}

// Year and month being entered: "YYYY-MM-".
std::string MonthPrefix(const app::MainState& s) {
  // The month is padded to two digits, so month 3 is written "03".
  return std::to_string(s.NavYear) + "-" + core::Format(s.NavMonth, "00") + "-";
}

std::vector<std::array<std::string, 7>>& EditorRows(app::MainState& s) {
  // The table only grows here, so one that LoadEditor made longer for a large event keeps its
  // length.
  if (s.EditorSites.size() < static_cast<std::size_t>(kEditorSiteRows)) s.EditorSites.resize(kEditorSiteRows);
  return s.EditorSites;
}

// Registered rows to the top, in their order; EditorSiteCount is their number.
void CloseGaps(app::MainState& s) {
  auto& rows = EditorRows(s);
  // Named rows keep their order and unnamed rows follow them: A, empty, B becomes A, B, empty,
  // with a count of 2.
  auto end = std::stable_partition(rows.begin(), rows.end(), InUse);
  s.EditorSiteCount = static_cast<int>(end - rows.begin());
}

// The check of a site row before it is registered; the message that applies, or empty.
std::string RowProblem(const app::Form1& f, int k, int localYear) {
  // The checks run in this order, and only the first failing one is reported.
  if (f.SiteName[k].caption.empty()) return "Missing site name!";
  if (f.SiteDist[k].caption.empty()) return "Missing site distance!";
  const std::string& probability = f.SiteProb[k].caption;
  if (probability.empty()) return "Missing site probability!";
  if (core::Val(probability) > 100) return "Probability exceeds 100%!";
  const std::string& date = f.UTCdate[k].caption;
  if (date.empty()) return "Missing date!";
  if (date.size() != 10) return "Invalid date format!";
  // Mid counts from 1, so characters 1 to 4 are the year; a local year Y accepts Y-1 to Y+1.
  if (std::abs(core::IntOf(core::Mid(date, 1, 4)) - localYear) > 1) return "Invalid year!";
  // A month or day of 00, and a day past the month's end ("2027-02-30"), are no dates.
  const int month = static_cast<int>(core::Val(core::Mid(date, 6, 2)));
  // The month is tested first so that it gets its own message; ReadTypedDate then refuses only a
  // day outside the month.
  if (month < 1 || month > 12) return "Invalid month!";
  if (!core::ReadTypedDate(date)) return "Invalid day!";
  const std::string& time = f.UTCtime[k].caption;
  if (time.empty()) return "Missing time!";
  // Eight characters is the HH:MM:SS form; the fields are then read at fixed places, which the
  // Time filter keeps by putting colons at characters 3 and 6.
  if (time.size() != 8) return "Invalid time format!";
  if (core::Val(core::Mid(time, 1, 2)) > 23) return "Invalid hour!";
  if (core::Val(core::Mid(time, 4, 2)) > 59) return "Invalid minute!";
  if (core::Val(core::Right(time, 2)) > 59) return "Invalid second!";
  return {};
}

void ClearEditor(app::MainState& s, app::Services& io) {
  app::Form1& f = s.form1;
  f.SaveMod.enabled = false;
  for (core::Control* c : {&f.ObjectName, &f.ObjectMag, &f.Duration, &f.RAhh, &f.RAmm, &f.RAss, &f.DECdd, &f.DECmm,
                           &f.DECss, &f.StarMag})
    c->caption.clear();

  for (int k = 0; k < kEditorRows; ++k) EmptyRow(f, k);
  for (auto& row : EditorRows(s)) row = {};
  s.EditorSiteCount = 0;
  s.EditorTop = 0;
  f.VScroll1.value = 0;
  for (int k = 0; k < kEditorRows; ++k) f.SiteNum[k].caption = std::to_string(k + 1);

  const app::Settings& home = s.form3.settings;
  f.SiteName[0].caption = core::Fit(home.SiteName, kSiteNameWidth);
  f.SiteLat[0].caption = home.SiteLat;
  f.SiteLong[0].caption = home.SiteLong;
  // Row 0 is opened with its button enabled but grey: the home site is offered, not registered,
  // and EditorSiteCount stays 0.
  EnableBoxes(f, 0);
  f.SiteNum[0].enabled = true;

  // The navigated month follows the local clock only when no events are loaded; otherwise the
  // month on show gives the date prefix.
  if (s.EventCount == 0) {
    platform::CivilTime local = io.clock.LocalNow();
    s.NavYear = local.year;
    s.NavMonth = local.month;
  }
  f.UTCdate[0].caption = MonthPrefix(s);
  // SiteProb[10] is the central-line probability box that ValidateEditor checks; it belongs to no
  // site row.
  f.SiteProb[10].caption.clear();
  f.Uncertainty.caption.clear();
  f.VScroll1.visible = false;
}

void ClearEditorRow(app::MainState& s, int k) {
  // A visible index outside 0..9 changes nothing.
  if (k < 0 || k >= kEditorRows) return;
  // Read before EmptyRow, which greys the button.
  bool registered = IsRegistered(s.form1, k);
  EmptyRow(s.form1, k);
  auto& rows = EditorRows(s);
  std::size_t r = static_cast<std::size_t>(s.EditorTop + k);
  // The row's site leaves the event. Its place stays empty until the rows are redrawn,
  // so the visible rows keep their EditorSites rows meanwhile.
  if (r < rows.size() && InUse(rows[r])) rows[r] = {};
  // The count drops only when the button was green.
  if (registered) s.EditorSiteCount -= 1;
}

void LoadEditor(app::MainState& s) {
  app::Form1& f = s.form1;
  const int b = s.SelectedBlock;
  f.ObjectName.caption = EventLine(s, b);
  f.ObjectMag.caption = EventLine(s, b + 1);
  f.Duration.caption = EventLine(s, b + 2);
  const std::string& ra = EventLine(s, b + 3);
  // The RA line is read at fixed places: hours at 1, minutes at 4 and four characters of seconds
  // at 7, so "05:34:31.9" gives "05", "34" and "31.9".
  f.RAhh.caption = std::string(core::Mid(ra, 1, 2));
  f.RAmm.caption = std::string(core::Mid(ra, 4, 2));
  f.RAss.caption = std::string(core::Mid(ra, 7, 4));
  const std::string& dec = EventLine(s, b + 4);
  // Sign and two degree digits from 1, minutes at 5, seconds in the last two characters.
  f.DECdd.caption = std::string(core::Mid(dec, 1, 3));
  f.DECmm.caption = std::string(core::Mid(dec, 5, 2));
  f.DECss.caption = std::string(core::Right(dec, 2));
  f.StarMag.caption = EventLine(s, b + 5);
  f.SiteProb[10].caption = EventLine(s, b + 6);
  f.Uncertainty.caption = EventLine(s, b + 7);

  // A negative count reads as 0, so no site lines are read.
  const int count = std::max(core::IntOf(EventLine(s, b + 8)), 0);
  s.SiteCount = count;
  auto& rows = EditorRows(s);
  // An event with more sites than the editor's rows keeps them all.
  if (rows.size() < static_cast<std::size_t>(count)) rows.resize(count);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r < static_cast<std::size_t>(count)) {
      // Site r's lines follow the header's kHeaderLines, kSiteLines to a site: site 2 begins at b
      // + kHeaderLines + 2 * kSiteLines.
      int p = b + kHeaderLines + kSiteLines * static_cast<int>(r);
      for (int field = 0; field < kSiteLines; ++field) rows[r][field] = EventLine(s, p + field);
    } else {
      // Rows past the event's sites are emptied so that a previous event's sites do not reappear.
      rows[r] = {};
    }
  }
  // Every loaded site counts as registered, and ShowEditorRows shows each one green.
  s.EditorSiteCount = count;
}

void ShowEditorRows(app::MainState& s) {
  app::Form1& f = s.form1;
  // Gaps are closed first, so rows 0..count-1 hold the named rows.
  CloseGaps(s);
  const int count = s.EditorSiteCount;
  // The scroll maximum is count rounded down to a multiple of ten: 9 sites give 0 and no bar, and
  // 25 give 20, whose page shows rows 21 to 30 with five of them filled.
  const int maximum = count > 9 ? (count / 10) * 10 : 0;
  f.VScroll1.visible = count > 9;
  f.VScroll1.max = maximum;
  // A scroll position beyond the rows left (after removals) returns to the last page.
  s.EditorTop = std::clamp(s.EditorTop, 0, maximum);
  f.VScroll1.value = s.EditorTop;

  const auto& rows = s.EditorSites;
  for (int k = 0; k < kEditorRows; ++k) {
    const int r = s.EditorTop + k;
    EmptyRow(f, k);
    // Buttons carry the stored row's number whether the row is filled or not.
    f.SiteNum[k].caption = std::to_string(r + 1);
    if (r > count - 1) continue;
    const auto& row = rows[r];
    // A row shown from EditorSites is always drawn green.
    f.SiteNum[k].enabled = true;
    f.SiteNum[k].back = core::kRegisteredGreen;
    // The whole stored name: a shortened label would be stored shortened when the row is
    // registered again.
    f.SiteName[k].caption = row[kName];
    f.SiteLat[k].caption = row[kLatitude];
    f.SiteLong[k].caption = row[kLongitude];
    f.SiteDist[k].caption = row[kDistance];
    f.SiteProb[k].caption = row[kProbability];
    if (row[kTime].empty()) continue;  // boxes stay disabled and the date empty
    f.UTCdate[k].caption = row[kDate];
    f.UTCtime[k].caption = row[kTime];
    EnableBoxes(f, k);
  }
}

bool ValidateEditor(app::MainState& s, app::Services& io) {
  const app::Form1& f = s.form1;
  for (int k = 0; k < kEditorRows; ++k) {
    // Only open rows are checked, so the star's position is tested only when some visible row is
    // open.
    if (!f.SiteDist[k].enabled) continue;
    if (std::string problem = PositionProblem(f); !problem.empty()) {
      io.dialogs.Message(problem);
      return false;
    }
    // An open row with a grey button holds a site that was typed but not registered, and it stops
    // the save.
    if (!IsRegistered(f, k)) {
      io.dialogs.Message(kUnregisteredRows);
      return false;
    }
  }
  // The event's own boxes that a save would store wrong: a name whose comma the events file
  // would drop, a duration below zero.
  if (f.ObjectName.caption.find(',') != std::string::npos) {
    io.dialogs.Message("Object name \"" + f.ObjectName.caption +
                       "\": the events file cannot store a comma; use another sign!");
    return false;
  }
  // A minus sign anywhere is refused, as is any text that Val reads below zero.
  if (f.Duration.caption.find('-') != std::string::npos || core::Val(f.Duration.caption) < 0) {
    io.dialogs.Message("Duration \"" + f.Duration.caption + "\" is negative: it is in seconds, 0 or more!");
    return false;
  }
  const std::string& central = f.SiteProb[10].caption;
  if (central.empty()) {
    io.dialogs.Message("Missing central line probability!");
    return false;
  }
  if (core::Val(central) > 100) {
    io.dialogs.Message("Central line probability exceeds 100%!");
    return false;
  }
  if (f.Uncertainty.caption.empty()) {
    io.dialogs.Message("Missing time uncertainty!");
    return false;
  }
  return true;
}

KeyRule KeyRuleOfBox(std::string_view name) {
  // Names are matched whole, so "SiteProb" covers every row's box, while "SiteProb1" falls to Any.
  for (std::string_view box : {"RAhh", "RAmm", "DECmm", "DECss", "SiteProb", "Uncertainty"})
    if (name == box) return KeyRule::Digits;
  for (std::string_view box : {"RAss", "ObjectMag", "StarMag"})
    if (name == box) return KeyRule::DigitsAndPoint;
  if (name == "Duration") return KeyRule::SignedDigitsAndPoint;
  if (name == "DECdd" || name == "SiteDist") return KeyRule::SignedDigits;
  if (name == "UTCdate") return KeyRule::Date;
  if (name == "UTCtime") return KeyRule::Time;
  return KeyRule::Any;
}

char FilterKey(KeyRule rule, std::string_view text, char key) {
  // Backspace passes before any rule, so every box can be emptied.
  if (key == kBackspace) return key;
  const bool digit = key >= '0' && key <= '9';
  switch (rule) {
    case KeyRule::Digits: return digit ? key : 0;
    case KeyRule::DigitsAndPoint:
    case KeyRule::SignedDigitsAndPoint:
      // A decimal comma is typed as the point the events file holds.
      if (key == ',') return '.';
      if (rule == KeyRule::SignedDigitsAndPoint && (key == '+' || key == '-')) return key;
      return digit || key == '.' ? key : 0;
    case KeyRule::SignedDigits: return digit || key == '+' || key == '-' ? key : 0;
    case KeyRule::Date:
      // The delimiter depends on the text's length, not on the key: after four digits, typing 0
      // gives '-', and the 0 must be typed again.
      if (text.size() == 4 || text.size() == 7) return '-';
      return digit ? key : 0;
    case KeyRule::Time:
      // The same holds for times: after "21" any key gives ':', and after "21:30" another.
      if (text.size() == 2 || text.size() == 5) return ':';
      return digit ? key : 0;
    case KeyRule::Any: return key;
  }
  return 0;
}

void TypeKey(core::Control& box, KeyRule rule, char key) {
  std::string& text = box.caption;
  int size = static_cast<int>(text.size());
  // The stored selection is clamped to the text, so values left from an earlier caption cannot
  // index past its end.
  int start = std::clamp(box.selStart, 0, size);
  int length = std::clamp(box.selLength, 0, size - start);
  // Without a selection, typing goes to the end, which matches FilterKey's length-based
  // delimiters.
  if (length == 0) start = size;  // the caret stands after the text
  char c = FilterKey(rule, text, key);
  if (c == 0) return;
  if (c == kBackspace) {
    if (length > 0) {
      text.erase(start, length);
    } else if (start > 0) {
      // Backspace with no selection removes the last character and does nothing on an empty text.
      text.erase(--start, 1);
    }
  } else {
    // The selection, or an empty place at the end, is replaced by the one filtered character.
    text.replace(start, length, 1, c);
    ++start;
  }
  box.selStart = start;
  box.selLength = 0;
}

}  // namespace events
