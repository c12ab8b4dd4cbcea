// The controls around the main chart: the Star Chart buttons that open and close the chart
// layout, the zoom keys, the display toggles and the print options. Each ends by redrawing
// the chart through the pointing recompute.
#pragma once

#include <array>
#include <vector>

#include "app/main_state.h"
#include "app/services.h"
#include "platform/draw_surface.h"

namespace charts {

// Click of Showchart(index) ("Star Chart", both buttons): switches between the narrow
// layout and the wide chart layout. Nothing while no event is shown.
void Showchart_Click(app::MainState& s, app::Services& io, int index);

// The chart's own buttons under the picture: the scales, the display toggles, Target,
// Pre-point, List and Print. They show with the chart layout and hide with it.
std::array<core::Control*, 18> ChartButtons(app::Form1& f);

// One zoom step in (32 to 8 to 2 to 0.5 degrees) or out; nothing past either end.
void ZoomIn(app::MainState& s, app::Services& io);
void ZoomOut(app::MainState& s, app::Services& io);

// KeyDown of the chart pictures: the up and down arrows zoom; the focus stays on the chart.
// The left and right arrows step through the navigator (its own handler).
void Picture2_KeyDown(app::MainState& s, app::Services& io, int keyCode);

// KeyDown of the main window, which sees keys first: keypad "*" (106) zooms in and keypad
// "/" (111) zooms out. True when the key was taken; other keys are left to the controls.
bool Form1_KeyDown(app::MainState& s, app::Services& io, int keyCode);

// The display toggles of the chart. Each click inverts its flag, shows the button's on or
// off picture (value 1 or 0) and redraws; the finder pair, the eyepiece/camera pair and
// the two grids exclude each other. Const switches the constellation figures of the scale
// shown (32 or 8 degrees; on the smaller scales it does nothing).
enum class ChartToggle { Mlight, Tlight, Eqgrid, Algrid, FinFrame, VidFinder, TelFrame, CCDFrame, Const };
void Toggle_Click(app::MainState& s, app::Services& io, ChartToggle toggle);
// The toggle's flags and buttons as its click leaves them, without the redraw; false when the
// click does nothing (Const on the smaller scales).
bool PressToggle(app::MainState& s, ChartToggle toggle);

// Click of PrintChart1 ("Print"): shows or hides the "Print Options" frame.
void PrintChart1_Click(app::MainState& s);
// Option buttons of the frame: Option2 colour, Option1 black only.
void Option1_Click(app::MainState& s);
void Option2_Click(app::MainState& s);
// Click of PrintOptions ("OK"), once the user has chosen where to print: draws the chart
// on screen and, in its print mode, the sheet on `printer`, then closes the frame. The
// caller ends the printer's document.
void PrintOptions_Click(app::MainState& s, app::Services& io, platform::DrawSurface& printer);

// The scale of an alignment sheet's chart unless another is asked for, degrees across.
constexpr float kSheetScale = 32;
// Prints the selected event's sheet on `printer` as the Print Options' "OK" does, with the
// colour option chosen (`colour` false: black only).
void PrintSheet(app::MainState& s, app::Services& io, bool colour, platform::DrawSurface& printer);

// The chart's centre and scale buttons Prepoint and Zoom32, Zoom8, Zoom2, Zoom0 (`scale` 32, 8,
// 2 or 0.5 degrees across the chart).
void Prepoint_Click(app::MainState& s, app::Services& io);
void Zoom_Click(app::MainState& s, app::Services& io, float scale);
// What those clicks set, without their redraws: the scale and its button (false when the scale
// stays, or the target is below the horizon); the pre-point centre with the pre-point's own
// scale (true when that changed the scale).
bool ChooseScale(app::MainState& s, float scale);
bool CentreOnPrepoint(app::MainState& s);

// The values of the telescope and camera in use (frame sizes, drift-scan defaults), then the
// chart and the exposure timing redrawn.
void ApplyTelescope(app::MainState& s, app::Services& io);

}  // namespace charts
