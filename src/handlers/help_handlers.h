// The question marks of the main and the setup window, the main window's About button and
// the help window's close box.
#pragma once

#include "help/help_marks.h"

namespace help {

// Main window `Question(k)` Click: all marks normal, mark k green, topic k shown.
void Question_Click(HelpMarks& h, int k, int alignmentMode);

// Main window `Help` ("About") Click.
void Help_Click(HelpMarks& h);

// Setup window `Question(k)` Click.
void SetupQuestion_Click(HelpMarks& h, int k);

// The help window's close box: every mark of both windows normal, the window hidden.
void Form5_Close(HelpMarks& h);

}  // namespace help
