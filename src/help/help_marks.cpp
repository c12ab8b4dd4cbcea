/*
 * Keeps the "?" marks' colours in step with the help window. Each Show function resets every mark
 * of its window to the normal colour, colours the chosen mark active and fills the help window
 * from the matching page. Marks are indexed from 0, and a number outside the array colours
 * nothing, so About (k = -1) only resets.
 */
#include "help/help_marks.h"

namespace help {
namespace {

template <std::size_t N>
void Reset(std::array<core::Control, N>& marks) {
  for (core::Control& mark : marks) mark.fore = kMarkNormal;
}

// Marks k green when it is one of the marks; any other k marks nothing.
template <std::size_t N>
void Mark(std::array<core::Control, N>& marks, int k) {
  // The bounds check makes any out-of-range k a plain reset.
  if (k >= 0 && k < static_cast<int>(N)) marks[static_cast<std::size_t>(k)].fore = kMarkActive;
}

template <std::size_t N>
std::array<core::Control, N> NormalMarks() {
  std::array<core::Control, N> marks;
  for (core::Control& mark : marks) {
    mark.caption = "?";
    mark.fore = kMarkNormal;
  }
  return marks;
}

}  // namespace

core::Control HelpWindow::TitleLabel() {
  core::Control label;
  label.back = kHelpBackground;
  label.fore = kHelpText;
  label.bold = true;
  label.fontSize = 9.75;
  return label;
}

core::Control HelpWindow::TextLabel() {
  core::Control label;
  label.back = kHelpBackground;
  label.fore = kHelpText;
  label.fontSize = 8.25;
  return label;
}

std::array<core::Control, kMainMarkCount> HelpMarks::MainMarks() {
  return NormalMarks<kMainMarkCount>();
}

std::array<core::Control, kSetupMarkCount> HelpMarks::SetupMarks() {
  auto marks = NormalMarks<kSetupMarkCount>();
  // Setup mark 1 is hidden; SetupTopic has no topic 1.
  marks[1].visible = false;
  return marks;
}

void ResetHelpMarks(HelpMarks& h) { Reset(h.mainQuestion); }

void ResetSetupMarks(HelpMarks& h) { Reset(h.setupQuestion); }

void ShowPage(HelpWindow& w, const HelpPage& page) {
  // A page with zero width, which unknown topics give, keeps the window's current size but still
  // sets both captions and shows the window.
  if (page.width > 0) {
    w.width = page.width;
    w.height = page.height;
    w.Label1.width = page.textWidth;
    w.Label2.width = page.textWidth;
  }
  w.Label1.caption = page.title;
  w.Label2.caption = page.text;
  w.visible = true;
}

void ShowHelp(HelpMarks& h, int k, int alignmentMode) {
  // Leaves the marks as they are; ShowMainHelp does the colouring.
  ShowPage(h.form5, MainHelpPage(k, alignmentMode));
}

void ShowSetupHelp(HelpMarks& h, int k) {
  Reset(h.setupQuestion);
  Mark(h.setupQuestion, k);
  ShowPage(h.form5, SetupHelpPage(k));
}

void ShowMainHelp(HelpMarks& h, int k, int alignmentMode) {
  ResetHelpMarks(h);
  Mark(h.mainQuestion, k);
  ShowHelp(h, k, alignmentMode);
}

void ModeChanged(HelpMarks& h, int alignmentMode) {
  // Only an open window follows the mode: mode value 3 opens topic 8 and any other value opens
  // topic 9.
  if (!h.form5.visible) return;
  ShowMainHelp(h, alignmentMode == 3 ? 8 : 9, alignmentMode);
}

void HideForSetup(HelpMarks& h) {
  ResetHelpMarks(h);
  h.form5.visible = false;
}

}  // namespace help
