/*
 * Drives one drawing of the main chart and carries its results into the window's controls.
 * PlotChart builds a ChartDrawing on the active picture, or on a do-nothing surface when there is
 * none. It runs the layers in a fixed order: sky, ground and figures, then grids and marks, then
 * label placement, then the stars over everything. The results come back in a DrawnChart.
 * ShowDrawnChart and ShowChartLabels put those results on the form's label controls through
 * LabelControl, and ShownChartLabels reads them back in ShownLabelOrder.
 */
#include "charts/chart.h"

#include <algorithm>

#include "charts/chart_layers.h"
#include "charts/chart_star_list.h"
#include "charts/print_mode.h"
#include "charts/projection.h"
#include "core/format.h"
#include "core/text1252.h"
#include "pointing/star_list.h"

namespace charts {

namespace {

// The picture of a drawing that has no picture to go to (a headless run without one): the
// labels, tables and star list are still filled, nothing is painted.
class NoPicture : public platform::DrawSurface {
 public:
  void Clear() override {}
  void SetScale(double, double, double, double) override {}
  void SetPenWidth(int) override {}
  void SetLineStyle(platform::LineStyle) override {}
  void SetDrawMode(platform::DrawMode) override {}
  void SetFill(bool, core::Rgb) override {}
  void SetBackColour(core::Rgb) override {}
  void SetPersistent(bool) override {}
  void Line(double, double, double, double, core::Rgb) override {}
  void Box(double, double, double, double, core::Rgb) override {}
  void FilledBox(double, double, double, double, core::Rgb) override {}
  void Circle(double, double, double, core::Rgb) override {}
  void Point(double, double, core::Rgb) override {}
  void SetCurrentPosition(double, double) override {}
  void Text(const std::string&, const std::string&, double, bool, core::Rgb, bool) override {}
  // Every measurement returns 0 and the extent is a fixed 8400 square, so the layout code still
  // runs without a picture.
  double CurrentX() const override { return 0; }
  double CurrentY() const override { return 0; }
  double TextWidth(const std::string&, const std::string&, double, bool) const override { return 0; }
  double TextHeight(const std::string&, double, bool) const override { return 0; }
  void Tab(int, const std::string&, double, bool) override {}
  double ColumnWidth(const std::string&, double, bool) const override { return 0; }
  double Width() const override { return 8400; }
  double Height() const override { return 8400; }
};

// The window's label control that shows a label of `kind` and `slot` on picture p.
template <class Form>
auto& LabelControl(Form& f, int p, LabelKind kind, int slot) {
  // Each label array holds a fixed number of slots per picture, indexed slotsPerPicture * p +
  // slot. Horizon and Zenith share Hor[p], and ShownChartLabels tells them apart by caption.
  switch (kind) {
    case LabelKind::StarNumber: return f.StarNumber[kStarLabelSlots * p + slot];
    case LabelKind::StarName: return f.StarName[kStarLabelSlots * p + slot];
    case LabelKind::BodyName: return f.PlanetName[kStarLabelSlots * p + slot];
    case LabelKind::DriftTime: return f.LineTick[kDriftTimeSlots * p + slot];
    case LabelKind::Constellation: return f.ConstName[app::kConstellationNames * p + slot];
    case LabelKind::Horizon:
    case LabelKind::Zenith: return f.Hor[p];
    case LabelKind::SunAltitude: return f.Label55[p];
    case LabelKind::Altitude: return f.AltLabel[p];
    case LabelKind::Azimuth: return f.AzLabel[p];
  }
  // Reached only for a kind outside the listed cases.
  return f.Hor[p];
}

// Set-up, plot aspect and centre: a cleared picture in copy mode, and the drawing's frame.
void SetUp(ChartDrawing& d) {
  app::MainState& s = d.s;
  platform::DrawSurface& pic = d.picture;
  pic.Clear();
  pic.SetDrawMode(platform::DrawMode::Copy);
  pic.SetPenWidth(1);
  pic.SetPersistent(true);
  d.width = s.form1.Picture2[d.P()].width;
  // Stored in the state, where ShowDrawnChart later reads it for the plot aspect caption.
  s.PlotAspectCode = PlotAspectFor(s);
  // The printed page is set up before the frame is computed.
  if (d.paper) SetUpPrintedPage(s, *d.paper);
  d.frame = MainChartFrame(s);
  s.ChartCentreX = static_cast<int>(d.frame.centreX);
  s.ChartCentreY = static_cast<int>(d.frame.centreY);
}

}  // namespace

DrawnChart PlotChart(app::MainState& s, app::Services& io) {
  DrawnChart drawn;
  NoPicture none;
  // An ActivePicture of 0 selects picture 0, and any other value selects picture 1.
  platform::DrawSurface* picture = io.pictures[s.ActivePicture == 0 ? 0 : 1];
  // `none` is declared before `d`, so it outlives the drawing that may refer to it.
  ChartDrawing d(s, picture != nullptr ? *picture : none);
  // While a chart is printed, the layers draw their elements on the printer's page too.
  if (s.PrintOptionsState != -1 && io.printer != nullptr) {
    d.paper = io.printer;
    d.printing = true;
  }

  SetUp(d);
  DrawSkyColour(d);
  DrawMoon(d);
  DrawGround(d);
  DrawConstellationFigures(d);
  // Set after the constellation figures, which put pen width 1 on the paper for themselves.
  if (d.paper) d.paper->SetPenWidth(PrintLineWidth(s));
  DrawCentreFields(d);
  // The equatorial grid never reaches the paper.
  const int printState = s.PrintOptionsState;
  // The state is saved and restored so that the layers after the grid see the caller's print state
  // again.
  if (printState == 1) s.PrintOptionsState = 2;
  DrawEquatorialGrid(d);
  s.PrintOptionsState = printState;
  DrawAltazGridAndZenith(d);
  DrawVideoFinderFrame(d);
  DrawDriftLines(d);
  DrawTargetArrow(d);
  DrawMinuteMarks(d);
  DrawTargetFields(d);
  // Merge mode is used for everything drawn from here on.
  d.picture.SetDrawMode(platform::DrawMode::Merge);
  StarNumbers numbered = PlaceStarNumbers(s, d.frame);
  drawn.listed = std::move(numbered.listed);
  // Star numbers are appended after the labels the earlier layers added, such as constellation
  // names.
  for (ChartLabel& number : numbered.numbers) d.labels.push_back(std::move(number));
  PlacePlanetLabels(d);
  PlaceHorizonAndStarNames(d);
  PlaceAltAzLabels(d);
  PlaceBrightStars(d);
  // The paper's labels and the screen's are laid out apart: printing leaves the window's chart
  // as it was.
  if (d.OnPaper()) {
    // Must come before the screen layout, which moves d.labels away; this call only reads them.
    drawn.printedLabels = LayOutChartLabels(d, d.labels, d.paper);
    PrintChartLabels(drawn.printedLabels, s, *d.paper);
  }
  drawn.labels = LayOutChartLabels(d, std::move(d.labels), nullptr);
  // Stars are drawn after the labels are laid out.
  DrawFieldStars(d);
  DrawTargetStar(d);
  DrawBrightStars(d);
  DrawOffsetArrow(d);
  // ShouldReport decides whether this catalogue problem reaches the user as a message.
  if (s.TychoProblem.ShouldReport(d.catalogueProblem)) io.dialogs.Message(d.catalogueProblem);
  drawn.twilightDimming = d.twilightDimming;
  drawn.background = d.background;
  // Moved only when the drawing opened a catalogue, so otherwise the pointer stays null.
  if (d.catalogueOpened) drawn.catalogue = std::move(d.catalogue);
  return drawn;
}

// For example, scale 2 with code 1 gives "Reversed  Plot". Scales 8 and 32, and codes outside
// 0..3, give "Normal  Plot", while code 0 gives an empty caption.
std::string PlotAspectCaption(float chartScale, int plotAspectCode) {
  const char* captions[] = {"", "Reversed  Plot", "Inverted  Plot", "Normal  Plot"};
  if (chartScale >= 8 || plotAspectCode < 0 || plotAspectCode > 3) return "Normal  Plot";
  return captions[plotAspectCode];
}

std::vector<ShownConstellation> ShownConstellationNames(const app::MainState& s, int p) {
  std::vector<ShownConstellation> shown;
  for (const ChartLabel& l : ShownChartLabels(s, p))
    if (l.kind == LabelKind::Constellation)
      shown.push_back({l.text, ConstellationAbbreviation(s, l.text), l.left + l.width / 2.0, l.top + l.height / 2.0});
  return shown;
}

void ClearChart(app::MainState& s, app::Services& io) {
  app::Form1& f = s.form1;
  const int p = s.ActivePicture == 0 ? 0 : 1;
  // Only the active picture is cleared, and only its three single labels below are hidden. The
  // label arrays after them are hidden whole, covering both pictures' slots.
  if (platform::DrawSurface* picture = io.pictures[p]) picture->Clear();
  f.Hor[p].visible = f.Label55[p].visible = f.Label64[p].visible = false;
  for (auto* labels : {&f.AltLabel, &f.AzLabel})
    for (auto& c : *labels) c.visible = false;
  for (auto* labels : {&f.StarNumber, &f.StarName, &f.PlanetName})
    for (auto& c : *labels) c.visible = false;
  for (auto& c : f.ConstName) c.visible = false;
  for (auto& c : f.LineTick) c.visible = false;
}

void ShowDrawnChart(app::MainState& s, const DrawnChart& drawn) {
  app::Form1& f = s.form1;
  const int p = s.ActivePicture;
  f.window.width = app::kChartWidth;
  f.Picture2[p].back = drawn.background;
  f.PlotAspect.caption = PlotAspectCaption(s.ChartScale, s.PlotAspectCode);
  // The toggle shows the switch of the scale drawn; the smaller scales have none.
  const bool* on = ConstellationSwitch(s);
  // Without a switch for this scale the toggle is disabled and shown off. When the switch is on,
  // the toggle is set to 1 and green.
  const bool shown = on != nullptr && *on;
  f.Const.enabled = on != nullptr;
  f.Const.value = shown ? 1 : 0;
  f.Const.back = shown ? core::kRegisteredGreen : core::kToggleOff;
  ShowChartLabels(f, p, drawn.labels);
}

void ShowChartLabels(app::Form1& f, int p, const std::vector<ChartLabel>& labels) {
  // Every slot in ShownLabelOrder is hidden first, so a slot this drawing does not use stays
  // hidden.
  for (const LabelSlot& at : ShownLabelOrder()) LabelControl(f, p, at.kind, at.slot).visible = false;
  for (const ChartLabel& l : labels) {
    core::Control& c = LabelControl(f, p, l.kind, l.slot);
    c.caption = l.text;
    c.left = l.left;
    c.top = l.top;
    c.width = l.width;
    c.height = l.height;
    c.fore = l.colour;
    c.visible = true;
  }
}

std::vector<ChartLabel> ShownChartLabels(const app::MainState& s, int p) {
  std::vector<ChartLabel> shown;
  for (const LabelSlot& at : ShownLabelOrder()) {
    const core::Control& c = LabelControl(s.form1, p, at.kind, at.slot);
    if (!c.visible) continue;
    // Hor[p] serves both kinds, so its caption decides which kind is reported.
    const LabelKind kind = at.kind == LabelKind::Horizon && c.caption == "Zenith" ? LabelKind::Zenith : at.kind;
    shown.push_back({kind, at.slot, c.caption, c.left, c.top, c.width, c.height, c.fore});
  }
  return shown;
}

// The dark halo of the chart's texts: lines under a text cannot change how it reads.
constexpr core::Rgb kChartHalo{0, 0, 0};

void DrawChartLabels(const std::vector<ChartLabel>& labels, platform::DrawSurface& picture) {
  const std::string font = "MS Sans Serif";
  for (const ChartLabel& l : labels) {
    // Measured in the label's own point size and weight.
    const double w = picture.TextWidth(l.text, font, l.Points(), l.Bold());
    const double h = picture.TextHeight(font, l.Points(), l.Bold());
    // Placed as a label box shows its text: centred in its height, from its left edge or,
    // for a right-aligned label, up to its right edge.
    picture.SetCurrentPosition(l.AlignRight() ? l.left + l.width - w : l.left, l.top + (l.height - h) / 2);
    HaloText(picture, l.text, font, l.Points(), l.Bold(), l.colour, kChartHalo);
  }
}

void SwapPictures(app::MainState& s) {
  s.form1.Picture2[s.ActivePicture].visible = true;
  // Assumes ActivePicture is 0 or 1, since the other picture is picked as 1 minus it.
  s.form1.Picture2[1 - s.ActivePicture].visible = false;
}

std::vector<int> ShownFieldStarRows(const app::MainState& s) {
  std::vector<int> rows;
  // The 32 degree chart returns no rows, whatever the table holds.
  if (s.ChartScale == 32) return rows;
  for (std::size_t k = 0; k < s.FieldStarTable.size(); ++k)
    if (s.FieldStarTable[k][app::kFieldRA] != -1) rows.push_back(static_cast<int>(k));
  return rows;
}

}  // namespace charts
