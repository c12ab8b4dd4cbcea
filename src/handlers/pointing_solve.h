// Solving the pointing of one event for one site (the value of pointing/solution.h): Solve
// takes the working directory's files as loaded, an event, a site, the instrument, the
// alignment mode and the time chosen. Nothing shared is written and no window is read: the
// same input gives the same bits whatever ran before.
//
// Several stations of one event are several calls with the same WorkingFiles and another
// `site`; with the event chosen once (ChooseEventToSolve) each call copies that choice and
// computes its own site only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_state.h"
#include "app/services.h"
#include "core/alignment_mode.h"
#include "platform/clock.h"
#include "pointing/solution.h"

namespace pointing {

// Loads the working directory `dir` (the program's data files from there or from
// `dataDirs`) with the clock reading `now`. The messages the start-up gives about the event
// it selects by itself are left out: a solution states its own.
WorkingFiles LoadWorkingFiles(const std::filesystem::path& dir, const std::vector<std::filesystem::path>& dataDirs,
                              platform::CivilTime now);

// The steps of a solve on a program's state, for the commands that show the window's own
// views of an event: selects event n as a click on its date button does (the month shown
// first), false when it could not be selected; chooses site k (from 0, the central-line row
// of the site list not counted) as a click on its row does.
bool ChooseEvent(app::MainState& s, app::Services& io, int n);
void ChooseSite(app::MainState& s, app::Services& io, int k);

// Solves input.event at input.site; never throws for bad input (the outcome says what is
// wrong). Deterministic: the clock is input.files->now.
PointingSolution Solve(const SolveInput& input);

// A solve that also hands over the program as it stood once the site was solved, for the
// readers that still compute from the program's numbers (the mount plan's altitudes from
// the slew to the halt). `state` is null when the event or the site could not be chosen;
// it is kept for a solution refused after that (the target below the horizon, no
// alignment star, a halt after the event). Solve(input) gives the same solution.
struct SolvedSite {
  PointingSolution solution;
  std::shared_ptr<const app::MainState> state;
  // What the program said on the way, each once, without the refusal's own message (the
  // target below the horizon, no alignment star), which a reader of `state` says itself.
  std::vector<std::string> stepMessages;
};
SolvedSite SolveSite(const SolveInput& input);

// An event chosen once in one mode, for solving several of its sites: choosing the event
// (the page of its month, its sites, the pointing at the site nearest home) is most of a
// solve's work, and every site starts from the same choice. Solve(choice, input) gives the
// same bits as Solve(input) for an input of that event and mode.
struct EventChoice {
  const WorkingFiles* files = nullptr;
  int event = 0;
  core::Alignment mode = core::Alignment::Altazimuth;
  Outcome outcome = Outcome::Solved;  // NoFiles, NoSuchEvent or NotSelected when it failed
  std::string problem;
  std::vector<std::string> messages;
  std::shared_ptr<const app::MainState> state;  // the program with the event chosen
};
EventChoice ChooseEventToSolve(const WorkingFiles& files, int event, core::Alignment mode);
// `input` must name the files, event and mode of `chosen` (otherwise the outcome is OtherChoice).
PointingSolution Solve(const EventChoice& chosen, const SolveInput& input);

}  // namespace pointing
