// The drift corridor chart of its window (Form2): the strip of sky that a stationary
// telescope sweeps along the target's declination, as six rows of 10 to 30 minutes of drift.
#pragma once

#include <string>

#include "app/main_state.h"
#include "app/services.h"
#include "astro/astro_state.h"
#include "platform/draw_surface.h"
#include "pointing/solution.h"

namespace charts {

// The TimeLine caption of a length code 1 to 4: "1 - Hour Chart" .. "3 - Hour Chart".
std::string CorridorCaption(int corridorHours);

// One corridor as values: the pointing it is drawn for and the view of the window.
struct CorridorPlan {
  std::string title;               // the window's caption and the printed sheet's heading
  double eventJD = 0;              // UT
  double fromJD = 0;               // the alignment time, or the Goto halt (UT)
  double targetDecDeg = 0;                     // J2000
  double targetRaHoursOfDate = 0, targetDecDegOfDate = 0;  // apparent, of the event
  float frameWidth = 0, frameHeight = 0;       // the camera frame, arcmin
  double passageField = 0;         // arcmin: the field the printed passage times take
  int lengthCode = 1;              // 1 to 4, as CorridorCaption
  bool fromEvent = true;           // the rows start five rows before the event, else at fromJD
  bool reversed = false;           // a reversed (east-right) view
  std::string catalogueDir;        // the Tycho-2 catalogue
};

// The corridor of the program as it stands (the window's).
CorridorPlan CorridorOf(const app::MainState& s);
// The corridor of a solution (a solved one, or a Goto halt after the event) at the site of
// that name, with the view's length code and start, and the program's catalogue and aspect.
CorridorPlan CorridorOf(const pointing::PointingSolution& p, const std::string& siteName, const app::MainState& program,
                        int lengthCode, bool fromEvent);

// Draws `plan` on `screen` (the picture's label controls in `w`, `first` for picture 0) and
// on `paper` when given, converting places with `frames`. Returns the catalogue's problem,
// or nothing.
std::string DrawCorridor(const CorridorPlan& plan, const astro::AstroState& frames, app::Form2& w,
                         platform::DrawSurface* screen, platform::DrawSurface* paper);

// Draws the corridor on the next picture of Form2 and shows it; also on `printer` while
// PrintCorridor is set, after which PrintCorridor is cleared (the caller ends the document).
void DrawCorridorChart(app::MainState& s, app::Services& io, platform::DrawSurface* printer = nullptr);

// Writes the labels of the corridor's picture `shown` (0 or 1: the time scale and the rows'
// times, as `w` holds them) onto `picture` at their places, in their fonts and colours, as
// the window shows them over it.
void DrawCorridorLabels(const app::Form2& w, int shown, platform::DrawSurface& picture);

}  // namespace charts
