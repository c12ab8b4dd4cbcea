// The selected event's circumstances: its detail labels Nav(0..11), the target's mean and
// apparent place, the event time at the current site, the default Goto time, the
// drift-scan defaults, the bright-object table StarTable (bright stars near the target's
// declination with the Moon and the planets at their sorted rows), the editor's contents
// and the site list SiteList with each site's distance, probability, time and the Moon's
// and the Sun's altitudes.
//
// Units: TargetRA and TargetAppRA in hours, TargetDec and TargetAppDec in degrees,
// StarTable positions in radians (J2000), Julian dates in UT unless a name says TT.
// Texts are Windows-1252; the site list's columns line up by counting characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/main_state.h"
#include "app/services.h"
#include "astro/astro_state.h"
#include "astro/horizon.h"
#include "astro/moonlight.h"
#include "core/colour.h"
#include "events/event_view.h"

namespace events {

inline constexpr const char* kBrightStarFile = "Star.dat";

// Rows the bright-object table holds before it grows; declination band kept around the
// target, degrees.
constexpr int kStarTableRows = 17002;
constexpr double kStarBandDegrees = 24;

// Modes of ShowSites besides a navigator button index k >= 0 (full preparation).
constexpr int kReloadEditorAndList = -1;  // the editor from the selected event, and the site list
constexpr int kRedrawEditorRows = -2;     // only the editor's ten site rows

// The steps of ShowSites (handlers/site_list_handlers.h). PrepareEvent: the details, target,
// times and tables of the event of navigator button k. BuildSiteList: the site list of the
// selected event with its central-line row. ShowUncertainty: its time uncertainty in Sit(2).
void PrepareEvent(app::MainState& s, app::Services& io, int k);
void BuildSiteList(app::MainState& s);
void ShowUncertainty(app::MainState& s);

// Makes site `site` of the selected event the current site: its date and time in Nav(8), its
// place and the event's time in the working state.
void MakeCurrentSite(app::MainState& s, int site);

// ---- Texts and values, each built as the window shows it ----

// The last five-minute mark at least 15 minutes before the event: Int(jd x 288 - 3) / 288.
double DefaultGotoJD(double eventJD);

// -2.5 log10(10^(-0.4 star) + 10^(-0.4 object)), rounded to 0.01.
double CombinedMagnitude(double starMagnitude, double objectMagnitude);

// Sun column text from the Sun's altitude in degrees: " ---" below -18, else "0.0".
std::string SunAltitudeText(double altitudeDeg);

// Fills StarTable from "Star.dat" with the stars within 24 degrees of declination of
// TargetDec, in file order; StarCount is the last row filled (-1 for none). False, with
// a message naming the file, when the file cannot be used.
bool LoadStarTable(app::MainState& s, app::Services& io);

// Inserts a body at the first row whose right ascension is at least `ra` (after the last
// row when there is none), moving the later rows and the rows of the bodies inserted
// before it down by one; returns the row. Right ascension and declination in radians.
int InsertBody(app::MainState& s, int body, double ra, double dec, double magnitude);

// The Moon (body 1) and the planets (2..7) at GotoJD + DeltaT into StarTable and ObjectRow.
void InsertMoonAndPlanets(app::MainState& s, int eventYear);

// The target of the event whose block starts at line `start`: its J2000 place as the
// block gives it (hours, degrees).
struct TargetPlace {
  double raHours = 0, decDeg = 0;
};
TargetPlace TargetOfBlock(const app::MainState& s, int start);

// Site j's place and event instant (UT Julian date) in the event whose block starts at line
// `start`.
astro::SitePosition SitePositionOf(const app::MainState& s, int start, int site);
std::vector<astro::SitePosition> SitePositionsOf(const app::MainState& s, int start, int siteCount);
double SiteEventJD(const app::MainState& s, int start, int site);

// The site of the event at line `start` nearest home, by the plain distance in degrees of
// latitude and longitude; the first of equally near sites wins. -1 when none lies within
// 100, and when there is no home site to measure from.
int NearestSite(const app::MainState& s, int start, int siteCount);

// The Moon at the event and the Moon and Sun columns of every site, as the site list is
// built: the Moon at eventJD seen from `current` (the current site when the list is made),
// rated against the target of `astro` (TargetRA, TargetDec, StarMagnitude); the Sun's
// altitude at each site at eventJD.
struct SiteCircumstances {
  bool moon = false;  // false: no Moon could be computed (no series file)
  double moonRA = 0, moonDec = 0;  // radians, topocentric, J2000 frame
  std::string moonlightText;
  core::Rgb moonlightColour;
  std::vector<std::string> moonAltText, sunAltText;  // one per site
};
SiteCircumstances CircumstancesOfSites(const astro::AstroState& astro, const astro::Observer& current,
                                       double eventJD, const std::vector<astro::SitePosition>& sites);

// Drift-scan defaults for a frame width (arcmin), the target's declination (degrees) and
// the exposure margin (seconds).
struct DriftScanDefaults {
  float frameDriftTime = 0;
  float exposureLength = 0;
};
DriftScanDefaults DriftScanDefaultsFor(float frameWidth, double targetDecDeg, int exposureMargin);

}  // namespace events
