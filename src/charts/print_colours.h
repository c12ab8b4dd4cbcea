// The colours and pen of the printed sheet, shared by the printed chart and the sheet's
// text block.
#pragma once

#include "app/main_state.h"
#include "core/colour.h"

namespace charts {

// The printer colour of the chart's lines and labels (a dark cyan in colour, else black),
// of the corridor edges, planet labels and star names (violet in colour, else black), and
// of the alignment stars' numbers (red in colour, else black). Each colour is dark enough to
// read on white paper (4.5:1 or more).
core::Rgb PrintLineColour(const app::MainState& s);
core::Rgb PrintNameColour(const app::MainState& s);
core::Rgb PrintNumberColour(const app::MainState& s);
// The printer colours of the constellation figures (a light grey-blue in colour, a line the
// printed stars stand out against; else black, printed dotted) and of their names (6.3:1
// on white in colour, else black).
core::Rgb PrintFigureColour(const app::MainState& s);
core::Rgb PrintFigureNameColour(const app::MainState& s);
// The pen width of the printed lines: 3 in colour, 1 black-only.
int PrintLineWidth(const app::MainState& s);

}  // namespace charts
