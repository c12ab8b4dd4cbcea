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

// The names of the instrument's telescope and camera as the settings give them.
void NameInstrument(const app::Settings& settings, InstrumentInUse& in) {
  in.telescopeName = app::ValidScope(in.telescope) ? settings.Telescopes[static_cast<std::size_t>(in.telescope)].Name : "";
  in.cameraName = in.camera >= 0 && in.camera < 3 ? settings.Cameras[static_cast<std::size_t>(in.camera)].Name : "";
}

// The instrument once the input's buttons are pressed: a named telescope or camera of the
// settings replaces the one the start-up chose.
InstrumentInUse InstrumentOf(const app::MainState& loaded, const Instrument& chosen) {
  const app::Settings& settings = loaded.form3.settings;
  // A button stands for the telescope or camera the saved settings name, as its caption
  // reads; the values behind it are those of the settings.
  const app::Settings& named = loaded.form3.saved;
  InstrumentInUse in = InstrumentInUseOf(loaded);
  bool pressed = false;
  if (chosen.telescope >= 0 && app::TelescopeNamed(named, chosen.telescope)) {
    in.telescope = chosen.telescope;
    pressed = true;
  }
  if (chosen.camera >= 0 && app::CameraNamed(named, chosen.camera)) {
    in.camera = chosen.camera;
    pressed = true;
  }
  if (pressed && app::ValidScope(in.telescope)) {
    const app::TelescopeValues v = app::TelescopeValuesOf(settings, in.telescope, in.camera);
    in.apertureCm = v.aperture;
    in.frameWidth = v.frameWidth;
    in.frameHeight = v.frameHeight;
    in.fieldHigh = v.fieldHigh;
  }
  NameInstrument(named, in);
  return in;
}

astro::WorkDate Shown(double jd) {
  astro::WorkDate w;
  w.JD = jd;
  astro::JULCAL(w);
  return w;
}

// The instant the Goto frame's texts give when it shows shownJD: its date with its time, or
// with the time typed into it.
double InstantOfFrame(double shownJD, std::optional<std::string_view> typed = std::nullopt) {
  const astro::WorkDate shown = Shown(shownJD);
  astro::WorkDate read;
  astro::PutDateTime(read, shown.DateText, typed ? *typed : std::string_view(shown.TimeText));
  return read.JD;
}

// The event as its date button chooses it, and the site solved. The event is chosen at the
// site nearest home (else at the site the program had, when the event has it): there the
// event's time gives the target's apparent place and the Moon is rated.
struct ChosenEvent {
  int start = 0;      // the event's first line
  int siteCount = 0;
  int entry = 0;      // the site the event is chosen at
  int site = 0;       // the site solved
  double entryJD = 0, eventJD = 0;
};

ChosenEvent ChooseEvent(const app::MainState& loaded, const SolveInput& in) {
  ChosenEvent c;
  c.start = events::EventBlockStart(loaded, in.event);
  c.siteCount = core::IntOf(events::EventLine(loaded, c.start + 8));
  c.entry = events::NearestSite(loaded, c.start, c.siteCount);
  if (c.entry < 0) c.entry = loaded.CurrentSite >= 0 && loaded.CurrentSite < c.siteCount ? loaded.CurrentSite : 0;
  c.site = in.site >= 0 ? in.site : c.entry;
  return c;
}

// The refusal of an input that names no event of the loaded files, or nothing.
std::optional<PointingSolution> NoSuchEvent(const SolveInput& in) {
  if (!in.files || !in.files->loaded) return Refusal(in, Outcome::NoFiles, "the working directory is not loaded", {});
  const app::MainState& loaded = in.files->state;
  if (in.event >= 1 && in.event <= loaded.EventCount) return std::nullopt;
  return Refusal(in, Outcome::NoSuchEvent,
                 "there is no event " + std::to_string(in.event) + " in " + (loaded.workDir / "Events.dat").string() +
                     ", which holds " + std::to_string(loaded.EventCount),
                 {});
}

// The refusal of a site the chosen event does not have, or nothing.
std::optional<PointingSolution> NoSuchSite(const SolveInput& in, const ChosenEvent& c) {
  if (c.siteCount <= 0) return Refusal(in, Outcome::NoSuchSite, "event " + std::to_string(in.event) + " has no sites", {});
  if (in.site < c.siteCount) return std::nullopt;
  return Refusal(in, Outcome::NoSuchSite,
                 "event " + std::to_string(in.event) + " has no site " + std::to_string(in.site) + "; its sites are 0 to " +
                     std::to_string(c.siteCount - 1),
                 {});
}

// The target: J2000 as the event gives it, apparent at the event's time where it is chosen,
// and its altitude and azimuth at the site solved.
Target TargetOf(const app::MainState& loaded, const ChosenEvent& c, const astro::Observer& site) {
  const events::TargetPlace j2000 = events::TargetOfBlock(loaded, c.start);
  const Place apparent =
      ToApparent(OnDateOf(loaded, c.entryJD), j2000.raHours / kHoursPerRad, j2000.decDeg / kDegPerRad, c.entryJD);
  const astro::AltAz seen = astro::HorizonAt(site, c.eventJD, apparent.ra, apparent.dec);
  return {j2000.raHours, j2000.decDeg, apparent.ra * kHoursPerRad, apparent.dec * kDegPerRad, seen.alt, seen.az};
}

// The drift-scan exposure of the instrument in use, with the defaults choosing an event gives.
DriftScan DriftScanAt(const app::MainState& loaded, const InstrumentInUse& instrument, const Target& target,
                      double eventJD) {
  const events::DriftScanDefaults drift =
      events::DriftScanDefaultsFor(instrument.frameWidth, target.decDeg, loaded.ExposureMargin);
  return {.eventJD = eventJD, .exposureLength = drift.exposureLength, .frameDriftTime = drift.frameDriftTime,
          .frameWidth = instrument.frameWidth, .initiateShift = 0, .cameraFrame = instrument.cameraFrame,
          .apertureCm = instrument.apertureCm};
}

// The halt as the Goto frame leaves it: the event's time where the event is chosen; another
// site's row takes a halt at the event's time along to its own event time (another halt
// stays on its date); a typed time is put on the night shown; each day button moves it a
// whole day. Each time the halt comes after the event the frame says so.
double HaltOf(const ChosenEvent& c, const SolveInput& in, Said& say) {
  double halt = HaltOnShownNight(InstantOfFrame(c.entryJD), 0, c.entryJD);
  int nights = 0;
  const auto report = [&](double eventJD) {
    if (halt > eventJD) say(kAfterEventMessage);
  };
  report(c.entryJD);
  if (in.site >= 0) {
    const bool follow = HaltShownAtEvent(halt, c.entryJD);
    nights = follow ? 0 : NightsOfHalt(halt, c.eventJD);
    halt = HaltOnShownNight(InstantOfFrame(follow ? c.eventJD : halt), nights, c.eventJD);
    report(c.eventJD);
  }
  if (!in.time.halt.empty()) {
    if (const std::optional<std::string> typed = core::ReadTypedTime(in.time.halt)) {
      halt = HaltOnShownNight(InstantOfFrame(halt, *typed), nights, c.eventJD);
      report(c.eventJD);
    } else {
      say(NotATimeOfDayMessage(in.time.halt));
    }
  }
  const int sign = in.time.dayOffset > 0 ? 1 : -1;
  for (int k = 0; k < std::abs(in.time.dayOffset); ++k) {
    halt = InstantOfFrame(halt) + sign * 1.0;
    report(c.eventJD);
  }
  return halt;
}

// Where the mount is driven for a halt: the target's place of date at the event, turned
// back by the sidereal time from the halt; the same place in J2000.
Goto GotoOf(const astro::AstroState& onEventDate, const Target& target, double eventJD, double halt,
            const DriftScan& scan) {
  const GotoPlace ofDate = GotoOfDate(eventJD, halt, target.raHoursOfDate, target.decDegOfDate);
  const Place j2000 = ToJ2000(onEventDate, ofDate.raHours / kHoursPerRad, ofDate.decDeg / kDegPerRad, eventJD);
  Goto g;
  g.haltJD = halt;
  g.raHoursOfDate = ofDate.raHours;
  g.decDegOfDate = ofDate.decDeg;
  g.raHours = j2000.ra * kHoursPerRad;
  g.decDeg = j2000.dec * kDegPerRad;
  g.tooLate = HaltTimingOf(scan, halt) != HaltTiming::InTime;
  g.haltProblem = HaltTimingProblem(scan, halt);
  return g;
}

// The Moon and Sun as the site list gives them, made when the event is chosen: the Moon at
// the event's time where it is chosen, rated against the target; the Moon's and the Sun's
// altitude at the site solved (at that same time); the Moon's illuminated fraction at the
// site solved, at its event time.
Circumstances CircumstancesOf(const app::MainState& loaded, const ChosenEvent& c, const Target& target,
                              const astro::Observer& site) {
  astro::AstroState rated = loaded;
  rated.TargetRA = target.raHours;
  rated.TargetDec = target.decDeg;
  rated.StarMagnitude = static_cast<float>(core::Val(events::EventLine(loaded, c.start + 5)));
  const std::vector<astro::SitePosition> sites = events::SitePositionsOf(loaded, c.start, c.siteCount);
  const astro::SitePosition entry = sites[static_cast<std::size_t>(c.entry)];
  const events::SiteCircumstances list =
      events::CircumstancesOfSites(rated, {entry.latitude, entry.longitude, loaded.RefractionOn}, c.entryJD, sites);
  Circumstances out;
  out.moonRaHoursOfDate = list.moonRA * kHoursPerRad;
  out.moonDecDegOfDate = list.moonDec * kDegPerRad;
  out.moonIllumination = MoonIlluminationAt(loaded, site, c.eventJD);
  out.moonlight = list.moonlightText;
  out.moonlightColour = list.moonlightColour;
  out.moonAltitudeText = list.moonAltText[static_cast<std::size_t>(c.site)];
  out.sunAltitudeText = list.sunAltText[static_cast<std::size_t>(c.site)];
  return out;
}

}  // namespace

std::optional<double> ChosenEventJD(const WorkingFiles& files, int event) {
  SolveInput in;
  in.files = &files;
  in.event = event;
  if (NoSuchEvent(in)) return std::nullopt;
  const ChosenEvent c = ChooseEvent(files.state, in);
  if (c.siteCount <= 0) return std::nullopt;
  return events::SiteEventJD(files.state, c.start, c.entry);
}

InstrumentInUse InstrumentInUseOf(const app::MainState& s) {
  InstrumentInUse in;
  in.telescope = s.ScopeIndex;
  in.camera = s.CameraIndex;
  in.apertureCm = s.Aperture;
  in.frameWidth = s.FrameWidth;
  in.frameHeight = s.FrameHeight;
  in.fieldHigh = s.FieldHigh;
  in.cameraFrame = s.ShowCameraFrame;
  NameInstrument(s.form3.saved, in);
  return in;
}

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
  if (std::optional<PointingSolution> refused = NoSuchEvent(in)) return *std::move(refused);
  const app::MainState& loaded = in.files->state;
  ChosenEvent c = ChooseEvent(loaded, in);
  if (std::optional<PointingSolution> refused = NoSuchSite(in, c)) return *std::move(refused);
  c.entryJD = events::SiteEventJD(loaded, c.start, c.entry);
  c.eventJD = events::SiteEventJD(loaded, c.start, c.site);
  const astro::SitePosition place = events::SitePositionOf(loaded, c.start, c.site);

  PointingSolution p;
  p.event = in.event;
  p.site = c.site;
  p.mode = core::Alignment::Goto;
  p.eventLine = events::EventLine(loaded, c.start);
  p.siteLine = events::EventLine(loaded, c.start + events::kHeaderLines + events::kSiteLines * c.site);
  p.eventJD = c.eventJD;
  p.observer = {place.latitude, place.longitude, loaded.RefractionOn};
  p.target = TargetOf(loaded, c, p.observer);
  p.instrument = InstrumentOf(loaded, in.instrument);
  const DriftScan scan = DriftScanAt(loaded, p.instrument, p.target, c.eventJD);
  Said say;
  const double halt = HaltOf(c, in, say);

  if (p.target.alt < 0) {
    say(kNegativeAltitudeMessage);
    p.outcome = Outcome::BelowHorizon;
    p.messages = std::move(say.messages);
    return p;
  }
  // A halt after the event leaves nothing to record.
  if (HaltTimingOf(scan, halt) == HaltTiming::AfterEvent) {
    p.outcome = Outcome::HaltAfterEvent;
    p.problem = HaltTimingProblem(scan, halt);
    p.messages = std::move(say.messages);
    p.gotoJD = halt;
    return p;
  }

  const astro::AstroState onEventDate = OnDateOf(loaded, c.eventJD);
  p.goTo = GotoOf(onEventDate, p.target, c.eventJD, halt, scan);
  p.gotoJD = halt;
  p.prepointRaHours = p.goTo->raHours;
  p.prepointDecDeg = p.goTo->decDeg;
  const Place prepointOfDate =
      ToApparent(onEventDate, p.goTo->raHours / kHoursPerRad, p.goTo->decDeg / kDegPerRad, c.eventJD);
  p.prepointRaHoursOfDate = prepointOfDate.ra * kHoursPerRad;
  p.prepointDecDegOfDate = prepointOfDate.dec * kDegPerRad;
  p.instructions = GotoInstructions(*p.goTo);
  p.exposure = ExposurePlanOf(scan);
  p.circumstances = CircumstancesOf(loaded, c, p.target, p.observer);
  p.outcome = Outcome::Solved;
  p.messages = std::move(say.messages);
  return p;
}

}  // namespace pointing
