// The moonlight rating of the selected event: the Moon's phase and distance from the
// target as a caption, coloured by how far the target stands above the moonlit sky, and
// the Moon's altitude at every site of the event.
#pragma once

#include <string>
#include <vector>

#include "astro/astro_state.h"
#include "astro/horizon.h"
#include "astro/moon.h"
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

constexpr core::Rgb kMoonlightGreen{0, 255, 0};     // the target stands well above the moonlit sky
constexpr core::Rgb kMoonlightAmber{255, 128, 92};  // marginal
constexpr core::Rgb kMoonlightRed{255, 0, 0};       // the Moon hides the target

// A Moon closer to the target than this (degrees) is rated as at this distance: the
// distance term grows without bound as the distance goes to 0.
constexpr double kMoonlightMinDistanceDeg = 0.01;

// Faintest magnitude that shows against the sky a Moon of magnitude `moonMag` brightens
// at `distanceDeg` degrees from the target: moonMag + 25.8, less 1 - (90 / d)^0.32 within
// 90 degrees.
double MoonlightLimit(double moonMag, double distanceDeg);

// Colour for margin = limit - star magnitude: green above 0.7, red below -0.3, amber
// between (both bounds amber).
core::Rgb MoonlightColour(double margin);

// The Moon column of the site list: " ---" below -5 degrees, "0.0" under 9.995 degrees
// in size, "00" otherwise.
std::string MoonAltitudeText(float altitudeDeg);

// The rating and the Moon column of the site list as values.
struct MoonlightAtSites {
  MoonlightCaption rating;
  std::vector<std::string> moonAltText;  // one per site
  AltAz lastSite;                        // the Moon at the last site (left alone without sites)
};

// The value kernel of MoonlightRating: the Moon `moon` at event instant jd (UT), MoonAt for
// the event, rated against s.TargetRA, s.TargetDec and s.StarMagnitude, and its refracted
// altitude at every site. Writes nothing.
MoonlightAtSites RateMoonlight(const AstroState& s, const MoonResults& moon, double jd,
                               const std::vector<SitePosition>& sites);

// Rates the moonlight at event instant jd (UT) after MoonPlace has run for the event,
// from s.TargetRA, s.TargetDec, s.StarMagnitude, s.MoonIllum, s.MoonMag and
// s.EventMoonRA, s.EventMoonDec. Fills s.MoonAltText with one text per site from
// s.MoonRA, s.MoonDec (refraction included), leaving s.ResultAlt, s.ResultAz at the last
// site's values, s.workDate.JD at jd and s.LocalSidereal (of the last site); the site
// fields s.SiteLatitude and s.SiteLongitude are left alone.
MoonlightCaption MoonlightRating(AstroState& s, double jd, const std::vector<SitePosition>& sites);

}  // namespace astro
