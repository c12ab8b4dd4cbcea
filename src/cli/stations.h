// Every station of one event: each site of the event solved with the same mode, instrument
// and time choice, the event chosen once; and the deployment page those solutions give.
#pragma once

#include <string>
#include <vector>

#include "charts/deployment_page.h"
#include "handlers/pointing_solve.h"

namespace cli {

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
};

// Solves every site of input.event as `input` asks (input.site is ignored). In Goto mode
// without a halt typed, each station halts at its own event time: the event's default halt
// is the time at the site nearest home, which is after the event at a station that sees it
// earlier.
Stations SolveStations(const pointing::WorkingFiles& files, pointing::SolveInput input);

// The deployment page of the stations, in set-up order with the too-close marks.
charts::DeploymentPage DeploymentOf(const Stations& stations, core::Alignment mode, double gapMinutes);

// The refusal of a station without a solution, in words: the problem, else the last message.
std::string ProblemOf(const pointing::PointingSolution& p);

}  // namespace cli
