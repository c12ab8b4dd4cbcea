// starwick-cli solve: the pointing of one event for one site and mode, as the Pointing
// frame, the alignment-star list and the exposure frame show it.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "cli/json.h"
#include "cli/session.h"
#include "handlers/station_pack.h"
#include "core/format.h"
#include "core/text1252.h"
#include "handlers/pointing_solve.h"
#include "pointing/exposure.h"
#include "pointing/place.h"
#include "pointing/star_list.h"

namespace cli {
namespace {

// The largest day offset: three years of daily steps, each a full recomputation of the
// pointing.
constexpr double kMaxDayOffset = 1096;

// Texts from the solution and from messages pass through this before reaching the stream; numbers
// and the fixed ASCII labels are written as they are.
std::string U(const std::string& text) { return core::ToUtf8(text); }

// Messages come first, then the event and site, the target, the mode's instructions, the
// pre-point, the star list and the exposure timing, in the order the frames show them.
void WriteText(const pointing::PointingSolution& p, const std::vector<std::string>& messages, std::ostream& out) {
  for (const auto& m : messages) out << "message: " << U(m) << "\n";
  out << "Event " << p.event << "  " << U(p.eventLine) << "  site " << p.site << " " << U(p.siteLine) << "\n";
  out << "Target  alt " << core::Format(p.target.alt, "0.00") << "  az " << core::Format(p.target.az, "0.00") << "\n";
  for (const auto& line : p.instructions) out << U(line) << "\n";
  // A halt after the drift-scan Initiate time is marked as a star aligning too late is.
  if (p.goTo && !p.goTo->haltProblem.empty()) out << pointing::kTooLateMark << " " << U(p.goTo->haltProblem) << "\n";
  // The pre-point is written in J2000, and the frame label is appended straight after the
  // position.
  out << "Pre-point  " << U(pointing::PositionText(p.prepointRaHours, p.prepointDecDeg, true)) << pointing::kFrameJ2000
      << "\n";
  // The heading is written only with at least one star, but the list note below is written
  // whenever it has text, even with no stars.
  if (!p.candidates.empty()) {
    out << U(p.listHeading) << "\n";
    // A star without a mark gets a single space in the mark's place, so its magnitude is still
    // separated from the number.
    for (const auto& c : p.candidates)
      out << c.number << (c.mark.empty() ? " " : c.mark) << " " << c.magnitudeText << "  " << c.timeText << "  "
          << U(c.offsetText) << "\n";
  }
  if (!p.listNote.empty()) out << U(p.listNote) << "\n";
  // When `none` holds a reason there is no timing: the reason replaces the five timing lines.
  if (p.exposure.none) {
    out << U(*p.exposure.none) << "\n";
  } else {
    // These names must stay in the order of exposure.texts; the loop pairs them by index, so a
    // reordering would label every time wrongly.
    const char* names[] = {"Initiate", "Delay", "Shutter Open", "Expose", "Shutter Close"};
    for (int k = 0; k < 5; ++k) out << names[k] << "  " << p.exposure.texts[k] << "\n";
  }
  // The limiting-magnitude line is written whether or not there is timing.
  out << U(p.exposure.magnitudeText) << "\n";
}

// The solution as one JSON object; a station of several also gives its site's name.
void WriteObject(JsonWriter& j, const pointing::PointingSolution& p, const std::vector<std::string>& messages,
                 const charts::Station* station) {
  // Keys are written in a fixed order; scripts reading the output see the same shape for every
  // solved event, whatever the mode.
  j.BeginObject();
  j.Field("event", p.event);
  j.Field("site", p.site);
  // Only RunAllSites passes a station; a single solve passes nullptr, so its object has no
  // site_name.
  if (station) j.Field("site_name", U(station->name));
  j.Field("mode", ModeName(p.mode));
  j.Field("event_jd", p.eventJD, 6);
  j.Key("target");
  j.BeginObject();
  j.Field("ra_hours", p.target.raHours, 7);
  j.Field("dec_deg", p.target.decDeg, 6);
  j.Field("apparent_ra_hours", p.target.raHoursOfDate, 7);
  j.Field("apparent_dec_deg", p.target.decDegOfDate, 6);
  j.Field("altitude_deg", p.target.alt, 4);
  j.Field("azimuth_deg", p.target.az, 4);
  j.EndObject();
  j.Key("alignment");
  if (!p.alignment) {
    j.Number(std::nan(""), 0);  // null: Goto mode aligns on no star
  } else {
    const pointing::Alignment& a = *p.alignment;
    j.BeginObject();
    j.Field("star_ra_deg", a.raDeg, 6);
    j.Field("star_dec_deg", a.decDeg, 6);
    j.Field("magnitude", a.magnitude, 2);
    j.Field("jd", a.jd, 6);
    j.Field("star_altitude_deg", a.alt, 4);
    j.Field("star_azimuth_deg", a.az, 4);
    j.Field("axis", a.axis);
    j.Field("offset_deg", a.offsetDeg, 4);
    j.EndObject();
  }
  j.Key("prepoint");
  j.BeginObject();
  j.Field("ra_hours", p.prepointRaHours, 7);
  j.Field("dec_deg", p.prepointDecDeg, 6);
  j.EndObject();
  // goto_jd is written in every mode; the goto object below appears only when the solution has
  // one.
  j.Field("goto_jd", p.gotoJD, 6);
  if (p.goTo) {
    // The Goto coordinates in both frames: of date as the frame shows them, and J2000.
    j.Key("goto");
    j.BeginObject();
    j.Field("ra_hours_of_date", p.goTo->raHoursOfDate, 7);
    j.Field("dec_deg_of_date", p.goTo->decDegOfDate, 6);
    j.Field("ra_hours_j2000", p.goTo->raHours, 7);
    j.Field("dec_deg_j2000", p.goTo->decDeg, 6);
    j.Key("too_late");
    j.Bool(p.goTo->tooLate);
    // halt_problem is written even when empty, so the key is always present inside goto.
    j.Field("halt_problem", U(p.goTo->haltProblem));
    j.EndObject();
  }
  j.Key("stars");
  j.BeginArray();
  // The array is written even when empty; unlike the text form there is no heading.
  for (const auto& c : p.candidates) {
    j.BeginObject();
    j.Field("number", c.number);
    j.Field("ra_deg", c.raDeg, 6);
    j.Field("dec_deg", c.decDeg, 6);
    j.Field("jd", c.jd, 6);
    j.Field("magnitude_text", U(c.magnitudeText));
    j.Field("time_text", U(c.timeText));
    j.Field("offset_text", U(c.offsetText));
    j.Key("too_late");
    j.Bool(c.tooLate);
    j.Key("past");
    j.Bool(c.past);
    j.EndObject();
  }
  j.EndArray();
  // Written as an empty string when there is no note, so the key is always present.
  j.Field("star_list_note", U(p.listNote));
  // The lines the Pointing frame shows for this mode, in its order.
  j.Key("instructions");
  j.BeginArray();
  for (const auto& line : p.instructions) j.Text(U(line));
  j.EndArray();
  j.Key("exposure");
  j.BeginObject();
  // With no timing, the caption gets ": " and the reason appended, as the frame shows it; the five
  // timing fields below are still written from texts.
  j.Field("frame", U(std::string(pointing::kExposureFrameCaption) + (p.exposure.none ? ": " + *p.exposure.none : "")));
  const char* names[] = {"initiate", "delay", "shutter_open", "expose", "shutter_close"};
  for (int k = 0; k < 5; ++k) j.Field(names[k], U(p.exposure.texts[k]));
  j.Field("limiting_magnitude", U(p.exposure.magnitudeText));
  j.EndObject();
  // Messages come last here, whereas the text form prints them first.
  j.Key("messages");
  j.BeginArray();
  for (const auto& m : messages) j.Text(U(m));
  j.EndArray();
  j.EndObject();
}

// Every site of the event, each as `solve --site K` shows it, a site without a solution
// with its message; exit 1 once every site is listed when any has none.
int RunAllSites(const pointing::WorkingFiles& files, const pointing::SolveInput& in, bool json, std::ostream& out,
                std::ostream& err) {
  // The event is chosen once, and every site is solved with the same input; only the site, and in
  // Goto mode possibly the halt, differ.
  const charts::Stations stations = charts::SolveStations(files, in);
  // When no event could be chosen, nothing goes to `out`; the messages and the problem go to `err`
  // and the exit is a failure.
  if (!stations.chosen) {
    for (const auto& m : stations.messages) err << "message: " << U(m) << "\n";
    err << "starwick-cli: " << U(stations.problem) << "\n";
    return kExitFailed;
  }
  // The writer is built in both forms but only used with json, so text output never passes through
  // it.
  JsonWriter j(out);
  if (json) j.BeginArray();
  int unsolved = 0;
  for (const charts::Station& st : stations.list) {
    const pointing::PointingSolution& p = st.solution;
    const std::vector<std::string> messages = SolveMessages(files, p);
    if (p.solved()) {
      if (json)
        WriteObject(j, p, messages, &st);
      else
        WriteText(p, messages, out);
    } else {
      // An unsolved site still gets an entry: a short object with its problem and messages in
      // JSON, or a header and "No solution" line in text. The run goes on to the next site.
      ++unsolved;
      const std::string problem = U(charts::ProblemOf(p));
      if (json) {
        j.BeginObject();
        j.Field("event", in.event);
        j.Field("site", st.site);
        j.Field("site_name", U(st.name));
        j.Field("mode", ModeName(in.mode));
        j.Field("problem", problem);
        j.Key("messages");
        j.BeginArray();
        for (const auto& m : messages) j.Text(U(m));
        j.EndArray();
        j.EndObject();
      } else {
        for (const auto& m : messages) out << "message: " << U(m) << "\n";
        // The event line comes from the stations, and the site name from the station, since an
        // unsolved solution need not carry them.
        out << "Event " << in.event << "  " << U(stations.eventLine) << "  site " << st.site << " " << U(st.name)
            << "\nNo solution: " << problem << "\n";
      }
    }
    // A blank line follows every site in text, solved or not, so sites stay apart.
    if (!json) out << "\n";
  }
  if (json) {
    j.EndArray();
    j.Finish();
  }
  // Failure is reported only after every site has been written. For example, two failures among
  // five sites print "2 of 5 sites of event N have no solution" on err, and the exit is
  // kExitFailed.
  if (unsolved == 0) return 0;
  err << "starwick-cli: " << unsolved << " of " << stations.list.size() << " sites of event " << in.event
      << " have no solution\n";
  return kExitFailed;
}

int Run(const Args& args, std::ostream& out, std::ostream& err) {
  // The clash is caught before any file is loaded, so a wrong combination costs no loading.
  if (args.Has("all-sites") && args.Has("site")) return UsageError(args, "--all-sites and --site exclude each other", err);
  const auto dir = WorkDirectory(args, err);
  if (!dir) return kExitBadArguments;
  const pointing::WorkingFiles files = LoadFiles(*dir, args);
  if (!files.loaded) return ReportNotLoaded(files, *dir, err);

  // Every option is read into `in` before the all-sites branch, so each site of an all-sites run
  // gets the same choices.
  pointing::SolveInput in = EventInput(files, args, ModeOf(args));
  // Choice gives the index of the chosen word in the option's list (absolute is 0, relative 1, and
  // so on), or -1 when absent.
  in.offsetForm = args.Choice("form", -1);
  const int axis = args.Choice("axis", -1);
  // The choice index is mapped to a sign: absent (-1) gives 0, altitude (index 0) gives 1, azimuth
  // (index 1) gives -1. Reordering the axis choices in the registrar would swap the two axes.
  in.offsetAxis = axis < 0 ? 0 : axis == 0 ? 1 : -1;
  // The option's min and max keep this within ±1096 steps.
  in.time.dayOffset = args.Whole("day-offset", 0);
  // An absent halt is left empty, so in Goto mode with --all-sites each site halts at its own
  // event time.
  in.time.halt = args.Get("halt").value_or("");
  if (args.Has("all-sites")) return RunAllSites(files, in, args.Has("json"), out, err);
  const pointing::PointingSolution p = pointing::Solve(in);

  const std::vector<std::string> messages = SolveMessages(files, p);
  // On failure, `out` gets nothing: the messages and any problem go to err, so a script reading
  // stdout sees no partial solution.
  if (!p.solved()) {
    for (const auto& m : messages) err << "message: " << U(m) << "\n";
    if (!p.problem.empty()) err << "starwick-cli: " << U(p.problem) << "\n";
    return kExitFailed;
  }
  // A single solve writes one object, not an array, and no site name.
  if (args.Has("json")) {
    JsonWriter j(out);
    WriteObject(j, p, messages, nullptr);
    j.Finish();
  } else {
    WriteText(p, messages, out);
  }
  return 0;
}

// Run is given as the command's action. The order of each choice list sets the indexes that Run
// maps: the axis mapping depends on altitude coming before azimuth.
const Registrar kRegistrar{
    {.name = "solve",
     .summary = "the pointing of an event",
     .description =
         "Shows the pointing of event N: the pre-point, the alignment star and its offsets, the\n"
         "nine alignment stars and the exposure timing, as text or as JSON. An event with no\n"
         "solution (its target below the horizon, no alignment star that reaches it) gives the\n"
         "program's message and exit code 1. With --all-sites every site of the event is\n"
         "solved with the same choices and listed, a site without a solution with its message.",
     .options = {EventOption(), SiteOption(), ModeOption(true),
                 {.name = "form", .kind = OptionKind::Choice, .help = "the form of the offsets",
                  .choices = {"absolute", "relative", "turns", "fields"}},
                 {.name = "axis", .kind = OptionKind::Choice, .help = "offset in altitude or in azimuth (altaz mode)",
                  .choices = {"altitude", "azimuth"}},
                 {.name = "day-offset", .kind = OptionKind::Whole, .value = "D",
                  .help = "move the alignment time, or the Goto halt, by D steps of the day buttons (-1096 to 1096)",
                  .min = -kMaxDayOffset, .max = kMaxDayOffset},
                 {.name = "halt", .kind = OptionKind::Time, .value = "HH:MM:SS", .help = "the halt time in Goto mode, within the 24 hours before the event"},
                 {.name = "all-sites",
                  .help = "every site of the event, in site order; exit 1, after listing them all,\n"
                          "when a site has no solution. In Goto mode without --halt each site halts\n"
                          "at its own event time"},
                 {.name = "json", .help = "one JSON object instead of text (with --all-sites an array)"}},
     .run = Run}};

}  // namespace
}  // namespace cli
