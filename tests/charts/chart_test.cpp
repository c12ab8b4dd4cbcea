// The main star chart drawn on recording pictures: its frame and mirror, the sky, the
// ground and grids, the drift line and its marks, the offset arrow, the stars and their
// symbols, and the mouse on the chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <cmath>
#include <limits>

#include "../pointing/pointing_fixture.h"
#include "astro/horizon.h"
#include "astro/sun.h"
#include "catalog/constellations.h"
#include "catalog/tycho_writer.h"
#include "charts/chart.h"
#include "charts/chart_hits.h"
#include "charts/chart_stars.h"
#include "charts/projection.h"
#include "core/numeric.h"
#include "events/site_list.h"
#include "handlers/chart_handlers.h"
#include "handlers/chart_mouse_handlers.h"
#include "handlers/modes_handlers.h"
#include "handlers/pointing_handlers.h"
#include "platform/recording_surface.h"
#include "pointing/modes.h"
#include "pointing/star_list.h"

namespace {

using core::Alignment;
using platform::Drawn;
using platform::DrawnKind;
using platform::RecordingSurface;

constexpr core::Rgb kCorridorColour{90, 60, 140};
constexpr core::Rgb kOffsetArrow{255, 255, 128};

// The same target in the afternoon, ten degrees up, and a target near the pole.
constexpr pointing_test::EventSetting kLowTarget{5.5, 22.0, 51.0f, 0.0f, 2024, 2, 10, 13, 30, 0};
constexpr pointing_test::EventSetting kPolarTarget{5.5, 75.0, 51.0f, 0.0f, 2024, 2, 10, 18, 30, 0};

class Chart : public pointing_test::PointingFixture {
 protected:
  void Open(const pointing_test::EventSetting& e, Alignment mode) {
    SelectEvent(e);
    if (withPlanets) {
      s.GotoJD = s.EventJD;
      events::InsertMoonAndPlanets(s, e.year);
    }
    s.AlignmentMode = mode;
    s.ChartBoxWidth = 8400;
    for (auto& p : s.form1.Picture2) p.width = p.height = 8400;
    s.ChartScale = 32;
    s.ChartPixelsPerDegree = 8400 / 32.0f;
    s.OpticalConfig = 2;
    s.FinderField = 6;
    s.FieldLow = 60;
    s.FieldHigh = 20;
    s.FrameWidth = 12;
    s.FrameHeight = 9;
    s.LabelFlags = 3;
    s.TimeSource = app::TimeFrom::SiteEvent;
    s.CatalogPath = "no catalogue here";
    io.pictures = {&pictures[0], &pictures[1]};
    pointing::ApplyPointingTime(s, io, false);
    pointing::SelectFirstStar(s, 0);
    s.AlignJD = s.EventJD - 0.04;
    s.ChartOn = 1;
    pointing::RecomputePointing(s, io);
    ASSERT_GT(s.TargetAlt, 0);
  }
  void Redraw() {
    Picture().Forget();
    pointing::RecomputePointing(s, io);
  }
  void Zoom(float scale) { charts::Zoom_Click(s, io, scale); }
  RecordingSurface& Picture() { return pictures[s.ActivePicture]; }
  std::vector<Drawn> Lines(core::Rgb colour) {
    std::vector<Drawn> found;
    for (const Drawn& d : Picture().Items(DrawnKind::Line))
      if (d.colour == colour) found.push_back(d);
    return found;
  }
  charts::ChartPoint At(double raHours, double decDeg) {
    charts::ChartFrame f = charts::MainChartFrame(s);
    return charts::Project(f, raHours / astro::kHoursPerRad, decDeg / astro::kDegPerRad).Point();
  }
  core::Rgb LineColour() {
    for (const Drawn& d : Picture().Items(DrawnKind::BackColour)) {
      const int g = core::CInt(120 + std::sqrt(d.colour.b));
      if (s.AlignmentMode != core::Alignment::Goto) return core::RgbClamped(0, g, g);
    }
    return {0, 128, 128};
  }

  std::array<RecordingSurface, 2> pictures;
  bool withPlanets = false;  // the Moon and planets in the bright-object table, as an event's site list puts them
};

double DistanceToSegment(charts::ChartPoint p, const Drawn& d) {
  const double dx = d.x2 - d.x1, dy = d.y2 - d.y1;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - d.x1) * dx + (p.y - d.y1) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (d.x1 + t * dx), p.y - (d.y1 + t * dy));
}

double NearestLine(charts::ChartPoint p, const std::vector<Drawn>& lines) {
  double best = std::numeric_limits<double>::infinity();
  for (const Drawn& d : lines) best = std::min(best, DistanceToSegment(p, d));
  return best;
}

TEST_F(Chart, MirrorAppliesOnlyToTheFinerChartsAndFollowsTheTelescope) {
  Open(pointing_test::kSouthernTarget, Alignment::Equatorial);
  struct Case {
    int op;
    bool eyepieces;
    float scale;
    const char* caption;
    bool mirrorX, mirrorY;
  } cases[] = {{4, false, 8, "Normal  Plot", false, false},
               {4, false, 2, "Reversed  Plot", true, false},
               {3, true, 0.5f, "Inverted  Plot", true, true},
               {3, false, 0.5f, "Normal  Plot", false, false},
               {1, true, 2, "Reversed  Plot", true, false}};
  for (const Case& c : cases) {
    s.OpticalConfig = c.op;
    s.ShowEyepieceFields = c.eyepieces;
    s.ShowCameraFrame = false;
    Zoom(c.scale);
    Redraw();
    EXPECT_EQ(s.form1.PlotAspect.caption, c.caption) << c.op << " " << c.scale;
    const charts::ChartFrame f = charts::MainChartFrame(s);
    EXPECT_EQ(f.mirrorX, c.mirrorX) << c.op << " " << c.scale;
    EXPECT_EQ(f.mirrorY, c.mirrorY) << c.op << " " << c.scale;
  }
}

TEST_F(Chart, PrepointChartCentresOnTheFirstAlignmentStar) {
  for (Alignment mode : {Alignment::Altazimuth, Alignment::Equatorial}) {
    Open(pointing_test::kSouthernTarget, mode);
    const auto& placed = s.PlacedStarRows;
    ASSERT_TRUE(std::any_of(placed.begin(), placed.end(), [&](const auto& p) { return p.row == s.FirstStar; })) << mode;
    const auto& star = s.StarTable[s.FirstStar];
    EXPECT_NEAR(star[4], s.ChartCentreX, 3) << mode;
    EXPECT_NEAR(star[5], s.ChartCentreY, 3) << mode;
  }
}

TEST_F(Chart, TargetCentredAltazChartPutsTheTargetOnTheCentreAndTheDriftLineThroughIt) {
  Open(pointing_test::kSouthernTarget, Alignment::Altazimuth);
  pointing::Target_Click(s, io);
  Zoom(8);
  ASSERT_EQ(s.ChartCentre, 1);
  // The target arrow's head is the target.
  const auto arrow = Lines(kCorridorColour);
  ASSERT_GE(arrow.size(), 3u);
  const Drawn& head = arrow[arrow.size() - 3];
  EXPECT_NEAR(head.x1, s.ChartCentreX, 1e-6);
  // The drift line, in the chart's line colour, runs through it.
  EXPECT_LT(NearestLine({head.x1, head.y1}, Lines(LineColour())), 5.0);
}

TEST_F(Chart, OffsetArrowRunsFromTheCentreToThePrepoint) {
  for (Alignment mode : {Alignment::Altazimuth, Alignment::Equatorial}) {
    Open(pointing_test::kSouthernTarget, mode);
    const auto arrow = Lines(kOffsetArrow);
    ASSERT_EQ(arrow.size(), 3u) << mode;
    EXPECT_NEAR(arrow[0].x2, s.ChartCentreX, 1e-6);
    EXPECT_NEAR(arrow[0].y2, s.ChartCentreY, 1e-6);
    // The arrow's point is the pre-point, a quarter of a degree at most from where the
    // chart puts the pre-point's catalogue position.
    const charts::ChartPoint prepoint = At(s.PrepointRA, s.PrepointDec);
    EXPECT_LT(std::hypot(arrow[0].x1 - prepoint.x, arrow[0].y1 - prepoint.y), 0.25 * s.ChartPixelsPerDegree) << mode;
  }
}

TEST_F(Chart, GroundBandOnlyOnAltazimuthCharts) {
  Open(kLowTarget, Alignment::Altazimuth);
  auto groundLines = [this] {
    int n = 0;
    for (const Drawn& d : Picture().Items(DrawnKind::Line))
      if (d.colour == core::kBlack && d.state.penWidth == 19 && d.state.drawMode == platform::DrawMode::Copy) ++n;
    return n;
  };
  EXPECT_GT(groundLines(), 0);
  pointing::Eq2_Click(s, io);
  EXPECT_EQ(groundLines(), 0);
}

TEST_F(Chart, ZenithIsMarkedOnlyWhenItFallsInsideTheChart) {
  Open(pointing_test::kSouthernTarget, Alignment::Altazimuth);
  for (float alt : {80.0f, 60.0f}) {  // the zenith 10 degrees above the centre, then 30
    s.AlignStarAlt = alt;
    Picture().Forget();
    const std::vector<charts::ChartLabel> labels = charts::PlotChart(s, io).labels;
    const auto zenith = std::find_if(labels.begin(), labels.end(),
                                     [](const charts::ChartLabel& l) { return l.kind == charts::LabelKind::Zenith; });
    const bool inside = alt == 80;
    EXPECT_EQ(zenith != labels.end() && zenith->text == "Zenith", inside) << alt;
    const charts::ChartPoint z = charts::ProjectAltAz(charts::MainChartFrame(s), 90, 0, false);
    EXPECT_EQ(Picture().FindLine(z.x - 60, z.y, z.x + 80, z.y, LineColour()) != nullptr, inside) << alt;
    if (inside) {
      // Stereographic: ten degrees lie 2 tan(5 degrees) radians of the scale from the centre.
      EXPECT_NEAR(z.y, s.ChartCentreY - 2 * std::tan(5 / astro::kDegPerRad) * astro::kDegPerRad * s.ChartPixelsPerDegree, 0.5);
      EXPECT_EQ(zenith->left, std::lround(z.x + 30));
    }
  }
}

// The chart's drawing only draws: the labels on the picture, the list beside the chart, the
// printed sheet and the corridor window are the redraw's, which does each after the drawing.
// Its labels are one value: the paper carries them and the window shows them, each at its
// place.
TEST_F(Chart, DrawingLeavesTheListTheSheetAndTheCorridorToTheRedraw) {
  Open(pointing_test::kSouthernTarget, Alignment::Altazimuth);
  RecordingSurface paper{11184, 16116};
  RecordingSurface corridor[2] = {RecordingSurface(app::kCorridorPictureWidth, app::kCorridorPictureHeight),
                                  RecordingSurface(app::kCorridorPictureWidth, app::kCorridorPictureHeight)};
  io.corridorPictures = {&corridor[0], &corridor[1]};
  io.printer = &paper;
  s.PrintOptionsState = 1;
  s.form2.window.visible = true;
  app::Form1& f = s.form1;
  for (core::Control* c : {&f.Heading, &f.StarListNote, &f.Column[0]}) c->caption = "left over";
  core::Control& unused = f.PlanetName[9 * s.ActivePicture + 8];  // no drawing names a body there
  unused.caption = f.PlotAspect.caption = "left over";
  unused.visible = true;
  core::Control& picture = f.Picture2[s.ActivePicture];
  constexpr core::Rgb kLeftOver{1, 2, 3};
  picture.back = kLeftOver;
  f.window.width = app::kEditorWidth;
  const std::string title = "Altazimuth alignment chart for occultation drift-through observations";

  const charts::DrawnChart drawn = charts::PlotChart(s, io);
  ASSERT_FALSE(drawn.listed.empty());
  EXPECT_EQ(drawn.labels.front().kind, charts::LabelKind::StarNumber);  // the numbers on the chart are the drawing's
  // The window's controls are the redraw's.
  EXPECT_TRUE(unused.visible);
  EXPECT_EQ(f.PlotAspect.caption, "left over");
  EXPECT_EQ(picture.back, kLeftOver);
  EXPECT_EQ(f.window.width, app::kEditorWidth);
  int printed = 0;
  ASSERT_FALSE(drawn.printedLabels.empty());
  for (const charts::ChartLabel& l : drawn.printedLabels) {
    using charts::LabelKind;
    // The edge captions are the printed field's own texts.
    if (l.kind == LabelKind::SunAltitude || l.kind == LabelKind::Altitude || l.kind == LabelKind::Azimuth) continue;
    const auto texts = paper.Items(DrawnKind::Text);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const platform::Drawn& d) {
      return d.text == l.text && d.x1 == l.left && d.y1 == l.top;
    })) << l.text;
    ++printed;
  }
  EXPECT_GE(printed, 3);
  for (core::Control* c : {&f.Heading, &f.StarListNote, &f.Column[0]}) EXPECT_EQ(c->caption, "left over");
  EXPECT_FALSE(paper.Items().empty());  // the chart's own elements reach the paper
  EXPECT_EQ(paper.FindText(title), nullptr);
  EXPECT_TRUE(corridor[0].Items().empty() && corridor[1].Items().empty());

  pointing::DrawChart(s, io);
  EXPECT_EQ(charts::ShownChartLabels(s, s.ActivePicture), drawn.labels);
  EXPECT_FALSE(unused.visible);
  EXPECT_EQ(picture.back, drawn.background);
  EXPECT_NE(drawn.background, kLeftOver);
  EXPECT_EQ(f.PlotAspect.caption, charts::PlotAspectCaption(s.ChartScale, s.PlotAspectCode));
  EXPECT_EQ(f.window.width, app::kChartWidth);
  EXPECT_EQ(f.Heading.caption, pointing::StarListHeading(s.AlignmentMode, s.OffsetFormat, s.OffsetAxis));
  EXPECT_EQ(f.Column[0].caption.substr(0, 1), "1");
  EXPECT_NE(paper.FindText(title), nullptr);
  EXPECT_FALSE(corridor[0].Items().empty() && corridor[1].Items().empty());
  s.PrintOptionsState = -1;
  io.printer = nullptr;
  io.corridorPictures = {nullptr, nullptr};
}

TEST_F(Chart, GotoChartIsBlackWithoutMoonGroundOrCentreFields) {
  Open(pointing_test::kSouthernTarget, Alignment::Altazimuth);
  s.ShowFinderField = s.ShowEyepieceFields = s.MoonlightOn = true;
  pointing::EqCCD2_Click(s, io);
  ASSERT_EQ(s.AlignmentMode, core::Alignment::Goto);
  const auto backs = Picture().Items(DrawnKind::BackColour);
  ASSERT_FALSE(backs.empty());
  EXPECT_EQ(backs.back().colour, core::kBlack);
  EXPECT_TRUE(Picture().Items(DrawnKind::Circle).empty());
  for (const Drawn& d : Picture().Items(DrawnKind::Line)) EXPECT_NE(d.state.penWidth, 19);
}

TEST_F(Chart, TwilightBrightensTheSkyAndDimsTheStars) {
  Open(pointing_test::kSouthernTarget, Alignment::Equatorial);
  s.TwilightOn = true;
  // An alignment in the evening twilight, the Sun between 0 and 15 degrees below.
  s.AlignJD = s.EventJD - 0.055;
  const double saved = s.workDate.JD;
  s.workDate.JD = s.AlignJD;
  const double sun = astro::SunAltitude(s, s.AlignJD);
  s.workDate.JD = saved;
  ASSERT_LT(sun, 0);
  ASSERT_GT(sun, -15);
  s.MoonlightOn = false;
  s.ActivePicture = 1 - s.ActivePicture;
  const std::vector<charts::ChartLabel> labels = charts::PlotChart(s, io).labels;
  const double t = 15 - std::fabs(sun);
  const auto backs = Picture().Items(DrawnKind::BackColour);
  ASSERT_FALSE(backs.empty());
  EXPECT_EQ(backs.back().colour, core::RgbClamped(6, core::CInt(10 + 6 * t), core::CInt(std::min(16 + 12 * t, 255.0))));
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const charts::ChartLabel& l) {
    return l.kind == charts::LabelKind::SunAltitude && l.text.starts_with("Sun alt -");
  }));
}

TEST_F(Chart, BrightMoonlightLightensTheSkyAroundAGlowingDisk) {
  Open(pointing_test::kSouthernTarget, Alignment::Equatorial);
  // A Moon of magnitude -12, nine tenths lit, a quarter of a degree across, at the chart's centre.
  s.MoonRA = s.StarTable[s.FirstStar][app::kStarRA];
  s.MoonDec = s.StarTable[s.FirstStar][app::kStarDec];
  s.MoonMag = -12;
  s.MoonIllum = 0.9f;
  s.MoonSemiDiameter = 0.25f;
  s.MoonlightOn = true;
  s.TwilightOn = false;
  s.ActivePicture = 1 - s.ActivePicture;
  Picture().Forget();
  charts::PlotChart(s, io);
  const int glow = static_cast<int>(std::pow(8.5, 1.6));  // MoonGlowLevel 30
  EXPECT_EQ(Picture().Items(DrawnKind::BackColour).back().colour, (core::Rgb{6 + glow, 10 + glow, 16 + 54}));
  const auto circles = Picture().Items(DrawnKind::Circle);
  ASSERT_GE(circles.size(), static_cast<std::size_t>(3 * glow + 1));
  // The glow: 90 filled circles shrinking and brightening towards the Moon, then the white disk.
  EXPECT_EQ(circles[0].state.fillColour, (core::Rgb{37, 41, 71}));
  EXPECT_GT(circles[0].radius, circles[3 * glow - 1].radius);
  const Drawn& disk = circles[3 * glow];
  EXPECT_EQ(disk.state.fillColour, core::kWhite);
  EXPECT_NEAR(disk.radius, 0.25 * s.ChartPixelsPerDegree, 1e-3);
  EXPECT_NEAR(disk.x1, s.ChartCentreX, 3);
  EXPECT_NEAR(disk.y1, s.ChartCentreY, 3);
}

TEST_F(Chart, MinuteMarkLabelsAreCappedAtTwelveAndNoneFollowTheEvent) {
  // Near the pole a minute of drift is short: a 2 degree chart holds more than twelve marks.
  Open(kPolarTarget, Alignment::Goto);
  Zoom(2);
  const auto& ticks = s.form1.LineTick;
  const int first = 12 * s.ActivePicture;
  int shown = 0;
  for (int k = first; k < first + 12; ++k) shown += ticks[k].visible;
  ASSERT_EQ(shown, 12);
  // The last label was moved on to the latest mark; none follows the event's minute.
  const std::string event = s.form1.Nav[8].caption.substr(12, 5);
  for (int k = first; k < first + 11; ++k) EXPECT_LT(ticks[k].caption, ticks[first + 11].caption);
  EXPECT_LE(ticks[first + 11].caption, event);
  EXPECT_GT(Lines(core::Rgb{0, 128, 128}).size(), 12u);  // the marks themselves, in Goto's line colour
}

TEST_F(Chart, SymbolSizesAndColoursFollowTheMagnitudeAndColourIndex) {
  charts::SymbolConditions wide{32, false, 90, 0};
  EXPECT_NEAR(charts::SymbolSize(-1.46, 90, wide).magnitude, 1 - std::sqrt(2.46), 1e-9);
  EXPECT_EQ(charts::SymbolSize(12, 90, wide).size, 1);  // (13.5 - 12)^2 / 36 is below 1
  charts::SymbolConditions fine{2, true, 12, 1.5};
  // 2 degree chart: -5; target at 12 degrees: -0.6; twilight +1.5; a star at 30 degrees: +0.15.
  EXPECT_NEAR(charts::SymbolSize(10, 30, fine).magnitude, 10 - 5 - 0.6 + 1.5 + 0.15, 1e-6);

  const charts::StarColour blue = charts::ColourOfIndex(0);
  EXPECT_DOUBLE_EQ(blue.r, 170.5);
  EXPECT_DOUBLE_EQ(blue.g, 181);
  EXPECT_DOUBLE_EQ(blue.b, 255);
  const charts::StarColour white = charts::ColourOfIndex(65);
  EXPECT_EQ(white.r + white.g + white.b, 3 * 255);

  RecordingSurface pic;
  pic.SetDrawMode(platform::DrawMode::Merge);
  charts::DrawStarSymbol(pic, 1000, 2000, 6.5, 3, 65);  // brightness factor 1
  const auto lines = pic.Items(DrawnKind::Line);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_TRUE(pic.FindLine(1000 - 90, 2000, 1000 + 90 + 10, 2000, core::Rgb{12, 12, 12}));  // 255 / 21.5
  EXPECT_TRUE(pic.FindLine(1000, 2000 - 45, 1000, 2000 + 45 + 30, core::Rgb{24, 24, 24}));   // 255 / 10.5
  const auto points = pic.Items(DrawnKind::Point);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].state.penWidth, 6);
  EXPECT_EQ(points[0].colour, (core::Rgb{42, 42, 42}));  // 42.5, the half to the even
  EXPECT_EQ(points[1].state.penWidth, 3);
  EXPECT_EQ(points[1].colour, (core::Rgb{128, 128, 128}));
  for (const Drawn& d : pic.Items()) EXPECT_EQ(d.state.drawMode, platform::DrawMode::Merge);
}

// A chart with a small Tycho-2 catalogue of its own around the target.
class ChartWithCatalogue : public Chart {
 protected:
  void SetUp() override {
    catalogue_ = std::filesystem::temp_directory_path() / ("starwick-tycho-" + std::to_string(::getpid()));
    std::filesystem::create_directories(catalogue_);
  }
  void TearDown() override { std::filesystem::remove_all(catalogue_); }

  // Stars at the target's right ascension, `offsets` degrees north of it.
  void WriteStars(const std::vector<std::pair<double, int>>& offsetsAndMagnitudes) {
    std::vector<catalog::CatalogueStar> stars;
    for (const auto& [offset, magnitude] : offsetsAndMagnitudes) {
      const double ra = 15 * pointing_test::kSouthernTarget.raHours, dec = pointing_test::kSouthernTarget.decDeg + offset;
      stars.push_back({catalog::RaFieldFromUnits(std::llround(ra * 1e7)), catalog::DecFieldFromUnits(std::llround(dec * 1e7)),
                       static_cast<std::int16_t>(magnitude), static_cast<std::int16_t>(magnitude + 65)});
    }
    std::string error;
    ASSERT_TRUE(catalog::WriteTychoCatalogue(catalogue_, stars, &error)) << error;
  }
  void OpenOnTarget(Alignment mode) {
    Open(pointing_test::kSouthernTarget, mode);
    s.CatalogPath = catalogue_.string() + "/";
    pointing::Target_Click(s, io);
    Zoom(8);
  }
  int FilledFieldRows() const {
    int n = 0;
    for (const auto& r : s.FieldStarTable) n += r[app::kFieldRA] != -1;
    return n;
  }

  std::filesystem::path catalogue_;
};

TEST_F(ChartWithCatalogue, FieldStarsBrighterThan7_50AreKeptButNotDrawn) {
  WriteStars({{0.5, 749}, {-0.5, 750}});
  OpenOnTarget(Alignment::Equatorial);
  ASSERT_EQ(FilledFieldRows(), 2);
  auto drawnAt = [this](int row) {
    const auto& r = s.FieldStarTable[row];
    int n = 0;
    for (const Drawn& d : Picture().Items(DrawnKind::Point)) n += std::hypot(d.x1 - r[app::kFieldChartX], d.y1 - r[app::kFieldChartY]) < 0.01;
    return n;
  };
  for (int row = 0; row < 2; ++row) EXPECT_EQ(drawnAt(row), s.FieldStarTable[row][app::kFieldCatalogueMag] < 7.495 ? 0 : 2) << row;
  // A 32 degree chart leaves the table as it was, and shows none of its stars.
  Zoom(32);
  EXPECT_EQ(FilledFieldRows(), 2);
  EXPECT_TRUE(charts::ShownFieldStarRows(s).empty());
}

TEST_F(ChartWithCatalogue, AClickNearAFieldStarTakesItIntoTheTableAsTheFirstStar) {
  WriteStars({{1.0, 900}});
  OpenOnTarget(Alignment::Equatorial);
  ASSERT_EQ(FilledFieldRows(), 1);
  const auto star = s.FieldStarTable[0];
  const int count = s.StarCount;
  const float panX = s.PanX;

  // 51 units away: the chart recentres on the click and no star is taken.
  charts::SelectStarAt(s, io, star[app::kFieldChartX] + 51, star[app::kFieldChartY]);
  EXPECT_EQ(s.StarCount, count);
  EXPECT_EQ(s.PanX, panX + std::nearbyint(star[app::kFieldChartX] + 51 - 4200));

  // 50 units away, on the target's chart again: the star joins the table in right-ascension order.
  pointing::Target_Click(s, io);
  Zoom(8);
  ASSERT_EQ(FilledFieldRows(), 1);
  const auto again = s.FieldStarTable[0];
  charts::SelectStarAt(s, io, again[app::kFieldChartX] + 30, again[app::kFieldChartY] + 40);
  ASSERT_EQ(s.StarCount, count + 1);
  const int row = s.FirstStar;
  EXPECT_EQ(s.StarTable[row][app::kStarRA], again[app::kFieldRA]);
  EXPECT_EQ(s.StarTable[row][app::kStarMag], 9.0f);
  EXPECT_LE(s.StarTable[row - 1][app::kStarRA], again[app::kFieldRA]);
  EXPECT_GT(s.StarTable[row + 1][app::kStarRA], again[app::kFieldRA]);

  // Rows held elsewhere move with the rows they name; a full table grows.
  const int venus = 3;
  s.ObjectRow[venus] = s.StarCount;
  const auto venusRow = s.StarTable[s.StarCount];
  s.StarTable.resize(s.StarCount + 1);
  const int again2 = charts::InsertFieldStar(s, 0);
  EXPECT_EQ(again2, row + 1);  // after the equal right ascension taken in before
  EXPECT_EQ(s.StarTable[s.ObjectRow[venus]][app::kStarRA], venusRow[app::kStarRA]);
  EXPECT_EQ(s.StarTable[s.ObjectRow[venus]][app::kStarDec], venusRow[app::kStarDec]);
  EXPECT_EQ(s.PanX, 0);
}

// A chart's numbers: the alignment (or halt) time and its star list, the Moon's and planets'
// places, the bright objects placed on the chart, the field stars listed and the texts shown.
struct ChartValues {
  double alignJD = 0, gotoJD = 0;
  std::vector<std::pair<int, double>> candidates;   // star, alignment time
  std::vector<std::array<float, 2>> bodies;         // the Moon's and planets' places
  std::vector<std::array<float, 4>> placed;         // row, place on the chart, plotted magnitude
  std::vector<std::array<float, 4>> fieldStars;     // place in the sky and on the chart
  std::vector<std::string> labels;                  // text and place
  bool operator==(const ChartValues&) const = default;
};

void PrintTo(const ChartValues& v, std::ostream* out) {
  *out << std::setprecision(12) << "align " << v.alignJD << " goto " << v.gotoJD << ", " << v.candidates.size()
       << " candidates, bodies";
  for (const auto& b : v.bodies) *out << " (" << b[0] << " " << b[1] << ")";
  *out << ", " << v.placed.size() << " placed, " << v.fieldStars.size() << " field stars, labels";
  for (const auto& l : v.labels) *out << " [" << l << "]";
}

ChartValues ValuesOf(const app::MainState& s) {
  ChartValues v;
  v.alignJD = s.AlignJD;
  v.gotoJD = s.GotoJD;
  for (int row : s.ChosenRows) v.candidates.emplace_back(s.CandidateTable[row].star, s.CandidateTable[row].jd);
  for (int body = 1; body <= 7; ++body)
    if (s.ObjectRow[body] >= 0)
      v.bodies.push_back({s.StarTable[s.ObjectRow[body]][app::kStarRA], s.StarTable[s.ObjectRow[body]][app::kStarDec]});
  for (const auto& p : s.PlacedStarRows) {
    const auto& r = s.StarTable[p.row];
    v.placed.push_back({static_cast<float>(p.row), r[app::kStarChartX], r[app::kStarChartY], p.plottedMagnitude});
  }
  for (int row : charts::ShownFieldStarRows(s)) {
    const auto& r = s.FieldStarTable[static_cast<std::size_t>(row)];
    v.fieldStars.push_back({r[app::kFieldRA], r[app::kFieldDec], r[app::kFieldChartX], r[app::kFieldChartY]});
  }
  for (const charts::ChartLabel& l : charts::ShownChartLabels(s, s.ActivePicture))
    v.labels.push_back(l.text + " at " + std::to_string(l.left) + " " + std::to_string(l.top));
  return v;
}

// Jupiter 12 degrees west of the target on the 32 degree chart, a January evening of 2025.
constexpr pointing_test::EventSetting kTargetNearJupiter{5.5, 22.0, 51.0f, 0.0f, 2025, 1, 10, 20, 0, 0};

TEST_F(ChartWithCatalogue, TheSameChartWhateverWasDrawnBeforeIt) {
  // The chart as it opens (32 degrees on the pre-point), and the same view after the target's
  // 8 and 2 degree charts, which listed field stars, and further redraws of the 32 degree one.
  WriteStars({{0.3, 900}, {-0.4, 1000}, {1.5, 850}});
  withPlanets = true;
  for (Alignment mode : {Alignment::Altazimuth, Alignment::Equatorial, Alignment::Goto}) {
    SCOPED_TRACE(mode);
    Open(kTargetNearJupiter, mode);
    s.CatalogPath = catalogue_.string() + "/";
    const ChartValues direct = ValuesOf(s);
    ASSERT_FALSE(direct.bodies.empty());
    ASSERT_TRUE(direct.fieldStars.empty());

    pointing::Target_Click(s, io);
    Zoom(8);
    Zoom(2);
    ASSERT_FALSE(ValuesOf(s).fieldStars.empty());
    charts::Prepoint_Click(s, io);
    Zoom(32);
    ASSERT_EQ(s.ChartCentre, -1);
    EXPECT_EQ(ValuesOf(s), direct);
    Redraw();
    Redraw();
    EXPECT_EQ(ValuesOf(s), direct);
  }
}

TEST_F(Chart, BrightStarSelectionReachesOneHundredUnitsOnTheWideChart) {
  Open(pointing_test::kSouthernTarget, Alignment::Equatorial);
  ASSERT_FALSE(s.PlacedStarRows.empty());
  int other = -1;
  for (const auto& placed : s.PlacedStarRows)
    if (placed.row != s.FirstStar && placed.row != s.ObjectRow[1]) other = placed.row;
  ASSERT_GE(other, 0);
  const float x = s.StarTable[other][4], y = s.StarTable[other][5];
  ASSERT_LT(charts::NearestBrightStar(s, x + 60, y + 80).distance, 101);
  charts::Picture2_MouseMove(s, x + 60, y + 80);  // 100 away: no tip
  EXPECT_FALSE(s.form1.Label64[s.ActivePicture].visible);
  charts::SelectStarAt(s, io, x + 60, y + 80);
  EXPECT_EQ(s.FirstStar, other);
}

TEST_F(Chart, RecentringFarAwayKeepsTheWholePan) {
  Open(pointing_test::kSouthernTarget, Alignment::Equatorial);
  charts::RecentreAt(s, io, 1e6, -1e6);
  EXPECT_EQ(s.PanX, 1e6f - 4200);
  EXPECT_EQ(s.PanY, -1e6f - 4200);
  EXPECT_EQ(s.ChartCentreX, 4200 - (1e6 - 4200));
}

}  // namespace

namespace {

// Field stars are read only inside the cap that can reach the chart: every point the chart
// shows, mirrored, shifted onto the target or not, lies inside it, and passes the cap's quick
// test by declination and right ascension.
TEST_F(Chart, EveryPointOnTheChartLiesInsideTheCapOfItsFrame) {
  // An altazimuth chart of a southern target, and an equatorial one near the pole.
  const std::pair<pointing_test::EventSetting, Alignment> cases[] = {{pointing_test::kSouthernTarget, Alignment::Altazimuth},
                                                                        {kPolarTarget, Alignment::Equatorial}};
  for (const auto& [target, mode] : cases) {
    Open(target, mode);
    s.OpticalConfig = 4;  // mirrored on the finer charts
    for (int centre : {-1, 1}) {
      s.ChartCentre = centre;
      for (float scale : {8.0f, 2.0f}) {
        s.ChartScale = scale;
        s.ChartPixelsPerDegree = 8400 / scale;
        const charts::ChartFrame f = charts::MainChartFrame(s);
        const charts::ChartCap cap = charts::CapOf(f);
        int onChart = 0;
        const double step = scale / 80;
        for (double dd = -scale; dd <= scale; dd += step) {
          for (double dr = -2 * scale; dr <= 2 * scale; dr += step) {
            const double dec = f.eqDec0 + dd / astro::kDegPerRad;
            const double ra = f.ra0 + dr / astro::kDegPerRad;
            if (!charts::Project(f, ra, dec).on) continue;
            ++onChart;
            ASSERT_TRUE(cap.Holds(ra, std::sin(dec), std::cos(dec))) << centre << " " << scale << " " << dd << " " << dr;
            ASSERT_TRUE(cap.Near(ra, dec)) << centre << " " << scale << " " << dd << " " << dr;
          }
        }
        EXPECT_GT(onChart, 1000) << mode << " " << centre << " " << scale;
      }
    }
  }
}

// The constellations: figures from the shipped file, drawn through their stars' places on the
// chart, and a switch for each of the two wide scales.
class ChartConstellations : public Chart {
 protected:
  static constexpr core::Rgb kFigureColour{44, 58, 92};
  void OpenWithFigures(const pointing_test::EventSetting& e, Alignment mode) {
    Open(e, mode);
    s.dataDirs = {STARWICK_DATA_DIR};
    s.ConstellationsRead = false;
    RedrawAfresh();
  }
  // Draws again on pictures that hold nothing from before.
  void RedrawAfresh() {
    for (auto& p : pictures) p.Forget();
    pointing::RecomputePointing(s, io);
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int k = 0; k < app::kConstellationNames; ++k) {
      const core::Control& c = s.form1.ConstName[app::kConstellationNames * s.ActivePicture + k];
      if (c.visible) names.push_back(c.caption);
    }
    return names;
  }
};

TEST_F(ChartConstellations, FiguresJoinTheirStarsWhereTheChartPutsThem) {
  const catalog::Loaded<catalog::Constellation> file =
      catalog::LoadConstellations(std::filesystem::path(STARWICK_DATA_DIR) / "Constellations.dat");
  ASSERT_EQ(file.problem, "");
  for (Alignment mode : {Alignment::Altazimuth, Alignment::Equatorial}) {
    OpenWithFigures(pointing_test::kSouthernTarget, mode);
    const std::vector<Drawn> lines = Lines(kFigureColour);
    EXPECT_EQ(static_cast<int>(lines.size()), s.ConstellationSegments) << mode;
    for (const Drawn& d : lines)
      for (double v : {d.x1, d.y1, d.x2, d.y2}) EXPECT_TRUE(v >= -1e-6 && v <= 8400 + 1e-6) << mode << " " << d;
    // Orion and Taurus lie about the target: each segment with both stars on the chart is a
    // line from one star's place to the other's.
    const charts::ChartFrame frame = charts::MainChartFrame(s);
    auto place = [&](const catalog::SkyPoint& p) {
      return charts::Project(frame, p.raDeg / astro::kDegPerRad, p.decDeg / astro::kDegPerRad);
    };
    int checked = 0;
    for (const catalog::Constellation& c : file.items) {
      if (c.abbr != "Ori" && c.abbr != "Tau") continue;
      for (const auto& line : c.lines)
        for (std::size_t k = 1; k < line.size(); ++k) {
          const charts::Projected a = place(line[k - 1]), b = place(line[k]);
          if (!a.on || !b.on) continue;
          ++checked;
          const bool drawn = std::any_of(lines.begin(), lines.end(), [&](const Drawn& d) {
            return (std::hypot(d.x1 - a.x, d.y1 - a.y) < 0.5 && std::hypot(d.x2 - b.x, d.y2 - b.y) < 0.5) ||
                   (std::hypot(d.x1 - b.x, d.y1 - b.y) < 0.5 && std::hypot(d.x2 - a.x, d.y2 - a.y) < 0.5);
          });
          EXPECT_TRUE(drawn) << mode << " " << c.abbr << " segment " << k;
        }
    }
    EXPECT_GE(checked, 8) << mode;
    const std::vector<std::string> names = Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "Orion"), names.end()) << mode;
    EXPECT_NE(std::find(names.begin(), names.end(), "Taurus"), names.end()) << mode;
  }
}

// Each wide scale keeps its own switch: on at 32 degrees and off at 8 as the program
// starts; the smaller scales have no figures and the button is disabled there.
TEST_F(ChartConstellations, EachWideScaleKeepsItsOwnSwitch) {
  OpenWithFigures(pointing_test::kSouthernTarget, Alignment::Equatorial);
  const core::Control& button = s.form1.Const;
  auto shown = [this] { return s.ConstellationSegments > 0 && !Names().empty(); };
  EXPECT_TRUE(shown());
  EXPECT_EQ(button.value, 1);
  Zoom(8);
  EXPECT_FALSE(shown());
  EXPECT_EQ(s.ConstellationSegments, 0);
  EXPECT_EQ(button.value, 0);
  charts::Toggle_Click(s, io, charts::ChartToggle::Const);
  EXPECT_TRUE(shown());
  EXPECT_EQ(button.value, 1);
  Zoom(32);
  charts::Toggle_Click(s, io, charts::ChartToggle::Const);
  EXPECT_FALSE(shown());
  EXPECT_EQ(s.ConstellationSegments, 0);
  Zoom(8);
  EXPECT_TRUE(shown());
  Zoom(2);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(button.enabled);
  charts::Toggle_Click(s, io, charts::ChartToggle::Const);
  EXPECT_FALSE(s.ConstellationsAt32);
  EXPECT_TRUE(s.ConstellationsAt8);
  Zoom(8);
  EXPECT_TRUE(button.enabled);
  EXPECT_TRUE(shown());
}

// Below the horizon of an altazimuth chart no figure is drawn: a segment that dips below it
// is left out, one above it is drawn whole.
TEST_F(ChartConstellations, NoFigureBelowTheHorizon) {
  Open(kLowTarget, Alignment::Altazimuth);
  const charts::ChartFrame frame = charts::MainChartFrame(s);
  auto place = [&](double raDeg, double decDeg) {
    return charts::Project(frame, raDeg / astro::kDegPerRad, decDeg / astro::kDegPerRad);
  };
  const double ra = s.TargetRA * 15;
  double below = s.TargetDec;
  while (below > -80 && place(ra, below).alt >= 0) below -= 0.5;
  ASSERT_LT(place(ra, below).alt, 0);
  ASSERT_GT(place(ra, s.TargetDec + 2).alt, 0);
  catalog::Constellation figure{"Tst", "Testfigure", 1, {ra, s.TargetDec + 1},
                                {{{ra, s.TargetDec}, {ra, below}}, {{ra, s.TargetDec}, {ra, s.TargetDec + 2}}}};
  s.Constellations = {{figure}, ""};
  s.ConstellationsRead = true;
  Redraw();
  EXPECT_EQ(s.ConstellationSegments, 1);
  const std::vector<Drawn> lines = Lines(kFigureColour);
  ASSERT_EQ(lines.size(), 1u);
  const charts::Projected a = place(ra, s.TargetDec), b = place(ra, s.TargetDec + 2);
  EXPECT_NEAR(lines[0].x1, a.x, 1e-6);
  EXPECT_NEAR(lines[0].y1, a.y, 1e-6);
  EXPECT_NEAR(lines[0].x2, b.x, 1e-6);
  EXPECT_NEAR(lines[0].y2, b.y, 1e-6);
  EXPECT_EQ(Names(), std::vector<std::string>{"Testfigure"});
}

}  // namespace
