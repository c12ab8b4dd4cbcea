// starwick-cli mount: drives a Goto mount through INDI for one event, as the Mount window
// does: connects, slews to the Coords3 position (with --slew), waits until the halt time,
// switches tracking off on the second and prints where the mount stands and how far the
// sky will turn until the event.
#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "astro/constants.h"
#include "cli/json.h"
#include "cli/session.h"
#include "core/text1252.h"
#include "handlers/pointing_solve.h"
#include "indi/indi_mount.h"
#include "pointing/mount_plan.h"
#include "pointing/place.h"
#include "pointing/pointing.h"

namespace cli {
namespace {

// Sidereal seconds per solar second: how fast right ascension grows under a halted mount.
constexpr double kSiderealRate = 1.00273790935;

struct Options {
  platform::MountAddress address;
  bool slew = false, json = false;
  std::string halt;
  double lowest = pointing::kLowestSlewAltitude;
};

Options ReadOptions(const Args& args) {
  Options o;
  o.halt = args.Get("halt").value_or("");
  o.slew = args.Has("slew");
  o.json = args.Has("json");
  o.lowest = args.Number("lowest", pointing::kLowestSlewAltitude);
  return o;
}

int Run(const Args& args, std::ostream& out, std::ostream& err) {
  // The mount moves and halts on the computer's clock: a fixed program clock would make it
  // wait for a day that is not today.
  if (args.Has("now")) return UsageError(args, "mount acts on the computer's clock and does not take --now", err);
  Options o = ReadOptions(args);
  if (!platform::ParseMountAddress(*args.Get("indi"), o.address))
    return UsageError(args, "--indi is HOST:PORT, not " + Quoted(*args.Get("indi")), err);
  o.address.device = *args.Get("device");
  if (o.address.device.empty()) return UsageError(args, "--device needs the name of the mount's INDI device", err);
  const auto dir = WorkDirectory(args, err);
  if (!dir) return kExitBadArguments;
  auto fail = [&](const std::string& why) {
    err << "starwick-cli: " << core::ToUtf8(why) << "\n";
    return kExitFailed;
  };

  // Goto mode: the halt time (--halt, else the event's) and the coordinates, solved for the
  // site. An event with nothing to point at (its target below the horizon) is said, not
  // slewed to; a halt after the event is refused below, once it is known not to have passed.
  const pointing::WorkingFiles files = LoadFiles(*dir, args);
  if (!files.loaded) return ReportNotLoaded(files, *dir, err);
  pointing::SolveInput in = EventInput(files, args, core::Alignment::Goto);
  in.time.halt = o.halt;
  const pointing::PointingSolution p = pointing::Solve(in);
  const auto nowJD = [] { return platform::JulianDateOf(std::chrono::system_clock::now()); };
  if (p.outcome == pointing::Outcome::HaltAfterEvent) {
    if (p.gotoJD <= nowJD()) return fail("The halt time has passed.");
    return fail(p.problem);
  }
  if (!p.solved()) {
    for (const std::string& m : SolveMessages(files, p)) err << "message: " << core::ToUtf8(m) << "\n";
    if (!p.problem.empty()) err << "starwick-cli: " << core::ToUtf8(p.problem) << "\n";
    return kExitFailed;
  }
  const pointing::MountTarget target = pointing::MountTargetOf(p);
  if (!target.valid) return fail(target.why);
  // Refused before anything moves: a halt already past, or after Initiate.
  if (target.haltJD <= nowJD()) return fail("The halt time has passed.");
  if (!target.haltProblem.empty()) return fail(target.haltProblem);

  indi::IndiMount mount;
  platform::MountReply r = mount.Connect(o.address);
  if (!r.ok) return fail(r.message);
  if (o.slew) {
    const std::string no = pointing::SlewRefusal(target, mount.Status(), nowJD(), o.lowest);
    if (!no.empty()) return fail(no);
    err << core::ToUtf8(pointing::SlewQuestion(target, nowJD())) << "\n";
    r = platform::SlewAndWait(mount, target.raHours, target.decDeg, nullptr);
    if (!r.ok) return fail(r.message);
  }
  if (std::string no = pointing::ArmRefusal(target, mount.Status(), nowJD()); !no.empty()) return fail(no);
  platform::WallTime haltedAt;
  r = platform::HaltAt(mount, platform::WallTimeOfJulianDate(target.haltJD), nullptr, &haltedAt);
  if (!r.ok) {
    mount.Disconnect();
    return fail(r.message);
  }
  // The first position the device reports after the halt.
  platform::WaitForMount(mount, [&](const platform::MountStatus& m) { return m.positionTime > haltedAt || !m.connected; },
                         std::chrono::seconds(5));
  const platform::MountStatus m = mount.Status();
  mount.Disconnect();
  if (m.fault) return fail(m.message);
  if (!m.havePosition) return fail("The mount reported no position after the halt.");

  // From the reading to the event the sky turns on; so does the mount's right ascension.
  const double readJD = platform::JulianDateOf(m.positionTime);
  const double drift = (p.eventJD - readJD) * 86400 * kSiderealRate;  // seconds of right ascension
  const double atEvent = std::fmod(m.raHours + drift / 3600 + 48, 24.0);
  const std::string halted = pointing::HaltedText(platform::JulianDateOf(haltedAt));
  if (o.json) {
    JsonWriter j(out);
    j.BeginObject();
    j.Field("event", p.event);
    j.Field("site", p.site);
    j.Field("halted", halted);
    j.Field("halt_jd", target.haltJD, 8);
    j.Field("halt_delay_ms", std::chrono::duration<double, std::milli>(haltedAt - platform::WallTimeOfJulianDate(target.haltJD)).count(), 1);
    j.Field("slewed", o.slew ? 1 : 0);
    j.Key("goto");
    j.BeginObject();
    j.Field("ra_hours_of_date", target.raHours, 7);
    j.Field("dec_deg_of_date", target.decDeg, 6);
    j.EndObject();
    j.Key("mount");
    j.BeginObject();
    j.Field("ra_hours_of_date", m.raHours, 7);
    j.Field("dec_deg_of_date", m.decDeg, 6);
    j.Field("read_jd", readJD, 8);
    j.Key("tracking");
    j.Bool(m.tracking);
    j.EndObject();
    j.Field("drift_seconds_until_event", drift, 2);
    j.Field("mount_ra_hours_at_event", atEvent, 7);
    j.Field("target_ra_hours_of_date", p.target.raHoursOfDate, 7);
    j.EndObject();
    j.Finish();
  } else {
    out << halted << "\n";
    out << "Mount  " << core::ToUtf8(pointing::PositionText(m.raHours, m.decDeg, true) + pointing::kFrameOfDate)
        << (m.tracking ? "  still tracking" : "") << "\n";
    char line[200];
    const long tenths = std::lround(atEvent * 36000) % 864000;
    std::snprintf(line, sizeof line,
                  "Drift until the event  %.1f s of right ascension; the mount's right ascension then %02ldh %02ldm %04.1fs",
                  drift, tenths / 36000, tenths / 600 % 60, tenths % 600 / 10.0);
    out << line << "\n";
    out << "Target  " << core::ToUtf8(pointing::PositionText(p.target.raHoursOfDate, p.target.decDegOfDate, true) + pointing::kFrameOfDate)
        << " at the event\n";
  }
  return 0;
}

const Registrar kRegistrar{
    {.name = "mount",
     .summary = "drive a Goto mount through INDI and halt it on time",
     .description =
         "Connects to the INDI server at HOST:PORT and its mount NAME, slews it to the Goto\n"
         "position of event N (with --slew; refused when the position stands below the lowest\n"
         "altitude now, at the halt time or at any moment between), waits until the halt time\n"
         "(--halt, else the event's time) on the computer's clock, switches tracking off on that\n"
         "second and prints the mount's position of date and the drift until the event. The halt\n"
         "counts only when the device reports its tracking off. Exit code 1, with a message,\n"
         "when the server is not there, the device is unknown, the slew fails, the halt time has\n"
         "passed or falls after the event or the exposure's Initiate time, or the device does not\n"
         "confirm the halt. Acts on the computer's clock: --now is refused.",
     .options = {EventOption(), SiteOption(),
                 {.name = "indi", .kind = OptionKind::Text, .value = "HOST:PORT",
                  .help = "the INDI server (indiserver, KStars/Ekos); its port is usually 7624", .required = true},
                 {.name = "device", .kind = OptionKind::Text, .value = "NAME",
                  .help = "the mount's INDI device, as the server announces it", .required = true},
                 {.name = "slew", .help = "slew to the Goto position first (the telescope moves)"},
                 {.name = "halt", .kind = OptionKind::Time, .value = "HH:MM:SS",
                  .help = "the halt time (UTC), within the 24 hours before the event"},
                 {.name = "lowest", .kind = OptionKind::Number, .value = "DEG", .help = "the lowest altitude of a slew (default 10)",
                  .min = 0, .max = 80},
                 {.name = "json", .help = "one JSON object instead of text"}},
     .run = Run}};

}  // namespace
}  // namespace cli
