// The stereographic projection of the main star chart.
//
// A chart is centred on a sky position: right ascension and declination on equatorial and
// Goto charts, altitude and azimuth on altazimuth charts. Chart coordinates are the
// picture's own units (twips), x to the right and y downwards; north (or the zenith) is
// up, east to the left on an equatorial chart, azimuth growing to the right on an
// altazimuth chart. The 2 and 0.5 degree charts may be mirrored to match the view in the
// eyepiece or on the camera.
#pragma once

#include <cmath>
#include <limits>

#include "app/main_state.h"

namespace charts {

// The frame of one drawing: where its centre is and how it is scaled and mirrored. Made
// once per drawing; on an altazimuth chart it also holds the site's latitude and the local
// sidereal time of the drawing's instant, so that each point costs one rotation.
struct ChartFrame {
  bool altaz = false;      // the projection works in altitude and azimuth
  double ra0 = 0;          // centre right ascension, radians (equatorial charts)
  double dec0 = 0;         // centre declination or altitude, radians
  double eqDec0 = 0;       // centre declination, radians (on every chart)
  double referenceAz = 0;  // degrees: azimuth of the chart's vertical (the alignment star's)
  double radius = 0;       // R: chart units per unit of 2 tan(c / 2)
  double centreX = 0, centreY = 0;
  double xShift = 0;       // moves a target-centred altazimuth chart onto its target
  bool mirrorX = false, mirrorY = false;  // applied unless a projection goes without mirror
  double boxWidth = 0;     // the square [0, boxWidth] x [0, boxWidth] of points on the chart
  // The instant and site of the horizon rotation (altazimuth charts).
  double siderealRad = 0;  // local sidereal time, radians
  double sinLat = 0, cosLat = 1;
  bool poleSite = false;   // at a pole of the Earth every azimuth is 0
  bool refraction = true;

  // The sine and cosine of dec0, worked out once for the many points of a drawing.
  mutable double trigDec0 = std::numeric_limits<double>::quiet_NaN(), sinDec0 = 0, cosDec0 = 1;
};

// The cap of the sky around a chart's projection centre that holds every point the chart
// square can show, with a degree to spare (refraction moves points by less): a point
// outside it is off the chart without being projected. Positions J2000, radians.
struct ChartCap {
  double ra = 0, sinDec = 0, cosDec = 1;
  double radius = 7;      // radians; 7 or more: the whole sky
  double cosRadius = -2;  // every point lies inside while this is below -1
  bool Holds(double ra2, double sinDec2, double cosDec2) const {
    return sinDec2 * sinDec + cosDec2 * cosDec * std::cos(ra2 - ra) >= cosRadius;
  }
  // Whether anything within `margin` (radians) of the point may lie inside.
  bool Reaches(double ra2, double dec2, double margin) const {
    if (radius + margin >= 3.14159) return true;
    return std::sin(dec2) * sinDec + std::cos(dec2) * cosDec * std::cos(ra2 - ra) >= std::cos(radius + margin);
  }
};
ChartCap CapOf(const ChartFrame& f);

struct ChartPoint {
  double x = 0, y = 0;
};

// A projected point: its chart position, its altitude (degrees, refracted as the horizon
// routine gives it; 90 on charts that do not work in altitude) and whether it lies on the
// chart square.
struct Projected {
  double x = 0, y = 0;
  float alt = 90, az = 0;
  bool on = false;
  ChartPoint Point() const { return {x, y}; }
};

// The plot aspect of the telescope in use: 1 reversed, 2 inverted, 3 normal.
int PlotAspectFor(const app::MainState& s);

// Sets up the frame of a drawing of the main chart for the present state: the centre
// (target, first alignment star or pre-point), the scale and the mirror. For a chart
// centred on the target in altazimuth mode, s.workDate.JD becomes EventJD, as the whole
// drawing then works at the event time.
ChartFrame MainChartFrame(app::MainState& s);

// Sets the frame's site and instant (s.workDate.JD) for its altazimuth projections.
void SetFrameInstant(app::MainState& s, ChartFrame& f);

// Projections. `mirror` false marks a projection that goes without mirror.
ChartPoint ProjectLambdaDelta(const ChartFrame& f, double lambda, double delta, bool mirror = true);
ChartPoint ProjectAltAz(const ChartFrame& f, double altDeg, double azDeg, bool mirror = true);
// From a J2000 position (radians): on an altazimuth chart through the horizon coordinates
// at s.workDate.JD (the position is taken as it stands, without apparent-place correction).
// Leaves the altitude and azimuth in s.ResultAlt and s.ResultAz, as the horizon routine does.
ChartPoint ProjectPoint(astro::AstroState& s, const ChartFrame& f, double ra, double dec, bool mirror = true);

// From a J2000 position (radians), with the frame's own instant: the point, its altitude
// and whether it is on the chart. Gives the same numbers as the horizon routine at the
// frame's instant.
Projected Project(const ChartFrame& f, double ra, double dec, bool mirror = true);
// The same, given the sine and cosine of the declination.
Projected Project(const ChartFrame& f, double ra, double sinDec, double cosDec, double dec, bool mirror = true);
// The altitude and azimuth (degrees) of a J2000 position at the frame's instant.
void FrameHorizon(const ChartFrame& f, double ra, double dec, float& alt, float& az);
void FrameHorizon(const ChartFrame& f, double ra, double sinDec, double cosDec, float& alt, float& az);
// The frame's on-chart test.
inline bool OnChart(const ChartFrame& f, ChartPoint p) {
  return p.x >= 0 && p.x <= f.boxWidth && p.y >= 0 && p.y <= f.boxWidth;
}

// True when the point lies in the square [0, ChartBoxWidth] x [0, ChartBoxWidth].
bool OnChart(const app::MainState& s, ChartPoint p);

}  // namespace charts
