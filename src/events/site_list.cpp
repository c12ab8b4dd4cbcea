/*
 * Works out and shows the selected event's circumstances from EventList, reading each event as a
 * block: header items at fixed offsets from its start, then each site's lines in steps of
 * kSiteLines. PrepareEvent fixes the selected block first, then the event time at the current
 * site, the Goto time, the target's mean and apparent place, the magnitudes and the drift-scan
 * defaults. It then rebuilds StarTable: LoadStarTable keeps the bright stars near TargetDec, and
 * InsertMoonAndPlanets places the Moon and the planets among them, noting their rows in ObjectRow.
 * BuildSiteList reads the site count and fills the Moon and Sun columns. MakeCurrentSite changes
 * the site without rebuilding the tables.
 */
#include "events/site_list.h"

#include <algorithm>
#include <cmath>

#include "app/program_files.h"
#include "app/settings.h"
#include "astro/apparent_place.h"
#include "astro/constants.h"
#include "astro/horizon.h"
#include "astro/moon.h"
#include "astro/moonlight.h"
#include "astro/planets.h"
#include "astro/time.h"
#include "catalog/catalogues.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/text1252.h"
#include "core/text_fields.h"
#include "events/editor.h"
#include "events/event_view.h"
#include "events/events_file.h"

namespace events {
namespace {

// Bodies are numbered 1 (Moon) to 7 and index ObjectRow; planets are 2 to kLastBody.
constexpr int kMoonBody = 1;
constexpr int kLastBody = 7;

// First line of site j of the selected event.
int SiteLine(const app::MainState& s, int j) { return s.SelectedBlock + kHeaderLines + kSiteLines * j; }

// Reads the place from the selected block at CurrentSite, so SelectedBlock and CurrentSite must be
// set before the call.
void PutCurrentSite(app::MainState& s) {
  const astro::SitePosition site = SitePositionOf(s, s.SelectedBlock, s.CurrentSite);
  s.SiteLatitude = site.latitude;
  s.SiteLongitude = site.longitude;
}

// Moon and Sun altitude texts of every site of the selected event.
void ComputeAltitudes(app::MainState& s, int siteCount) {
  // The Moon at the event for the rating and the Moon column, seen from the current site;
  // the Moon results stay those of the Goto time (the bright-object table's).
  PutCurrentSite(s);
  // The observer is built from the state after PutCurrentSite, so the Moon's parallax is that of
  // the current site.
  SiteCircumstances c = CircumstancesOfSites(s, astro::ObserverOf(s), s.EventJD, SitePositionsOf(s, s.SelectedBlock, siteCount));
  // Without a Moon the previous Moon place and colour stay; the texts are replaced either way,
  // with empty per-site Moon texts and an empty rating.
  if (c.moon) {
    s.EventMoonRA = c.moonRA;
    s.EventMoonDec = c.moonDec;
    s.MoonlightColour = c.moonlightColour;
  }
  s.MoonAltText = std::move(c.moonAltText);
  s.MoonlightText = std::move(c.moonlightText);
  s.SunAltText = std::move(c.sunAltText);
}

}  // namespace

TargetPlace TargetOfBlock(const app::MainState& s, int start) {
  const std::string& ra = EventLine(s, start + 3);
  const std::string& dec = EventLine(s, start + 4);
  TargetPlace t;
  // Reads "HH MM SS.S" by position: "05 30 15.0" gives 5 + 30/60 + 15.0/3600 = 5.50417 hours.
  t.raHours = core::Val(core::Mid(ra, 1, 2)) + core::Val(core::Mid(ra, 4, 2)) / 60 + core::Val(core::Right(ra, 4)) / 3600;
  t.decDeg = core::Val(core::Mid(dec, 2, 2)) + core::Val(core::Mid(dec, 5, 2)) / 60 + core::Val(core::Right(dec, 2)) / 3600;
  // The sign is taken from the first character after the magnitude is built, so "-00 30 00" still
  // gives -0.5 degrees.
  if (!dec.empty() && dec[0] == '-') t.decDeg = -t.decDeg;
  return t;
}

astro::SitePosition SitePositionOf(const app::MainState& s, int start, int site) {
  // Offsets 1 and 2 of the site's lines hold its two coordinates; offsets 5 and 6 hold its UTC
  // date and time.
  const int p = start + kHeaderLines + kSiteLines * site;
  return {static_cast<float>(core::Val(EventLine(s, p + 1))), static_cast<float>(core::Val(EventLine(s, p + 2)))};
}

std::vector<astro::SitePosition> SitePositionsOf(const app::MainState& s, int start, int siteCount) {
  // A negative count gives an empty list.
  std::vector<astro::SitePosition> sites(static_cast<std::size_t>(std::max(siteCount, 0)));
  for (int j = 0; j < siteCount; ++j) sites[static_cast<std::size_t>(j)] = SitePositionOf(s, start, j);
  return sites;
}

double SiteEventJD(const app::MainState& s, int start, int site) {
  const int p = start + kHeaderLines + kSiteLines * site;
  astro::WorkDate w;
  astro::PutDateTime(w, EventLine(s, p + 5), EventLine(s, p + 6));
  return w.JD;
}

int NearestSite(const app::MainState& s, int start, int siteCount) {
  if (!app::HasHomeSite(s.form3.settings)) return -1;
  double homeLat = core::Val(s.form3.settings.SiteLat);
  double homeLong = core::Val(s.form3.settings.SiteLong);
  // Starting at 100 means any site 100 or more away is never chosen.
  double best = 100;
  int nearest = -1;
  for (int j = 0; j < siteCount; ++j) {
    int p = start + kHeaderLines + kSiteLines * j;
    double dLat = core::Val(EventLine(s, p + 1)) - homeLat;
    double dLong = core::Val(EventLine(s, p + 2)) - homeLong;
    double d = std::sqrt(dLat * dLat + dLong * dLong);
    if (d < best) {
      best = d;
      nearest = j;
    }
  }
  return nearest;
}

SiteCircumstances CircumstancesOfSites(const astro::AstroState& astro, const astro::Observer& current,
                                       double eventJD, const std::vector<astro::SitePosition>& sites) {
  SiteCircumstances c;
  // The Moon is asked for at eventJD + DeltaT, the dynamical time, while the Sun and the rating
  // take eventJD.
  if (const std::optional<astro::MoonResults> moon = astro::MoonAt(astro, current, eventJD + astro.DeltaT)) {
    c.moon = true;
    c.moonRA = moon->ra;
    c.moonDec = moon->dec;
    astro::MoonlightAtSites rating = astro::RateMoonlight(astro, *moon, eventJD, sites);
    c.moonAltText = std::move(rating.moonAltText);
    c.moonlightText = rating.rating.caption;
    c.moonlightColour = rating.rating.colour;
  } else {
    // One empty text per site keeps the Moon column as long as the site list.
    c.moonAltText.assign(sites.size(), std::string());
  }
  c.sunAltText.assign(sites.size(), std::string());
  for (std::size_t j = 0; j < sites.size(); ++j) {
    // Each site is its own observer for the Sun, sharing the current observer's refraction
    // setting.
    const astro::Observer site{sites[j].latitude, sites[j].longitude, current.refraction};
    c.sunAltText[j] = SunAltitudeText(astro::SunAltitudeAt(astro, site, eventJD));
  }
  return c;
}

void PrepareEvent(app::MainState& s, app::Services& io, int k) {
  s.SelectedEvent = s.PageFirstEvent + k;
  const int start = EventStart(s, s.SelectedEvent);
  s.SelectedBlock = start;
  // The site index is checked against SiteCount as BuildSiteList last set it.
  if (s.CurrentSite < 0 || s.CurrentSite >= s.SiteCount) s.CurrentSite = 0;
  s.ExposureDelay = 0;

  // The event at the current site. Its position is the site of the Moon's parallax below.
  const int p = SiteLine(s, s.CurrentSite);
  const std::string& date = EventLine(s, p + 5);
  const std::string& time = EventLine(s, p + 6);
  // PutDateTime fills workDate's JD and DayName from the current site's date and time.
  astro::PutDateTime(s.workDate, date, time);
  s.EventJD = s.workDate.JD;
  s.EventDayName = s.workDate.DayName;
  PutCurrentSite(s);

  s.GotoJD = DefaultGotoJD(s.EventJD);
  s.GotoNights = 0;
  s.workDate.JD = s.GotoJD;
  // workDate is then left at the Goto time, not the event time.
  astro::JULCAL(s.workDate);

  const TargetPlace target = TargetOfBlock(s, start);
  s.TargetRA = target.raHours;
  s.TargetDec = target.decDeg;

  s.EpochFrom = astro::kJ2000;
  s.EpochTo = s.EventJD;
  s.PlaceMode = astro::PlaceConversion::MeanToApparent;
  // ConvertPlace takes radians and precesses from J2000 to the event's date; the results come back
  // in ResultRA and ResultDec.
  double raRad = s.TargetRA / astro::kHoursPerRad, decRad = s.TargetDec / astro::kDegPerRad;
  astro::ConvertPlace(s, raRad, decRad);
  s.TargetAppRA = s.ResultRA * astro::kHoursPerRad;
  s.TargetAppDec = s.ResultDec * astro::kDegPerRad;

  s.StarMagnitude = static_cast<float>(core::Val(EventLine(s, start + 5)));
  s.ObjectMagnitude = core::Val(EventLine(s, start + 1));
  s.CombinedMagnitude = CombinedMagnitude(s.StarMagnitude, s.ObjectMagnitude);
  s.EventDuration = core::Val(EventLine(s, start + 2));

  // The drift defaults use the mean declination TargetDec, not the apparent one.
  DriftScanDefaults drift = DriftScanDefaultsFor(s.FrameWidth, s.TargetDec, s.ExposureMargin);
  s.FrameDriftTime = drift.frameDriftTime;
  s.ExposureLength = drift.exposureLength;
  s.InitiateShift = 0;
  s.form1.Exposure[3].caption = core::WholeText(s.ExposureLength);

  s.AlignJD = 0;
  // The star table follows TargetDec, so it must be loaded after the target is read. The Moon and
  // the planets are inserted into it afterwards, at GotoJD.
  LoadStarTable(s, io);
  InsertMoonAndPlanets(s, core::IntOf(core::Mid(date, 1, 4)));
  ShowEventParts(s, kEventPart | kCurrentSitePart);
}

void BuildSiteList(app::MainState& s) {
  // The site count comes from header offset 8 of the selected block.
  s.SiteCount = core::IntOf(EventLine(s, s.SelectedBlock + 8));
  if (s.CurrentSite < 0 || s.CurrentSite >= s.SiteCount) s.CurrentSite = 0;
  ComputeAltitudes(s, s.SiteCount);
  s.ListedMoonAltText = s.MoonAltText;  // the pointing recomputes MoonAltText; the list keeps its rows
  const unsigned parts = kMoonlightPart | kSiteListPart;
  const EventView view = EventViewOf(s, parts);
  s.CentralRow = view.centralRow;
  ShowEventView(view, s.form1, parts);
}

void ShowUncertainty(app::MainState& s) {
  const std::string& uncertainty = EventLine(s, s.SelectedBlock + 7);
  ShowEventParts(s, kUncertaintyPart);
  // Builds "±<uncertainty>s" from header offset 7, with the plus-minus sign as one character.
  s.UncertaintyText = std::string(1, core::kPlusMinusSign) + uncertainty + "s";
}

// Unlike PrepareEvent, this keeps the Goto time, the target and StarTable, and changes only the
// site, its place and EventJD.
void MakeCurrentSite(app::MainState& s, int site) {
  s.CurrentSite = site;
  const int p = SiteLine(s, site);
  const std::string& date = EventLine(s, p + 5);
  const std::string& time = EventLine(s, p + 6);
  ShowEventParts(s, kCurrentSitePart);
  PutCurrentSite(s);
  astro::PutDateTime(s.workDate, date, time);
  s.EventJD = s.workDate.JD;
}

double DefaultGotoJD(double eventJD) {
  // A millionth of a mark (a third of a millisecond) keeps an event exactly on a mark
  // plus 15 minutes from falling to the mark before through rounding of the Julian date.
  return core::Int(eventJD * 288 - 3 + 1e-6) / 288;
}

double CombinedMagnitude(double starMagnitude, double objectMagnitude) {
  // Adds the two brightnesses as fluxes. Star 10 and object 10 give -2.5 log10(2e-4) = 9.2474,
  // which rounds to 9.25.
  double combined = -2.5 * std::log10(std::pow(10.0, -0.4 * starMagnitude) + std::pow(10.0, -0.4 * objectMagnitude));
  return core::Int(combined * 100 + 0.5) / 100;
}

std::string SunAltitudeText(double altitudeDeg) {
  // Below -18 degrees the Sun is past astronomical twilight, and the column shows dashes instead
  // of a number.
  return altitudeDeg < -18 ? " ---" : core::Format(altitudeDeg, "0.0");
}

bool LoadStarTable(app::MainState& s, app::Services& io) {
  s.StarTable.assign(kStarTableRows, {});
  // StarCount starts at -1, so a failed load leaves the table empty.
  s.StarCount = -1;
  std::string missing;
  std::shared_ptr<const catalog::Loaded<catalog::CatalogueStar>> read;
  if (const auto file = app::FindDataFile(s, kBrightStarFile, &missing)) read = catalog::BrightStarsOf(*file);
  const catalog::Loaded<catalog::CatalogueStar> none{{}, missing};
  const catalog::Loaded<catalog::CatalogueStar>& stars = read ? *read : none;
  // A problem is shown only when it differs from the last one, so choosing events again does not
  // repeat the same message.
  if (!stars.problem.empty() && stars.problem != s.BrightStarProblem) io.dialogs.Message(stars.problem);
  s.BrightStarProblem = stars.problem;

  int row = 0;
  for (const catalog::CatalogueStar& star : stars.items) {
    double dec = star.DecDegrees();
    if (std::fabs(dec - s.TargetDec) > kStarBandDegrees) continue;
    // The table doubles when the band holds more stars than it has rows.
    if (row >= static_cast<int>(s.StarTable.size())) s.StarTable.resize(s.StarTable.size() * 2);
    auto& r = s.StarTable[row++];
    r[app::kStarRA] = static_cast<float>(star.RaDegrees() / astro::kDegPerRad);
    r[app::kStarDec] = static_cast<float>(dec / astro::kDegPerRad);
    r[app::kStarMag] = static_cast<float>(star.Magnitude());
    r[app::kStarColour] = static_cast<float>(star.ColourIndex());
  }
  s.StarCount = row - 1;
  // True whenever the file gave stars, even if none lay within the band.
  return !stars.items.empty();
}

int InsertBody(app::MainState& s, int body, double ra, double dec, double magnitude) {
  const float raRow = static_cast<float>(ra);
  int r = 0;
  while (r <= s.StarCount && s.StarTable[r][app::kStarRA] < raRow) ++r;
  // Room for StarCount + 2 rows, indices 0 to StarCount + 1, is ensured, with kLastBody rows to
  // spare.
  if (s.StarCount + 2 > static_cast<int>(s.StarTable.size())) s.StarTable.resize(s.StarCount + 2 + kLastBody);
  // Rows are copied from the last one upward so none is overwritten before it moves; only the four
  // star columns are copied.
  for (int row = s.StarCount; row >= r; --row)
    std::copy_n(s.StarTable[row].begin(), app::kStarColour + 1, s.StarTable[row + 1].begin());

  float colour = body == 4 ? 150 : body == 6 ? 125 : body == 7 ? 0 : 100;
  auto& filled = s.StarTable[r];
  filled[app::kStarRA] = raRow;
  filled[app::kStarDec] = static_cast<float>(dec);
  filled[app::kStarMag] = static_cast<float>(magnitude);
  filled[app::kStarColour] = colour;
  ++s.StarCount;

  // Bodies already placed at or after row r move down by one. Unplaced bodies hold -1 and never
  // match, since r is at least 0.
  for (int j = kMoonBody; j <= kLastBody; ++j)
    if (j != body && s.ObjectRow[j] >= r) ++s.ObjectRow[j];
  s.ObjectRow[body] = r;
  return r;
}

void InsertMoonAndPlanets(app::MainState& s, int eventYear) {
  // Every body starts at -1, so a body whose place cannot be computed keeps no row.
  s.ObjectRow.fill(-1);
  const double jde = s.GotoJD + s.DeltaT;
  if (astro::MoonPlace(s, jde)) InsertBody(s, kMoonBody, s.MoonRA, s.MoonDec, s.MoonMag);
  for (int body = 2; body <= kLastBody; ++body)
    if (astro::PlanetPlace(s, jde, body, eventYear)) InsertBody(s, body, s.ResultRA, s.ResultDec, s.PlanetMag);
}

DriftScanDefaults DriftScanDefaultsFor(float frameWidth, double targetDecDeg, int exposureMargin) {
  DriftScanDefaults out;
  // Drift time in seconds: 4 seconds per arcminute at the equator, widened by 1/cos(dec), then cut
  // to an even number. Width 30 at declination 60 gives 120 / 0.5 = 240.
  out.frameDriftTime =
      static_cast<float>(2 * core::Int(frameWidth * 4.0 / std::cos(targetDecDeg / astro::kDegPerRad) / 2));
  double length = 60;
  // For width 15 at declination 0 the drift is 60 s; with margin 5, 60 > 50, so the length is 10 x
  // Int(55 / 10) = 50.
  if (60 > out.frameDriftTime - 2 * exposureMargin) length = 10 * core::Int((out.frameDriftTime - exposureMargin) / 10.0);
  // Frames narrower than 15 arcminutes always take this rule instead. Width 10 at declination 0
  // with margin 10 gives 2 x Int(20 - 10) = 20.
  if (frameWidth < 15) length = 2 * core::Int(out.frameDriftTime / 2.0 - exposureMargin);
  out.exposureLength = static_cast<float>(length);
  return out;
}

}  // namespace events
