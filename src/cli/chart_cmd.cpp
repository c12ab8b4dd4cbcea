// starwick-cli chart: the star chart of one event as the window shows it after the user
// opens the chart layout and presses the mode, scale, centre and display buttons; written
// as a PNG picture with its labels, or described as JSON.
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "astro/constants.h"
#include "charts/chart.h"
#include "charts/chart_handlers.h"
#include "cli/json.h"
#include "cli/session.h"
#include "core/text1252.h"
#include "events/events_file.h"
#include "events/site_list_handlers.h"
#include "pointing/modes_handlers.h"

#ifdef STARWICK_CLI_PICTURES
#include <QGuiApplication>
#include <QImage>

#include "platform/qt/qt_draw_surface.h"
#include "platform/qt/printing.h"
#endif

namespace cli {
namespace {

using astro::kDegPerRad;

constexpr const char* kUsage =
    "chart --event N [--site K] [--mode altaz|equatorial|goto] [--scale 32|8|2|0.5] [--centre prepoint|target] "
    "[--toggle mlight|tlight|eqgrid|algrid|finframe|vidfinder|telframe|ccdframe]... [--png FILE] [--json] "
    "[--dir DIR]: the star chart of an event";

struct Options {
  int event = 0;
  int site = -1;
  int mode = 1;
  float scale = 0;   // 0: as the chart opens
  int centre = 0;    // 0: as the chart opens; 1 target, -1 pre-point
  std::vector<charts::ChartToggle> toggles;
  std::string png;
  bool json = false;
};

std::optional<Options> ReadOptions(const Args& args, std::ostream& err) {
  static const std::vector<std::string> known = {"dir", "now", "event", "site", "mode", "scale",
                                                 "centre", "toggle", "png", "json"};
  for (const auto& [name, value] : args.all()) {
    if (std::find(known.begin(), known.end(), name) == known.end()) {
      err << "starwick-cli: unknown option --" << name << "\n";
      return std::nullopt;
    }
  }
  Options o;
  double event = 0, site = -1;
  if (!args.GetNumber("event", event, err) || !args.GetNumber("site", site, err)) return std::nullopt;
  if (event < 1 || event != static_cast<int>(event)) {
    err << "starwick-cli: chart needs --event N, an event number from 1\n";
    return std::nullopt;
  }
  o.event = static_cast<int>(event);
  if (site != static_cast<int>(site) || site < -1) {
    err << "starwick-cli: --site needs a site number from 0\n";
    return std::nullopt;
  }
  o.site = static_cast<int>(site);
  if (auto mode = args.Get("mode")) {
    const char* modes[] = {"altaz", "equatorial", "goto"};
    o.mode = 0;
    for (int k = 0; k < 3; ++k)
      if (*mode == modes[k]) o.mode = k + 1;
    if (o.mode == 0) {
      err << "starwick-cli: --mode is altaz, equatorial or goto, not \"" << *mode << "\"\n";
      return std::nullopt;
    }
  }
  if (auto scale = args.Get("scale")) {
    const std::pair<const char*, float> scales[] = {{"32", 32}, {"8", 8}, {"2", 2}, {"0.5", 0.5f}, {".5", 0.5f}};
    for (const auto& [text, value] : scales)
      if (*scale == text) o.scale = value;
    if (o.scale == 0) {
      err << "starwick-cli: --scale is 32, 8, 2 or 0.5, not \"" << *scale << "\"\n";
      return std::nullopt;
    }
  }
  if (auto centre = args.Get("centre")) {
    if (*centre == "target") o.centre = 1;
    else if (*centre == "prepoint") o.centre = -1;
    else {
      err << "starwick-cli: --centre is prepoint or target, not \"" << *centre << "\"\n";
      return std::nullopt;
    }
  }
  if (!ReadToggles(args, o.toggles, err)) return std::nullopt;
  o.png = args.Get("png").value_or("");
  o.json = args.Has("json");
  return o;
}

std::string U(const std::string& text) { return core::ToUtf8(text); }

void WriteJson(const app::MainState& s, std::ostream& out) {
  const int p = s.ActivePicture;
  JsonWriter j(out);
  j.BeginObject();
  j.Field("event", s.SelectedEvent);
  j.Field("site", s.CurrentSite);
  j.Field("mode", s.AlignmentMode == 1 ? "altaz" : s.AlignmentMode == 2 ? "equatorial" : "goto");
  j.Field("scale", static_cast<double>(s.ChartScale), 1);
  j.Field("centre", s.ChartCentre == 1 ? "target" : "prepoint");
  j.Field("plot_aspect", s.PlotAspectCode);
  j.Field("plot_caption", U(s.form1.PlotAspect.caption));
  j.Field("centre_x", s.ChartCentreX);
  j.Field("centre_y", s.ChartCentreY);
  j.Field("pixels_per_degree", static_cast<double>(s.ChartPixelsPerDegree), 3);
  const core::Rgb back = s.form1.Picture2[p].back;
  j.Key("background");
  j.BeginArray();
  for (int c : {back.r, back.g, back.b}) j.Integer(c);
  j.EndArray();
  j.Key("stars");
  j.BeginArray();
  for (int row : s.PlacedStarRows) {
    const auto& r = s.StarTable[row];
    j.BeginObject();
    j.Field("row", row);
    j.Field("ra_deg", r[app::kStarRA] * kDegPerRad, 6);
    j.Field("dec_deg", r[app::kStarDec] * kDegPerRad, 6);
    j.Field("magnitude", r[app::kStarMag], 2);
    j.Field("x", r[app::kStarChartX], 1);
    j.Field("y", r[app::kStarChartY], 1);
    j.EndObject();
  }
  j.EndArray();
  j.Key("field_stars");
  j.BeginArray();
  for (const auto& r : s.FieldStarTable) {
    if (r[0] == -1) continue;
    j.BeginObject();
    j.Field("ra_deg", r[0] * kDegPerRad, 6);
    j.Field("dec_deg", r[1] * kDegPerRad, 6);
    j.Field("magnitude", r[5], 2);
    j.Field("x", r[3], 1);
    j.Field("y", r[4], 1);
    j.EndObject();
  }
  j.EndArray();
  j.Key("labels");
  j.BeginArray();
  for (const charts::PictureLabel& l : charts::ShownChartLabels(s, p)) {
    j.BeginObject();
    j.Field("control", l.control);
    j.Field("caption", U(l.label->caption));
    j.Field("left", l.left);
    j.Field("top", l.top);
    j.EndObject();
  }
  j.EndArray();
  j.EndObject();
  j.Finish();
}

int Run(const Args& args, std::ostream& out, std::ostream& err) {
  auto options = ReadOptions(args, err);
  if (!options) {
    err << "usage: starwick-cli " << kUsage << "\n";
    return kExitBadArguments;
  }
  const Options& o = *options;
  const auto dir = WorkDirectory(args, err);
  if (!dir) return kExitBadArguments;
#ifdef STARWICK_CLI_PICTURES
  // The pictures are drawn offscreen: no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  char qtName[] = "starwick-cli";
  char* qtArgv[] = {qtName, nullptr};
  QGuiApplication application(qtArgc, qtArgv);
  const int side = static_cast<int>(8400 / platform::QtDrawSurface::kTwipsPerPixel);
  std::array<std::unique_ptr<platform::QtDrawSurface>, 2> pictures;
  for (auto& picture : pictures) picture = std::make_unique<platform::QtDrawSurface>(side, side, core::Rgb{21, 18, 30});
#else
  if (!o.png.empty()) {
    err << "starwick-cli: this build has no pictures (Qt 6 was not found); --png is not available\n";
    return kExitBadArguments;
  }
#endif

  Session session(*dir, args.MakeClock());
  app::MainState& s = session.state;
  app::Services& io = session.io;
#ifdef STARWICK_CLI_PICTURES
  io.pictures = {pictures[0].get(), pictures[1].get()};
#endif
  auto fail = [&](const std::string& why) {
    session.PrintMessages(err);
    err << "starwick-cli: " << why << "\n";
    return 1;
  };
  if (!StartForEvent(session, *dir, o.event, err)) return kExitFailed;
  session.dialogs.messages.clear();

  if (!SelectEvent(s, io, o.event)) return fail("event " + std::to_string(o.event) + " could not be selected");
  if (o.site >= 0) {
    if (o.site >= s.SiteCount)
      return fail("event " + std::to_string(o.event) + " has no site " + std::to_string(o.site));
    SelectSite(s, io, o.site);
  }
  charts::Showchart_Click(s, io, 0);
  if (o.mode == 1 && s.AlignmentMode != 1) pointing::Az2_Click(s, io);
  if (o.mode == 2 && s.AlignmentMode != 2) pointing::Eq2_Click(s, io);
  if (o.mode == 3 && s.AlignmentMode != 3) pointing::EqCCD2_Click(s, io);
  // The centre buttons choose a scale of their own; the scale asked for is pressed after them.
  if (o.centre == 1) pointing::Target_Click(s, io);
  if (o.centre == -1) charts::Prepoint_Click(s, io);
  if (o.scale != 0) charts::Zoom_Click(s, io, o.scale);
  for (charts::ChartToggle t : o.toggles) charts::Toggle_Click(s, io, t);

  if (s.ChartOn != 1 || s.TargetAlt < 0) {
    // The program's own message says why there is no chart.
    session.PrintMessages(out);
    return 1;
  }
  session.PrintMessages(err);
#ifdef STARWICK_CLI_PICTURES
  if (!o.png.empty()) {
    platform::QtDrawSurface& picture = *pictures[s.ActivePicture];
    charts::DrawChartLabels(s, s.ActivePicture, picture);
    std::string why;
    if (!platform::SavePng(picture.Picture(), o.png, &why)) {
      err << "starwick-cli: the picture could not be written to " << o.png << " (" << why << ")\n";
      return 1;
    }
  }
#endif
  if (o.json) WriteJson(s, out);
  return 0;
}

const Registrar kRegistrar{
    {"chart",
     kUsage,
     {"json"},
     Run}};

}  // namespace
}  // namespace cli
