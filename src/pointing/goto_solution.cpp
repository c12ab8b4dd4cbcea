#include "pointing/goto_solution.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/settings.h"
#include "astro/constants.h"
#include "astro/horizon.h"
#include "astro/moon.h"
#include "astro/time.h"
#include "core/numeric.h"
#include "core/text_fields.h"
#include "core/typed_entry.h"
#include "events/events_file.h"
#include "events/site_list.h"
#include "pointing/exposure.h"
#include "pointing/goto_time_entry.h"
#include "pointing/place.h"
#include "pointing/pointing.h"

namespace pointing {
namespace {

using astro::kDegPerRad;
using astro::kHoursPerRad;

// The messages of a solve in the order they are first said, each once.
struct Said {
  std::vector<std::string> messages;
  void operator()(const std::string& m) {
    if (std::find(messages.begin(), messages.end(), m) == messages.end()) messages.push_back(m);
  }
};

PointingSolution Refusal(const SolveInput& in, Outcome outcome, std::string problem, std::vector<std::string> said) {
  PointingSolution p;
  p.event = in.event;
  p.site = in.site;
  p.mode = in.mode;
  p.messages = std::move(said);
  p.outcome = outcome;
  p.problem = std::move(problem);
  return p;
}

// The astronomy's shared values (series, Sun table, TT - UT, refraction) with the calendar of
// jd's own date, whose powers of tau the place conversions read.
astro::AstroState OnDateOf(astro::AstroState a, double jd) {
  a.workDate.JD = jd;
  astro::JULCAL(a.workDate);
  astro::CALJUL(a.workDate);
  a.workDate.JD = jd;
  return a;
}

// The telescope's aperture and the camera's frame width once the input's buttons are
// pressed: a named telescope or camera of the settings replaces the one the start-up chose.
struct InstrumentInUse {
  double apertureCm = 0;
  float frameWidth = 0;
};

InstrumentInUse InstrumentOf(const app::MainState& loaded, const Instrument& chosen) {
  const app::Settings& settings = loaded.form3.settings;
  int scope = loaded.ScopeIndex, camera = loaded.CameraIndex;
  bool pressed = false;
  if (chosen.telescope >= 0 && app::TelescopeNamed(settings, chosen.telescope)) {
    scope = chosen.telescope;
    pressed = true;
  }
  if (chosen.camera >= 0 && app::CameraNamed(settings, chosen.camera)) {
    camera = chosen.camera;
    pressed = true;
  }
  if (!pressed || !app::ValidScope(scope)) return {loaded.Aperture, loaded.FrameWidth};
  const app::TelescopeValues v = app::TelescopeValuesOf(settings, scope, camera);
  return {v.aperture, v.frameWidth};
}

// The halt as the Goto frame takes it from its date and time texts, on the night `nights`
// from the event at eventJD.
double HaltOfTexts(const astro::WorkDate& shown, std::string_view time, int nights, double eventJD) {
  return HaltOnShownNight(InstantOfGotoTexts(shown.DateText, time), nights, eventJD);
}

astro::WorkDate Shown(double jd) {
  astro::WorkDate w;
  w.JD = jd;
  astro::JULCAL(w);
  return w;
}

}  // namespace

std::vector<std::string> GotoInstructions(const Goto& g) {
  const astro::WorkDate halt = Shown(g.haltJD);
  return {"1)  Set alignment UTC",
          halt.DateText + "  " + halt.TimeText,
          "2)  Centre telescope at these coordinates",
          PositionText(g.raHoursOfDate, g.decDegOfDate, true) + kFrameOfDate,
          PositionText(g.raHours, g.decDeg, true) + kFrameJ2000,
          "4)  Halt tracking at the time displayed"};
}

double MoonIlluminationAt(const astro::AstroState& a, const astro::Observer& site, double eventJD) {
  const std::optional<astro::MoonResults> moon = astro::MoonAt(a, site, eventJD + a.DeltaT);
  return moon ? moon->illum : 0;
}

PointingSolution SolveGoto(const SolveInput& in) {
  Said say;
  if (!in.files || !in.files->loaded) return Refusal(in, Outcome::NoFiles, "the working directory is not loaded", {});
  const app::MainState& loaded = in.files->state;
  if (in.event < 1 || in.event > loaded.EventCount)
    return Refusal(in, Outcome::NoSuchEvent,
                   "there is no event " + std::to_string(in.event) + " in " + (loaded.workDir / "Events.dat").string() +
                       ", which holds " + std::to_string(loaded.EventCount),
                   {});

  // The event as its date button chooses it: the site nearest home (else the site the
  // program had, when the event has it) is where the event's time and the target's
  // apparent place are taken, and where the Moon is rated.
  const int start = events::EventBlockStart(loaded, in.event);
  const int siteCount = core::IntOf(events::EventLine(loaded, start + 8));
  if (siteCount <= 0)
    return Refusal(in, Outcome::NoSuchSite, "event " + std::to_string(in.event) + " has no sites", {});
  if (in.site >= siteCount)
    return Refusal(in, Outcome::NoSuchSite,
                   "event " + std::to_string(in.event) + " has no site " + std::to_string(in.site) +
                       "; its sites are 0 to " + std::to_string(siteCount - 1),
                   {});
  int entry = events::NearestSite(loaded, start, siteCount);
  if (entry < 0) entry = loaded.CurrentSite >= 0 && loaded.CurrentSite < siteCount ? loaded.CurrentSite : 0;
  const double entryJD = events::SiteEventJD(loaded, start, entry);
  const int site = in.site >= 0 ? in.site : entry;
  const double eventJD = events::SiteEventJD(loaded, start, site);
  const astro::SitePosition place = events::SitePositionOf(loaded, start, site);
  const astro::Observer observer{place.latitude, place.longitude, loaded.RefractionOn};

  PointingSolution p;
  p.event = in.event;
  p.site = site;
  p.mode = core::Alignment::Goto;
  p.eventLine = events::EventLine(loaded, start);
  p.siteLine = events::EventLine(loaded, start + events::kHeaderLines + events::kSiteLines * site);
  p.eventJD = eventJD;
  p.observer = observer;

  const events::TargetPlace target = events::TargetOfBlock(loaded, start);
  const Place apparent =
      ToApparent(OnDateOf(loaded, entryJD), target.raHours / kHoursPerRad, target.decDeg / kDegPerRad, entryJD);
  p.target.raHours = target.raHours;
  p.target.decDeg = target.decDeg;
  p.target.raHoursOfDate = apparent.ra * kHoursPerRad;
  p.target.decDegOfDate = apparent.dec * kDegPerRad;
  const astro::AltAz seen = astro::HorizonAt(observer, eventJD, apparent.ra, apparent.dec);
  p.target.alt = seen.alt;
  p.target.az = seen.az;

  // The drift-scan exposure of the instrument in use.
  const InstrumentInUse instrument = InstrumentOf(loaded, in.instrument);
  const events::DriftScanDefaults drift =
      events::DriftScanDefaultsFor(instrument.frameWidth, target.decDeg, loaded.ExposureMargin);
  const DriftScan scan{.eventJD = eventJD, .exposureLength = drift.exposureLength,
                       .frameDriftTime = drift.frameDriftTime, .frameWidth = instrument.frameWidth,
                       .initiateShift = 0, .cameraFrame = loaded.ShowCameraFrame, .apertureCm = instrument.apertureCm};

  // The halt: the event's time at the entry site; another site's row takes the halt along
  // to its own event time; a typed time is put on the night shown; each day button moves it
  // a whole day. Each time the halt comes after the event the frame says so.
  double halt = HaltOfTexts(Shown(entryJD), Shown(entryJD).TimeText, 0, entryJD);
  int nights = 0;
  const auto report = [&](double at) {
    if (halt > at) say(kAfterEventMessage);
  };
  report(entryJD);
  if (in.site >= 0) {
    const bool follow = HaltShownAtEvent(halt, entryJD);
    const double shown = follow ? eventJD : halt;
    nights = follow ? 0 : NightsOfHalt(halt, eventJD);
    halt = HaltOfTexts(Shown(shown), Shown(shown).TimeText, nights, eventJD);
    report(eventJD);
  }
  if (!in.time.halt.empty()) {
    if (const std::optional<std::string> typed = core::ReadTypedTime(in.time.halt)) {
      halt = HaltOfTexts(Shown(halt), *typed, nights, eventJD);
      report(eventJD);
    } else {
      say(NotATimeOfDayMessage(in.time.halt));
    }
  }
  for (int k = 0; k < std::abs(in.time.dayOffset); ++k) {
    const int sign = in.time.dayOffset > 0 ? 1 : -1;
    const astro::WorkDate shown = Shown(halt);
    halt = InstantOfGotoTexts(shown.DateText, shown.TimeText) + sign * 1.0;
    nights += sign;
    report(eventJD);
  }

  if (p.target.alt < 0) {
    say(kNegativeAltitudeMessage);
    return Refusal(in, Outcome::BelowHorizon, {}, std::move(say.messages));
  }
  // A halt after the event leaves nothing to record.
  if (HaltTimingOf(scan, halt) == HaltTiming::AfterEvent) {
    PointingSolution refused = Refusal(in, Outcome::HaltAfterEvent, HaltTimingProblem(scan, halt), std::move(say.messages));
    refused.gotoJD = halt;
    return refused;
  }

  const GotoPlace ofDate = GotoOfDate(eventJD, halt, p.target.raHoursOfDate, p.target.decDegOfDate);
  const astro::AstroState onEventDate = OnDateOf(loaded, eventJD);
  const Place j2000 = ToJ2000(onEventDate, ofDate.raHours / kHoursPerRad, ofDate.decDeg / kDegPerRad, eventJD);
  Goto g;
  g.haltJD = halt;
  g.raHoursOfDate = ofDate.raHours;
  g.decDegOfDate = ofDate.decDeg;
  g.raHours = j2000.ra * kHoursPerRad;
  g.decDeg = j2000.dec * kDegPerRad;
  g.tooLate = HaltTimingOf(scan, halt) != HaltTiming::InTime;
  g.haltProblem = HaltTimingProblem(scan, halt);
  p.goTo = g;
  p.gotoJD = halt;
  p.prepointRaHours = g.raHours;
  p.prepointDecDeg = g.decDeg;
  const Place prepointOfDate = ToApparent(onEventDate, j2000.ra, j2000.dec, eventJD);
  p.prepointRaHoursOfDate = prepointOfDate.ra * kHoursPerRad;
  p.prepointDecDegOfDate = prepointOfDate.dec * kDegPerRad;
  p.instructions = GotoInstructions(g);
  p.exposure = ExposurePlanOf(scan);

  // The Moon and Sun as the site list was made: at the entry site's event time.
  astro::AstroState rated = loaded;
  rated.TargetRA = target.raHours;
  rated.TargetDec = target.decDeg;
  rated.StarMagnitude = static_cast<float>(core::Val(events::EventLine(loaded, start + 5)));
  std::vector<astro::SitePosition> sites;
  for (int j = 0; j < siteCount; ++j) sites.push_back(events::SitePositionOf(loaded, start, j));
  const astro::SitePosition entryPlace = sites[static_cast<std::size_t>(entry)];
  const events::SiteCircumstances c = events::CircumstancesOfSites(
      rated, {entryPlace.latitude, entryPlace.longitude, loaded.RefractionOn}, entryJD, sites);
  Circumstances& circumstances = p.circumstances;
  circumstances.moonRaHoursOfDate = c.moonRA * kHoursPerRad;
  circumstances.moonDecDegOfDate = c.moonDec * kDegPerRad;
  circumstances.moonIllumination = MoonIlluminationAt(loaded, observer, eventJD);
  circumstances.moonlight = c.moonlightText;
  circumstances.moonlightColour = c.moonlightColour;
  circumstances.moonAltitudeText = c.moonAltText[static_cast<std::size_t>(site)];
  circumstances.sunAltitudeText = c.sunAltText[static_cast<std::size_t>(site)];

  p.outcome = Outcome::Solved;
  p.messages = std::move(say.messages);
  return p;
}

}  // namespace pointing
