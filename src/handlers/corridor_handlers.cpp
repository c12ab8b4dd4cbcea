/*
 * Opens and closes the drift corridor window from TimeLine. Auto, Extend and PrintChart2 are
 * enabled only while the window is open. Extend, Auto and print each redraw through
 * DrawCorridorChart, and Extend and print do nothing while the window is hidden. Closing the
 * window greys and disables all four buttons again.
 */
#include "handlers/corridor_handlers.h"

#include "charts/corridor.h"
#include "core/colour.h"

namespace charts {

namespace {

void SetCorridorButtons(app::Form1& f, bool enabled) {
  for (core::Control* c : {&f.Auto, &f.Extend, &f.PrintChart2}) c->enabled = enabled;
}

}  // namespace

void TimeLine_Click(app::MainState& s, app::Services& io) {
  // Without an events file, or with no events in it, the click does nothing.
  if (!app::FileExists(s, "Events.dat") || s.EventCount <= 0) return;
  app::Form1& f = s.form1;
  // A green TimeLine marks the window as open, so this click closes it.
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
  // The length steps through 1, 2, 3, 4 and back to 1, since 4 % 4 + 1 = 1.
  s.CorridorHours = s.CorridorHours % 4 + 1;
  DrawCorridorChart(s, io);
}

void Auto_Click(app::MainState& s, app::Services& io) {
  // Unlike Extend, Auto toggles and redraws whether or not the window is shown.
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
