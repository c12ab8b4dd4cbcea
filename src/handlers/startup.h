// Start-up of the main window (its Load handler) and its reload after the first save of
// the settings.
#pragma once

#include "app/main_state.h"
#include "app/services.h"
#include "platform/clock.h"

namespace app {

enum class StartUpResult {
  MainWindowShown,  // a normal start: the main window is shown
  SetupShown,       // no "Starwick.ini" yet: only the setup window is shown
  Stopped,          // a data file of the program is missing or unusable; a message says which
};

// TT - UTC in days for the year of the computer's local date:
// (32.184 + 34 + Int((year - 2009) / 2)) / 86400.
double DeltaT(const platform::Clock& clock);

// The drift-scan exposure margin (s) for a camera frame width (arcmin): 4, 3 below 15
// arcmin, 2 below 8.
int ExposureMarginFor(float frameWidth);

// The Load handler of the main window: lays out the window and sets the start values,
// reads "StarNames.dat" and the Sun table of "Planet.dat", then, with a settings file,
// applies the settings, loads the events, restores the site-group names, sets the
// chart and offset start values, selects the alignment mode and shows the window.
// The user's files are taken from s.workDir, the program's data files from there or
// from s.dataDirs (app/program_files.h).
StartUpResult Form1_Load(MainState& s, Services& io);

// Tells the observer once, naming the directory, when the Tycho-2 catalogue of the
// settings cannot be used (the charts then go without field stars).
void CheckTychoCatalogue(MainState& s, Services& io);

// Unloads the main window and loads it again: the main window's state starts afresh
// (the setup window and the site selection window keep theirs) and Form1_Load runs.
StartUpResult ReloadMainWindow(MainState& s, Services& io);

}  // namespace app
