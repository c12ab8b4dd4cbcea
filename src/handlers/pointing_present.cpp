/*
 * Writes a PointingSolution into the main window's controls. When nothing was solved, Present
 * clears the pointing texts and puts a reason in their place. Otherwise it writes the instructions
 * (the Goto halt and coordinates, or the star frame), then the star list outside Goto mode, then
 * the exposure frame and the moonlight rating. The helpers only read the solution and write to the
 * form.
 */
#include "handlers/pointing_present.h"

#include <algorithm>
#include <string>
#include <vector>

#include "astro/time.h"
#include "pointing/exposure.h"
#include "pointing/pointing.h"
#include "pointing/star_frame.h"
#include "pointing/star_list.h"

namespace pointing {
namespace {

// The Pointing frame of a solution's alignment on a star, as the window shows it.
StarFrame StarFrameOf(const PointingSolution& p) {
  StarFrame frame;
  // Copies no more lines than the frame holds. Extra instruction lines are dropped, and a shorter
  // list leaves the remaining frame lines as constructed.
  std::copy_n(p.instructions.begin(), std::min(p.instructions.size(), frame.lines.size()), frame.lines.begin());
  frame.tip = p.prepointTip;
  frame.arrow = p.alignment->arrow;
  return frame;
}

void PresentInstructions(const PointingSolution& p, app::Form1& f) {
  if (p.goTo) {
    const astro::WorkDate halt = astro::ShownInstant(p.goTo->haltJD);
    f.UTdate.caption = halt.DateText;
    f.UTtime.caption = halt.TimeText;
    ShowGotoPlace(f, p.goTo->raHoursOfDate, p.goTo->decDegOfDate, p.goTo->raHours, p.goTo->decDeg);
    return;
  }
  if (p.alignment) ShowStarFrame(f, p.mode, StarFrameOf(p));
}

void PresentStarList(const PointingSolution& p, app::Form1& f) {
  std::vector<ListRowTexts> rows;
  rows.reserve(p.candidates.size());
  for (const Candidate& c : p.candidates)
    rows.push_back({std::to_string(c.number) + c.mark, c.magnitudeText, c.timeText, c.offsetText});
  WriteStarList(f, p.listHeading, rows, p.listNote);
}

void PresentExposure(const ExposurePlan& e, app::Form1& f) {
  // When e.none is set, the caption gains ": " and the reason, and the five timings and the
  // magnitude are emptied.
  f.Frame2.caption = std::string(kExposureFrameCaption) + (e.none ? ": " + *e.none : "");
  for (int k = 0; k < 5; ++k) f.Exposure[k].caption = e.none ? std::string() : e.texts[k];
  f.Magnitude.caption = e.none ? std::string() : e.magnitudeText;
}

std::string WhyNone(const PointingSolution& p) {
  // The reason is chosen in this order: below the horizon, then the stated problem, then the last
  // message, otherwise an empty string.
  if (p.outcome == Outcome::BelowHorizon) return kBelowHorizonText;
  if (!p.problem.empty()) return p.problem;
  return p.messages.empty() ? std::string() : p.messages.back();
}

}  // namespace

void Present(const PointingSolution& p, app::Form1& f) {
  if (!p.solved()) {
    ClearPointingTexts(f, WhyNone(p));
    return;
  }
  PresentInstructions(p, f);
  if (p.mode != core::Alignment::Goto) PresentStarList(p, f);
  PresentExposure(p.exposure, f);
  f.Nav[6].caption = p.circumstances.moonlight;
  f.Nav[6].back = p.circumstances.moonlightColour;
}

}  // namespace pointing
