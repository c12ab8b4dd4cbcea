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
#include "astro/constants.h"
#include "astro/horizon.h"
#include "astro/unit_vector.h"

namespace charts {

// The rotations of a frame, worked out from its centre and instant on its first projection
// (and again whenever those change): the sine and cosine of the centre's declination or
// altitude, of its right ascension, of the reference azimuth and of the sidereal time.
struct FrameRotation {
  double ra0 = 0, dec0 = 0, referenceAz = 0, siderealRad = 0, sinLat = 0;  // what they were made for
  bool made = false;
  double sinDec0 = 0, cosDec0 = 1;
  double sinRa0 = 0, cosRa0 = 1;
  double sinRef = 0, cosRef = 1;
  double sinSidereal = 0, cosSidereal = 1;
};

// The frame of one drawing: where its centre is and how it is scaled and mirrored. Made
// once per drawing; on an altazimuth chart it also holds the site's latitude and the local
// sidereal time of the drawing's instant. It is the drawing's projector: a star given as a
// J2000 unit vector costs a rotation, the stereographic division and, on an altazimuth
// chart, the altitude's arctangent and the refraction.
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
  astro::HorizonSite site;

  mutable FrameRotation rotation;
  const FrameRotation& Rotation() const;
};

// The cap of the sky around a chart's projection centre that holds every point the chart
// square can show, with a degree to spare (refraction moves points by less): a point
// outside it is off the chart without being projected. Positions J2000, radians.
struct ChartCap {
  double ra = 0, dec = 0, sinDec = 0, cosDec = 1;
  astro::UnitVector centre;
  double radius = 7;        // radians; 7 or more: the whole sky
  double cosRadius = -2;    // every point lies inside while this is below -1
  double raHalfWidth = 7;   // no point of the cap lies farther than this in right ascension
  bool Holds(const astro::UnitVector& u) const { return u.Dot(centre) >= cosRadius; }
  bool Holds(double ra2, double sinDec2, double cosDec2) const {
    return Holds(astro::UnitVector{cosDec2 * std::cos(ra2), cosDec2 * std::sin(ra2), sinDec2});
  }
  // False for a point that lies outside by its declination or right ascension alone: a test
  // without trigonometry before the exact one.
  bool Near(double ra2, double dec2) const {
    if (radius >= 7) return true;
    if (std::fabs(dec2 - dec) > radius) return false;
    double d = std::fabs(ra2 - ra);
    d = std::fabs(d - 6.283185307179586 * std::nearbyint(d / 6.283185307179586));
    return d <= raHalfWidth;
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
  float alt = 90;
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

// The same frame worked out without changing the state: the chart as it stands on screen.
ChartFrame CurrentChartFrame(const app::MainState& s);

// Sets the frame's site and instant (s.workDate.JD) for its altazimuth projections.
void SetFrameInstant(app::MainState& s, ChartFrame& f);

// Projections. `mirror` false marks a projection that goes without mirror.
ChartPoint ProjectLambdaDelta(const ChartFrame& f, double lambda, double delta, bool mirror = true);
ChartPoint ProjectAltAz(const ChartFrame& f, double altDeg, double azDeg, bool mirror = true);
// The same from the sines and cosines of the altitude and azimuth, for layers that visit the
// same altitudes and azimuths again and again.
struct SkyAngle {
  double sin = 0, cos = 1;
  static SkyAngle OfDegrees(double degrees) { return {std::sin(degrees / astro::kDegPerRad), std::cos(degrees / astro::kDegPerRad)}; }
};
ChartPoint ProjectAltAz(const ChartFrame& f, const SkyAngle& alt, const SkyAngle& az, bool mirror = true);
// From a J2000 position (radians): on an altazimuth chart through the horizon coordinates
// at s.workDate.JD (the position is taken as it stands, without apparent-place correction).
// Leaves the altitude and azimuth in s.ResultAlt and s.ResultAz, as the horizon routine does.
ChartPoint ProjectPoint(astro::AstroState& s, const ChartFrame& f, double ra, double dec, bool mirror = true);

// From a J2000 position (radians), with the frame's own instant: the point, its altitude
// and whether it is on the chart. Gives the same numbers as the horizon routine at the
// frame's instant.
Projected Project(const ChartFrame& f, double ra, double dec, bool mirror = true);
// The same from the position's unit vector: the projector's own entry, without trigonometry
// on an equatorial chart.
Projected Project(const ChartFrame& f, const astro::UnitVector& u, bool mirror = true);
// True when the star of unit vector `u` is off the chart square for certain: a rough
// projection without refraction and guards lands farther outside the square than they could
// move it. Costs multiplications only; stars it passes are projected exactly.
bool SurelyOffChart(const ChartFrame& f, const astro::UnitVector& u);
// The altitude and azimuth (degrees) of a J2000 position at the frame's instant.
void FrameHorizon(const ChartFrame& f, double ra, double dec, float& alt, float& az);
// The frame's on-chart test.
inline bool OnChart(const ChartFrame& f, ChartPoint p) {
  return p.x >= 0 && p.x <= f.boxWidth && p.y >= 0 && p.y <= f.boxWidth;
}

// True when the point lies in the square [0, ChartBoxWidth] x [0, ChartBoxWidth].
bool OnChart(const app::MainState& s, ChartPoint p);

}  // namespace charts
