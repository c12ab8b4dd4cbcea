#include "app/settings.h"

#include <cmath>

#include "app/work_files.h"
#include "astro/constants.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/stored_text.h"
#include "core/text1252.h"
#include "core/textio.h"

namespace app {
namespace {

constexpr int kFirstTelescopeLine = 7;  // lines counted from 1
constexpr int kTelescopeBlock = 12;
constexpr int kFirstCameraLine = 79;
constexpr int kCameraBlock = 5;

std::string Flag(bool on) { return on ? "True" : "False"; }

// An integer as the line-print writes it: a blank for the sign, the digits, a blank.
std::string PrintInteger(int v) { return (v < 0 ? "" : " ") + std::to_string(v) + " "; }

// Lines 94..96: "True"/"False" in any case, or a number (non-zero is true).
bool ReadBoolean(const std::string& field) {
  std::string lower;
  for (char c : field) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (lower == "true") return true;
  if (lower == "false") return false;
  return core::Val(field) != 0;
}

// Lines 97..99 and the check boxes: an integer.
int ReadInteger(const std::string& field) { return core::CInt(core::Val(field)); }

// The fields of the file, in order, at most 99.
std::vector<std::string> ReadFields(const std::string& bytes) {
  core::ItemReader reader(bytes);
  std::vector<std::string> fields;
  while (!reader.AtEnd() && static_cast<int>(fields.size()) < kSettingsLines) fields.push_back(reader.Next());
  return fields;
}

// After the telescopes are read: the chart toggles that the default telescope can use.
void EnableTelescopeToggles(MainState& s) {
  int i = s.ScopeIndex;
  s.form1.TelFrame.enabled = s.HasLowPower[i] || s.HasHighPower[i];
  s.form1.FinFrame.enabled = s.HasFinder[i];
  s.form1.VidFinder.enabled = s.HasVideoFinder[i];
  s.form1.Info[2].enabled = s.HasAltRate[i];
}

void ShowOptionGroup(std::array<core::Control, 6>& buttons, int selected) {
  for (int j = 0; j < 6; ++j) buttons[j].value = selected == j;
}
void ShowOptionGroup(std::array<core::Control, 3>& buttons, int selected) {
  for (int j = 0; j < 3; ++j) buttons[j].value = selected == j;
}

}  // namespace

std::vector<std::string> SettingsLines(const Settings& st) {
  std::vector<std::string> lines;
  lines.reserve(kSettingsLines);
  lines.push_back(st.OccultDir);
  lines.push_back(st.DefaultSiteFile);
  lines.push_back(st.SiteName.substr(0, 20));
  lines.push_back(st.SiteLat);
  lines.push_back(st.SiteLong);
  lines.push_back(st.SiteZone);
  for (int i = 0; i < 6; ++i) {
    const TelescopeRecord& t = st.Telescopes[i];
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
  lines.push_back(PrintInteger(st.Grid == 0 ? 1 : st.Grid == 1 ? 2 : 3));
  return lines;
}

void MakeStorable(Settings& st) {
  st.SiteName = st.SiteName.substr(0, 20);
  for (std::string* v : {&st.OccultDir, &st.DefaultSiteFile, &st.SiteName, &st.SiteLat, &st.SiteLong, &st.SiteZone})
    *v = core::StoredItem(*v);
  for (TelescopeRecord& t : st.Telescopes)
    for (std::string* v : {&t.Name, &t.OP, &t.AP, &t.FL, &t.LO, &t.HI, &t.FI, &t.VF, &t.MT, &t.DR, &t.RR})
      *v = core::StoredItem(*v);
  for (CameraRecord& c : st.Cameras)
    for (std::string* v : {&c.Name, &c.X, &c.Y}) *v = core::StoredItem(*v);
}

void LoadSettings(MainState& s, Services& io) {
  if (!FileExists(s, kSettingsFile)) return;
  auto bytes = ReadWorkFile(s, io, kSettingsFile);
  if (!bytes) return;
  std::vector<std::string> fields = ReadFields(*bytes);
  const int count = static_cast<int>(fields.size());
  auto has = [&](int line) { return line <= count; };  // lines from 1
  auto field = [&](int line) -> const std::string& { return fields[line - 1]; };

  Settings& st = s.form3.settings;
  Form1& f = s.form1;
  std::string* head[] = {&st.OccultDir, &st.DefaultSiteFile, &st.SiteName, &st.SiteLat, &st.SiteLong, &st.SiteZone};
  for (int line = 1; line <= 6 && has(line); ++line) *head[line - 1] = field(line);

  for (int i = 0; i < 6; ++i) {
    int base = kFirstTelescopeLine + kTelescopeBlock * i;
    if (!has(base)) break;
    if (field(base) == "True") {
      st.Scope = i;
      s.ScopeIndex = i;
    } else if (st.Scope == i) {
      st.Scope = -1;
    }
    f.Tel[i].visible = true;
    ShowOptionGroup(f.Tel, st.Scope);
    TelescopeRecord& t = st.Telescopes[i];
    std::string* entries[] = {&t.Name, &t.OP, &t.AP, &t.FL, &t.LO, &t.HI, &t.FI, &t.VF, &t.MT, &t.DR, &t.RR};
    for (int k = 0; k < 11 && has(base + 1 + k); ++k) *entries[k] = field(base + 1 + k);
    if (!has(base + 1)) continue;
    f.Tel[i].caption = t.Name;
    if (has(base + 3) && t.AP.empty()) f.Tel[i].visible = false;
    if (has(base + 4) && t.FL.empty()) f.Tel[i].visible = false;
    if (has(base + 5)) s.HasLowPower[i] = t.LO != "0";
    if (has(base + 6)) s.HasHighPower[i] = t.HI != "0";
    if (has(base + 7)) s.HasFinder[i] = t.FI != "0";
    if (has(base + 8)) s.HasVideoFinder[i] = t.VF != "0";
    if (has(base + 10)) s.HasAltRate[i] = t.DR != "0";
    if (has(base + 11)) s.HasAzRate[i] = t.RR != "0";
  }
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
    if (has(base + 4) && field(base + 4) == "True") st.VFCam = i;
  }

  if (has(94)) st.ZenithUp = ReadBoolean(field(94));
  if (has(95)) st.FinderVisual = ReadBoolean(field(95));
  if (has(96)) st.ObservationsVisual = ReadBoolean(field(96));
  if (has(97)) st.BrightNames = ReadInteger(field(97)) != 0;
  if (has(98)) st.LesserNames = ReadInteger(field(98)) != 0;
  if (has(99)) {
    int g = ReadInteger(field(99));
    st.Grid = g == 1 ? 0 : g == 2 ? 1 : 2;
  }

  if (count < kSettingsLines)
    io.dialogs.Message(std::string(kSettingsFile) + " ends after line " + std::to_string(count) + " of " +
                       std::to_string(kSettingsLines) + "; the settings read so far are kept.");
}

bool WriteSettings(MainState& s, Services& io) {
  Settings& st = s.form3.settings;
  MakeStorable(st);
  if (!ReplaceWorkFile(s, io, kSettingsFile, SettingsLines(st))) return false;

  Form1& f = s.form1;
  for (int i = 0; i < 6; ++i) {
    const TelescopeRecord& t = st.Telescopes[i];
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

float FrameSize(double chipMm, double focalCm) {
  if (focalCm == 0) return 0;
  return static_cast<float>(std::tan(chipMm / 20 / focalCm) * astro::kDegPerRad * 120);
}

void DeriveTelescopeValues(MainState& s, int scope) {
  const Settings& st = s.form3.settings;
  const TelescopeRecord& t = st.Telescopes[scope];
  const CameraRecord& cam = st.Cameras[s.CameraIndex];
  s.ScopeIndex = scope;
  s.OpticalConfig = core::Val(t.OP);
  s.Aperture = core::Val(t.AP);
  s.FieldLow = core::Val(t.LO);
  s.FieldHigh = core::Val(t.HI);
  double focal = core::Val(t.FL);
  s.FrameWidth = FrameSize(core::Val(cam.X), focal);
  s.FrameHeight = FrameSize(core::Val(cam.Y), focal);
  s.form1.FieldSize.caption = " FOV " + core::Format(s.FrameWidth, "0.0'");
  s.FinderField = core::Val(t.FI);
  s.AltRate = core::Val(t.DR);
  s.AzRate = core::Val(t.RR);
}

void ApplySettings(MainState& s, Services& io) {
  LoadSettings(s, io);
  const Settings& st = s.form3.settings;
  Form1& f = s.form1;
  s.CatalogPath = st.OccultDir + "Resource Files\\";
  f.Label19.caption = std::string("Time uncertainty ") + core::kPlusMinusSign;

  if (st.Camera >= 0) s.CameraIndex = st.Camera;
  if (st.VFCam >= 0) s.FinderCameraIndex = st.VFCam;
  if (st.Scope >= 0) {
    DeriveTelescopeValues(s, st.Scope);
    s.AlignmentMode = core::CInt(core::Val(st.Telescopes[st.Scope].MT));
  }

  s.PlotAspectCode = 3;
  s.LabelFlags = 1 + 2 * st.BrightNames + 4 * st.LesserNames;

  s.ShowFinderField = st.FinderVisual;
  s.ShowVideoFinderField = !st.FinderVisual;
  s.ShowEyepieceFields = st.ObservationsVisual;
  s.ShowCameraFrame = !st.ObservationsVisual;
  f.FinFrame.value = s.ShowFinderField;
  f.VidFinder.value = s.ShowVideoFinderField;
  f.TelFrame.value = s.ShowEyepieceFields;
  f.CCDFrame.value = s.ShowCameraFrame;

  s.ZenithUp = st.ZenithUp;
  f.Orientation.caption = s.ZenithUp ? "Z^" : "N^";

  s.AltazGrid = st.Grid == 1;
  s.EquatorialGrid = st.Grid == 2;
  f.Algrid.value = s.AltazGrid;
  f.Eqgrid.value = s.EquatorialGrid;

  s.MoonlightOn = false;
  s.TwilightOn = false;
  f.Mlight.value = 0;
  f.Tlight.value = 0;
}

}  // namespace app
