// The deployment page of an event seen from several stations: one A4 page, black on white,
// with the stations in the order they must be set up, a diagram of their chords across the
// path and the event's combined magnitude and drop.
//
// The page is drawn from texts and times already worked out for each station, so that it
// can be drawn (and checked) without the program's state.
#pragma once

#include <string>
#include <vector>

#include "platform/draw_surface.h"

namespace charts {

// One station of the deployment, as its row on the page shows it. Times are UT Julian dates.
struct DeploymentRow {
  int site = 0;              // the site's number (from 0, as --site K)
  std::string name;          // the site's name, Windows-1252
  double distanceKm = 0;     // from the central line, signed as the events file has it
  std::string distanceText;  // as the events file writes it ("+12.0")
  std::string probabilityText;
  std::string eventTimeText;  // the station's UTC event time "HH:MM:SS"
  bool solved = false;
  std::string problem;  // why the station has no pointing (unsolved only)

  double alignJD = 0;     // the alignment time, or the Goto halt
  double initiateJD = 0;  // the recording start (0: no exposure timed)
  std::string alignText;      // "star 2  10.4v  21:05:12  +3.25°", or the Goto coordinates and halt
  std::string prepointText;   // J2000
  std::string recordingText;  // "21:20:40 to 21:31:02"
  std::string moonText;       // the Moon's altitude and its distance from the target
  std::string sunText;        // the Sun's altitude
  bool tooClose = false;      // another station's alignment lies closer than the gap

  // When the station must be attended first: its alignment, or its recording start where
  // that is earlier.
  double SetUpJD() const { return initiateJD > 0 && initiateJD < alignJD ? initiateJD : alignJD; }
};

struct DeploymentPage {
  std::string eventLine;  // the event's name line
  std::string dateText;   // the event's UTC date "YYYY-MM-DD"
  std::string modeText;   // the alignment mode's name
  double gapMinutes = 10;
  double asteroidMagnitude = 0, starMagnitude = 0;
  std::vector<DeploymentRow> rows;  // in set-up order (OrderForSetUp)
};

// The default gap between two stations' alignment times one person can keep, minutes.
constexpr double kDefaultSetUpGapMinutes = 10;

// The magnitude of the star and the asteroid together, and the drop when the star is hidden.
double CombinedMagnitude(double asteroidMagnitude, double starMagnitude);
double MagnitudeDrop(double asteroidMagnitude, double starMagnitude);

// Puts the rows in set-up order (earliest SetUpJD first, stations without a pointing last, in
// site order) and marks every solved station whose alignment time lies closer than
// `gapMinutes` to another's.
void OrderForSetUp(std::vector<DeploymentRow>& rows, double gapMinutes);

// Draws the page on `printer` in its own scale (twips from the printable area's top-left).
void DrawDeploymentPage(platform::DrawSurface& printer, const DeploymentPage& page);

}  // namespace charts
