#include "pointing/goto_time_entry.h"

#include <cmath>
#include <optional>
#include <string>

#include "astro/time.h"
#include "core/typed_entry.h"

namespace pointing {

std::string NotATimeOfDayMessage(std::string_view typed) {
  return "Goto time \"" + std::string(typed) +
         "\" is not a time of day: type it as HH:MM:SS, for example 21:30:00. The previous time is kept.";
}

bool TakeTypedGotoTime(app::MainState& s, app::Services& io) {
  core::Control& box = s.form1.UTtime;
  if (const std::optional<std::string> time = core::ReadTypedTime(box.caption)) {
    box.caption = *time;
    return true;
  }
  io.dialogs.Message(NotATimeOfDayMessage(box.caption));
  // The box goes back to the time last applied, which the Goto date beside it shows too.
  if (s.GotoJD > 0) {
    astro::WorkDate shown;
    shown.JD = s.GotoJD;
    astro::JULCAL(shown);
    box.caption = shown.TimeText;
  } else {
    box.caption = s.workDate.TimeText;
  }
  return false;
}

namespace {

// Half a second: a halt typed at the event's own second belongs to the event's night even
// when the event falls a fraction of a second earlier.
constexpr double kTolerance = 0.5 / 86400;

}  // namespace

double HaltOnShownNight(double typedJD, int nights, double eventJD) {
  const double latest = eventJD + nights + kTolerance;
  return typedJD + std::floor(latest - typedJD);
}

bool HaltShownAtEvent(double haltJD, double eventJD) {
  const astro::WorkDate halt = astro::ShownInstant(haltJD), event = astro::ShownInstant(eventJD);
  return halt.DateText == event.DateText && halt.TimeText == event.TimeText;
}

int NightsOfHalt(double haltJD, double eventJD) {
  int nights = static_cast<int>(std::ceil(haltJD - eventJD - kTolerance));
  // The rounding of the sum in HaltOnShownNight decides at a whole night's bound.
  while (HaltOnShownNight(haltJD, nights, eventJD) < haltJD) ++nights;
  while (HaltOnShownNight(haltJD, nights - 1, eventJD) >= haltJD) --nights;
  return nights;
}

}  // namespace pointing
