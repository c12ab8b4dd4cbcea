// The pointing of an alignment on a star (altazimuth and equatorial modes) as a value: the
// passes that find the alignment time of the first star, its offset, the pre-point and the
// nine candidates, with the Moon and planets placed at the alignment time.
//
// Altazimuth: an equatorial estimate puts the first star's time on the right night, then
// the search solves the candidates from it (twice when the chart shows the pre-point, whose
// view needs the Moon and planets at the final time), the pre-point is the first star's
// place moved by the offset, and the chart's centring time is refined on the star as the
// chart plots it. Equatorial: the first star's time is folded to the target's hour angle
// of the event until it comes back to the bit, with the planets placed at each time.
//
// Times are UT Julian dates; the pre-point J2000 hours and degrees; offsets degrees.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/main_state.h"
#include "astro/astro_state.h"
#include "astro/moonlight.h"
#include "pointing/candidates.h"

namespace pointing {

struct StarPointingInput {
  // The event, the target, the mode and the options; its first star, start time and axis
  // are the pass's own (`from`).
  CandidateSearch search;
  PointingPass from;
  int preferredAxis = 1;       // altazimuth: the axis the passes try first
  bool prepointView = false;   // altazimuth: the chart shows the pre-point
  std::vector<astro::SitePosition> sites;  // the event's sites, for the Moon's altitude at each
};

struct StarPointing {
  bool ran = false;     // equatorial: false when the target is below the horizon or no star row is valid
  bool solved = false;  // the first star has an alignment time
  PointingPass pass;
  CandidateFound candidates;  // as the last search found them
  std::optional<astro::MoonlightCaption> moonlight;  // the rating at the event, when the Moon is known
  std::optional<std::string> alignText;  // "YYYY-MM-DD    HH:MM:SS" of the stated alignment time
};

// The passes of the input's mode over the event's table of bright objects `objects` (its
// rows as in.search.objects describes them, whatever table that points at), whose Moon and
// planets rows they place at the alignment time. Of the astronomy `a` they read only what the loaded files and the site fix
// (the series, the Sun table, TT - UT, the site, refraction, and the target and its magnitude
// for the moonlight): they put its calendar on the event's date before the first conversion,
// and leave it as the passes leave it (the chart then draws with both).
StarPointing SolveStarPointing(astro::AstroState& a, std::vector<std::array<float, 7>>& objects,
                               const StarPointingInput& in);

// The program's input for it, and its result written back (the candidate rows with the
// list's offset texts of the program's form); the program's passes run over StarTable.
StarPointingInput StarPointingInputOf(const app::MainState& s);
void TakeStarPointing(app::MainState& s, StarPointing&& p);

}  // namespace pointing
