// The help topics behind the question marks of the main window and the setup window, and
// the About text: for each topic its title, its text and the help window's size.
//
// Sizes are in twips. Texts are Windows-1252; lines within a paragraph end with one line
// feed (character 10), paragraphs are separated by two.
#pragma once

#include <string>

#include "core/alignment_mode.h"

namespace help {

// The two widths of the help window and of its text label.
inline constexpr int kNarrowWidth = 6735;
inline constexpr int kNarrowTextWidth = 6015;
inline constexpr int kWideWidth = 10000;
inline constexpr int kWideTextWidth = 9100;

// Every setup topic opens the narrow window at this height, but the first (the setup, the
// home site and the site file's format), which opens the wide window at the second.
inline constexpr int kSetupHelpHeight = 3720;
inline constexpr int kSetupHomeHelpHeight = 4800;

struct HelpPage {
  std::string title;
  std::string text;
  // Window width and height and text width; 0 leaves the window's present size, which is
  // what a page without a topic does.
  int width = 0, height = 0, textWidth = 0;
};

// Main window: k = -1 the About text, 0..15 the question marks. Marks 8 and 9 show the
// topic of the alignment mode. Any other k, or a number that names no mode for marks 8 and 9,
// gives an empty title and text.
HelpPage MainHelpPage(int k, core::Alignment alignmentMode);

// Setup window: k = 0 and 2..11 (mark 1 is hidden and has no topic). Every k but 0 opens the
// narrow window at kSetupHelpHeight; one without a topic gives an empty title and text.
HelpPage SetupHelpPage(int k);

}  // namespace help
