// The moonlight rating of the selected event: the Moon's phase and distance from the
// target as a caption, coloured by how far the target stands above the moonlit sky, and
// the Moon's altitude at every site of the event.
#pragma once

#include <string>
#include <vector>

#include "astro/astro_state.h"
#include "core/colour.h"

namespace astro {

struct SitePosition {
  float latitude = 0;   // degrees, north positive
  float longitude = 0;  // degrees, east positive
};

struct MoonlightCaption {
  std::string caption;  // Windows-1252, e.g. " 56%  23\xB0"
  core::Rgb colour;     // green, amber or red
};

// Rates the moonlight at event instant jd (UT) after MoonPlace has run for the event;
// fills s.MoonAltText with one text per site.
MoonlightCaption MoonlightRating(AstroState& s, double jd, const std::vector<SitePosition>& sites);

}  // namespace astro
