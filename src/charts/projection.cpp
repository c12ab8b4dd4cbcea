#include "charts/projection.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/horizon.h"
#include "astro/time.h"
#include "core/numeric.h"
#include "core/vector_state.h"

namespace charts {

using astro::kDegPerRad;

int PlotAspectFor(const app::MainState& s) {
  switch (static_cast<int>(s.OpticalConfig)) {
    case 1:
      if (s.ShowCameraFrame) return 3;
      return s.ShowEyepieceFields ? 1 : 3;
    case 3:
      if (s.ShowCameraFrame) return 3;
      return s.ShowEyepieceFields ? 2 : 3;
    case 4:
      return 1;
    default:
      return 3;
  }
}

const FrameRotation& ChartFrame::Rotation() const {
  FrameRotation& r = rotation;
  if (r.made && r.ra0 == ra0 && r.dec0 == dec0 && r.referenceAz == referenceAz && r.siderealRad == siderealRad &&
      r.sinLat == site.sinLat)
    return r;
  r.ra0 = ra0;
  r.dec0 = dec0;
  r.referenceAz = referenceAz;
  r.siderealRad = siderealRad;
  r.sinLat = site.sinLat;
  r.sinDec0 = std::sin(dec0);
  r.cosDec0 = std::cos(dec0);
  r.sinRa0 = std::sin(ra0);
  r.cosRa0 = std::cos(ra0);
  r.sinRef = std::sin(referenceAz / kDegPerRad);
  r.cosRef = std::cos(referenceAz / kDegPerRad);
  r.sinSidereal = std::sin(siderealRad);
  r.cosSidereal = std::cos(siderealRad);
  r.made = true;
  return r;
}

namespace {

const double kInverseRootOnePlusGuard = 1 / std::sqrt(1 + astro::kGuard);

// The stereographic step of a direction given in the frame of the projection centre:
// X = cos d cos l, Y = cos d sin l, Z = sin d, with l the angle from the centre's meridian (the
// right-ascension difference, or the reference azimuth less the azimuth) and d the declination
// or altitude. The arctangents of the chart's formulas, with their guards, become roots:
//   cos c = cos d0 X + sin d0 Z;  sin c = cos(arctan(cos c / sqrt(1 - cos^2 c + g)))
//   cos P = (Z - cos c sin d0) / (sin c cos d0 + g);  P = pi/2 - arctan(cos P / sqrt(|1 - cos^2 P| + g)),
//   taken as 2 pi - P when sin l > 0;  r = R sin c / (1 + cos c).
ChartPoint Stereographic(const ChartFrame& f, const FrameRotation& rot, double X, double Y, double Z, bool mirror) {
  using astro::kGuard;
  const double cosC = rot.cosDec0 * X + rot.sinDec0 * Z;
  const double sinC = std::sqrt(1 - cosC * cosC + kGuard) * kInverseRootOnePlusGuard;
  const double cosP = (Z - cosC * rot.sinDec0) / (sinC * rot.cosDec0 + kGuard);
  const double w = std::fabs(1 - cosP * cosP) + kGuard;
  const double inverseNorm = 1 / std::sqrt(w + cosP * cosP);
  const double sinPos = (Y > 0 ? -std::sqrt(w) : std::sqrt(w)) * inverseNorm, cosPos = cosP * inverseNorm;
  const double r = f.radius * sinC / (1 + cosC);
  ChartPoint pt{f.centreX + r * sinPos - f.xShift, f.centreY - r * cosPos};
  if (mirror && f.mirrorX) pt.x = 2 * f.centreX - pt.x;
  if (mirror && f.mirrorY) pt.y = 2 * f.centreY - pt.y;
  return pt;
}

// A place in the site's sky turned into the frame of an altazimuth chart's centre.
ChartPoint FromHorizon(const ChartFrame& f, const FrameRotation& rot, const astro::HorizonPlace& h, bool mirror) {
  const double X = h.cosAlt * (rot.cosRef * h.cosAz + rot.sinRef * h.sinAz);
  const double Y = h.cosAlt * (rot.sinRef * h.cosAz - rot.cosRef * h.sinAz);
  return Stereographic(f, rot, X, Y, h.sinAlt, mirror);
}

// The place of a J2000 direction in the site's sky at the frame's instant: the sidereal
// rotation gives the hour-angle frame, the horizon kernel the rest.
astro::HorizonPlace PlaceOf(const ChartFrame& f, const FrameRotation& rot, const astro::UnitVector& u) {
  // H = sidereal time - right ascension.
  const double cosDecCosH = rot.cosSidereal * u.x + rot.sinSidereal * u.y;
  const double cosDecSinH = rot.sinSidereal * u.x - rot.cosSidereal * u.y;
  return astro::Horizon(f.site, cosDecCosH, cosDecSinH, u.z);
}

}  // namespace

ChartPoint ProjectLambdaDelta(const ChartFrame& f, double lambda, double delta, bool mirror) {
  core::ClearVectorState();
  const double cosD = std::cos(delta);
  return Stereographic(f, f.Rotation(), cosD * std::cos(lambda), cosD * std::sin(lambda), std::sin(delta), mirror);
}

ChartPoint ProjectAltAz(const ChartFrame& f, double altDeg, double azDeg, bool mirror) {
  double lambda = astro::Mod2Pi((f.referenceAz - azDeg) / kDegPerRad);
  return ProjectLambdaDelta(f, lambda, altDeg / kDegPerRad, mirror);
}

ChartPoint ProjectAltAz(const ChartFrame& f, const SkyAngle& alt, const SkyAngle& az, bool mirror) {
  astro::HorizonPlace h;
  h.sinAlt = alt.sin;
  h.cosAlt = alt.cos;
  h.sinAz = az.sin;
  h.cosAz = az.cos;
  return FromHorizon(f, f.Rotation(), h, mirror);
}

void FrameHorizon(const ChartFrame& f, double ra, double dec, float& alt, float& az) {
  core::ClearVectorState();
  const astro::HorizonPlace h = PlaceOf(f, f.Rotation(), astro::UnitVectorOf(ra, dec));
  alt = static_cast<float>(h.AltitudeDeg());
  az = static_cast<float>(h.AzimuthDeg());
}

Projected Project(const ChartFrame& f, const astro::UnitVector& u, bool mirror) {
  core::ClearVectorState();
  const FrameRotation& rot = f.Rotation();
  Projected p;
  ChartPoint c;
  if (f.altaz) {
    const astro::HorizonPlace h = PlaceOf(f, rot, u);
    p.alt = static_cast<float>(h.AltitudeDeg());
    c = FromHorizon(f, rot, h, mirror);
  } else {
    // l = right ascension - ra0.
    const double X = rot.cosRa0 * u.x + rot.sinRa0 * u.y;
    const double Y = rot.cosRa0 * u.y - rot.sinRa0 * u.x;
    c = Stereographic(f, rot, X, Y, u.z, mirror);
  }
  p.x = c.x;
  p.y = c.y;
  p.on = OnChart(f, c);
  return p;
}

bool SurelyOffChart(const ChartFrame& f, const astro::UnitVector& u) {
  const FrameRotation& rot = f.Rotation();
  double X, Y, Z, margin;
  if (f.altaz) {
    const double cosDecCosH = rot.cosSidereal * u.x + rot.sinSidereal * u.y;
    const double cosDecSinH = rot.sinSidereal * u.x - rot.cosSidereal * u.y;
    const double north = u.z * f.site.cosLat - cosDecCosH * f.site.sinLat, east = -cosDecSinH;
    Z = cosDecCosH * f.site.cosLat + u.z * f.site.sinLat;
    X = rot.cosRef * north + rot.sinRef * east;
    Y = rot.sinRef * north - rot.cosRef * east;
    // Refraction lifts a star by at most 0.68 degree (at the horizon), and by less than
    // cot h / 60 degrees, under 1 / (60 sin h), above 0.1 of altitude.
    const double lift = Z >= 0.1 ? 1 / (60 * Z) : 0.7;
    margin = 1.1 * lift * f.radius / (2 * kDegPerRad);
  } else {
    X = rot.cosRa0 * u.x + rot.sinRa0 * u.y;
    Y = rot.cosRa0 * u.y - rot.sinRa0 * u.x;
    Z = u.z;
    margin = 0;
  }
  // The guards of the chart's formulas move a point by less than R 1e-5.
  margin += f.radius * 1e-5 + 1;
  const double cosC = rot.cosDec0 * X + rot.sinDec0 * Z;
  if (!(cosC > -0.9)) return false;  // near the far side: left to the exact projection
  const double up = rot.cosDec0 * Z - rot.sinDec0 * X;
  const double k = f.radius / (1 + cosC);
  double x = f.centreX - k * Y - f.xShift, y = f.centreY - k * up;
  if (f.mirrorX) x = 2 * f.centreX - x;
  if (f.mirrorY) y = 2 * f.centreY - y;
  return x < -margin || x > f.boxWidth + margin || y < -margin || y > f.boxWidth + margin;
}

Projected Project(const ChartFrame& f, double ra, double dec, bool mirror) {
  return Project(f, astro::UnitVectorOf(ra, dec), mirror);
}

ChartPoint ProjectPoint(astro::AstroState& s, const ChartFrame& f, double ra, double dec, bool mirror) {
  core::ClearVectorState();
  if (f.altaz) {
    const FrameRotation& rot = f.Rotation();
    const astro::HorizonPlace h = PlaceOf(f, rot, astro::UnitVectorOf(ra, dec));
    s.ResultAlt = static_cast<float>(h.AltitudeDeg());
    s.ResultAz = static_cast<float>(h.AzimuthDeg());
    return FromHorizon(f, rot, h, mirror);
  }
  return Project(f, ra, dec, mirror).Point();
}

void SetFrameInstant(app::MainState& s, ChartFrame& f) {
  // The instant of the whole drawing: its sidereal time is worked out once.
  astro::SiderealTime(s);
  f.siderealRad = s.LocalSidereal / astro::kHoursPerRad;
  f.site = astro::SiteAt(s.SiteLatitude, s.RefractionOn);
}

ChartFrame MainChartFrame(app::MainState& s) {
  if (s.AlignmentMode == 1 && s.ChartCentre == 1) s.workDate.JD = s.EventJD;
  return CurrentChartFrame(s);
}

ChartFrame CurrentChartFrame(const app::MainState& s) {
  ChartFrame f;
  const double width = s.form1.Picture2[s.ActivePicture].width;
  // Rounded halves to even, as the program rounds; a pan far from the chart is not held to
  // a 16-bit range.
  f.centreX = std::nearbyint(width / 2 - s.PanX);
  f.centreY = std::nearbyint(width / 2 - s.PanY);
  f.radius = s.ChartPixelsPerDegree * 2 * kDegPerRad;
  int aspect = PlotAspectFor(s);
  bool mirrored = s.ChartScale <= 2;
  f.mirrorX = mirrored && aspect < 3;
  f.mirrorY = mirrored && aspect == 2;

  double ra0, dec0;  // degrees
  if (s.ChartCentre == 1) {
    ra0 = 15 * s.TargetRA;
    dec0 = s.TargetDec;
  } else {
    ra0 = dec0 = 0;
    if ((s.AlignmentMode == 1 || s.AlignmentMode == 2) && s.FirstStar >= 0 &&
        s.FirstStar < static_cast<int>(s.StarTable.size())) {
      ra0 = s.StarTable[s.FirstStar][app::kStarRA] * kDegPerRad;
      dec0 = s.StarTable[s.FirstStar][app::kStarDec] * kDegPerRad;
    }
    if (s.AlignmentMode == 3 || s.CentreOnPrepoint) {
      ra0 = 15 * s.PrepointRA;
      dec0 = s.PrepointDec;
    }
  }
  f.ra0 = ra0 / kDegPerRad;
  f.dec0 = f.eqDec0 = dec0 / kDegPerRad;
  f.referenceAz = s.AlignStarAz;
  f.boxWidth = s.ChartBoxWidth;

  // The instant of the whole drawing: the event's on a target-centred altazimuth chart.
  const double jd = s.AlignmentMode == 1 && s.ChartCentre == 1 ? s.EventJD : s.workDate.JD;
  f.siderealRad = astro::LocalSiderealTime(jd, s.SiteLongitude) / astro::kHoursPerRad;
  f.site = astro::SiteAt(s.SiteLatitude, s.RefractionOn);

  if (s.AlignmentMode == 1) {
    f.altaz = true;
    if (s.ChartCentre == 1) {
      f.dec0 = astro::HorizonAt(astro::ObserverOf(s), jd, f.ra0, f.dec0).alt / kDegPerRad;
      const ChartPoint target = Project(f, 15 * s.TargetRA / kDegPerRad, s.TargetDec / kDegPerRad, false).Point();
      f.xShift = target.x - f.centreX;
    } else {
      f.dec0 = s.AlignStarAlt / kDegPerRad;
    }
  }
  return f;
}

ChartCap CapOf(const ChartFrame& f) {
  ChartCap cap;
  // The farthest corner of the square from the projection centre, mirrored or not.
  const double px = f.centreX - f.xShift, qx = f.centreX + f.xShift;
  double farthest = 0;
  for (double cx : {0.0, f.boxWidth})
    for (double cy : {0.0, f.boxWidth})
      for (double x : {px, qx}) farthest = std::max(farthest, std::hypot(cx - x, cy - f.centreY));
  const double radius = 2 * std::atan(farthest / f.radius) + 1 / kDegPerRad;
  if (!(f.radius > 0) || !(radius < astro::kPi)) return cap;  // the chart may show the whole sky
  double ra = f.ra0, dec = f.dec0;
  if (f.altaz) {
    // The centre's altitude and azimuth back to the sky at the frame's instant.
    const double a = f.dec0, A = f.referenceAz / kDegPerRad;
    const double sinLat = f.site.sinLat, cosLat = f.site.cosLat;
    const double sinDec = std::sin(a) * sinLat + std::cos(a) * cosLat * std::cos(A);
    dec = std::asin(std::clamp(sinDec, -1.0, 1.0));
    const double hourAngle = std::atan2(-std::sin(A) * std::cos(a), std::sin(a) * cosLat - std::cos(a) * sinLat * std::cos(A));
    ra = f.siderealRad - hourAngle;
  }
  cap.ra = ra;
  cap.dec = dec;
  cap.sinDec = std::sin(dec);
  cap.cosDec = std::cos(dec);
  cap.centre = astro::UnitVectorOf(ra, dec);
  cap.radius = radius;
  cap.cosRadius = std::cos(radius);
  // The widest right-ascension difference of the cap: arcsin(sin radius / cos dec), unless it
  // holds a pole.
  const double sinWidth = std::sin(radius) / cap.cosDec;
  cap.raHalfWidth = std::fabs(dec) + radius < astro::kHalfPi && sinWidth < 1 ? std::asin(sinWidth) + 1e-9 : 7;
  return cap;
}

bool OnChart(const app::MainState& s, ChartPoint p) {
  return p.x >= 0 && p.x <= s.ChartBoxWidth && p.y >= 0 && p.y <= s.ChartBoxWidth;
}

}  // namespace charts
