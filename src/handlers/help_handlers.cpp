/*
 * Passes question-mark, About and close-box clicks to the help-mark routines; closing resets both
 * windows' marks, then hides the window.
 */
#include "handlers/help_handlers.h"

namespace help {

void Question_Click(HelpMarks& h, int k, int alignmentMode) { ShowMainHelp(h, k, alignmentMode); }

void Help_Click(HelpMarks& h) {
  ResetHelpMarks(h);
  ShowHelp(h, -1, 0);
}

void SetupQuestion_Click(HelpMarks& h, int k) { ShowSetupHelp(h, k); }

void Form5_Close(HelpMarks& h) {
  ResetHelpMarks(h);
  ResetSetupMarks(h);
  h.form5.visible = false;
}

}  // namespace help
