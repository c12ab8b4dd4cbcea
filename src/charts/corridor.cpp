#include "charts/corridor.h"

#include <array>

#include "core/colour.h"

namespace charts {

namespace {

const char* const kLengthTexts[4] = {"1 -", "1.5", "2 -", "3 -"};

// The site of the selected site-list line: its characters 4 to 29 without trailing blanks.
std::string SelectedSiteName(const app::MainState& s) {
  const core::ListBox& list = s.form1.SiteList;
  if (list.listIndex < 0 || list.listIndex >= static_cast<int>(list.items.size())) return {};
  const std::string& line = list.items[static_cast<std::size_t>(list.listIndex)];
  std::string name = line.size() > 3 ? line.substr(3, 26) : std::string();
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

template <std::size_t N>
std::string CaptionOf(const std::array<core::Control, N>& buttons, int index) {
  return index >= 0 && index < static_cast<int>(N) ? buttons[static_cast<std::size_t>(index)].caption : std::string();
}

void SetCorridorButtons(app::Form1& f, bool enabled) {
  for (core::Control* c : {&f.Auto, &f.Extend, &f.PrintChart2}) c->enabled = enabled;
}

}  // namespace

std::string CorridorCaption(int corridorHours) {
  const int code = corridorHours >= 1 && corridorHours <= 4 ? corridorHours : 1;
  return std::string(kLengthTexts[code - 1]) + " Hour Chart";
}

void DrawCorridorChart(app::MainState& s, app::Services&, platform::DrawSurface* printer) {
  app::Form1& f = s.form1;
  app::Form2& w = s.form2;
  s.CorridorPicture = 1 - s.CorridorPicture;
  for (auto* rows : {&w.RowA, &w.RowB})
    for (auto& row : *rows)
      for (auto& label : row) label.visible = false;
  f.TimeLine.caption = CorridorCaption(s.CorridorHours);
  w.window.caption = f.Nav[0].caption + " drift corridor for " + SelectedSiteName(s) + " with " +
                     CaptionOf(f.Tel, s.ScopeIndex) + " and " + CaptionOf(f.Cam, s.CameraIndex);

  // The corridor chart code draws here: the six rows with their labels, minute marks,
  // camera band, occultation field and Tycho-2 stars on Picture1(CorridorPicture), and,
  // while PrintCorridor is set, the same sheet on `printer`.
  (void)printer;

  w.Picture1[static_cast<std::size_t>(s.CorridorPicture)].visible = true;
  w.Picture1[static_cast<std::size_t>(1 - s.CorridorPicture)].visible = false;
  s.PrintCorridor = false;
}

void TimeLine_Click(app::MainState& s, app::Services& io) {
  if (!app::FileExists(s, "Events.dat") || s.EventCount <= 0) return;
  app::Form1& f = s.form1;
  if (f.TimeLine.back == core::kRegisteredGreen) {
    f.TimeLine.back = f.Auto.back = core::kButtonGrey;
    SetCorridorButtons(f, false);
    s.form2.window.visible = false;
    return;
  }
  f.TimeLine.back = core::kRegisteredGreen;
  if (s.AutoCorridor) f.Auto.back = core::kRegisteredGreen;
  SetCorridorButtons(f, true);
  DrawCorridorChart(s, io);
  s.form2.window.visible = true;
}

void Extend_Click(app::MainState& s, app::Services& io) {
  if (!s.form2.window.visible) return;
  s.CorridorHours = s.CorridorHours % 4 + 1;
  DrawCorridorChart(s, io);
}

void Auto_Click(app::MainState& s, app::Services& io) {
  s.AutoCorridor = !s.AutoCorridor;
  s.form1.Auto.back = s.AutoCorridor ? core::kRegisteredGreen : core::kButtonGrey;
  DrawCorridorChart(s, io);
}

void PrintChart2_Click(app::MainState& s, app::Services& io, platform::DrawSurface& printer) {
  if (!s.form2.window.visible) return;
  s.PrintCorridor = true;
  DrawCorridorChart(s, io, &printer);
}

// TimeLine goes grey in any case, so that the next click opens the window again; it is
// disabled only when the chart layout is closed.
void Form2_QueryUnload(app::MainState& s) {
  app::Form1& f = s.form1;
  f.TimeLine.back = core::kButtonGrey;
  if (f.Showchart[1].back == core::kButtonGrey) f.TimeLine.enabled = false;
  for (core::Control* c : {&f.Auto, &f.Extend, &f.PrintChart2}) {
    c->back = core::kButtonGrey;
    c->enabled = false;
  }
  s.form2.window.visible = false;
}

}  // namespace charts
