/*
 * Each function returns its coloured value when PrintInColour is set, and otherwise black or a
 * 1-unit pen. Every caller therefore gets black-only output by clearing that one flag.
 */
#include "charts/print_colours.h"

namespace charts {

// The sheet's colours on white paper: 5.8:1, 6.0:1 and 6.1:1.
core::Rgb PrintLineColour(const app::MainState& s) { return s.PrintInColour ? core::Rgb{0, 112, 128} : core::kBlack; }
core::Rgb PrintNameColour(const app::MainState& s) { return s.PrintInColour ? core::Rgb{112, 64, 224} : core::kBlack; }
core::Rgb PrintNumberColour(const app::MainState& s) { return s.PrintInColour ? core::Rgb{200, 0, 0} : core::kBlack; }
core::Rgb PrintFigureColour(const app::MainState& s) { return s.PrintInColour ? core::Rgb{150, 170, 205} : core::kBlack; }
core::Rgb PrintFigureNameColour(const app::MainState& s) { return s.PrintInColour ? core::Rgb{80, 96, 128} : core::kBlack; }
// The wider pen is used only in colour.
int PrintLineWidth(const app::MainState& s) { return s.PrintInColour ? 3 : 1; }

}  // namespace charts
