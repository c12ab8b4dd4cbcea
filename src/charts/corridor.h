// The drift corridor chart of its window (Form2): the strip of sky that a stationary
// telescope sweeps along the target's declination, as six rows of 10 to 30 minutes of drift.
#pragma once

#include <string>
#include <vector>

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

// A text of the corridor picture: the start of a row ("2024-02-10   17h UT", centred over the
// picture) or a minute ("40", under its mark).
struct CorridorLabel {
  int row = 0;      // 0 to 5, from the top
  int minute = -1;  // the mark's minute from the row's start; -1 for the row's start
  std::string text;
  int left = 0, top = 0, width = 0, height = 0;  // the label's box on the picture, twips
  bool RowStart() const { return minute < 0; }
  friend bool operator==(const CorridorLabel&, const CorridorLabel&) = default;
};

// What a drawing of the corridor hands over: its labels, in drawing order, and what kept
// the Tycho-2 catalogue from being read (empty when nothing did).
struct DrawnCorridor {
  std::vector<CorridorLabel> labels;
  std::string catalogueProblem;
};

// Draws `plan` on `screen` and on `paper` when given, converting places with `frames`; the
// labels on paper are printed, those of the screen handed over.
DrawnCorridor DrawCorridor(const CorridorPlan& plan, const astro::AstroState& frames, platform::DrawSurface* screen,
                           platform::DrawSurface* paper);

// Shows a drawing's labels in both pictures' label controls of the window; the minute labels
// the drawing does not name are hidden.
void ShowCorridorLabels(app::Form2& w, const std::vector<CorridorLabel>& labels);

// Draws the corridor on the next picture of Form2 and shows it; also on `printer` while
// PrintCorridor is set, after which PrintCorridor is cleared (the caller ends the document).
void DrawCorridorChart(app::MainState& s, app::Services& io, platform::DrawSurface* printer = nullptr);

// Writes `labels` onto `picture` at their places, in their fonts and colours, as the window
// shows them over it.
void DrawCorridorLabels(const std::vector<CorridorLabel>& labels, platform::DrawSurface& picture);

}  // namespace charts
