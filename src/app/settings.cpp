/*
 * Reads and writes "Starwick.ini" and turns its values into the program's settings and working
 * state. ReadFields splits the file's bytes into at most 100 fields, one per line, and notes the
 * first fault it meets. LoadSettings copies those fields into the setup window's Settings record
 * and sets the capability flags and the main window's telescope and camera buttons. ApplySettings
 * runs LoadSettings at start-up and then derives the working values from the default telescope and
 * camera. WriteSettings makes every text storable, writes SettingsLines in the same line order
 * that LoadSettings reads, and updates the buttons.
 */
#include "app/settings.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "app/work_files.h"
#include "astro/constants.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/stored_text.h"
#include "core/text_fields.h"
#include "core/text1252.h"
#include "core/textio.h"

namespace app {
namespace {

// Six telescope blocks run from 7 to 78 (7 + 6 × 12 = 79), and three camera blocks run from 79 to
// 93 (79 + 3 × 5 = 94).
constexpr int kFirstTelescopeLine = 7;  // lines counted from 1
constexpr int kTelescopeBlock = 12;
constexpr int kFirstCameraLine = 79;
constexpr int kCameraBlock = 5;

// LoadSettings compares default flags exactly with "True", which is the spelling written here.
std::string Flag(bool on) { return on ? "True" : "False"; }

// An integer as the line-print writes it: a blank for the sign, the digits, a blank.
std::string PrintInteger(int v) { return (v < 0 ? "" : " ") + std::to_string(v) + " "; }

// Lines 94..96: "True"/"False" in any case, or a number (non-zero is true).
bool ReadBoolean(const std::string& field) {
  // Only ASCII letters are lowered, so "TRUE" matches too; any other text goes through core::Val,
  // and a non-zero result counts as true.
  std::string lower;
  for (char c : field) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (lower == "true") return true;
  if (lower == "false") return false;
  return core::Val(field) != 0;
}

// Lines 97..99 and the check boxes: an integer.
int ReadInteger(const std::string& field) { return core::CInt(core::Val(field)); }

// The fields of the file, one a line as the program writes them, at most 99, and the first
// fault found: a line that holds a comma after its value (the item reader would take it
// as two values and shift every later one), a line that is not a number where a number
// belongs or not a flag where a flag belongs. A line with a comma keeps the value before it.
struct SettingsFields {
  std::vector<std::string> fields;
  // Empty when no fault was found; otherwise it holds only the first fault, as "Starwick.ini, line
  // n: …".
  std::string problem;
};

// True for a number as the file holds it, blanks around it aside, or for an empty line
// (an unused telescope or camera): a sign, digits with at most one point, an exponent.
bool IsNumberLine(std::string_view text) {
  // Both lambdas move the shared cursor i.
  std::size_t i = 0, n = text.size();
  auto blanks = [&] {
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  auto digits = [&] {
    std::size_t from = i;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  blanks();
  // An empty or all-blank line passes, as an unused telescope or camera leaves it.
  if (i == n) return true;
  if (text[i] == '+' || text[i] == '-') ++i;
  std::size_t count = digits();
  if (i < n && text[i] == '.') {
    ++i;
    count += digits();
  }
  // Digits on both sides of the point are counted together, so ".5" and "5." pass but a lone "."
  // fails.
  if (count == 0) return false;
  // D is taken as an exponent letter as well as E; the exponent needs a digit, so "1E" fails and
  // "1E+3" passes.
  if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  blanks();
  // Anything but blanks after the number fails, as in "12 x".
  return i == n;
}

bool IsFlagLine(const std::string& text) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  // Unlike IsNumberLine, an empty text is no flag; numbers are accepted because ReadBoolean reads
  // them.
  return lower == "true" || lower == "false" || (!text.empty() && IsNumberLine(text));
}

// What line `line` (from 1) holds: 'n' a number, 'f' a flag, 't' a text.
char LineKind(int line) {
  if ((line >= 4 && line <= 6) || line == kHeightLine) return 'n';
  if (line >= kFirstTelescopeLine && line < kFirstCameraLine) {
    int k = (line - kFirstTelescopeLine) % kTelescopeBlock;
    return k == 0 ? 'f' : k == 1 ? 't' : 'n';
  }
  if (line >= kFirstCameraLine && line < 94) {
    int k = (line - kFirstCameraLine) % kCameraBlock;
    return k == 0 || k == 4 ? 'f' : k == 1 ? 't' : 'n';
  }
  if (line >= 94 && line <= 96) return 'f';
  if (line >= 97) return 'n';
  return 't';
}

// The home site's latitude (line 4), longitude (line 5) or height (line 100) beyond its
// range: a site off the globe would reach every computation of the site. Empty when sound.
std::string HomeSiteProblem(int line, const std::string& value) {
  // The second argument is true for the latitude.
  if (line == 4 || line == 5) return core::CoordinateProblem(value, line == 4);
  // An empty height passes, since the height is optional.
  if (line == kHeightLine && !value.empty() && (core::Val(value) < kLowestSite || core::Val(value) > kHighestSite))
    return "the home site's height \"" + core::Excerpt(value) + "\" lies outside -500 to 9000 m!";
  return {};
}

SettingsFields ReadFields(std::string bytes) {
  core::DropByteOrderMark(bytes);
  core::ItemReader reader(std::move(bytes));
  SettingsFields out;
  auto fault = [&](int line, const std::string& what) {
    if (out.problem.empty()) out.problem = std::string(kSettingsFile) + ", line " + std::to_string(line) + ": " + what;
  };
  while (!reader.AtEnd() && static_cast<int>(out.fields.size()) < kHeightLine) {
    const int line = static_cast<int>(out.fields.size()) + 1;
    std::string text = reader.NextLine();
    core::ItemReader item(text);
    std::string value = item.Next();
    std::size_t first = text.find_first_not_of(" \t");
    // For a quoted value the comma search starts at its closing quote, so `"Smith, J"` passes
    // while `8, 2` is a fault; a blank line or an unclosed quote gives npos and is not checked.
    std::size_t after = first != std::string::npos && text[first] == '"' ? text.find('"', first + 1) : first;
    if (after != std::string::npos && text.find(',', after) != std::string::npos)
      fault(line, "the line \"" + core::Excerpt(text) + "\" holds a comma!");
    else if (LineKind(line) == 'n' && !IsNumberLine(value))
      fault(line, "\"" + core::Excerpt(value) + "\" is not a number!");
    else if (LineKind(line) == 'f' && !IsFlagLine(value))
      fault(line, "\"" + core::Excerpt(value) + "\" is not True or False!");
    else if (std::string off = HomeSiteProblem(line, value); !off.empty())
      fault(line, off);
    // The value is kept even after a fault, so later lines keep their numbers.
    out.fields.push_back(std::move(value));
  }
  return out;
}

// After the telescopes are read: the chart toggles that the default telescope can use.
void EnableTelescopeToggles(MainState& s) {
  // The flags read for the telescope at ScopeIndex decide which toggles can be used.
  int i = s.ScopeIndex;
  s.form1.TelFrame.enabled = s.HasLowPower[i] || s.HasHighPower[i];
  s.form1.FinFrame.enabled = s.HasFinder[i];
  s.form1.VidFinder.enabled = s.HasVideoFinder[i];
  s.form1.Info[2].enabled = s.HasAltRate[i];
}

void ShowOptionGroup(std::array<core::Control, 6>& buttons, int selected) {
  // Only the selected button is set; a selection of -1 clears every button.
  for (int j = 0; j < 6; ++j) buttons[j].value = selected == j;
}
void ShowOptionGroup(std::array<core::Control, 3>& buttons, int selected) {
  for (int j = 0; j < 3; ++j) buttons[j].value = selected == j;
}

}  // namespace

std::vector<std::string> SettingsLines(const Settings& st) {
  std::vector<std::string> lines;
  lines.reserve(kSettingsLines);
  // The order here must match the line numbers LoadSettings reads.
  lines.push_back(st.OccultDir);
  lines.push_back(st.DefaultSiteFile);
  lines.push_back(st.SiteName.substr(0, 20));
  lines.push_back(st.SiteLat);
  lines.push_back(st.SiteLong);
  lines.push_back(st.SiteZone);
  for (int i = 0; i < 6; ++i) {
    const TelescopeRecord& t = st.Telescopes[i];
    // Only the selected telescope's flag is "True"; when Scope is -1, every flag is "False".
    lines.push_back(Flag(st.Scope == i));
    for (const std::string* v : {&t.Name, &t.OP, &t.AP, &t.FL, &t.LO, &t.HI, &t.FI, &t.VF, &t.MT, &t.DR, &t.RR})
      lines.push_back(*v);
  }
  for (int i = 0; i < 3; ++i) {
    const CameraRecord& c = st.Cameras[i];
    lines.push_back(Flag(st.Camera == i));
    lines.push_back(c.Name);
    lines.push_back(c.X);
    lines.push_back(c.Y);
    lines.push_back(Flag(st.VFCam == i));
  }
  lines.push_back(Flag(st.ZenithUp));
  lines.push_back(Flag(st.FinderVisual));
  lines.push_back(Flag(st.ObservationsVisual));
  lines.push_back(PrintInteger(st.BrightNames));
  lines.push_back(PrintInteger(st.LesserNames));
  // Grid 0, 1 and 2 are written as 1, 2 and 3; LoadSettings maps them back.
  lines.push_back(PrintInteger(st.Grid == 0 ? 1 : st.Grid == 1 ? 2 : 3));
  // Without a height the file has exactly 99 lines.
  if (!st.SiteHeight.empty()) lines.push_back(st.SiteHeight);
  return lines;
}

void MakeStorable(Settings& st) {
  st.SiteName = st.SiteName.substr(0, 20);
  for (std::string* v :
       {&st.OccultDir, &st.DefaultSiteFile, &st.SiteName, &st.SiteLat, &st.SiteLong, &st.SiteZone, &st.SiteHeight})
    *v = core::StoredItem(*v);
  for (TelescopeRecord& t : st.Telescopes)
    for (std::string* v : {&t.Name, &t.OP, &t.AP, &t.FL, &t.LO, &t.HI, &t.FI, &t.VF, &t.MT, &t.DR, &t.RR})
      *v = core::StoredItem(*v);
  for (CameraRecord& c : st.Cameras)
    for (std::string* v : {&c.Name, &c.X, &c.Y}) *v = core::StoredItem(*v);
}

void LoadSettings(MainState& s, Services& io) {
  if (!FileExists(s, kSettingsFile)) {
    std::error_code ec;
    // symlink_status sees a link that leads nowhere as present, so such a link is reported rather
    // than taken as absent.
    if (std::filesystem::exists(std::filesystem::symlink_status(WorkFile(s, kSettingsFile), ec))) {
      // A directory, a named pipe, a device or a link leading nowhere holds the name: it is
      // reported and never replaced.
      io.dialogs.Message(std::string(kSettingsFile) + " is not a file and could not be read!");
      NoteUnreadable(s, kSettingsFile);
    } else {
      // With no file, every setting keeps the value it had.
      NoteRead(s, kSettingsFile, std::nullopt);
    }
    return;
  }
  auto bytes = ReadWorkFile(s, io, kSettingsFile);
  if (!bytes) {
    NoteUnreadable(s, kSettingsFile);  // never replaced by the empty settings this leaves
    return;
  }
  // The fields are used even when a fault was found; only the message and the damaged copy differ.
  SettingsFields read = ReadFields(*bytes);
  const std::vector<std::string>& fields = read.fields;
  const int count = static_cast<int>(fields.size());
  // A file read with a fault is kept beside as "Starwick.damaged.ini" before its first rewrite.
  NoteRead(s, kSettingsFile, bytes, !read.problem.empty() || count < kSettingsLines);
  if (!read.problem.empty()) io.dialogs.Message(read.problem);
  // True only for lines the file held.
  auto has = [&](int line) { return line <= count; };  // lines from 1
  auto field = [&](int line) -> const std::string& { return fields[line - 1]; };

  Settings& st = s.form3.settings;
  Form1& f = s.form1;
  std::string* head[] = {&st.OccultDir, &st.DefaultSiteFile, &st.SiteName, &st.SiteLat, &st.SiteLong, &st.SiteZone};
  for (int line = 1; line <= 6 && has(line); ++line) *head[line - 1] = field(line);

  for (int i = 0; i < 6; ++i) {
    int base = kFirstTelescopeLine + kTelescopeBlock * i;
    if (!has(base)) break;
    // When several flags are "True", the last one wins; any other flag text counts as unset, and
    // it clears the selection only when this telescope held it.
    if (field(base) == "True") {
      st.Scope = i;
      s.ScopeIndex = i;
    } else if (st.Scope == i) {
      st.Scope = -1;
    }
    // The button is shown first and hidden below when the aperture or the focal length is empty.
    f.Tel[i].visible = true;
    ShowOptionGroup(f.Tel, st.Scope);
    TelescopeRecord& t = st.Telescopes[i];
    std::string* entries[] = {&t.Name, &t.OP, &t.AP, &t.FL, &t.LO, &t.HI, &t.FI, &t.VF, &t.MT, &t.DR, &t.RR};
    for (int k = 0; k < 11 && has(base + 1 + k); ++k) *entries[k] = field(base + 1 + k);
    // Without a name line the button keeps its caption and flags.
    if (!has(base + 1)) continue;
    f.Tel[i].caption = t.Name;
    if (has(base + 3) && t.AP.empty()) f.Tel[i].visible = false;
    if (has(base + 4) && t.FL.empty()) f.Tel[i].visible = false;
    // Any text but "0" counts as present, an empty entry included.
    if (has(base + 5)) s.HasLowPower[i] = t.LO != "0";
    if (has(base + 6)) s.HasHighPower[i] = t.HI != "0";
    if (has(base + 7)) s.HasFinder[i] = t.FI != "0";
    if (has(base + 8)) s.HasVideoFinder[i] = t.VF != "0";
    // The mount entry MT (offset 9) is read by ApplySettings instead.
    if (has(base + 10)) s.HasAltRate[i] = t.DR != "0";
    if (has(base + 11)) s.HasAzRate[i] = t.RR != "0";
  }
  // When no flag was "True", ScopeIndex keeps its earlier value.
  EnableTelescopeToggles(s);

  for (int i = 0; i < 3; ++i) {
    int base = kFirstCameraLine + kCameraBlock * i;
    if (!has(base)) break;
    if (field(base) == "True")
      st.Camera = i;
    else if (st.Camera == i)
      st.Camera = -1;
    f.Cam[i].visible = true;
    ShowOptionGroup(f.Cam, st.Camera);
    CameraRecord& c = st.Cameras[i];
    if (has(base + 1)) {
      c.Name = field(base + 1);
      f.Cam[i].caption = c.Name;
      // Only a named camera's button can be pressed.
      f.Cam[i].enabled = !c.Name.empty();
    }
    if (has(base + 2)) {
      c.X = field(base + 2);
      if (c.X.empty()) f.Cam[i].visible = false;
    }
    if (has(base + 3)) {
      c.Y = field(base + 3);
      if (c.Y.empty()) f.Cam[i].visible = false;
    }
    // VFCam is only set here, never cleared, so with no "True" it keeps its earlier value.
    if (has(base + 4) && field(base + 4) == "True") st.VFCam = i;
  }

  if (has(94)) st.ZenithUp = ReadBoolean(field(94));
  if (has(95)) st.FinderVisual = ReadBoolean(field(95));
  if (has(96)) st.ObservationsVisual = ReadBoolean(field(96));
  if (has(97)) st.BrightNames = ReadInteger(field(97)) != 0;
  if (has(98)) st.LesserNames = ReadInteger(field(98)) != 0;
  if (has(99)) {
    int g = ReadInteger(field(99));
    // 1 gives None and 2 Altazimuth; any other number gives Equatorial.
    st.Grid = g == 1 ? 0 : g == 2 ? 1 : 2;
  }
  st.SiteHeight = has(kHeightLine) ? field(kHeightLine) : std::string();

  // The record as read, for later comparison with the window's edits.
  s.form3.saved = st;
  if (count < kSettingsLines)
    io.dialogs.Message(std::string(kSettingsFile) + " ends after line " + std::to_string(count) + " of " +
                       std::to_string(kSettingsLines) + "; the settings read so far are kept.");
}

bool WriteSettings(MainState& s, Services& io) {
  Settings& st = s.form3.settings;
  // The record is changed in place, so the window then shows the stored texts.
  MakeStorable(st);
  if (!ReplaceWorkFile(s, io, kSettingsFile, SettingsLines(st))) {
    // The window's edits are then replaced by the file's current content.
    if (ChangedSinceRead(s, kSettingsFile)) LoadSettings(s, io);  // the change is to be repeated
    return false;
  }
  // The saved copy moves on only after a successful write.
  s.form3.saved = st;

  Form1& f = s.form1;
  for (int i = 0; i < 6; ++i) {
    const TelescopeRecord& t = st.Telescopes[i];
    // Unlike LoadSettings, visibility here depends on both entries, whatever lines exist.
    f.Tel[i].visible = !(t.AP.empty() || t.FL.empty());
    f.Tel[i].caption = t.Name;
  }
  ShowOptionGroup(f.Tel, st.Scope);
  for (int i = 0; i < 3; ++i) {
    const CameraRecord& c = st.Cameras[i];
    f.Cam[i].visible = !(c.X.empty() || c.Y.empty());
    f.Cam[i].caption = c.Name;
  }
  ShowOptionGroup(f.Cam, st.Camera);
  return true;
}

bool HasHomeSite(const Settings& st) {
  for (const std::string* v : {&st.SiteLat, &st.SiteLong})
    if (v->find_first_not_of(" \t") == std::string::npos || !IsNumberLine(*v)) return false;
  // The bounds are inclusive, so a latitude of 90 or a longitude of -180 counts.
  return std::fabs(core::Val(st.SiteLat)) <= kMaxLatitude && std::fabs(core::Val(st.SiteLong)) <= kMaxLongitude;
}

float FrameSize(double chipMm, double focalCm) {
  if (focalCm == 0) return 0;
  // Dividing by 20 turns millimetres into centimetres and halves the chip, which gives the
  // half-angle; × 2 × 60 gives the full width in arcmin. For example, 10 mm at 100 cm gives 0.005
  // rad, then 0.2865°, then 34.38'.
  return static_cast<float>(std::tan(chipMm / 20 / focalCm) * astro::kDegPerRad * 120);
}

TelescopeValues TelescopeValuesOf(const Settings& st, int scope, int camera) {
  const TelescopeRecord& t = st.Telescopes[scope];
  const CameraRecord& cam = st.Cameras[camera];
  TelescopeValues v;
  v.opticalConfig = core::Val(t.OP);
  v.aperture = core::Val(t.AP);
  v.fieldLow = core::Val(t.LO);
  v.fieldHigh = core::Val(t.HI);
  const double focal = core::Val(t.FL);
  v.frameWidth = FrameSize(core::Val(cam.X), focal);
  v.frameHeight = FrameSize(core::Val(cam.Y), focal);
  v.finderField = core::Val(t.FI);
  v.altRate = core::Val(t.DR);
  v.azRate = core::Val(t.RR);
  return v;
}

// The range check comes before indexing the array.
bool TelescopeNamed(const Settings& st, int index) { return ValidScope(index) && !st.Telescopes[index].Name.empty(); }

bool CameraNamed(const Settings& st, int index) { return index >= 0 && index < 3 && !st.Cameras[index].Name.empty(); }

void DeriveTelescopeValues(MainState& s, int scope) {
  // CameraIndex must already be set; ApplySettings sets it before calling here.
  const TelescopeValues v = TelescopeValuesOf(s.form3.settings, scope, s.CameraIndex);
  s.ScopeIndex = scope;
  s.OpticalConfig = v.opticalConfig;
  s.Aperture = v.aperture;
  s.FieldLow = v.fieldLow;
  s.FieldHigh = v.fieldHigh;
  s.FrameWidth = v.frameWidth;
  s.FrameHeight = v.frameHeight;
  // 34.38 shows as " FOV 34.4'".
  s.form1.FieldSize.caption = " FOV " + core::Format(s.FrameWidth, "0.0'");
  s.FinderField = v.finderField;
  s.AltRate = v.altRate;
  s.AzRate = v.azRate;
}

void ApplySettings(MainState& s, Services& io) {
  LoadSettings(s, io);
  const Settings& st = s.form3.settings;
  Form1& f = s.form1;
  // OccultDir is expected to end in a separator, since the name is simply appended.
  s.CatalogPath = st.OccultDir + "Resource Files\\";
  f.Label19.caption = std::string("Time uncertainty ") + core::kPlusMinusSign;

  // A selection of -1 keeps the previous index.
  if (st.Camera >= 0) s.CameraIndex = st.Camera;
  if (st.VFCam >= 0) s.FinderCameraIndex = st.VFCam;
  if (st.Scope >= 0) {
    DeriveTelescopeValues(s, st.Scope);
    // The mount's text number becomes the alignment mode.
    s.AlignmentMode = static_cast<core::Alignment>(core::CInt(core::Val(st.Telescopes[st.Scope].MT)));
  }

  s.PlotAspectCode = 3;
  // Bit 1 is always set, 2 for bright names, and 4 for lesser names; with both on the value is 7.
  s.LabelFlags = 1 + 2 * st.BrightNames + 4 * st.LesserNames;

  s.ShowFinderField = st.FinderVisual;
  // The video finder field is shown exactly when the visual one is not.
  s.ShowVideoFinderField = !st.FinderVisual;
  s.ShowEyepieceFields = st.ObservationsVisual;
  s.ShowCameraFrame = !st.ObservationsVisual;
  f.FinFrame.value = s.ShowFinderField;
  f.VidFinder.value = s.ShowVideoFinderField;
  f.TelFrame.value = s.ShowEyepieceFields;
  f.CCDFrame.value = s.ShowCameraFrame;

  s.ZenithUp = st.ZenithUp;
  f.Orientation.caption = s.ZenithUp ? "Z^" : "N^";

  // Grid 0 turns both grids off.
  s.AltazGrid = st.Grid == 1;
  s.EquatorialGrid = st.Grid == 2;
  f.Algrid.value = s.AltazGrid;
  f.Eqgrid.value = s.EquatorialGrid;

  // Moonlight and twilight always start off, whatever the file holds.
  s.MoonlightOn = false;
  s.TwilightOn = false;
  f.Mlight.value = 0;
  f.Tlight.value = 0;
}

}  // namespace app
