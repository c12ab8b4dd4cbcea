#include "charts/chart.h"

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
  double CurrentX() const override { return 0; }
  double CurrentY() const override { return 0; }
  double TextWidth(const std::string&, const std::string&, double, bool) const override { return 0; }
  double TextHeight(const std::string&, double, bool) const override { return 0; }
  void Tab(int, const std::string&, double, bool) override {}
  double ColumnWidth(const std::string&, double, bool) const override { return 0; }
  double Width() const override { return 8400; }
  double Height() const override { return 8400; }
};

void ShowPlotAspect(app::MainState& s) {
  s.PlotAspectCode = PlotAspectFor(s);
  s.form1.PlotAspect.caption = PlotAspectCaption(s.ChartScale, s.PlotAspectCode);
}

// Set-up, plot aspect and centre: a cleared picture in copy mode, and the drawing's frame.
void SetUp(ChartDrawing& d) {
  app::MainState& s = d.s;
  platform::DrawSurface& pic = d.picture;
  pic.Clear();
  pic.SetDrawMode(platform::DrawMode::Copy);
  pic.SetPenWidth(1);
  pic.SetPersistent(true);
  s.form1.Hor[d.P()].visible = false;
  d.width = s.form1.Picture2[d.P()].width;
  ShowPlotAspect(s);
  if (d.paper) SetUpPrintedPage(s, *d.paper);
  d.frame = MainChartFrame(s);
  s.ChartCentreX = static_cast<int>(d.frame.centreX);
  s.ChartCentreY = static_cast<int>(d.frame.centreY);
}

}  // namespace

DrawnChart PlotChart(app::MainState& s, app::Services& io) {
  DrawnChart drawn;
  NoPicture none;
  platform::DrawSurface* picture = io.pictures[s.ActivePicture == 0 ? 0 : 1];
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
  if (d.paper) d.paper->SetPenWidth(PrintLineWidth(s));
  DrawCentreFields(d);
  // The equatorial grid never reaches the paper.
  const int printState = s.PrintOptionsState;
  if (printState == 1) s.PrintOptionsState = 2;
  DrawEquatorialGrid(d);
  s.PrintOptionsState = printState;
  DrawAltazGridAndZenith(d);
  DrawVideoFinderFrame(d);
  DrawDriftLines(d);
  DrawTargetArrow(d);
  DrawMinuteMarks(d);
  DrawTargetFields(d);
  d.picture.SetDrawMode(platform::DrawMode::Merge);
  drawn.listed = PlaceStarNumbers(s, d.frame);
  PlacePlanetLabels(d);
  PlaceHorizonAndStarNames(d);
  PlaceAltAzLabels(d);
  PlaceBrightStars(d);
  LayOutChartLabels(d);
  if (d.OnPaper()) PrintChartLabels(s, *d.paper);
  DrawFieldStars(d);
  DrawTargetStar(d);
  DrawBrightStars(d);
  s.form1.window.width = app::kChartWidth;
  DrawOffsetArrow(d);
  if (s.TychoProblem.ShouldReport(d.catalogueProblem)) io.dialogs.Message(d.catalogueProblem);
  drawn.twilightDimming = d.twilightDimming;
  if (d.catalogueOpened) drawn.catalogue = std::move(d.catalogue);
  return drawn;
}

std::string PlotAspectCaption(float chartScale, int plotAspectCode) {
  const char* captions[] = {"", "Reversed  Plot", "Inverted  Plot", "Normal  Plot"};
  if (chartScale >= 8 || plotAspectCode < 0 || plotAspectCode > 3) return "Normal  Plot";
  return captions[plotAspectCode];
}

std::vector<ShownConstellation> ShownConstellationNames(const app::MainState& s, int p) {
  std::vector<ShownConstellation> shown;
  for (int k = app::kConstellationNames * p; k < app::kConstellationNames * (p + 1); ++k) {
    const core::Control& c = s.form1.ConstName[k];
    if (c.visible)
      shown.push_back({c.caption, ConstellationAbbreviation(s, c.caption), c.left + c.width / 2.0, c.top + c.height / 2.0});
  }
  return shown;
}

void ClearChart(app::MainState& s, app::Services& io) {
  app::Form1& f = s.form1;
  const int p = s.ActivePicture == 0 ? 0 : 1;
  if (platform::DrawSurface* picture = io.pictures[p]) picture->Clear();
  f.Hor[p].visible = f.Label55[p].visible = f.Label64[p].visible = false;
  for (auto* labels : {&f.AltLabel, &f.AzLabel})
    for (auto& c : *labels) c.visible = false;
  for (auto* labels : {&f.StarNumber, &f.StarName, &f.PlanetName})
    for (auto& c : *labels) c.visible = false;
  for (auto& c : f.ConstName) c.visible = false;
  for (auto& c : f.LineTick) c.visible = false;
}

std::vector<PictureLabel> ShownChartLabels(const app::MainState& s, int p) {
  const app::Form1& f = s.form1;
  std::vector<PictureLabel> shown;
  // A label whose drawing gives no place stands at its design place (`designLeft`, `designTop`).
  auto add = [&](const char* kind, const core::Control& c, int width, int height, double size = 7.5, bool bold = false,
                 bool right = false, int designLeft = 0, int designTop = 0) {
    if (!c.visible) return;
    PictureLabel l{kind, &c, c.left != 0 ? c.left : designLeft, c.top != 0 ? c.top : designTop,
                   c.width != 0 ? c.width : width, c.height != 0 ? c.height : height,
                   c.fontSize != 0 ? c.fontSize : size, bold, right, c.caption};
    shown.push_back(l);
  };
  for (int k = 9 * p; k < 9 * p + 9; ++k) {
    add("star_number", f.StarNumber[k], 210, 210, 7, true);
    add("star_name", f.StarName[k], 1200, 210);
    add("body_name", f.PlanetName[k], 900, 210);
  }
  for (int k = 12 * p; k < 12 * p + 12; ++k) add("drift_time", f.LineTick[k], 540, 210);
  for (int k = app::kConstellationNames * p; k < app::kConstellationNames * (p + 1); ++k)
    add("constellation", f.ConstName[k], 900, 180, 7);
  add(f.Hor[p].caption == "Zenith" ? "zenith" : "horizon", f.Hor[p], 630, 210);
  add("sun_altitude", f.Label55[p], 1800, 240, 7.5, false, false, 120, 120);
  add("altitude", f.AltLabel[p], 1800, 240);
  add("azimuth", f.AzLabel[p], 1800, 240, 7.5, false, true);
  return shown;
}

// The dark halo of the chart's texts: lines under a text cannot change how it reads.
constexpr core::Rgb kChartHalo{0, 0, 0};

void DrawChartLabels(const app::MainState& s, int p, platform::DrawSurface& picture) {
  const std::string font = "MS Sans Serif";
  for (const PictureLabel& l : ShownChartLabels(s, p)) {
    const std::string& text = l.label->caption;
    const double w = picture.TextWidth(text, font, l.fontSize, l.bold);
    const double h = picture.TextHeight(font, l.fontSize, l.bold);
    // Placed as a label box shows its text: centred in its height, from its left edge or,
    // for a right-aligned label, up to its right edge.
    picture.SetCurrentPosition(l.alignRight ? l.left + l.width - w : l.left, l.top + (l.height - h) / 2);
    HaloText(picture, text, font, l.fontSize, l.bold, l.label->fore, kChartHalo);
  }
}

void SwapPictures(app::MainState& s) {
  s.form1.Picture2[s.ActivePicture].visible = true;
  s.form1.Picture2[1 - s.ActivePicture].visible = false;
}

std::vector<int> ShownFieldStarRows(const app::MainState& s) {
  std::vector<int> rows;
  if (s.ChartScale == 32) return rows;
  for (std::size_t k = 0; k < s.FieldStarTable.size(); ++k)
    if (s.FieldStarTable[k][app::kFieldRA] != -1) rows.push_back(static_cast<int>(k));
  return rows;
}

}  // namespace charts
