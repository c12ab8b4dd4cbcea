// The question marks of the main window and the setup window and the help window they
// open. The marks are "?" labels whose text colour shows which topic is open; the help
// window `Form5` shows one topic at a time. Meant to be held as one member of the program's
// state. The marks' and the About button's clicks and the help window's close box are in
// handlers/help_handlers.h; the alignment-mode buttons call ModeChanged.
#pragma once

#include <array>
#include <string>

#include "core/colour.h"
#include "core/control.h"
#include "help/help_texts.h"

namespace help {

inline constexpr core::Rgb kMarkNormal{155, 155, 200};
inline constexpr core::Rgb kMarkActive = core::kRegisteredGreen;
inline constexpr core::Rgb kHelpBackground{255, 255, 192};  // light yellow
inline constexpr core::Rgb kHelpText{0, 0, 192};             // dark blue

inline constexpr int kMainMarkCount = 16;
inline constexpr int kSetupMarkCount = 12;

// The help window. Label1 holds the title (bold sans-serif 9.75 point), Label2 the text
// (italic sans-serif 8.25 point) under it; both as wide as the topic's text width. Sizes in
// twips.
struct HelpWindow {
  bool visible = false;
  std::string caption = "Starwick Help";
  core::Rgb back = kHelpBackground;
  int width = kNarrowWidth, height = kSetupHelpHeight;
  core::Control Label1 = TitleLabel();
  core::Control Label2 = TextLabel();

  static core::Control TitleLabel();
  static core::Control TextLabel();
};

struct HelpMarks {
  std::array<core::Control, kMainMarkCount> mainQuestion = MainMarks();
  std::array<core::Control, kSetupMarkCount> setupQuestion = SetupMarks();  // mark 1 hidden
  HelpWindow form5;

  static std::array<core::Control, kMainMarkCount> MainMarks();
  static std::array<core::Control, kSetupMarkCount> SetupMarks();
};

// All sixteen main-window marks back to the normal colour.
void ResetHelpMarks(HelpMarks& h);

// All twelve setup-window marks back to the normal colour.
void ResetSetupMarks(HelpMarks& h);

// Puts a page into the help window and shows it.
void ShowPage(HelpWindow& w, const HelpPage& page);

// Main window: k = -1 About, 0..15 a mark's topic (8 and 9 by the alignment mode).
void ShowHelp(HelpMarks& h, int k, int alignmentMode);

// Setup window: all twelve setup marks normal, mark k green, topic k shown.
void ShowSetupHelp(HelpMarks& h, int k);

// Main window: all sixteen marks normal, mark k green, topic k shown.
void ShowMainHelp(HelpMarks& h, int k, int alignmentMode);

// Called by the alignment-mode buttons after the mode has changed: while the help window is
// open the mode topic follows the mode, marked on the mode frame's question mark (mark 9
// for altazimuth and equatorial, mark 8 for Goto). Nothing happens while it is closed.
void ModeChanged(HelpMarks& h, int alignmentMode);

// The main window's Setup button: the main marks normal, the help window hidden.
void HideForSetup(HelpMarks& h);

}  // namespace help
