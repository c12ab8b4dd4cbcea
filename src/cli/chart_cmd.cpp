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
#include "cli/json.h"
#include "cli/session.h"
#include "core/text1252.h"
#include "events/events_file.h"
#include "handlers/chart_view.h"
#include "handlers/site_list_handlers.h"

#ifdef STARWICK_CLI_PICTURES
#include "cli/print_run.h"
#include <QImage>

#include "qt/printing.h"
#include "qt/qt_draw_surface.h"
#endif

namespace cli {
namespace {

using astro::kDegPerRad;

// The command's settings as read from the arguments; mode, scale, centre and toggles go to
// ShowChartView unchanged, while png and json are read only by Run after drawing.
struct Options {
  int event = 0;
  int site = -1;
  core::Alignment mode = core::Alignment::Altazimuth;
  float scale = 0;   // 0: as the chart opens
  int centre = 0;    // 0: as the chart opens; 1 target, -1 pre-point
  std::vector<charts::ChartToggle> toggles;
  std::string png;
  bool json = false;
};

// Indexed by the position of the chosen --scale value, so its order must match the choices "32",
// "8", "2", "0.5" registered below; for example, --scale 2 is choice 2 and gives 2 degrees.
constexpr float kScales[] = {32, 8, 2, 0.5f};

// Choice gives -1 when the option is absent, which leaves scale and centre at 0 (the chart as it
// opens). The centre choice index is mapped so that "prepoint" (index 0) becomes -1 and "target"
// (index 1) becomes 1.
Options ReadOptions(const Args& args) {
  Options o;
  o.event = args.Whole("event", 0);
  o.site = args.Whole("site", -1);
  o.mode = ModeOf(args);
  const int scale = args.Choice("scale", -1);
  o.scale = scale < 0 ? 0 : kScales[scale];
  const int centre = args.Choice("centre", -1);
  o.centre = centre < 0 ? 0 : centre == 0 ? -1 : 1;
  o.toggles = TogglesOf(args);
  o.png = args.Get("png").value_or("");
  o.json = args.Has("json");
  return o;
}

// Chart texts and names pass through core::ToUtf8 before they are written as JSON strings.
std::string U(const std::string& text) { return core::ToUtf8(text); }

// Reads only what the drawing left in the state, so it must run after ShowChartView has drawn the
// chart. Positions are stored in radians and written in degrees; the trailing numbers give the
// decimal places.
void WriteJson(const app::MainState& s, std::ostream& out) {
  const int p = s.ActivePicture;
  JsonWriter j(out);
  j.BeginObject();
  j.Field("event", s.SelectedEvent);
  j.Field("site", s.CurrentSite);
  j.Field("mode", ModeName(s.AlignmentMode));
  j.Field("scale", static_cast<double>(s.ChartScale), 1);
  // Any centre other than 1 is reported as "prepoint".
  j.Field("centre", s.ChartCentre == 1 ? "target" : "prepoint");
  j.Field("plot_aspect", s.PlotAspectCode);
  j.Field("plot_aspect_text", U(charts::PlotAspectCaption(s.ChartScale, s.PlotAspectCode)));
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
  // Each placed star names its StarTable row; the chart x and y come from that row's columns,
  // while the plotted magnitude and symbol radius come from the placement record.
  for (const app::MainState::PlacedStar& placed : s.PlacedStarRows) {
    const int row = placed.row;
    const auto& r = s.StarTable[row];
    j.BeginObject();
    j.Field("row", row);
    j.Field("ra_deg", r[app::kStarRA] * kDegPerRad, 6);
    j.Field("dec_deg", r[app::kStarDec] * kDegPerRad, 6);
    j.Field("magnitude", r[app::kStarMag], 2);
    j.Field("x", r[app::kStarChartX], 1);
    j.Field("y", r[app::kStarChartY], 1);
    j.Field("plotted_magnitude", placed.plottedMagnitude, 2);
    j.Field("symbol_radius", placed.symbolRadius, 1);
    j.EndObject();
  }
  j.EndArray();
  j.Key("field_stars");
  j.BeginArray();
  // The rows returned index FieldStarTable and are converted to its size type for the lookup.
  for (int row : charts::ShownFieldStarRows(s)) {
    const auto& r = s.FieldStarTable[static_cast<std::size_t>(row)];
    j.BeginObject();
    j.Field("ra_deg", r[app::kFieldRA] * kDegPerRad, 6);
    j.Field("dec_deg", r[app::kFieldDec] * kDegPerRad, 6);
    j.Field("magnitude", r[app::kFieldCatalogueMag], 2);
    j.Field("x", r[app::kFieldChartX], 1);
    j.Field("y", r[app::kFieldChartY], 1);
    j.EndObject();
  }
  j.EndArray();
  j.Key("labels");
  j.BeginArray();
  // Only the labels of the active picture are listed, the same set that is drawn onto the PNG.
  for (const charts::ChartLabel& l : charts::ShownChartLabels(s, p)) {
    j.BeginObject();
    j.Field("kind", charts::LabelKindName(l.kind));
    j.Field("text", U(l.text));
    j.Field("left", l.left);
    j.Field("top", l.top);
    j.Field("width", l.width);
    j.Field("height", l.height);
    j.EndObject();
  }
  j.EndArray();
  // The constellations' names drawn, each at the middle of its text, and the number of line
  // segments of their figures on the chart.
  j.Key("constellations");
  j.BeginArray();
  for (const charts::ShownConstellation& c : charts::ShownConstellationNames(s, p)) {
    j.BeginObject();
    j.Field("abbr", c.abbreviation);
    j.Field("name", U(c.name));
    j.Field("x", c.x, 1);
    j.Field("y", c.y, 1);
    j.EndObject();
  }
  j.EndArray();
  j.Field("constellation_segments", s.ConstellationSegments);
  j.EndObject();
  j.Finish();
}

// Checks run in order: arguments and work directory, picture surfaces, the solved session, then
// the chart drawing. Each failure returns before any PNG or JSON is written, and the collected
// messages go to err before the result.
int Run(const Args& args, std::ostream& out, std::ostream& err) {
  const Options o = ReadOptions(args);
  const auto dir = WorkDirectory(args, err);
  if (!dir) return kExitBadArguments;
#ifdef STARWICK_CLI_PICTURES
  // The pictures are drawn offscreen: no display is needed.
  StartQt();
  // The picture's side is 8400 twips, converted to whole pixels at the surface's twips-per-pixel.
  const int side = static_cast<int>(8400 / platform::QtDrawSurface::kTwipsPerPixel);
  std::array<std::unique_ptr<platform::QtDrawSurface>, 2> pictures;
  // Two square surfaces are made because io.pictures holds two and s.ActivePicture picks the one
  // drawn on.
  for (auto& picture : pictures) picture = std::make_unique<platform::QtDrawSurface>(side, side, core::Rgb{21, 18, 30});
#else
  // Only --png is refused in a build without pictures; --json still works there.
  if (!o.png.empty()) {
    return UsageError(args, "this build has no pictures (Qt 6 was not found); --png is not available", err);
  }
#endif

  // The event and site chosen in the mode the program starts in; the start-up's messages
  // (a missing Tycho-2 catalogue, a partly read events file) are shown with the chart's own.
  const std::unique_ptr<Session> solved = SolvedSession(args, std::nullopt, err);
  if (!solved) return kExitFailed;
  Session& session = *solved;
  app::MainState& s = session.state;
  app::Services& io = session.io;
#ifdef STARWICK_CLI_PICTURES
  // The surfaces must be handed to the services before ShowChartView, so the drawing lands on
  // them.
  io.pictures = {pictures[0].get(), pictures[1].get()};
#endif
  charts::ShowChartView(s, io, {.mode = o.mode, .scale = o.scale, .centre = o.centre, .toggles = o.toggles});

  if (!HasSolution(session)) {
    session.PrintMessages(err);
    return kExitFailed;
  }
  // A solved event can still leave the chart undrawn; ChartOn other than 1 is reported as a
  // failure.
  if (s.ChartOn != 1) {
    session.PrintMessages(err);
    err << "starwick-cli: the chart of event " << o.event << " could not be drawn\n";
    return kExitFailed;
  }
  session.PrintMessages(err);
#ifdef STARWICK_CLI_PICTURES
  if (!o.png.empty()) {
    platform::QtDrawSurface& picture = *pictures[s.ActivePicture];
    // The labels are drawn onto the active picture just before saving, so they appear in the PNG.
    charts::DrawChartLabels(charts::ShownChartLabels(s, s.ActivePicture), picture);
    std::string why;
    if (!platform::SavePng(picture.Picture(), o.png, &why)) {
      err << "starwick-cli: the picture could not be written to " << o.png << " (" << why << ")\n";
      // A failed write returns 1 with the reason from SavePng, and no JSON is written after it.
      return 1;
    }
  }
#endif
  if (o.json) WriteJson(s, out);
  return 0;
}

// Registers the "chart" command; the order of the scale and centre choices is the order that
// kScales and ReadOptions rely on.
const Registrar kRegistrar{
    {.name = "chart",
     .summary = "the star chart of an event",
     .description =
         "Draws the star chart of event N as the main window shows it once the chart is open and\n"
         "the buttons below are pressed; writes it as a PNG picture with its labels, or describes\n"
         "it as JSON. The start-up's messages (a missing Tycho-2 catalogue) are shown on the\n"
         "standard error as \"message: ...\".",
     .options = {EventOption(), SiteOption(), ModeOption(true),
                 {.name = "scale", .kind = OptionKind::Choice, .help = "the chart's width in degrees",
                  .choices = {"32", "8", "2", "0.5"}},
                 {.name = "centre", .kind = OptionKind::Choice, .help = "centred on the prepoint or on the target",
                  .choices = {"prepoint", "target"}},
                 ToggleOption(),
                 {.name = "png", .kind = OptionKind::Text, .value = "FILE", .help = "write the picture to FILE"},
                 {.name = "json", .help = "describe the chart as one JSON object"}},
     .run = Run}};

}  // namespace
}  // namespace cli
