// The printed alignment sheet: the frame of the A4 page, its titles and the text block
// beside the target field (the event, the procedure, the nine alignment stars with their
// times and offsets, and the times the target passes the field).
//
// Page units are the chart's own: the chart occupies (0, 0)-(W, H), the alignment field the
// square (0, 0)-(W, W), the strip below it the text block (left) and the target field
// (right of x = (1 - ChartInset) W).
#pragma once

#include <string>

#include "app/main_state.h"
#include "charts/label_layout.h"
#include "platform/draw_surface.h"

namespace charts {

// The sheet's frame and all its texts, drawn on `printer` at the end of a printed chart in
// altazimuth or equatorial mode. Leaves s.workDate.JD at AlignJD.
void PrintSheetLayout(app::MainState& s, platform::DrawSurface& printer, float W, float H);

// The alignment field's heading on the sheet, where the chart's printed labels keep clear of
// it, and the margin they keep inside the sheet's heavy frame.
LabelBox AlignmentFieldHeadingBox(const app::MainState& s);
constexpr double kSheetFrameMargin = 60;

// The heading of the alignment field: "32° mag-8 alignment field" and so on.
std::string AlignmentFieldTitle(float chartScale);

}  // namespace charts
