// starwick-cli solve: the pointing of one event for one site and mode, as the Pointing
// frame, the alignment-star list and the exposure frame show it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "astro/constants.h"
#include "charts/chart_star_list.h"
#include "charts/projection.h"
#include "cli/json.h"
#include "cli/session.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/text1252.h"
#include "core/text_fields.h"
#include "events/events_file.h"
#include "events/navigator.h"
#include "events/site_list.h"
#include "handlers/events_file_handlers.h"
#include "handlers/modes_handlers.h"
#include "handlers/navigator_handlers.h"
#include "handlers/offsets_handlers.h"
#include "handlers/pointing_handlers.h"
#include "handlers/site_list_handlers.h"
#include "handlers/star_list_handlers.h"
#include "pointing/modes.h"
#include "pointing/offsets.h"
#include "pointing/pointing.h"
#include "pointing/star_list.h"

namespace cli {
namespace {

using astro::kDegPerRad;

// The largest day offset: three years of daily steps, each a full recomputation of the
// pointing.
constexpr double kMaxDayOffset = 1096;

struct Options {
  int event = 0;
  int site = -1;   // -1: the site nearest home
  core::Alignment mode = core::Alignment::Altazimuth;
  int form = -1;   // -1: as the program starts
  int axis = 0;    // 0: as the program starts; 1 altitude, -1 azimuth
  int dayOffset = 0;
  std::string halt;
  bool json = false;
};

Options ReadOptions(const Args& args) {
  Options o;
  o.event = args.Whole("event", 0);
  o.site = args.Whole("site", -1);
  o.mode = ModeOf(args);
  o.form = args.Choice("form", -1);
  const int axis = args.Choice("axis", -1);
  o.axis = axis < 0 ? 0 : axis == 0 ? 1 : -1;
  o.dayOffset = args.Whole("day-offset", 0);
  o.halt = args.Get("halt").value_or("");
  o.json = args.Has("json");
  return o;
}

struct Listed {
  int number;
  const app::MainState::Candidate* row;
  bool tooLate, past;
  std::string mark;
};

// The stars the list shows, by their numbers: the list a drawing of the chart fills (the
// headless command draws no chart, so it fills the list for the chart's frame itself).
std::vector<Listed> ListedStars(app::MainState& s) {
  std::vector<Listed> listed;
  for (const pointing::ListedStar& l : charts::ShowStarList(s, charts::MainChartFrame(s)))
    listed.push_back({l.number, &s.CandidateTable[l.row], l.tooLate, l.past, pointing::ListedMark(l)});
  return listed;
}

const char* AxisName(const app::MainState& s) {
  if (s.AlignmentMode == core::Alignment::Equatorial) return "declination";
  return s.OffsetAxis == 1 ? "altitude" : "azimuth";
}

double AlignmentJD(const app::MainState& s) {
  return s.AlignmentMode == core::Alignment::Altazimuth ? s.CandidateTable[s.ChosenRows[0]].jd : s.AlignJD;
}

double AlignmentOffset(const app::MainState& s) {
  return s.AlignmentMode == core::Alignment::Altazimuth ? s.AlignOffset : -s.CandidateTable[0].offset;
}

std::string U(const std::string& text) { return core::ToUtf8(text); }

void WriteText(const app::MainState& s, const std::vector<Listed>& stars, const std::string& site,
               const std::vector<std::string>& messages, std::ostream& out) {
  const app::Form1& f = s.form1;
  for (const auto& m : messages) out << "message: " << U(m) << "\n";
  out << "Event " << s.SelectedEvent << "  " << U(events::EventLine(s, s.SelectedBlock)) << "  site " << s.CurrentSite
      << " " << U(site) << "\n";
  out << "Target  alt " << core::Format(s.TargetAlt, "0.00") << "  az " << core::Format(s.TargetAz, "0.00") << "\n";
  if (s.AlignmentMode == core::Alignment::Goto) {
    out << "1)  Set alignment UTC\n" << U(f.UTdate.caption) << "  " << U(f.UTtime.caption) << "\n";
    out << "2)  Centre telescope at these coordinates\n" << U(f.Coords3.caption) << "\n"
        << U(f.GotoJ2000.caption) << "\n";
    out << "4)  Halt tracking at the time displayed\n";
    // A halt after the drift-scan Initiate time is marked as a star aligning too late is.
    const std::string late = pointing::HaltTimingProblem(s, s.GotoJD);
    if (!late.empty()) out << pointing::kTooLateMark << " " << U(late) << "\n";
  } else {
    out << U(f.Coords2.caption) << "\n";
    out << U(f.Procedure2.caption) << "\n" << U(f.Procedure3.caption) << "\n";
    out << U(f.UTalign.caption) << "\n";
    out << U(f.Procedure4.caption) << "\n" << U(f.ScopeOffset.caption) << "\n";
  }
  out << "Pre-point  " << U(pointing::PositionText(s.PrepointRA, s.PrepointDec, true)) << pointing::kFrameJ2000 << "\n";
  if (!stars.empty()) {
    out << U(f.Heading.caption) << "\n";
    for (const auto& l : stars)
      out << l.number << (l.mark.empty() ? " " : l.mark) << " " << l.row->magText << "  "
          << l.row->timeText << "  " << U(l.row->offsetText) << "\n";
  }
  if (s.AlignmentMode != core::Alignment::Goto && !f.StarListNote.caption.empty()) out << U(f.StarListNote.caption) << "\n";
  if (auto why = pointing::NoExposureText(s)) {
    out << U(*why) << "\n";
  } else {
    const char* names[] = {"Initiate", "Delay", "Shutter Open", "Expose", "Shutter Close"};
    for (int k = 0; k < 5; ++k) out << names[k] << "  " << f.Exposure[k].caption << "\n";
  }
  out << U(f.Magnitude.caption) << "\n";
}

void WriteJson(const app::MainState& s, const std::vector<Listed>& stars, const std::vector<std::string>& messages,
               std::ostream& out) {
  const app::Form1& f = s.form1;
  JsonWriter j(out);
  j.BeginObject();
  j.Field("event", s.SelectedEvent);
  j.Field("site", s.CurrentSite);
  j.Field("mode", ModeName(s.AlignmentMode));
  j.Field("event_jd", s.EventJD, 6);
  j.Key("target");
  j.BeginObject();
  j.Field("ra_hours", s.TargetRA, 7);
  j.Field("dec_deg", s.TargetDec, 6);
  j.Field("apparent_ra_hours", s.TargetAppRA, 7);
  j.Field("apparent_dec_deg", s.TargetAppDec, 6);
  j.Field("altitude_deg", s.TargetAlt, 4);
  j.Field("azimuth_deg", s.TargetAz, 4);
  j.EndObject();
  j.Key("alignment");
  if (s.AlignmentMode == core::Alignment::Goto) {
    j.Number(std::nan(""), 0);  // null: Goto mode aligns on no star
  } else {
    const auto& star = s.StarTable[s.FirstStar];
    j.BeginObject();
    j.Field("star_ra_deg", star[app::kStarRA] * kDegPerRad, 6);
    j.Field("star_dec_deg", star[app::kStarDec] * kDegPerRad, 6);
    j.Field("magnitude", star[app::kStarMag], 2);
    j.Field("jd", AlignmentJD(s), 6);
    const pointing::Horizon shown = pointing::ShownStarHorizon(s);
    j.Field("star_altitude_deg", shown.alt, 4);
    j.Field("star_azimuth_deg", shown.az, 4);
    j.Field("axis", AxisName(s));
    j.Field("offset_deg", AlignmentOffset(s), 4);
    j.EndObject();
  }
  j.Key("prepoint");
  j.BeginObject();
  j.Field("ra_hours", s.PrepointRA, 7);
  j.Field("dec_deg", s.PrepointDec, 6);
  j.EndObject();
  j.Field("goto_jd", s.GotoJD, 6);
  if (s.AlignmentMode == core::Alignment::Goto) {
    // The Goto coordinates in both frames: of date as the frame shows them, and J2000.
    const pointing::GotoPlace ofDate = pointing::GotoOfDate(s);
    j.Key("goto");
    j.BeginObject();
    j.Field("ra_hours_of_date", ofDate.raHours, 7);
    j.Field("dec_deg_of_date", ofDate.decDeg, 6);
    j.Field("ra_hours_j2000", s.PrepointRA, 7);
    j.Field("dec_deg_j2000", s.PrepointDec, 6);
    j.Key("too_late");
    j.Bool(pointing::HaltTimingOf(s, s.GotoJD) != pointing::HaltTiming::InTime);
    j.Field("halt_problem", U(pointing::HaltTimingProblem(s, s.GotoJD)));
    j.EndObject();
  }
  j.Key("stars");
  j.BeginArray();
  for (const auto& l : stars) {
    j.BeginObject();
    j.Field("number", l.number);
    j.Field("ra_deg", l.row->ra * kDegPerRad, 6);
    j.Field("dec_deg", l.row->dec * kDegPerRad, 6);
    j.Field("jd", l.row->jd, 6);
    j.Field("magnitude_text", U(l.row->magText));
    j.Field("time_text", U(l.row->timeText));
    j.Field("offset_text", U(l.row->offsetText));
    j.Key("too_late");
    j.Bool(l.tooLate);
    j.Key("past");
    j.Bool(l.past);
    j.EndObject();
  }
  j.EndArray();
  j.Field("star_list_note", U(s.AlignmentMode == core::Alignment::Goto ? std::string() : f.StarListNote.caption));
  j.Key("captions");
  j.BeginObject();
  j.Field("Procedure2", U(f.Procedure2.caption));
  j.Field("Procedure3", U(f.Procedure3.caption));
  j.Field("Procedure4", U(f.Procedure4.caption));
  j.Field("ScopeOffset", U(f.ScopeOffset.caption));
  j.Field("UTalign", U(f.UTalign.caption));
  j.Field("Coords2", U(f.Coords2.caption));
  j.Field("Coords3", U(f.Coords3.caption));
  j.Field("GotoJ2000", U(f.GotoJ2000.caption));
  j.Field("Frame2", U(f.Frame2.caption));
  for (int k = 0; k < 5; ++k) j.Field("Exposure(" + std::to_string(k) + ")", U(f.Exposure[k].caption));
  j.Field("Magnitude", U(f.Magnitude.caption));
  j.EndObject();
  j.Key("messages");
  j.BeginArray();
  for (const auto& m : messages) j.Text(U(m));
  j.EndArray();
  j.EndObject();
  j.Finish();
}

int Run(const Args& args, std::ostream& out, std::ostream& err) {
  const Options o = ReadOptions(args);
  const auto dir = WorkDirectory(args, err);
  if (!dir) return kExitBadArguments;
  Session session(*dir, args.MakeClock());
  app::MainState& s = session.state;
  app::Services& io = session.io;

  if (!StartForEvent(session, *dir, o.event, err) || !SelectEventAndSite(session, o.event, o.site, o.mode, err))
    return kExitFailed;
  if (o.form >= 0) pointing::Info_Click(s, io, o.form);
  if (o.axis != 0 && o.mode == core::Alignment::Altazimuth) pointing::Direction_Click(s, io, o.axis == 1 ? 0 : 1);
  // The halt is typed before the day buttons move it, as in the window.
  if (!o.halt.empty() && o.mode == core::Alignment::Goto) {
    s.form1.UTtime.caption = o.halt;
    pointing::UTset_Click(s, io);
  }
  pointing::StepDays(s, io, o.dayOffset);

  if (!HasSolution(session)) {
    session.PrintMessages(err);
    return kExitFailed;
  }
  // A halt after the event leaves nothing to record: it is said, and no coordinates are given.
  if (o.mode == core::Alignment::Goto && pointing::HaltTimingOf(s, s.GotoJD) == pointing::HaltTiming::AfterEvent) {
    session.PrintMessages(err);
    err << "starwick-cli: " << U(pointing::HaltTimingProblem(s, s.GotoJD)) << "\n";
    return kExitFailed;
  }

  std::vector<Listed> stars = ListedStars(s);
  std::string site = events::EventLine(s, s.SelectedBlock + 9 + 7 * s.CurrentSite);
  // Every message the run showed, each once.
  std::vector<std::string> messages;
  for (const std::string& m : session.dialogs.messages)
    if (std::find(messages.begin(), messages.end(), m) == messages.end()) messages.push_back(m);
  if (o.json)
    WriteJson(s, stars, messages, out);
  else
    WriteText(s, stars, site, messages, out);
  return 0;
}

const Registrar kRegistrar{
    {.name = "solve",
     .summary = "the pointing of an event",
     .description =
         "Shows the pointing of event N: the pre-point, the alignment star and its offsets, the\n"
         "nine alignment stars and the exposure timing, as text or as JSON. An event with no\n"
         "solution (its target below the horizon, no alignment star that reaches it) gives the\n"
         "program's message and exit code 1.",
     .options = {EventOption(), SiteOption(), ModeOption(true),
                 {.name = "form", .kind = OptionKind::Choice, .help = "the form of the offsets",
                  .choices = {"absolute", "relative", "turns", "fields"}},
                 {.name = "axis", .kind = OptionKind::Choice, .help = "offset in altitude or in azimuth (altaz mode)",
                  .choices = {"altitude", "azimuth"}},
                 {.name = "day-offset", .kind = OptionKind::Whole, .value = "D",
                  .help = "move the alignment time, or the Goto halt, by D steps of the day buttons (-1096 to 1096)",
                  .min = -kMaxDayOffset, .max = kMaxDayOffset},
                 {.name = "halt", .kind = OptionKind::Time, .value = "HH:MM:SS", .help = "the halt time in Goto mode, within the 24 hours before the event"},
                 {.name = "json", .help = "one JSON object instead of text"}},
     .run = Run}};

}  // namespace
}  // namespace cli
