/*
 * Rates the moonlight at an event and formats the Moon's altitude at each site. Rate works out the
 * target's distance from the Moon, builds the percent-and-degrees caption and colours it by the
 * margin between the moonlit-sky limit and the star's magnitude. It then finds the Moon's
 * refracted altitude at every site. RateMoonlight returns these as values, while MoonlightRating
 * also copies them into the shared state.
 */
#include "astro/moonlight.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/horizon.h"
#include "astro/time.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/text1252.h"

namespace astro {

double MoonlightLimit(double moonMag, double distanceDeg) {
  double limit = moonMag + 25.8;
  // Beyond 90 degrees only the base term counts. For example, moonMag -12 at 30 degrees gives 13.8
  // + 1 - 3^0.32, about 13.38.
  if (distanceDeg < 90) {
    double d = std::max(distanceDeg, kMoonlightMinDistanceDeg);
    limit += 1 - std::pow(90 / d, 0.32);
  }
  return limit;
}

core::Rgb MoonlightColour(double margin) {
  if (margin > 0.7) return kMoonlightGreen;
  if (margin < -0.3) return kMoonlightRed;
  return kMoonlightAmber;
}

std::string MoonAltitudeText(float altitudeDeg) {
  if (altitudeDeg < -5) return " ---";
  // The fabs check means altitudes from -5 up to 0 get the same formats by size as positive ones.
  return core::Format(altitudeDeg, std::fabs(altitudeDeg) < 9.995 ? "0.0" : "00");
}

namespace {

// The rating of a Moon of illuminated fraction `illum` and magnitude `mag` standing at
// (eventRA, eventDec) at the event, and the altitudes of the Moon's place (ra, dec).
MoonlightAtSites Rate(const AstroState& s, double eventRA, double eventDec, float illum, float mag, double ra,
                      double dec, double jd, const std::vector<SitePosition>& sites) {
  // Target RA is in hours and dec in degrees, so both are turned into radians; d is then used in
  // degrees.
  double d = AngSep(s.TargetRA / kHoursPerRad, s.TargetDec / kDegPerRad, eventRA, eventDec);

  MoonlightAtSites result;
  // Rounds halves up: an illum of 0.555 gives 56.
  int percent = static_cast<int>(core::Int(illum * 100.0 + 0.5));
  result.rating.caption = " " + std::to_string(percent) + "%  " + core::Format(d, "0") + core::kDegreeSign;
  result.rating.colour = MoonlightColour(MoonlightLimit(mag, d) - s.StarMagnitude);

  // The site list shows refracted altitudes whatever the setting.
  result.moonAltText.assign(sites.size(), std::string());
  for (std::size_t k = 0; k < sites.size(); ++k) {
    // Each pass overwrites lastSite, so only the final site's place is kept.
    result.lastSite = HorizonAt(Observer{sites[k].latitude, sites[k].longitude, true}, jd, ra, dec);
    result.moonAltText[k] = MoonAltitudeText(result.lastSite.alt);
  }
  return result;
}

}  // namespace

MoonlightAtSites RateMoonlight(const AstroState& s, const MoonResults& moon, double jd,
                               const std::vector<SitePosition>& sites) {
  return Rate(s, moon.ra, moon.dec, moon.illum, moon.mag, moon.ra, moon.dec, jd, sites);
}

MoonlightCaption MoonlightRating(AstroState& s, double jd, const std::vector<SitePosition>& sites) {
  MoonlightAtSites r = Rate(s, s.EventMoonRA, s.EventMoonDec, s.MoonIllum, s.MoonMag, s.MoonRA, s.MoonDec, jd, sites);
  s.workDate.JD = jd;
  s.MoonAltText = std::move(r.moonAltText);
  // Without sites, lastSite keeps its defaults, so the result fields are left alone.
  if (!sites.empty()) {
    s.ResultAlt = r.lastSite.alt;
    s.ResultAz = r.lastSite.az;
    s.LocalSidereal = r.lastSite.localSidereal;
  }
  return r.rating;
}

}  // namespace astro
