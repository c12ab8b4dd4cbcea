// The stereographic projection of the main star chart.
//
// A chart is centred on a sky position: right ascension and declination on equatorial and
// Goto charts, altitude and azimuth on altazimuth charts. Chart coordinates are the
// picture's own units (twips), x to the right and y downwards; north (or the zenith) is
// up, east to the left on an equatorial chart, azimuth growing to the right on an
// altazimuth chart. The 2 and 0.5 degree charts may be mirrored to match the view in the
// eyepiece or on the camera.
#pragma once

#include "app/main_state.h"

namespace charts {

// The frame of one drawing: where its centre is and how it is scaled and mirrored.
struct ChartFrame {
  bool altaz = false;      // the projection works in altitude and azimuth
  double ra0 = 0;          // centre right ascension, radians (equatorial charts)
  double dec0 = 0;         // centre declination or altitude, radians
  double referenceAz = 0;  // degrees: azimuth of the chart's vertical (the alignment star's)
  double radius = 0;       // R: chart units per unit of 2 tan(c / 2)
  double centreX = 0, centreY = 0;
  double xShift = 0;       // moves a target-centred altazimuth chart onto its target
  bool mirrorX = false, mirrorY = false;  // applied unless a projection goes without mirror
};

struct ChartPoint {
  double x = 0, y = 0;
};

// The plot aspect of the telescope in use: 1 reversed, 2 inverted, 3 normal.
int PlotAspectFor(const app::MainState& s);

// Sets up the frame of a drawing of the main chart for the present state: the centre
// (target, first alignment star or pre-point), the scale and the mirror. For a chart
// centred on the target in altazimuth mode, s.workDate.JD becomes EventJD, as the whole
// drawing then works at the event time.
ChartFrame MainChartFrame(app::MainState& s);

// Projections. `mirror` false marks a projection that goes without mirror.
ChartPoint ProjectLambdaDelta(const ChartFrame& f, double lambda, double delta, bool mirror = true);
ChartPoint ProjectAltAz(const ChartFrame& f, double altDeg, double azDeg, bool mirror = true);
// From a J2000 position (radians): on an altazimuth chart through the horizon coordinates
// at s.workDate.JD (the position is taken as it stands, without apparent-place correction).
ChartPoint ProjectPoint(astro::AstroState& s, const ChartFrame& f, double ra, double dec, bool mirror = true);

// True when the point lies in the square [0, ChartBoxWidth] x [0, ChartBoxWidth].
bool OnChart(const app::MainState& s, ChartPoint p);

}  // namespace charts
