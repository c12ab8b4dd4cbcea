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
  return core::Format(altitudeDeg, std::fabs(altitudeDeg) < 9.995 ? "0.0" : "00");
}

MoonlightCaption MoonlightRating(AstroState& s, double jd, const std::vector<SitePosition>& sites) {
  double d = AngSep(s.TargetRA / kHoursPerRad, s.TargetDec / kDegPerRad, s.EventMoonRA, s.EventMoonDec);

  MoonlightCaption result;
  int percent = static_cast<int>(core::Int(s.MoonIllum * 100.0 + 0.5));
  result.caption = " " + std::to_string(percent) + "%  " + core::Format(d, "0") + core::kDegreeSign;
  result.colour = MoonlightColour(MoonlightLimit(s.MoonMag, d) - s.StarMagnitude);

  // The site list shows refracted altitudes whatever the setting.
  float keptLatitude = s.SiteLatitude, keptLongitude = s.SiteLongitude;
  bool keptRefraction = s.RefractionOn;
  s.RefractionOn = true;
  s.workDate.JD = jd;
  s.MoonAltText.assign(sites.size(), std::string());
  for (std::size_t k = 0; k < sites.size(); ++k) {
    s.SiteLatitude = sites[k].latitude;
    s.SiteLongitude = sites[k].longitude;
    double hourAngle = s.MoonRA;  // HorizonCoords replaces it with the hour angle
    HorizonCoords(s, hourAngle, s.MoonDec);
    s.MoonAltText[k] = MoonAltitudeText(s.ResultAlt);
  }
  s.SiteLatitude = keptLatitude;
  s.SiteLongitude = keptLongitude;
  s.RefractionOn = keptRefraction;
  return result;
}

}  // namespace astro
