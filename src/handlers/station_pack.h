// Every station of one event: each site of the event solved with the same mode, instrument
// and time choice, the event chosen once; the deployment page those solutions give; and the
// pack that goes to the printer: the deployment page, then each station's alignment sheet in
// the order of setting up. The main window's "Print All Sites" and `starwick-cli sheets
// --all-sites` print the pack through these same steps.
#pragma once

#include <string>
#include <vector>

#include "charts/deployment_page.h"
#include "handlers/pointing_solve.h"
#include "platform/draw_surface.h"

namespace charts {

struct Station {
  int site = 0;  // as --site K
  std::string name, distanceText, probabilityText, dateText, timeText;  // the events file's texts
  pointing::PointingSolution solution;
};

struct Stations {
  bool chosen = false;  // false: the event could not be chosen (`problem` says why)
  std::string problem;
  std::vector<std::string> messages;  // what choosing the event said
  std::string eventLine;
  double asteroidMagnitude = 0, starMagnitude = 0;
  std::vector<Station> list;  // in site order

  bool AllSolved() const;
  bool AnySolved() const;
};

// Solves every site of input.event as `input` asks (input.site is ignored). In Goto mode
// without a halt typed, each station halts at its own event time: the event's default halt
// is the time at the site nearest home, which is after the event at a station that sees it
// earlier.
Stations SolveStations(const pointing::WorkingFiles& files, pointing::SolveInput input);

// The deployment page of the stations, in set-up order with the too-close marks.
DeploymentPage DeploymentOf(const Stations& stations, core::Alignment mode, double gapMinutes);

// The refusal of a station without a solution, in words: the problem, else the last message.
std::string ProblemOf(const pointing::PointingSolution& p);

// A station without a sheet and why, "site 1 Honolulu: This event has a negative altitude!".
std::string WithoutSheet(const Station& station);

// The pack of one event's stations, solved and ordered, before anything is printed.
struct StationPack {
  int event = 0;
  core::Alignment mode = core::Alignment::Altazimuth;
  Stations stations;
  DeploymentPage page;
  // Why nothing can be printed (the event cannot be chosen, or no station has a pointing);
  // empty when the pack has at least one sheet.
  std::string nothing;
};

// Solves every station of `event` in `mode` (each Goto station halting at its own event
// time) and lays out the deployment page with alignments closer than `gapMinutes` marked.
StationPack PlanStationPack(const pointing::WorkingFiles& files, int event, core::Alignment mode, double gapMinutes);

// What printing the pack gave.
struct PackPrinted {
  int sheets = 0;                     // the stations' sheets printed after the deployment page
  std::string problem;                // not empty: the pack broke off and must not go out
  std::vector<std::string> messages;  // what the program said while printing the sheets, each once
};

// Prints a planned pack (one with a sheet) on `printer`: the deployment page, then on a new
// page each solved station's sheet, in the order of the page. Each sheet is the one the
// program prints for that site alone (the chart layout at 32 degrees, colour or black
// only): every station starts from the loaded files afresh. The caller ends the document,
// or abandons it when `problem` is set.
PackPrinted PrintStationPack(const pointing::WorkingFiles& files, const StationPack& pack, bool colour,
                             platform::DrawSurface& printer);

}  // namespace charts
