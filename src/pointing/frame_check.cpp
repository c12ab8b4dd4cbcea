#include "pointing/frame_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/horizon.h"
#include "astro/time.h"
#include "core/format.h"
#include "pointing/place.h"

namespace pointing {
namespace {

using astro::kDegPerRad;
using platform::FramePixel;
using platform::SkyPlace;

constexpr double kSecondsPerDay = 86400;
// The sidereal drift, radians of hour angle a second of time.
constexpr double kDriftRadPerSecond = 2 * M_PI / 86164.0905;

bool Digits(std::string_view t, std::size_t at, std::size_t n, int& value) {
  if (at + n > t.size()) return false;
  value = 0;
  for (std::size_t k = at; k < at + n; ++k) {
    if (!std::isdigit(static_cast<unsigned char>(t[k]))) return false;
    value = value * 10 + (t[k] - '0');
  }
  return true;
}

// The angle between two places, radians (haversine: exact at small angles).
double Separation(double ra1, double dec1, double ra2, double dec2) {
  const double a = std::sin((dec2 - dec1) / 2), b = std::sin((ra2 - ra1) / 2);
  const double h = a * a + std::cos(dec1) * std::cos(dec2) * b * b;
  return 2 * std::asin(std::min(1.0, std::sqrt(h)));
}

double Wrap(double radians) { return std::remainder(radians, 2 * M_PI); }

// The local frame of the check: the target's apparent place of the event, and the sidereal
// times that carry it to the capture time.
struct Geometry {
  astro::AstroState& s;
  const platform::FrameSky& sky;
  double captureJD;
  double lstCapture;  // radians
  Place target;       // apparent place of the event date

  Geometry(astro::AstroState& st, const platform::FrameSky& fs, const PlannedTarget& t, double capture)
      : s(st), sky(fs), captureJD(capture),
        lstCapture(astro::LocalSiderealTime(capture, st.SiteLongitude) / astro::kHoursPerRad),
        target(ToApparent(st, t.raDeg / kDegPerRad, t.decDeg / kDegPerRad, t.eventJD)) {}

  // The J2000 place that stands, at the capture time, in the direction the target has at
  // instant jd. Refraction depends on the altitude alone, which a fixed direction keeps, so
  // the unrefracted hour angle and declination seen in a fixed direction stay fixed too.
  Place Standing(double jd) const {
    const double lst = astro::LocalSiderealTime(jd, s.SiteLongitude) / astro::kHoursPerRad;
    const double ra = astro::Mod2Pi(target.ra - Wrap(lst - lstCapture));
    return ToJ2000(s, ra, target.dec, captureJD);
  }

  std::optional<FramePixel> PixelAt(double jd) const {
    const Place p = Standing(jd);
    return sky.ToPixel({p.ra * kDegPerRad, p.dec * kDegPerRad});
  }

  bool Inside(const std::optional<FramePixel>& p) const {
    return p && p->x >= 0.5 && p->x <= sky.Width() + 0.5 && p->y >= 0.5 && p->y <= sky.Height() + 0.5;
  }
};

// Altitude and azimuth (radians; refracted while the state says so) of an apparent place at
// instant jd, with the program's sidereal time and refraction.
struct AltAzRad {
  double alt, az;
};
AltAzRad HorizonOf(const astro::AstroState& s, double jd, Place p) {
  const double H = astro::LocalSiderealTime(jd, s.SiteLongitude) / astro::kHoursPerRad - p.ra;
  const double phi = s.SiteLatitude / kDegPerRad;
  const double x = std::cos(p.dec) * std::cos(H), y = std::cos(p.dec) * std::sin(H), z = std::sin(p.dec);
  // North, east and up components of the direction.
  const double north = z * std::cos(phi) - x * std::sin(phi), east = -y, up = x * std::cos(phi) + z * std::sin(phi);
  double alt = std::atan2(up, std::hypot(north, east));
  if (s.RefractionOn) alt += astro::Refraction(alt) / kDegPerRad;
  return {alt, std::atan2(east, north)};
}

}  // namespace

std::optional<double> ParseUtcInstant(std::string_view t) {
  if (!t.empty() && (t.back() == 'Z' || t.back() == 'z')) t.remove_suffix(1);
  int y, mo, d, h, mi, sec;
  if (t.size() < 19 || !Digits(t, 0, 4, y) || t[4] != '-' || !Digits(t, 5, 2, mo) || t[7] != '-' ||
      !Digits(t, 8, 2, d) || (t[10] != 'T' && t[10] != ' ') || !Digits(t, 11, 2, h) || t[13] != ':' ||
      !Digits(t, 14, 2, mi) || t[16] != ':' || !Digits(t, 17, 2, sec))
    return std::nullopt;
  double fraction = 0;
  if (t.size() > 19) {
    if (t[19] != '.' || t.size() == 20) return std::nullopt;
    double place = 0.1;
    for (std::size_t k = 20; k < t.size(); ++k, place /= 10) {
      if (!std::isdigit(static_cast<unsigned char>(t[k]))) return std::nullopt;
      fraction += (t[k] - '0') * place;
    }
  }
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1000 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || h > 23 || mi > 59 || sec > 60) return std::nullopt;
  astro::WorkDate w;
  w.Year = y;
  w.Month = mo;
  w.Day = d;
  w.Hour = h;
  w.Minute = mi;
  w.Second = sec + fraction;
  astro::CALJUL(w);
  return w.JD;
}

std::optional<double> HeaderCaptureJD(const platform::FrameFacts& facts) {
  if (!facts.dateAvg.empty())
    if (auto jd = ParseUtcInstant(facts.dateAvg)) return jd;
  auto jd = ParseUtcInstant(facts.dateObs);
  if (!jd) return std::nullopt;
  std::string note = facts.dateObsComment;
  std::transform(note.begin(), note.end(), note.begin(), [](unsigned char c) { return std::tolower(c); });
  if (note.find("start") != std::string::npos && facts.exposureSeconds && *facts.exposureSeconds > 0)
    *jd += *facts.exposureSeconds / 2 / kSecondsPerDay;
  return jd;
}

SkyPlace PlannedCentre(astro::AstroState& s, const PlannedTarget& target, double captureJD) {
  struct NoSky : platform::FrameSky {
    int Width() const override { return 0; }
    int Height() const override { return 0; }
    std::optional<SkyPlace> ToSky(FramePixel) const override { return std::nullopt; }
    std::optional<FramePixel> ToPixel(SkyPlace) const override { return std::nullopt; }
  } none;
  const Geometry g(s, none, target, captureJD);
  const Place p = g.Standing(target.eventJD);
  return {p.ra * kDegPerRad, p.dec * kDegPerRad};
}

FrameCheck CheckFrame(astro::AstroState& s, const platform::FrameSky& sky, const PlannedTarget& target,
                      double captureJD, core::Alignment mode) {
  FrameCheck c;
  c.captureJD = captureJD;
  c.eventJD = target.eventJD;
  c.equatorial = mode != core::Alignment::Altazimuth;
  const Geometry g(s, sky, target, captureJD);

  // The frame centre, its scale and rotation from the mapping's steps of one pixel there.
  const FramePixel mid{(sky.Width() + 1) / 2.0, (sky.Height() + 1) / 2.0};
  const auto c0 = sky.ToSky(mid);
  const auto cx = sky.ToSky({mid.x + 1, mid.y});
  const auto cy = sky.ToSky({mid.x, mid.y + 1});
  if (!c0 || !cx || !cy) return c;
  c.centre = *c0;
  const double ra0 = c0->raDeg / kDegPerRad, dec0 = c0->decDeg / kDegPerRad;
  auto local = [&](const SkyPlace& q) {  // arcseconds east and north of the centre
    return std::pair{Wrap(q.raDeg / kDegPerRad - ra0) * std::cos(dec0) * astro::kArcsecPerRad,
                     (q.decDeg / kDegPerRad - dec0) * astro::kArcsecPerRad};
  };
  const auto [ex, nx] = local(*cx);
  const auto [ey, ny] = local(*cy);
  c.scaleArcsecPerPixel = std::sqrt(std::fabs(ex * ny - ey * nx));
  c.rotationDeg = std::fmod(std::atan2(ey, ny) * kDegPerRad + 360, 360);
  c.widthArcmin = sky.Width() * c.scaleArcsecPerPixel / 60;
  c.heightArcmin = sky.Height() * c.scaleArcsecPerPixel / 60;

  // The target at the event.
  const auto atEvent = g.PixelAt(target.eventJD);
  c.targetValid = atEvent.has_value();
  if (atEvent) c.targetAtEvent = *atEvent;
  c.inside = g.Inside(atEvent);

  // The offsets: the target at the event against the direction of the frame centre.
  const Place centreApparent = ToApparent(s, ra0, dec0, captureJD);
  if (c.equatorial) {
    const double haCentre = astro::LocalSiderealTime(captureJD, s.SiteLongitude) / astro::kHoursPerRad - centreApparent.ra;
    const double haTarget = astro::LocalSiderealTime(target.eventJD, s.SiteLongitude) / astro::kHoursPerRad - g.target.ra;
    c.offsetArcmin[0] = (g.target.dec - centreApparent.dec) * kDegPerRad * 60;
    c.offsetArcmin[1] = Wrap(haTarget - haCentre) * std::cos((g.target.dec + centreApparent.dec) / 2) * kDegPerRad * 60;
  } else {
    const AltAzRad a = HorizonOf(s, captureJD, centreApparent), b = HorizonOf(s, target.eventJD, g.target);
    c.offsetArcmin[0] = (b.alt - a.alt) * kDegPerRad * 60;
    c.offsetArcmin[1] = Wrap(b.az - a.az) * std::cos((a.alt + b.alt) / 2) * kDegPerRad * 60;
  }

  // The track: the target drifts at the sidereal rate along its declination circle. It is
  // followed over the time it takes to cross its distance from the frame centre and the
  // frame's diagonal twice over, in steps of a quarter of the time it takes to cross the
  // frame's narrower side, and each crossing of the frame's edge is found by halving.
  const double driftArcsecPerSecond =
      kDriftRadPerSecond * astro::kArcsecPerRad * std::max(0.01, std::cos(g.target.dec));
  const Place standingAtEvent = g.Standing(target.eventJD);
  const double distanceArcsec = Separation(standingAtEvent.ra, standingAtEvent.dec, ra0, dec0) * astro::kArcsecPerRad;
  const double diagonalArcsec = std::hypot(c.widthArcmin, c.heightArcmin) * 60;
  const double reach = std::min(12 * 3600.0, (distanceArcsec + 2 * diagonalArcsec) / driftArcsecPerSecond);
  const double step = std::max(1.0, std::min(c.widthArcmin, c.heightArcmin) * 60 / 4 / driftArcsecPerSecond);
  const int steps = std::min(4000, static_cast<int>(std::ceil(2 * reach / step)));
  const double t0 = target.eventJD - reach / kSecondsPerDay, dt = 2 * reach / steps / kSecondsPerDay;

  auto distanceAt = [&](double jd) {
    const Place p = g.Standing(jd);
    return Separation(p.ra, p.dec, ra0, dec0);
  };
  auto crossing = [&](double a, double b, bool insideAtA) {
    for (int k = 0; k < 40 && (b - a) * kSecondsPerDay > 0.01; ++k) {
      const double m = (a + b) / 2;
      (g.Inside(g.PixelAt(m)) == insideAtA ? a : b) = m;
    }
    return (a + b) / 2;
  };
  // The passages through the frame: [entry, exit], infinite where the span starts or ends
  // inside. The one holding the event is reported, else the one nearest to it.
  std::vector<std::pair<double, double>> passages;
  bool wasInside = g.Inside(g.PixelAt(t0));
  if (wasInside) passages.push_back({-HUGE_VAL, HUGE_VAL});
  double best = distanceAt(t0), bestJD = t0;
  for (int k = 1; k <= steps; ++k) {
    const double jd = t0 + k * dt;
    const bool in = g.Inside(g.PixelAt(jd));
    if (in != wasInside) {
      const double at = crossing(jd - dt, jd, wasInside);
      if (in)
        passages.push_back({at, HUGE_VAL});
      else
        passages.back().second = at;
      wasInside = in;
    }
    const double d = distanceAt(jd);
    if (d < best) best = d, bestJD = jd;
  }
  auto away = [&](const std::pair<double, double>& p) {
    return std::max({0.0, p.first - target.eventJD, target.eventJD - p.second});
  };
  if (!passages.empty()) {
    const auto& p = *std::min_element(passages.begin(), passages.end(),
                                      [&](const auto& x, const auto& y) { return away(x) < away(y); });
    if (std::isfinite(p.first)) c.entersJD = p.first;
    if (std::isfinite(p.second)) c.leavesJD = p.second;
  }
  // The closest approach, refined by golden-section steps around the best sample.
  double a = bestJD - dt, b = bestJD + dt;
  const double r = (std::sqrt(5.0) - 1) / 2;
  while ((b - a) * kSecondsPerDay > 0.05) {
    const double m1 = b - r * (b - a), m2 = a + r * (b - a);
    if (distanceAt(m1) < distanceAt(m2))
      b = m2;
    else
      a = m1;
  }
  c.closestJD = (a + b) / 2;
  c.closestArcmin = distanceAt(c.closestJD) * kDegPerRad * 60;

  // Whole minutes of the track from one frame diagonal before the frame to one after.
  const double margin = diagonalArcsec / driftArcsecPerSecond / kSecondsPerDay;
  const double from = c.entersJD.value_or(c.closestJD) - margin, to = c.leavesJD.value_or(c.closestJD) + margin;
  for (double m = std::ceil(from * 1440) / 1440; m <= to && c.minuteTicks.size() < 600; m += 1.0 / 1440) {
    const auto p = g.PixelAt(m);
    c.minuteTicks.push_back({m, p.value_or(FramePixel{}), p.has_value()});
  }
  return c;
}

const char* OffsetAxisName(const FrameCheck& c, int axis) {
  if (c.equatorial) return axis == 0 ? "declination" : "hour_angle";
  return axis == 0 ? "altitude" : "azimuth";
}

std::string CorrectionText(const FrameCheck& c) {
  const double v = c.offsetArcmin[0], w = c.offsetArcmin[1];
  const char* picture = c.equatorial ? "0.00 camera fields " : "0.0 camera fields ";
  auto part = [&](double offset, double size, const char* plus, const char* minus) {
    const std::string count = size > 0 ? core::Format(std::fabs(offset / size), picture) : std::string();
    return std::string(offset < 0 ? "-" : "+") + count + (offset >= 0 ? plus : minus);
  };
  if (c.equatorial) return part(v, c.heightArcmin, "north", "south") + ", " + part(w, c.widthArcmin, "west", "east");
  return part(v, c.heightArcmin, "up", "down") + ", " + part(w, c.widthArcmin, "right", "left");
}

namespace {

std::string UtcSecond(double jd) {
  // Rounded to the second, as the other times the program shows.
  return astro::TimeTextOf(std::round(jd * kSecondsPerDay) / kSecondsPerDay);
}

}  // namespace

std::string FrameCheckText(const FrameCheck& c) {
  std::string out = "Frame centre  " + PositionText(c.centre.raDeg / 15, c.centre.decDeg, true) + kFrameJ2000 + "\n";
  out += "Scale  " + core::Format(c.scaleArcsecPerPixel, "0.00") + "\"/pixel  rotation " +
         core::Format(c.rotationDeg, "0.0") + " deg  field " + core::Format(c.widthArcmin, "0.0") + "' x " +
         core::Format(c.heightArcmin, "0.0") + "'\n";
  out += "Captured at " + UtcSecond(c.captureJD) + " UTC\n";
  out += "At " + UtcSecond(c.eventJD) + " the target will be ";
  for (int k = 0; k < 2; ++k) {
    const double v = c.offsetArcmin[k];
    out += std::string(k ? ", " : "") + (v < 0 ? "-" : "+") + core::Format(std::fabs(v), "0.00") + "' " +
           OffsetAxisName(c, k);
  }
  out += std::string(" from the frame centre (") + (c.inside ? "inside" : "outside") + " the frame";
  if (c.targetValid)
    out += ", pixel " + core::Format(c.targetAtEvent.x, "0.0") + ", " + core::Format(c.targetAtEvent.y, "0.0");
  out += ")\n";
  if (c.entersJD || c.leavesJD) {
    out += "The target enters the frame at " + (c.entersJD ? UtcSecond(*c.entersJD) : std::string("--:--:--")) +
           " and leaves it at " + (c.leavesJD ? UtcSecond(*c.leavesJD) : std::string("--:--:--")) + " UTC\n";
  } else {
    out += "The target does not cross the frame\n";
  }
  out += "Closest to the centre: " + core::Format(c.closestArcmin, "0.00") + "' at " + UtcSecond(c.closestJD) +
         " UTC\n";
  out += "Correction  " + CorrectionText(c) + "\n";
  return out;
}

std::vector<SkyPlace> FrameCorners(const platform::FrameSky& sky) {
  const double w = sky.Width() + 0.5, h = sky.Height() + 0.5;
  std::vector<SkyPlace> corners;
  for (const FramePixel p : {FramePixel{0.5, 0.5}, FramePixel{w, 0.5}, FramePixel{w, h}, FramePixel{0.5, h}}) {
    const auto q = sky.ToSky(p);
    if (!q) return {};
    corners.push_back(*q);
  }
  return corners;
}

}  // namespace pointing
