// The printed alignment sheet on a recording printer: the frame, the titles, the text
// block in its tab columns, the procedure per mode, colour against black-only, the passage
// times and the target field.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "../pointing/pointing_fixture.h"
#include "charts/chart_stars.h"
#include "charts/print_mode.h"
#include "charts/chart.h"
#include "charts/print_sheet.h"
#include "events/event_view.h"
#include "core/text1252.h"
#include "handlers/chart_handlers.h"
#include "handlers/pointing_handlers.h"
#include "platform/recording_surface.h"
#include "pointing/modes.h"
#include "pointing/pointing.h"
#include "pointing/star_list.h"

namespace {

using core::Alignment;
using platform::DrawnKind;
using platform::RecordingSurface;

constexpr double W = 8400;
const double H = W * (1 + 0.468f);
const std::string kDegree(1, core::kDegreeSign);
// The colour sheet's colours: its lines and labels, its star numbers.
constexpr core::Rgb kCyan{0, 112, 128};

// The contrast of a colour against white, as the accessibility guidelines reckon it.
double ContrastOnWhite(core::Rgb c) {
  auto linear = [](int channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const double luminance = 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
  return 1.05 / (luminance + 0.05);
}
constexpr core::Rgb kRed{200, 0, 0};

class PrintedSheet : public pointing_test::PointingFixture {
 protected:
  // An event shown in the chart layout, ready to print in `mode`.
  void Prepare(Alignment mode, pointing_test::EventSetting e = pointing_test::kSouthernTarget) {
    SelectEvent(e);
    s.AlignmentMode = mode;
    s.ChartBoxWidth = 8400;
    for (auto& p : s.form1.Picture2) p.width = 8400;
    s.FrameWidth = 10;
    s.FrameHeight = 7.5f;
    s.FieldLow = 40;
    s.FieldHigh = 15;
    s.TimeSource = app::TimeFrom::SiteEvent;
    pointing::ApplyPointingTime(s, io, false);
    pointing::SelectFirstStar(s, 0);
    s.AlignJD = s.EventJD - 0.04;
    s.ChartOn = 1;
    // The event's record with two sites, Greenwich current.
    s.EventList = {"1",         " (433) Eros", "10.5",       "3.2",      "05 31 20.0", "+22 01 00", "9.8",
                   "75",        "0.5",         "2",          "Greenwich", "51.48",      "0.00",      "12.0",
                   "75",        "2024-02-10",  "18:30:00",   "Kew",       "51.47",      "-0.29",     "20.0",
                   "60",        "2024-02-10",  "18:30:05"};
    s.SelectedBlock = 1;
    s.SiteCount = 2;
    s.CurrentSite = 0;
  }
  void Print(bool colour) {
    colour ? charts::Option2_Click(s) : charts::Option1_Click(s);
    charts::PrintOptions_Click(s, io, printer);
  }
  const platform::Drawn& Text(const std::string& text) const {
    const platform::Drawn* d = printer.FindText(text);
    if (!d) ADD_FAILURE() << "no text \"" << text << "\"";
    static const platform::Drawn none;
    return d ? *d : none;
  }
  // A text of the block below the alignment field, left of the target field.
  const platform::Drawn& BlockText(const std::string& text) const {
    for (const auto& d : printer.Items())
      if (d.kind == DrawnKind::Text && d.text == text && d.y1 > W && d.x1 < W / 2) return d;
    ADD_FAILURE() << "no text \"" << text << "\" in the text block";
    static const platform::Drawn none;
    return none;
  }
  double Column(const char* font, double size, int column) const {
    return (column - 1) * printer.ColumnWidth(font, size, false);
  }

  RecordingSurface printer{11184, 16116};
};

// What the printer puts on the page in ink: not the page's scale or back colour, nor the
// white halo about the chart's texts (the paper's own colour).
bool IsInk(const platform::Drawn& d) {
  if (d.kind == DrawnKind::Scale || d.kind == DrawnKind::BackColour) return false;
  // The white under the fields' titles.
  if (d.kind == DrawnKind::FilledBox && d.colour == core::kWhite) return false;
  return !(d.kind == DrawnKind::Text && d.colour == core::kWhite);
}

TEST_F(PrintedSheet, FrameTitlesAndTheTextBlockInItsColumns) {
  Prepare(Alignment::Altazimuth);
  Print(true);
  EXPECT_EQ(s.PrintOptionsState, -1);
  EXPECT_EQ(io.printer, nullptr);
  const auto scales = printer.Items(DrawnKind::Scale);
  ASSERT_FALSE(scales.empty());
  EXPECT_DOUBLE_EQ(scales[0].x2, W + 780);
  EXPECT_NEAR(scales[0].y2, H + 780, 1e-3);

  EXPECT_TRUE(printer.FindLine(0, W, W, W, core::kBlack, 1e-3));
  EXPECT_TRUE(printer.FindLine(W / 2, W, W / 2, H, core::kBlack, 1e-3));
  EXPECT_EQ(Text("Altazimuth alignment chart for occultation drift-through observations").y1, -210);
  EXPECT_EQ(Text("32" + kDegree + " mag-8 alignment field").x1, 50);
  EXPECT_EQ(Text("1" + kDegree + " mag-12 normal view of target").x1, 50 + W / 2);

  // The lines 180 apart, a little closer when the list's note needs room below the stars.
  const double pitch = BlockText("2").y1 - BlockText("1").y1;
  EXPECT_LE(pitch, 180);
  EXPECT_GT(pitch, 175);
  // The first line, the event's name at 180 and its date in column 28.
  const platform::Drawn& name = Text("(433) Eros");
  EXPECT_EQ(name.x1, 180);
  EXPECT_NEAR(name.y1, W + 1.8 * pitch, 1e-3);
  EXPECT_NEAR(Text("Greenwich  12.0km  75%").x1, Column("Times New Roman", 10, 28), 1e-6);

  // The procedure of altazimuth mode: two numbered steps.
  EXPECT_TRUE(printer.FindText("1) Centre a non-tracking altazimuth telescope on one"));
  EXPECT_NEAR(Text("of these 9 alignment stars at the time listed.").x1, Column("Times New Roman", 10, 4), 1e-6);
  EXPECT_TRUE(printer.FindText("2) Make the relevant offset adjustment."));
  EXPECT_FALSE(printer.FindText("3) Halt sidereal tracking at the time listed."));

  // The list: its heading in Small Fonts columns, the stars in Times columns, a pitch apart.
  const platform::Drawn& mag = Text("MAG");
  EXPECT_NEAR(mag.x1, Column("Small Fonts", 7, 12), 1e-6);
  EXPECT_EQ(mag.font, "Small Fonts");
  EXPECT_NEAR(Text("ALTITUDE OFFSET").x1, Column("Small Fonts", 7, 38), 1e-6);
  const platform::Drawn& one = BlockText("1");
  const platform::Drawn& two = BlockText("2");
  EXPECT_NEAR(one.x1, Column("Times New Roman", 10, 6), 1e-6);
  EXPECT_NEAR(one.y1, mag.y1 + 0.7 * pitch, 1e-6);
  EXPECT_NEAR(two.y1 - one.y1, pitch, 1e-6);
  EXPECT_EQ(one.colour, kRed);
  const auto& first = s.CandidateTable[s.ChosenRows[0]];
  ASSERT_FALSE(first.timeText.empty());
  for (const auto& d : printer.Items(DrawnKind::Text)) {
    if (d.y1 != one.y1 || d.x1 >= W / 2 || d.text == "1") continue;
    const double x = d.text == first.magText    ? Column("Times New Roman", 10, 10)
                     : d.text == first.timeText ? Column("Times New Roman", 10, 16)
                                                : Column("Times New Roman", 10, 28);
    EXPECT_NEAR(d.x1, x, 1e-6) << d.text;
    EXPECT_EQ(d.colour, core::kBlack);
  }
  // The target's apparent place, named as such, in the sheet's colour; every text of the
  // colour sheet reads on white paper at 4.5:1 or better.
  const platform::Drawn& target = Text("Target  " + events::EventViewOf(s, events::kEventPart).details[10] + " (of date)");
  EXPECT_NE(target.colour, core::kBlack);
  for (const auto& d : printer.Items(DrawnKind::Text)) {
    if (IsInk(d)) {
      EXPECT_GE(ContrastOnWhite(d.colour), 4.5) << d.text << " in " << int(d.colour.r) << "," << int(d.colour.g) << ","
                                              << int(d.colour.b);
    }
  }
  // Above it, in the target field's corner, the pre-point with its frame.
  const platform::Drawn& prepoint =
      Text("Pre-point  " + pointing::PositionText(s.PrepointRA, s.PrepointDec, true) + " (J2000)");
  EXPECT_NEAR(prepoint.x1, W / 2 + 50, 1e-6);
  EXPECT_NEAR(prepoint.y1, H - 360, 1e-3);
  EXPECT_NEAR(target.x1, prepoint.x1, 1e-6);  // the target's line under it
  EXPECT_GT(target.y1, prepoint.y1);
  // Without the eyepiece or camera toggle only the centre line of the passage.
  EXPECT_TRUE(printer.FindText("18:30:00  Target crosses centre of field."));
  for (const auto& d : printer.Items(DrawnKind::Text)) {
    EXPECT_EQ(d.text.find("Target enters"), std::string::npos);
    if (d.x1 < W / 2) { EXPECT_LE(d.y1 + printer.TextHeight(d.font, d.size, false), H) << d.text; }
  }
}

TEST_F(PrintedSheet, EquatorialProcedureAndHeadingAndBlackOnly) {
  Prepare(Alignment::Equatorial);
  Print(false);
  EXPECT_TRUE(printer.FindText("Equatorial alignment chart for occultation drift-through observations"));
  EXPECT_TRUE(printer.FindText("1) Centre a tracking equatorial telescope on one of"));
  EXPECT_TRUE(printer.FindText("these 9 alignment stars prior to the time listed."));
  EXPECT_TRUE(printer.FindText("3) Halt sidereal tracking at the time listed."));
  EXPECT_TRUE(printer.FindText("DECLINATION OFFSET"));
  // The first line 1.65 pitches down; the pitch closes up from 180 when the list's note
  // needs a line more than the block has.
  const double pitch = BlockText("2").y1 - BlockText("1").y1;
  EXPECT_LE(pitch, 180);
  EXPECT_GT(pitch, 170);
  EXPECT_NEAR(Text("(433) Eros").y1, W + 1.65 * pitch, 1e-3);
  for (const auto& d : printer.Items())
    if (IsInk(d)) { EXPECT_EQ(d.colour, core::kBlack) << d; }
}

// The sheet lists the stars the window lists, under the same numbers, with the same mark
// for a star that aligns too late and the same note on how many and why.
TEST_F(PrintedSheet, TheSameStarsAsTheWindowsList) {
  Prepare(Alignment::Altazimuth);
  pointing::RecomputePointing(s, io);
  // The last chosen star aligns two minutes before the event, one repeats the first.
  const int last = s.ChosenRows[8];
  s.CandidateTable[last].jd = s.EventJD - 2.0 / 1440;
  s.ChosenRows[4] = s.ChosenRows[0];
  const auto listed = pointing::ListedAlignmentStars(s);
  ASSERT_EQ(listed.size(), 8u);
  ASSERT_TRUE(listed.back().tooLate);
  charts::PrintSheetLayout(s, printer, W, H);
  for (const auto& l : listed) {
    SCOPED_TRACE(l.number);
    const std::string number = std::to_string(l.number) + (l.tooLate ? "*" : "");
    const platform::Drawn& d = BlockText(number);
    EXPECT_NEAR(d.x1, Column("Times New Roman", 10, 6), 1e-6);
  }
  for (const auto& d : printer.Items(DrawnKind::Text)) EXPECT_NE(d.text, "5") << "a repeated star is listed once";
  EXPECT_NE(printer.FindText("8 alignment stars, not 9:"), nullptr);
  EXPECT_NE(printer.FindText("   only 8 bright stars near the target's declination."), nullptr);
  const platform::Drawn* note = printer.FindText("* too late: less than five minutes before the event.");
  ASSERT_NE(note, nullptr);
  // The notes keep 2 pixels below the last star's line.
  const platform::Drawn& lastStar = BlockText(std::to_string(listed.back().number) + "*");
  const platform::Drawn* firstNote = printer.FindText("8 alignment stars, not 9:");
  ASSERT_NE(firstNote, nullptr);
  EXPECT_GE(firstNote->y1, lastStar.y1 + printer.TextHeight("Times New Roman", 10, false) + charts::kLabelGap);
  for (const auto& d : printer.Items(DrawnKind::Text))
    if (d.x1 < W / 2) { EXPECT_LE(d.y1 + printer.TextHeight(d.font, d.size, false), H) << d.text; }
}

// At declination 60 a 10-arcminute camera frame is crossed in 80 seconds; the eyepiece
// field of 15 arcminutes in two minutes.
TEST_F(PrintedSheet, PassageTimesByTheEyepieceOrCameraToggle) {
  Prepare(Alignment::Altazimuth, {5.5, 60.0, 51.0f, 0.0f, 2024, 2, 10, 18, 30, 0});
  s.ShowCameraFrame = true;
  charts::PrintSheetLayout(s, printer, W, H);
  EXPECT_TRUE(printer.FindText("18:29:20  Target enters imager frame."));
  EXPECT_TRUE(printer.FindText("18:30:40  Target exits imager frame."));
  // With three passage lines the block closes up to stay inside the frame.
  for (const auto& d : printer.Items(DrawnKind::Text))
    if (d.x1 < W / 2) { EXPECT_LE(d.y1 + printer.TextHeight(d.font, d.size, false), H) << d.text; }

  printer.Forget();
  s.ShowCameraFrame = false;
  s.ShowEyepieceFields = true;
  charts::PrintSheetLayout(s, printer, W, H);
  EXPECT_TRUE(printer.FindText("18:29:00  Target enters high-power eyepiece field."));
  EXPECT_TRUE(printer.FindText("18:31:00  Target exits high-power eyepiece field."));
  EXPECT_EQ(s.workDate.JD, s.AlignJD);
}

// The event's day, date and time, its name, the site and the Moon's and Sun's altitudes come
// from the event's record, its instant and the site's altitudes, whatever the captions and the
// site list's row hold; a Sun altitude of five characters ("-12.3") is printed whole.
TEST_F(PrintedSheet, EventTimeAndAltitudesFromTheValuesNotTheCaptions) {
  Prepare(Alignment::Altazimuth);
  s.form1.Nav[7].caption = "Mon";
  s.form1.Nav[8].caption = "1999-01-01  00:00:00";
  s.form1.Nav[0].caption = " (1) Ceres";
  s.form1.SiteList.items = {"   Nowhere                        0.0    0%"};
  s.form1.SiteList.listIndex = 0;
  s.UncertaintyText = "+-4s";
  s.CurrentSite = 1;
  s.MoonAltText = {" ---", "23"};
  s.SunAltText = {" ---", "-12.3"};
  charts::PrintSheetLayout(s, printer, W, H);
  EXPECT_TRUE(printer.FindText("Sat  2024-02-10  18:30:00 +-4s"));
  EXPECT_TRUE(printer.FindText("(433) Eros"));
  EXPECT_TRUE(printer.FindText("Kew  20.0km  60%"));
  EXPECT_TRUE(printer.FindText("Moon alt 23"));
  EXPECT_TRUE(printer.FindText("Sun alt -12.3"));
  EXPECT_TRUE(printer.FindText("18:30:00  Target crosses centre of field."));

  // The stars' heading gives the alignment's date as the frame states it, not that of the
  // chart's centring instant, which may lie before midnight when the stated time is after it.
  printer.Forget();
  auto& first = s.CandidateTable[s.ChosenRows[0]];
  first.solved = true;
  first.jd = 2460351.5 + 30 / 86400.0;  // 2024-02-11 00:00:30
  s.AlignJD = first.jd - 80 / 86400.0;
  charts::PrintSheetLayout(s, printer, W, H);
  EXPECT_TRUE(printer.FindText("2024-02-11"));
  EXPECT_FALSE(printer.FindText("2024-02-10"));

  // An event a third of a second before midnight is shown, and its day named, as the next day.
  printer.Forget();
  s.EventJD = std::floor(s.EventJD - 0.5) + 1.5 - 0.3 / 86400;
  charts::PrintSheetLayout(s, printer, W, H);
  EXPECT_TRUE(printer.FindText("Sun  2024-02-11  00:00:00 +-4s"));
}

// The alignment field on paper: the fields at the centre in the printer's colour and pen,
// black-only all in black with the thin pen; the equatorial grid never printed, the
// altazimuth grid printed.
TEST_F(PrintedSheet, AlignmentFieldInThePrintColours) {
  Prepare(Alignment::Altazimuth);
  s.FinderField = 5;
  s.ShowEyepieceFields = s.ShowFinderField = true;
  RecordingSurface screen(8400, 8400);
  io.pictures = {&screen, &screen};
  auto centreCircles = [&] {
    std::vector<platform::Drawn> circles;
    for (const auto& d : printer.Items(DrawnKind::Circle))
      if (d.x1 == s.ChartCentreX && d.y1 == s.ChartCentreY) circles.push_back(d);
    return circles;
  };
  Print(true);  // the alignment found, the chart settled
  printer.Forget();
  Print(true);
  auto circles = centreCircles();
  ASSERT_EQ(circles.size(), 3u);  // the two eyepiece fields and the finder
  for (const auto& c : circles) {
    EXPECT_EQ(c.colour, kCyan);
    EXPECT_EQ(c.state.penWidth, 3);
  }
  EXPECT_NEAR(circles[0].radius, 40.0 / 120 * s.ChartPixelsPerDegree, 1e-3);
  const std::size_t plain = printer.Items().size();

  printer.Forget();
  Print(false);
  for (const auto& c : centreCircles()) EXPECT_EQ(c.state.penWidth, 1);
  for (const auto& d : printer.Items())
    if (IsInk(d)) { EXPECT_EQ(d.colour, core::kBlack) << d; }

  printer.Forget();
  s.EquatorialGrid = true;
  Print(true);
  EXPECT_EQ(printer.Items().size(), plain);
  bool gridOnScreen = false;
  for (const auto& d : screen.Items(DrawnKind::Line)) gridOnScreen = gridOnScreen || d.colour == core::Rgb{36, 36, 64};
  EXPECT_TRUE(gridOnScreen);

  printer.Forget();
  s.EquatorialGrid = false;
  s.AltazGrid = true;
  Print(true);
  EXPECT_GT(printer.Items().size(), plain + 20);
}

TEST(AlignmentFieldTitle, ByScale) {
  const std::string d(1, core::kDegreeSign);
  EXPECT_EQ(charts::AlignmentFieldTitle(32), "32" + d + " mag-8 alignment field");
  EXPECT_EQ(charts::AlignmentFieldTitle(8), "8" + d + " mag-11 alignment field");
  EXPECT_EQ(charts::AlignmentFieldTitle(2), "2" + d + " mag-12 alignment field");
  EXPECT_EQ(charts::AlignmentFieldTitle(0.5f), "0.5" + d + " mag-12 alignment field");
}

// A camera frame wider than a degree makes a two-degree target field; its drift line stays
// in the field's corner of the sheet and the chart's scale comes back.
TEST_F(PrintedSheet, TwoDegreeTargetField) {
  Prepare(Alignment::Equatorial);
  s.FrameWidth = 61;
  s.ShowCameraFrame = true;
  s.PrintOptionsState = 1;
  s.PrintInColour = true;
  charts::SetUpPrintedPage(s, printer);
  charts::PrintTargetField(s, printer, 0);
  EXPECT_EQ(s.TargetFieldWidth, "2");
  EXPECT_EQ(s.ChartScale, 32);
  EXPECT_FLOAT_EQ(s.ChartPixelsPerDegree, W / 32);
  EXPECT_EQ(s.AlignmentMode, core::Alignment::Equatorial);
  int drift = 0;
  for (const auto& d : printer.Items(DrawnKind::Line)) {
    EXPECT_GE(std::min(d.x1, d.x2), W / 2 - 1e-6);
    if (d.colour == kCyan && std::fabs(d.y1 - W * (1 + 0.234)) < 10 && std::fabs(d.y2 - d.y1) < 1) ++drift;
    if (d.colour == kCyan) { EXPECT_EQ(d.state.penWidth, 3); }
  }
  EXPECT_GT(drift, 100);  // north up: the drift line runs nearly level through the centre
  // The 61 x 7.5 arcminute frame about the centre, at 0.468 W for two degrees.
  const double perDegree = W / 2 * 0.468f;
  const auto boxes = printer.Items(DrawnKind::Box);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NEAR(boxes[0].x2 - boxes[0].x1, 61.0 / 60 * perDegree, 1e-3);
  EXPECT_NEAR(boxes[0].y2 - boxes[0].y1, 7.5 / 60 * perDegree, 1e-3);
  EXPECT_NEAR(boxes[0].x1 + boxes[0].x2, 2 * 6300, 1e-6);
  printer.Forget();
  charts::SetUpPrintedPage(s, printer);
  charts::PrintSheetLayout(s, printer, W, H);
  EXPECT_TRUE(printer.FindText("2" + kDegree + " mag-12 normal view of target"));
}

// Without zenith up the target field is drawn north up in every mode: the altazimuth sheet
// gets the equatorial field, and the mode is altazimuth again afterwards.
TEST_F(PrintedSheet, TargetFieldWithoutZenithUpIsNorthUpInEveryMode) {
  Prepare(Alignment::Altazimuth);
  s.ShowCameraFrame = true;
  s.PrintOptionsState = 1;
  auto fieldLines = [this](Alignment mode, bool zenithUp) {
    s.AlignmentMode = mode;
    s.ZenithUp = zenithUp;
    printer.Forget();
    charts::SetUpPrintedPage(s, printer);
    charts::PrintTargetField(s, printer, 0);
    EXPECT_EQ(s.AlignmentMode, mode);
    std::vector<std::array<double, 4>> lines;
    for (const auto& d : printer.Items(DrawnKind::Line)) lines.push_back({d.x1, d.y1, d.x2, d.y2});
    return lines;
  };
  const auto altaz = fieldLines(Alignment::Altazimuth, false);
  ASSERT_FALSE(altaz.empty());
  EXPECT_EQ(altaz, fieldLines(Alignment::Equatorial, false));
  EXPECT_NE(altaz, fieldLines(Alignment::Altazimuth, true));  // with zenith up the field turns
}

TEST(PrintedStar, DiamondsAndCrossFromMagnitude6Point5) {
  RecordingSurface p;
  charts::PrintedStar(p, 100, 200, 6.6, 4);
  ASSERT_EQ(p.Items().size(), 1u);
  EXPECT_EQ(p.Items()[0].kind, DrawnKind::Point);
  EXPECT_EQ(p.Items()[0].state.penWidth, 4);
  p.Forget();
  charts::PrintedStar(p, 100, 200, 6.5, 5);
  EXPECT_EQ(p.Items(DrawnKind::Line).size(), 10u);
  EXPECT_TRUE(p.FindLine(100 - 7, 200, 100, 200 - 1, core::kBlack, 1e-9));  // the flat diamond
  EXPECT_TRUE(p.FindLine(100, 200 - 9, 100, 200 + 9, core::kBlack, 1e-9));  // the cross
  EXPECT_EQ(p.Items(DrawnKind::Line)[0].state.penWidth, 1);
}

}  // namespace

namespace {

// The chart's texts on the printed alignment field, at 32 and 8 degrees in both modes: each
// wholly inside the frame, none over another or over the field's heading.
TEST_F(PrintedSheet, ChartTextsKeepInsideTheFrameAndOffEachOther) {
  for (Alignment mode : {Alignment::Altazimuth, Alignment::Equatorial})
    for (float scale : {32.0f, 8.0f}) {
      printer.Forget();
      Prepare(mode);
      // With the constellations' names, at both scales.
      s.dataDirs = {STARWICK_DATA_DIR};
      s.ConstellationsAt8 = true;
      s.ChartScale = scale;
      s.ChartPixelsPerDegree = static_cast<float>(W / scale);
      Print(false);
      const std::string heading = charts::AlignmentFieldTitle(scale);
      std::vector<std::pair<std::string, charts::LabelBox>> texts;
      for (const auto& d : printer.Items(DrawnKind::Text)) {
        if (!IsInk(d) || d.y1 < 0 || d.y1 >= W || d.x1 >= W) continue;  // the chart square only
        texts.push_back({d.text, {d.x1, d.y1, printer.TextWidth(d.text, d.font, d.size, false),
                                  printer.TextHeight(d.font, d.size, false)}});
      }
      ASSERT_GE(texts.size(), 5u) << "mode " << mode << " at " << scale;
      for (std::size_t a = 0; a < texts.size(); ++a) {
        const auto& [text, box] = texts[a];
        EXPECT_TRUE(box.Inside({0, 0, W, W})) << text << " leaves the frame, mode " << mode << " at " << scale;
        for (std::size_t b = 0; b < a; ++b)
          EXPECT_FALSE(box.Overlaps(texts[b].second))
              << text << " over " << texts[b].first << ", mode " << mode << " at " << scale;
      }
      EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t.first == heading; }));
      // The azimuth's text names the vertical centre line it stands on, where the layout kept
      // the other texts clear of it, whatever way the screen's label of it slid.
      const auto azimuth = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.first.starts_with("Azimuth"); });
      ASSERT_NE(azimuth, texts.end());
      const charts::LabelBox& at = azimuth->second;
      EXPECT_NEAR(at.left + at.width / 2, s.ChartCentreX, W / 20) << "mode " << mode << " at " << scale;

      // The title stands on white 2 pixels beyond its text, printed after the chart's stars.
      const auto items = printer.Items();
      const auto title = std::find_if(items.begin(), items.end(), [&](const auto& d) { return d.text == heading; });
      ASSERT_NE(title, items.end());
      const charts::LabelBox box{title->x1, title->y1, printer.TextWidth(heading, title->font, title->size, false),
                                 printer.TextHeight(title->font, title->size, false)};
      const bool onWhite = std::any_of(items.begin(), title, [&](const auto& d) {
        return d.kind == DrawnKind::FilledBox && d.colour == core::kWhite && d.x1 <= box.left - charts::kLabelGap &&
               d.y1 <= box.top - charts::kLabelGap && d.x2 >= box.Right() + charts::kLabelGap &&
               d.y2 >= box.Bottom() + charts::kLabelGap;
      });
      EXPECT_TRUE(onWhite) << "mode " << mode << " at " << scale;
      const auto lastStar = std::find_if(items.rbegin(), items.rend(), [](const auto& d) { return d.kind == DrawnKind::Point; });
      ASSERT_NE(lastStar, items.rend());
      EXPECT_LT(std::distance(items.begin(), lastStar.base()), std::distance(items.begin(), title));
    }
}

// Printing lays the chart's texts out for the paper apart from the screen's, and prints the
// drift line in its own finer steps: the window shows the chart as a redraw without the
// printer shows it, not the printer's fonts, margins or line.
TEST_F(PrintedSheet, PrintingLeavesTheWindowsChartAsItWas) {
  RecordingSurface pictures[2];
  io.pictures = {&pictures[0], &pictures[1]};
  // The active picture's drawing, an item a line.
  const auto drawing = [&] {
    std::vector<std::string> items;
    for (const platform::Drawn& d : pictures[s.ActivePicture].Items()) {
      std::ostringstream item;
      item << d;
      items.push_back(item.str());
    }
    return items;
  };
  for (Alignment mode : {Alignment::Altazimuth, Alignment::Equatorial, Alignment::Goto}) {
    printer.Forget();
    Prepare(mode);
    for (RecordingSurface& p : pictures) p.Forget();
    pointing::RecomputePointing(s, io);
    const std::vector<charts::ChartLabel> shown = charts::ShownChartLabels(s, s.ActivePicture);
    ASSERT_GE(shown.size(), 5u);
    const std::vector<std::string> drawn = drawing();
    for (RecordingSurface& p : pictures) p.Forget();
    Print(true);
    EXPECT_EQ(charts::ShownChartLabels(s, s.ActivePicture), shown) << mode;
    const std::vector<std::string> redrawn = drawing();
    const auto differ = std::mismatch(drawn.begin(), drawn.end(), redrawn.begin(), redrawn.end());
    EXPECT_TRUE(differ.first == drawn.end() && differ.second == redrawn.end())
        << mode << ": " << drawn.size() << " items drawn, " << redrawn.size() << " while printing; item "
        << differ.first - drawn.begin() << " was " << (differ.first != drawn.end() ? *differ.first : "none")
        << ", is " << (differ.second != redrawn.end() ? *differ.second : "none");
    EXPECT_NE(printer.FindText(shown.front().text), nullptr);
  }
}

// The constellations on paper: the figures' lines as on screen, thin, light in colour and
// dotted in black only, and each name the window shows printed too (the paper has room for
// them all here).
TEST_F(PrintedSheet, ConstellationFiguresAndNames) {
  Prepare(Alignment::Altazimuth);
  s.dataDirs = {STARWICK_DATA_DIR};
  s.ChartScale = 32;
  s.ChartPixelsPerDegree = static_cast<float>(W / 32);
  for (bool colour : {true, false}) {
    printer.Forget();
    Print(colour);
    const core::Rgb ink = colour ? core::Rgb{150, 170, 205} : core::kBlack;
    int figureLines = 0;
    for (const auto& d : printer.Items(DrawnKind::Line))
      if (d.state.penWidth == 1 && d.colour == ink &&
          (colour || d.state.lineStyle == platform::LineStyle::Dotted)) {
        ++figureLines;
        for (double v : {d.x1, d.y1, d.x2, d.y2}) EXPECT_TRUE(v >= -1e-6 && v <= W + 1e-6) << d;
      }
    EXPECT_GT(s.ConstellationSegments, 10);
    EXPECT_EQ(figureLines, s.ConstellationSegments) << colour;
    int names = 0;
    for (int k = 0; k < app::kConstellationNames; ++k) {
      const core::Control& name = s.form1.ConstName[app::kConstellationNames * s.ActivePicture + k];
      if (!name.visible) continue;
      ++names;
      const auto texts = printer.Items(DrawnKind::Text);
      const auto printed = std::find_if(texts.begin(), texts.end(), [&](const platform::Drawn& d) {
        return d.text == name.caption && IsInk(d);
      });
      ASSERT_NE(printed, texts.end()) << name.caption;
      EXPECT_EQ(printed->colour, (colour ? core::Rgb{80, 96, 128} : core::kBlack));
      EXPECT_GE(ContrastOnWhite(printed->colour), 4.5);
    }
    EXPECT_GE(names, 2) << colour;
  }
}

}  // namespace
