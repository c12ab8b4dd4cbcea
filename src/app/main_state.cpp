#include "app/main_state.h"

#include "platform/files.h"

namespace app {

// The design state of the main window: the captions and states the handlers rely on
// before any of them has run.
Form1::Form1() {
  window.caption = "Starwick";
  window.width = kNarrowWidth;
  window.height = 9180;
  window.visible = false;

  for (auto& p : Picture2) p.width = p.height = 8400;

  Frame1.caption = "No events";
  Frame5.caption = "0 Sites";
  Frame7.caption = "Sites";
  Frame8.caption = "Event Details";
  SiteGroups.caption = "Site Groups";
  for (auto* c : {&Frame7, &Frame8, &SiteGroups}) c->visible = false;

  Editor.caption = "Event Editor";
  Editor.back = core::kToggleOff;
  ExitEditor.caption = "Exit Editor";
  ClearEditor.caption = "Clear Editor";
  SaveEvent.caption = "Save New Event";
  SaveMod.caption = "Save Modifications";
  SaveMod.enabled = false;
  Delete[1].caption = "Delete Event";
  DeletePast.caption = "Delete Past";
  Restore.caption = "Restore";
  ImportEvents.caption = "Import Events";
  SortSites.caption = "Sort Sites";
  SaveSites.caption = "Save Group ";
  LoadSites.caption = "Load Group ";
  DeleteGroup.caption = "Delete Group";

  const char* infoCaptions[] = {"Absolute", "Relative", "Turns", "Fields"};
  for (int k = 0; k < 4; ++k) Info[k].caption = infoCaptions[k];
  // Pointing frames: the mode options appear in both, Frame4 (offset modes) and Frame3 (Goto).
  Az1.caption = Az2.caption = "Altazimuth";
  Eq1.caption = Eq2.caption = "Equatorial";
  EqCCD1.caption = EqCCD2.caption = "Goto";
  Frame4.caption = Frame3.caption = "Pointing";
  const char* step1Captions[] = {"Wk", "Dy", "4h", "1h", "15m"};
  for (int k = 0; k < 5; ++k) TimeChange1[k].caption = step1Captions[k];
  const char* step2Captions[] = {"Wk", "Dy", "Hr", "10m", "1m", "10s", "1s"};
  for (int k = 0; k < 7; ++k) TimeChange2[k].caption = step2Captions[k];
  UTNow1.caption = UTnow2.caption = "Now";
  UTset.caption = "Enter";
  List.tooltip = "9 prepoint stars";
  List.back = core::kToggleOff;
  Distribute.tooltip = "Distribute evenly";
  Distribute.back = core::kBlack;
  for (auto& c : StarNumber) c.visible = false;
  for (auto* c : {&Up, &Dn, &Lt, &Rt}) c->visible = false;
  for (int k = 0; k < 18; ++k) PlanetName[k].visible = StarName[k].visible = false;
  for (auto& c : LineTick) c.visible = false;
  for (int p = 0; p < 2; ++p) Hor[p].visible = Label55[p].visible = Label64[p].visible = false;
  // The altitude and azimuth labels stand at the chart's left and bottom edges; the
  // drawing moves them along those edges to the centre lines.
  for (auto* labels : {&AltLabel, &AzLabel})
    for (auto& c : *labels) {
      c.width = kEdgeLabelWidth;
      c.height = kEdgeLabelHeight;
      c.top = kAzLabelTop;
    }
  for (auto& c : AltLabel) c.left = kAltLabelLeft;
  for (auto& c : AzLabel) c.left = 6480;
  // The chart's names in their small fonts: star names are given 73 twips a character, so
  // that they fit. The drawing gives the labels their texts, places and colours.
  for (auto& c : StarName) c.fontSize = kStarNamePoints;
  for (auto& c : ConstName) c.fontSize = kConstellationNamePoints;
  // The magnitude tip in the star numbers' light yellow.
  for (auto& c : Label64) c.fore = core::Rgb{255, 255, 128};
  PlotAspect.caption = "Normal  Plot";
  PlotAspect.visible = PlotAsp.visible = false;
  StarList.visible = false;
  Frame2.caption = "Drift-Scan Exposure";
  // The alignment date and time stand in white on their warning colour (the time box
  // swaps its two colours while it has the focus).
  UTalign.fore = UTdate.fore = UTtime.fore = core::kWhite;
  for (auto& c : Showchart) c.caption = "Star Chart";

  for (auto& c : EventDate) c.enabled = false;
  for (auto& c : GroupName) c.back = core::kWhite;
  VScroll1.visible = false;

  Frame6.caption = "Print Options";
  Frame6.visible = false;
  Option2.caption = "Print lines and labels in color (stars cannot be obscured) ";
  Option1.caption = "Print in black only";
  Option1.value = 1;
  PrintOptions.caption = "OK";
  // The corridor controls wait for the chart layout.
  TimeLine.caption = "1 - Hour Chart ";
  Extend.caption = "Extend";
  Auto.caption = "Auto";
  PrintChart2.caption = "Print";
  for (auto* c : {&TimeLine, &Extend, &Auto, &PrintChart2}) c->enabled = false;
}

Form2::Form2() {
  window.caption = "Drift Corridor";
  window.visible = false;
  for (auto& p : Picture1) {
    p.width = kCorridorPictureWidth;
    p.height = kCorridorPictureHeight;
    p.back = core::kBlack;
  }
  Picture1[0].visible = false;
  for (auto* labels : {&Label3, &Label4})
    for (auto& c : *labels) {
      c.fore = kCorridorRowLabelColour;
      c.width = kCorridorRowLabelWidth;
      c.height = kCorridorRowLabelHeight;
      c.visible = false;
    }
  for (auto* rows : {&RowA, &RowB})
    for (auto& row : *rows)
      for (auto& c : row) {
        c.fore = kCorridorMinuteColour;
        c.width = c.height = 135;
        c.visible = false;
      }
}

std::filesystem::path WorkFile(const MainState& s, const std::string& name) { return s.workDir / name; }

std::string CatalogDirectory(const MainState& s) {
  const std::string& path = s.CatalogPath;
  bool absolute = (!path.empty() && (path[0] == '/' || path[0] == '\\')) ||
                  (path.size() > 1 && path[1] == ':');  // a Windows drive
  if (absolute || s.workDir.empty()) return path;
  return (s.workDir / "").string() + path;
}

bool FileExists(const MainState& s, const std::string& name) { return platform::FileExists(WorkFile(s, name)); }

}  // namespace app
