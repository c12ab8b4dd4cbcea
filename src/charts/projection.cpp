#include "charts/projection.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/horizon.h"
#include "astro/time.h"
#include "core/numeric.h"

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

ChartPoint ProjectLambdaDelta(const ChartFrame& f, double lambda, double delta, bool mirror) {
  if (!(f.trigDec0 == f.dec0)) {
    f.sinDec0 = std::sin(f.dec0);
    f.cosDec0 = std::cos(f.dec0);
    f.trigDec0 = f.dec0;
  }
  const double sinD0 = f.sinDec0, cosD0 = f.cosDec0;
  const double sinD = std::sin(delta);
  double cosC = cosD0 * std::cos(delta) * std::cos(lambda) + sinD * sinD0;
  double e = std::atan(cosC / std::sqrt(1 - cosC * cosC + astro::kGuard));
  double sinC = std::cos(e);
  double cosP = (sinD - cosC * sinD0) / (sinC * cosD0 + astro::kGuard);
  double p = astro::kHalfPi - std::atan(cosP / std::sqrt(std::fabs(1 - cosP * cosP) + astro::kGuard));
  if (std::sin(lambda) > 0) p = astro::kTwoPi - p;
  double r = f.radius * sinC / (1 + cosC);
  ChartPoint pt{f.centreX + r * std::sin(p) - f.xShift, f.centreY - r * std::cos(p)};
  if (mirror && f.mirrorX) pt.x = 2 * f.centreX - pt.x;
  if (mirror && f.mirrorY) pt.y = 2 * f.centreY - pt.y;
  return pt;
}

ChartPoint ProjectAltAz(const ChartFrame& f, double altDeg, double azDeg, bool mirror) {
  double lambda = astro::Mod2Pi((f.referenceAz - azDeg) / kDegPerRad);
  return ProjectLambdaDelta(f, lambda, altDeg / kDegPerRad, mirror);
}

void FrameHorizon(const ChartFrame& f, double ra, double dec, float& alt, float& az) {
  FrameHorizon(f, ra, std::sin(dec), std::cos(dec), alt, az);
}

void FrameHorizon(const ChartFrame& f, double ra, double sinDec, double cosDec, float& alt, float& az) {
  // The horizon routine's own steps, with the sidereal time and latitude of the frame.
  double H = astro::Mod2Pi(f.siderealRad - ra);
  double sinAlt = cosDec * std::cos(H) * f.cosLat + sinDec * f.sinLat;
  double h = std::atan(sinAlt / std::sqrt(astro::kGuard + 1 - sinAlt * sinAlt));
  double A = 0;
  if (!f.poleSite) {
    double cosA = (sinDec - sinAlt * f.sinLat) / (std::cos(h) * f.cosLat + astro::kGuard);
    double sinA = std::sqrt(astro::kGuard + std::fabs(1 - cosA * cosA));
    A = astro::kHalfPi - std::atan(cosA / sinA);
    if (std::sin(H) > 0) A = astro::kTwoPi - A;
  }
  double R = f.refraction ? astro::Refraction(h) : 0;
  az = static_cast<float>(kDegPerRad * A);
  alt = static_cast<float>(R + kDegPerRad * h);
}

Projected Project(const ChartFrame& f, double ra, double dec, bool mirror) {
  if (f.altaz) return Project(f, ra, std::sin(dec), std::cos(dec), dec, mirror);
  return Project(f, ra, 0, 1, dec, mirror);
}

Projected Project(const ChartFrame& f, double ra, double sinDec, double cosDec, double dec, bool mirror) {
  Projected p;
  ChartPoint c;
  if (f.altaz) {
    FrameHorizon(f, ra, sinDec, cosDec, p.alt, p.az);
    c = ProjectAltAz(f, p.alt, p.az, mirror);
  } else {
    c = ProjectLambdaDelta(f, ra - f.ra0, dec, mirror);
  }
  p.x = c.x;
  p.y = c.y;
  p.on = OnChart(f, c);
  return p;
}

ChartPoint ProjectPoint(astro::AstroState& s, const ChartFrame& f, double ra, double dec, bool mirror) {
  if (f.altaz) {
    FrameHorizon(f, ra, dec, s.ResultAlt, s.ResultAz);
    return ProjectAltAz(f, s.ResultAlt, s.ResultAz, mirror);
  }
  return ProjectLambdaDelta(f, ra - f.ra0, dec, mirror);
}

void SetFrameInstant(app::MainState& s, ChartFrame& f) {
  // The instant of the whole drawing: its sidereal time is worked out once.
  astro::SiderealTime(s);
  f.siderealRad = s.LocalSidereal / astro::kHoursPerRad;
  const double phi = s.SiteLatitude / kDegPerRad;
  f.sinLat = std::sin(phi);
  f.cosLat = std::cos(phi);
  f.poleSite = !(std::fabs(s.SiteLatitude) < 90);
  f.refraction = s.RefractionOn;
}

ChartFrame MainChartFrame(app::MainState& s) {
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

  if (s.AlignmentMode == 1 && s.ChartCentre == 1) s.workDate.JD = s.EventJD;
  SetFrameInstant(s, f);

  if (s.AlignmentMode == 1) {
    f.altaz = true;
    if (s.ChartCentre == 1) {
      double ra = f.ra0;
      astro::HorizonCoords(s, ra, f.dec0);
      f.dec0 = s.ResultAlt / kDegPerRad;
      ChartPoint target = ProjectPoint(s, f, 15 * s.TargetRA / kDegPerRad, s.TargetDec / kDegPerRad, false);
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
    const double sinDec = std::sin(a) * f.sinLat + std::cos(a) * f.cosLat * std::cos(A);
    dec = std::asin(std::clamp(sinDec, -1.0, 1.0));
    const double hourAngle = std::atan2(-std::sin(A) * std::cos(a), std::sin(a) * f.cosLat - std::cos(a) * f.sinLat * std::cos(A));
    ra = f.siderealRad - hourAngle;
  }
  cap.ra = ra;
  cap.sinDec = std::sin(dec);
  cap.cosDec = std::cos(dec);
  cap.radius = radius;
  cap.cosRadius = std::cos(radius);
  return cap;
}

bool OnChart(const app::MainState& s, ChartPoint p) {
  return p.x >= 0 && p.x <= s.ChartBoxWidth && p.y >= 0 && p.y <= s.ChartBoxWidth;
}

}  // namespace charts
