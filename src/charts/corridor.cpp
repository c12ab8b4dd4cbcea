/*
 * Draws the drift corridor as six rows. Each row is the strip of sky a stationary telescope sweeps
 * during that row's minutes, with minute marks, the camera band and field at the event, and
 * catalogue stars, drawn on a screen picture, a printer sheet or both. CorridorOf gathers a
 * CorridorPlan from the program state or from a pointing solution. DrawCorridor runs a
 * CorridorDrawing over the plan; the drawing keeps the catalogue open for the six rows, closes it
 * before the separators and collects the row and minute labels. DrawCorridorChart then shows those
 * labels with ShowCorridorLabels on Form2's newly chosen picture, or DrawCorridorLabels writes
 * them onto a picture.
 */
#include "charts/corridor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/time.h"
#include "catalog/catalogues.h"
#include "core/colour.h"
#include "core/numeric.h"
#include "events/event_view.h"
#include "pointing/goto_solution.h"
#include "pointing/place.h"
#include "pointing/pointing.h"

namespace charts {

namespace {

// TimeLine captions indexed by length code minus one; six rows of 10, 15, 20 or 30 minutes make 1,
// 1.5, 2 and 3 hours.
const char* const kLengthTexts[4] = {"1 -", "1.5", "2 -", "3 -"};

// The site of the selected site-list line: its characters 4 to 29 without trailing blanks.

// The corridor's title: "(41) Daphne drift corridor for Darmstadt DE with C8 alt-az and Watec 910HX".
std::string CorridorTitle(const std::string& event, const std::string& site, const std::string& telescope,
                          const std::string& camera) {
  return event + " drift corridor for " + site + " with " + telescope + " and " + camera;
}


}  // namespace

std::string CorridorCaption(int corridorHours) {
  // A code outside 1 to 4 falls back to 1, so 3 gives "2 - Hour Chart" and 0 or 7 give "1 - Hour
  // Chart".
  const int code = corridorHours >= 1 && corridorHours <= 4 ? corridorHours : 1;
  return std::string(kLengthTexts[code - 1]) + " Hour Chart";
}

namespace {

using astro::kDegPerRad;

// The rows of each length code: minutes a row, right-ascension width of the picture in
// degrees, magnitude scale of the star symbols, rows a day.
struct CorridorLength {
  int minutes;
  double widthDeg;
  double magScale;
  int rowsPerDay;
};
// rowsPerDay is 1440 divided by the row's minutes, so row starts fall on whole multiples of a
// row's length.
constexpr CorridorLength kLengths[4] = {{10, 3, 12.5, 144}, {15, 4.25, 12.1, 96}, {20, 5.5, 11.7, 72}, {30, 8, 11.3, 48}};

constexpr core::Rgb kTenMinuteMark{80, 64, 128};
constexpr core::Rgb kMinuteMark{40, 32, 64};
constexpr core::Rgb kBandLine{80, 64, 128};
constexpr core::Rgb kFieldFrame{0, 160, 160};
constexpr core::Rgb kFieldCircle{0, 128, 128};
constexpr core::Rgb kBlack = core::kBlack;
// The minute labels on screen, in twips: the narrowest rows (30 minutes) put a mark every
// 250 twips or so, so two labels never overlap.
constexpr int kMinuteLabelWidth = 240;
constexpr int kMinuteLabelHeight = 195;

// A colour scaled by a factor (none below 0), each part rounded and held to 0..255.
core::Rgb Scaled(const double rgb[3], double factor) {
  // A negative factor, which DrawStar produces when V plus its offset is negative, gives black;
  // parts above 255 are cut to 255 before rounding.
  const double f = factor < 0 ? 0 : factor;
  return core::RgbClamped(core::CInt(std::min(rgb[0] * f, 255.0)), core::CInt(std::min(rgb[1] * f, 255.0)),
                          core::CInt(std::min(rgb[2] * f, 255.0)));
}

// The drawing of one corridor: the picture on screen, the printer's sheet, or both.
class CorridorDrawing {
 public:
  CorridorDrawing(const CorridorPlan& plan, const astro::AstroState& frames, platform::DrawSurface* screen,
                  platform::DrawSurface* paper)
      : plan_(plan), frames_(frames), screen_(screen), paper_(paper) {
    // As in CorridorCaption, a length code outside 1 to 4 draws as code 1.
    const int code = plan.lengthCode >= 1 && plan.lengthCode <= 4 ? plan.lengthCode : 1;
    len_ = kLengths[code - 1];
    W_ = app::kCorridorPictureWidth;
    H_ = app::kCorridorPictureHeight;
    const double cosDec = std::cos(plan.targetDecDegOfDate / kDegPerRad);
    // l_ is chart units per degree of declination, chosen so that the width W_ spans widthDeg
    // degrees of right ascension at the target's declination of date.
    l_ = W_ / len_.widthDeg / cosDec;
    // m_ is chart units per minute of drift: a quarter degree of right ascension, scaled by cosDec
    // to the sky, times 1.0022. For code 1, ten minutes take W_ times 10.022/12, about 0.835 W_,
    // so x0_ leaves about 0.082 W_ at each end.
    m_ = l_ / 4 * cosDec * 1.0022;
    x0_ = (W_ - m_ * len_.minutes) / 2;
    // r_, the width in whole degrees, is how many one-degree right-ascension steps DrawStars looks
    // past the row's start.
    r_ = static_cast<int>(std::lround(len_.widthDeg));
    reversed_ = plan.reversed;
  }

  // The screen is cleared and set to copy mode first; the separators come after all rows, so they
  // lie over the stars.
  void Draw() {
    if (screen_) {
      screen_->Clear();
      screen_->SetDrawMode(platform::DrawMode::Copy);
      screen_->SetPersistent(true);
      screen_->SetPenWidth(1);
    }
    if (paper_) StartSheet();
    catalogue_.Open(plan_.catalogueDir);
    for (int i = 0; i < 6; ++i) DrawRow(i);
    catalogue_.Close();
    DrawSeparators();
  }

  const std::string& CatalogueProblem() const { return catalogue_.Problem(); }
  // Moves the labels out, so take them once, after Draw.
  std::vector<CorridorLabel> TakeLabels() { return std::move(labels_); }

  // The closing line of times under the printed corridor.
  void EndSheet() {
    const double cosDec = std::cos(plan_.targetDecDeg / kDegPerRad);
    // h is half the passage time in days: the field in arcmin over 21600 cosDec arcmin of drift a
    // day, halved. For example, a 20 arcmin field at declination 0 gives 20/43200 day, 40 seconds
    // each side of the event.
    const double h = plan_.passageField / (43200 * cosDec);
    const double eventJD = plan_.eventJD;
    const astro::WorkDate event = astro::ShownInstant(eventJD);
    // Needs a paper surface; the line sits 30 units below the picture's box.
    paper_->SetCurrentPosition(0, H_ + 30);
    paper_->Text("Predicted event time: " + event.DateText + " at " + event.TimeText + "UT.   Passage through field of view occurs " +
                     astro::TimeTextOf(eventJD - h) + " - " + astro::TimeTextOf(eventJD + h),
                 "Times New Roman", 10, false, kBlack, false);
    paper_->SetPenWidth(1);
  }

 private:
  void StartSheet() {
    // Picture coordinates with a 390-unit margin on each side, so the title at y -210 lies above
    // the box drawn from 0,0 to W_,H_.
    paper_->SetScale(-390, -390, W_ + 780, H_ + 780);
    paper_->SetDrawMode(platform::DrawMode::Copy);
    paper_->SetCurrentPosition(0, -210);
    paper_->Text(plan_.title, "Times New Roman", 10, false, kBlack, false);
    paper_->SetPenWidth(5);
    paper_->SetFill(false, kBlack);
    paper_->Box(0, 0, W_, H_, kBlack);
  }

  // The minute k of a row in x: later minutes to the left, as the view of a stationary
  // telescope moves east in a north-up view, or to the right in a reversed view.
  double MinuteX(double k) const { return reversed_ ? x0_ + m_ * k : W_ - x0_ - m_ * k; }

  // Draws on each surface present: in colour on the screen, and always in black on paper, each
  // with its own pen width.
  void Line(double x1, double y1, double x2, double y2, core::Rgb colour, int screenWidth, int paperWidth) {
    if (screen_) {
      screen_->SetPenWidth(screenWidth);
      screen_->Line(x1, y1, x2, y2, colour);
    }
    if (paper_) {
      paper_->SetPenWidth(paperWidth);
      paper_->Line(x1, y1, x2, y2, kBlack);
    }
  }

  void DrawRow(int i) {
    const int n = len_.rowsPerDay;
    const double eventJD = plan_.eventJD;
    // Row starts are whole multiples of 1/n day. From the event, row 0 starts five rows before the
    // row that holds the event, so the event lands in the last row. For example, with n 144 and
    // the event at 14:37 UT, row 5 starts at 14:30 and row 0 at 13:40. Otherwise row 0 holds
    // fromJD.
    const double tR = plan_.fromEvent ? core::Int(n * eventJD - 5 + i) / n : core::Int(n * plan_.fromJD + i) / n;

    // Row label: the date and hour of the row's start.
    astro::WorkDate date;
    date.JD = tR;
    astro::JULCAL(date);
    const std::string label = date.DateText + "   " + date.TimeText.substr(0, 2) + "h UT";
    const double rowTop = H_ / 6 * i;
    labels_.push_back({i, -1, label, app::kCorridorRowLabelLeft, static_cast<int>(20 + rowTop), app::kCorridorRowLabelWidth,
                       app::kCorridorRowLabelHeight});
    if (paper_) {
      paper_->SetCurrentPosition(3470 + 145, 20 + rowTop);
      paper_->Text(label, "Small Fonts", 7, false, kBlack, true);
    }

    // Where the stationary telescope points at the row's start, as J2000.
    const double raHours = astro::Mod24(plan_.targetRaHoursOfDate - (eventJD - tR) / astro::kSiderealFactor * 24);
    // raHours steps back from the target's place of date by the sidereal time between the row's
    // start and the event. ToJ2000 at the event's date then gives a place that DrawStars compares
    // with the catalogue's star places.
    const pointing::Place ref =
        pointing::ToJ2000(frames_, raHours / astro::kHoursPerRad, plan_.targetDecDegOfDate / kDegPerRad, eventJD);

    const double yc = std::round(H_ / 6 * i + H_ / 12);
    const double top = yc - H_ / 12, bottom = yc + H_ / 12;
    // bandHalf is half the frame height in degrees (arcmin / 60 / 2) times l_; the band lines are
    // drawn only when the whole band fits in a row.
    const double bandHalf = plan_.frameHeight / 120.0 * l_;
    const bool bandFits = 2 * bandHalf <= H_ / 6;

    DrawMinuteMarks(i, tR, yc, top, bottom);
    if (bandFits) {
      Line(0, yc - bandHalf, W_, yc - bandHalf, kBandLine, 1, 1);
      Line(0, yc + bandHalf, W_, yc + bandHalf, kBandLine, 1, 1);
    }
    // The field is drawn only in a row whose span of 0 to len_.minutes holds the event.
    const double eventMinutes = (eventJD - tR) * 1440;
    if (eventMinutes >= 0 && eventMinutes <= len_.minutes)
      DrawEventField(MinuteX(eventMinutes), yc, top, bottom, bandHalf, bandFits);
    // The reference x is that of minute 0, worked out even when its mark lies off the
    // picture, so that every row places its own stars.
    DrawStars(ref, MinuteX(0), yc, top, bottom);
  }

  void DrawMinuteMarks(int i, double tR, double yc, double top, double bottom) {
    for (int k = 0; k <= len_.minutes; ++k) {
      const double x = MinuteX(k);
      // A mark off the picture gets neither a line nor a label.
      if (x < 0 || x > W_) continue;
      const bool tenth = k % 10 == 0;
      // Every tenth minute's mark has its own colour on screen and a 2-dot pen on paper.
      Line(x, top, x, bottom, tenth ? kTenMinuteMark : kMinuteMark, 1, tenth ? 2 : 1);
      // The label is characters 3 and 4 of that minute's time text.
      const std::string minutes = astro::TimeTextOf(tR + k / 1440.0).substr(3, 2);
      // A box wide enough for two digits of a legible size, centred under the mark; the
      // text is centred in it. Its middle lies where the smaller labels' middle lay.
      labels_.push_back({i, k, minutes, static_cast<int>(std::lround(x - kMinuteLabelWidth / 2.0)),
                         static_cast<int>(std::lround(yc + 0.07 * H_ + 67 - kMinuteLabelHeight / 2.0)), kMinuteLabelWidth,
                         kMinuteLabelHeight});
      if (paper_) {
        paper_->SetCurrentPosition(x - 61, yc + 0.07 * H_ + 25);
        paper_->Text(minutes, "Small Fonts", 7, false, kBlack, false);
      }
    }
  }

  // The camera frame about the event's place in its row, and its circle.
  void DrawEventField(double x, double yc, double top, double bottom, double bandHalf, bool bandFits) {
    // The frame's half width is converted from arcmin as bandHalf is, and its sides are clamped to
    // the picture.
    const double half = plan_.frameWidth / 120.0 * l_;
    const double left = std::clamp(x - half, 0.0, W_), right = std::clamp(x + half, 0.0, W_);
    const double edgeTop = bandFits ? yc - bandHalf : top, edgeBottom = bandFits ? yc + bandHalf : bottom;
    // A side clamped onto the picture's edge is not drawn, so a field cut by the edge stays open
    // there; sides run the band's height, or the whole row when the band does not fit.
    for (double ex : {left, right})
      if (ex > 0 && ex < W_) Line(ex, edgeTop, ex, edgeBottom, kFieldFrame, 1, 5);
    // The frame's top and bottom are drawn only when they lie strictly inside the row.
    for (double ey : {yc - bandHalf, yc + bandHalf})
      if (ey > top && ey < bottom) Line(left, ey, right, ey, kFieldFrame, 1, 5);
    if (screen_) {
      screen_->SetPenWidth(1);
      screen_->SetFill(false, kFieldCircle);
      screen_->Circle(x, yc, 78, kFieldCircle);
    }
    if (paper_) {
      paper_->SetPenWidth(1);
      paper_->SetFill(false, kBlack);
      paper_->Circle(x, yc, 78, kBlack);
    }
  }

  void DrawStars(const pointing::Place& ref, double refX, double yc, double top, double bottom) {
    // Merge mode lets overlapping symbols on screen add up; copy mode is restored after the stars.
    if (screen_) screen_->SetDrawMode(platform::DrawMode::Merge);
    const double ra0 = ref.ra * kDegPerRad, dec0 = ref.dec * kDegPerRad;
    // across is chart units per radian of right ascension at the reference declination. It is
    // negative in the normal view, so larger right ascensions, which pass later, lie to the left.
    const double across = l_ * kDegPerRad * std::cos(ref.dec) * (reversed_ ? 1 : -1);
    // Cells are requested at whole-degree steps from the reference: declinations from two below to
    // one above, and right ascensions from one before to r_ after.
    for (int j = -2; j <= 1; ++j)
      for (int k = -1; k <= r_; ++k)
        for (const catalog::CatalogueStar& star : catalogue_.CellStars(dec0 + j, ra0 + k)) {
          // The difference in right ascension taken the short way round, so that a row
          // crossing 0 h keeps the stars on both sides of it.
          const double dRa = std::remainder(star.RaDegrees() / kDegPerRad - ref.ra, 6.283185307178);
          const double x = refX + across * dRa;
          // North is up: a star north of the reference gets a smaller y, at l_ units per degree.
          const double y = yc - (star.DecDegrees() / kDegPerRad - ref.dec) * kDegPerRad * l_;
          // Stars within 30 units of the picture's sides or the row's edges are left out.
          if (x < 30 || x > W_ - 30 || y < top + 30 || y > bottom - 30) continue;
          DrawStar(x, y, star.Magnitude(), star.ColourIndex());
        }
    if (screen_) screen_->SetDrawMode(platform::DrawMode::Copy);
  }

  void DrawStar(double x, double y, double V, int c) {
    const double d = len_.magScale;
    // The size grows with the square of the star's brightness relative to the scale. With magScale
    // 12.5, V 7.5 gives 10²/35 = 2.86 and a printed dot of 29; V 12.5 gives 0.71, a dot of 7, and
    // a screen size raised to 1.
    double size = (5 + d - V) * (5 + d - V) / 35;
    const int printedDot = std::max(1, static_cast<int>(core::CInt(10 * size)));
    size = std::max(size, 1.0);
    if (screen_) {
      // White at colour index 65. Below 65, red falls 1.3 per hundredth; above 65, blue does;
      // green falls about 1.14 per hundredth either way. For example, ci 0 gives red 170.5, green
      // 181 and blue 255.
      const double rgb[3] = {c < 65 ? std::max(0.0, 255 - 1.3 * (65 - c)) : 255.0,
                             std::max(0.0, 255 - core::Int(std::sqrt(1.3) * std::abs(c - 65))),
                             c > 65 ? std::max(0.0, 255 - 1.3 * (c - 65)) : 255.0};
      // Brightness is 1 at V equal to magScale, rises 100/255 per magnitude brighter, and is at
      // least 0.1; V 7.5 with magScale 12.5 gives 2.96.
      const double b = std::max(0.1, (255 - (V - d) * 100) / 255);
      screen_->SetPenWidth(1);
      // Two crosses are drawn, the longer one fainter (factor b/(V+6) against b/(V+3)); each arm
      // reaches 10 units further right and 30 units further down than on the opposite side.
      for (auto [L, offset] : {std::pair{24.0, 6.0}, std::pair{18.0, 3.0}}) {
        const core::Rgb colour = Scaled(rgb, b / (V + offset));
        const double half = L * size;
        screen_->Line(x - half, y, x + half + 10, y, colour);
        screen_->Line(x, y - half, x, y + half + 30, colour);
      }
      // Then the halo, a point twice the size at a sixth of b, and the core, at the size and half
      // of b; Scaled caps each colour part at 255.
      screen_->SetPenWidth(core::CInt(2 * size));
      screen_->Point(x, y, Scaled(rgb, b / 6));
      screen_->SetPenWidth(core::CInt(size));
      screen_->Point(x, y, Scaled(rgb, b / 2));
    }
    if (paper_) {
      paper_->SetPenWidth(printedDot);
      paper_->Point(x, y, kBlack);
      // On paper, the crosses are added only when the computed size was above 1 before the floor.
      if (size > 1) {
        for (auto [half, width] : {std::pair{15 * size, 2}, std::pair{20 * size, 1}}) {
          paper_->SetPenWidth(width);
          paper_->Line(x - half, y, x + half, y, kBlack);
          paper_->Line(x, y - half, x, y + half, kBlack);
        }
      }
    }
  }

  void DrawSeparators() {
    // The five lines between the six rows are white on screen and, through Line, black on paper.
    for (int i = 1; i <= 5; ++i) Line(0, i * H_ / 6, W_, i * H_ / 6, core::kWhite, 2, 5);
  }

  // plan_ and frames_ are references, so the plan and the frames must outlive the drawing, as they
  // do in DrawCorridor.
  const CorridorPlan& plan_;
  const astro::AstroState& frames_;
  std::vector<CorridorLabel> labels_;
  platform::DrawSurface* screen_;
  platform::DrawSurface* paper_;
  catalog::TychoCatalogue catalogue_;
  CorridorLength len_{};
  double W_ = 0, H_ = 0, l_ = 0, m_ = 0, x0_ = 0;
  int r_ = 0;
  bool reversed_ = false;
};

}  // namespace

CorridorPlan CorridorOf(const app::MainState& s) {
  CorridorPlan plan;
  const pointing::InstrumentInUse instrument = pointing::InstrumentInUseOf(s);
  plan.title = CorridorTitle(events::EventViewOf(s, events::kEventPart).details[0], events::SiteNameOf(events::CurrentSiteLine(s)),
                             instrument.telescopeName, instrument.cameraName);
  plan.eventJD = s.EventJD;
  // Rows that do not start from the event begin at the Goto halt in Goto mode, otherwise at the
  // shown alignment time.
  plan.fromJD = s.AlignmentMode == core::Alignment::Goto ? s.GotoJD : pointing::ShownAlignJD(s);
  plan.targetDecDeg = s.TargetDec;
  plan.targetRaHoursOfDate = s.TargetAppRA;
  plan.targetDecDegOfDate = s.TargetAppDec;
  plan.frameWidth = s.FrameWidth;
  plan.frameHeight = s.FrameHeight;
  // The printed passage uses the frame width when the camera frame is shown, and FieldHigh
  // otherwise.
  plan.passageField = s.ShowCameraFrame ? s.FrameWidth : s.FieldHigh;
  plan.lengthCode = s.CorridorHours;
  plan.fromEvent = s.AutoCorridor;
  // Only aspect code 1 gives the reversed, east-right view.
  plan.reversed = s.PlotAspectCode == 1;
  plan.catalogueDir = app::CatalogDirectory(s);
  return plan;
}

CorridorPlan CorridorOf(const pointing::PointingSolution& p, const std::string& siteName, const app::MainState& program,
                        int lengthCode, bool fromEvent) {
  const pointing::InstrumentInUse& in = p.instrument;
  CorridorPlan plan;
  plan.title = CorridorTitle(p.eventLine, siteName, in.telescopeName, in.cameraName);
  plan.eventJD = p.eventJD;
  // fromJD is 0 when the solution is not Goto and has no alignment.
  plan.fromJD = p.mode == core::Alignment::Goto ? p.gotoJD : p.alignment ? p.alignment->jd : 0;
  plan.targetDecDeg = p.target.decDeg;
  plan.targetRaHoursOfDate = p.target.raHoursOfDate;
  plan.targetDecDegOfDate = p.target.decDegOfDate;
  plan.frameWidth = in.frameWidth;
  plan.frameHeight = in.frameHeight;
  plan.passageField = in.cameraFrame ? in.frameWidth : in.fieldHigh;
  plan.lengthCode = lengthCode;
  plan.fromEvent = fromEvent;
  plan.reversed = program.PlotAspectCode == 1;
  plan.catalogueDir = app::CatalogDirectory(program);
  return plan;
}

DrawnCorridor DrawCorridor(const CorridorPlan& plan, const astro::AstroState& frames, platform::DrawSurface* screen,
                           platform::DrawSurface* paper) {
  CorridorDrawing drawing(plan, frames, screen, paper);
  drawing.Draw();
  // EndSheet writes to the paper, so it runs only when a paper is given, after all rows.
  if (paper) drawing.EndSheet();
  return {drawing.TakeLabels(), drawing.CatalogueProblem()};
}

void ShowCorridorLabels(app::Form2& w, const std::vector<CorridorLabel>& labels) {
  // All minute labels of both pictures are hidden first, so minutes beyond the row length stay
  // hidden; row-start labels are only overwritten.
  for (auto* rows : {&w.RowA, &w.RowB})
    for (auto& row : *rows)
      for (auto& label : row) label.visible = false;
  for (const CorridorLabel& l : labels) {
    const auto row = static_cast<std::size_t>(l.row);
    // Each label goes to the matching control of both pictures: row starts to Label3 and Label4 by
    // row, minutes to RowA and RowB by row and minute, which must hold that many entries.
    for (core::Control* c : l.RowStart() ? std::array{&w.Label3[row], &w.Label4[row]}
                                         : std::array{&w.RowA[row][static_cast<std::size_t>(l.minute)],
                                                      &w.RowB[row][static_cast<std::size_t>(l.minute)]}) {
      c->caption = l.text;
      c->left = l.left;
      c->top = l.top;
      c->width = l.width;
      c->height = l.height;
      c->visible = true;
    }
  }
}

void DrawCorridorChart(app::MainState& s, app::Services& io, platform::DrawSurface* printer) {
  app::Form2& w = s.form2;
  // CorridorPicture flips between 0 and 1. The chart is drawn on the newly chosen picture, which
  // is shown, and the other hidden, only after drawing.
  s.CorridorPicture = 1 - s.CorridorPicture;
  s.form1.TimeLine.caption = CorridorCaption(s.CorridorHours);
  const CorridorPlan plan = CorridorOf(s);
  w.window.caption = plan.title;

  // The printer is used only while PrintCorridor is set; the flag is cleared at the end, so each
  // request prints one sheet.
  platform::DrawSurface* paper = s.PrintCorridor ? printer : nullptr;
  const DrawnCorridor drawn = DrawCorridor(plan, s, io.corridorPictures[static_cast<std::size_t>(s.CorridorPicture)], paper);
  ShowCorridorLabels(w, drawn.labels);
  // A catalogue problem goes to a message only when TychoProblem.ShouldReport lets it through.
  if (s.TychoProblem.ShouldReport(drawn.catalogueProblem)) io.dialogs.Message(drawn.catalogueProblem);

  w.Picture1[static_cast<std::size_t>(s.CorridorPicture)].visible = true;
  w.Picture1[static_cast<std::size_t>(1 - s.CorridorPicture)].visible = false;
  s.PrintCorridor = false;
}

void DrawCorridorLabels(const std::vector<CorridorLabel>& labels, platform::DrawSurface& picture) {
  // The rows' starts centred in their boxes, then the minutes.
  for (const CorridorLabel& l : labels) {
    if (!l.RowStart()) continue;
    // Row starts are centred in their box using the measured text width; minutes are written at
    // the box's top-left corner in a smaller font.
    const double width = picture.TextWidth(l.text, "Small Fonts", 6.75, false);
    picture.SetCurrentPosition(l.left + (l.width - width) / 2, l.top);
    picture.Text(l.text, "Small Fonts", 6.75, false, app::kCorridorRowLabelColour, false);
  }
  for (const CorridorLabel& l : labels) {
    if (l.RowStart()) continue;
    picture.SetCurrentPosition(l.left, l.top);
    picture.Text(l.text, "Small Fonts", 5.25, false, app::kCorridorMinuteColour, false);
  }
}

}  // namespace charts
