#include "charts/print_sheet.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "astro/constants.h"
#include "astro/time.h"
#include "charts/print_colours.h"
#include "core/format.h"
#include "core/text1252.h"
#include "events/event_view.h"
#include "pointing/goto_solution.h"
#include "pointing/place.h"
#include "pointing/pointing.h"
#include "pointing/star_list.h"

namespace charts {

namespace {

constexpr core::Rgb kBlack = core::kBlack;
const std::string kDegree(1, core::kDegreeSign);

constexpr double kLine = 180;  // the pitch of the text block's lines
constexpr double kGap = 1.3;   // a named gap, in lines
constexpr double kBottomClearance = 30;

struct Font {
  const char* name;
  double size;
};
constexpr Font kSans{"MS Sans Serif", 8};
constexpr Font kTimes{"Times New Roman", 10};
constexpr Font kSmall{"Small Fonts", 7};

std::string TrimLeft(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

std::string Trim(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return TrimLeft(std::move(text));
}

// Characters `from` to `to` (counted from 1) of a text, as far as it reaches.
std::string Chars(const std::string& text, std::size_t from, std::size_t to) {
  if (text.size() < from) return {};
  return text.substr(from - 1, to - from + 1);
}

// The text block: lines from x = 180, each `pitch` below the last, print tabs counted in
// columns of the font from the frame's left edge (x = 0), so that the columns stand inside
// the frame whatever the page's margin.
class TextBlock {
 public:
  TextBlock(platform::DrawSurface& p, double firstY, double pitch) : p_(p), y_(firstY), pitch_(pitch) {
    p_.SetCurrentPosition(180, y_);
  }
  void Text(const std::string& text, core::Rgb colour = kBlack) {
    p_.Text(text, font_.name, font_.size, false, colour, false);
  }
  void Tab(int column) {
    double x = p_.CurrentX(), y = p_.CurrentY();
    platform::TabPosition(column, 0, p_.ColumnWidth(font_.name, font_.size, false), pitch_, x, y);
    p_.SetCurrentPosition(x, y);
  }
  void NewLine(double lines = 1) {
    y_ = std::max(y_, p_.CurrentY()) + lines * pitch_;
    p_.SetCurrentPosition(180, y_);
  }
  void SetFont(Font f) { font_ = f; }

 private:
  platform::DrawSurface& p_;
  double y_;
  double pitch_;
  Font font_ = kTimes;
};

}  // namespace

std::string AlignmentFieldTitle(float chartScale) {
  // The half-degree chart is titled as such, not rounded to a whole degree.
  const std::string scale = core::Format(chartScale, chartScale < 1 ? "0.0" : "0");
  const char* limit = chartScale >= 32 ? "8" : chartScale >= 8 ? "11" : "12";
  return scale + kDegree + " mag-" + limit + " alignment field";
}

LabelBox AlignmentFieldHeadingBox(const app::MainState& s) {
  LabelBox box = TextBox(AlignmentFieldTitle(s.ChartScale), kSans.size, false);
  box.left = 50;
  box.top = 30;
  return box;
}

void PrintSheetLayout(app::MainState& s, platform::DrawSurface& p, float W, float H) {
  const bool altaz = s.AlignmentMode == core::Alignment::Altazimuth;
  const double divide = (1 - s.ChartInset) * W;

  // Frame and dividers.
  p.SetDrawMode(platform::DrawMode::Copy);
  p.SetLineStyle(platform::LineStyle::Solid);
  p.SetFill(false, kBlack);
  p.SetPenWidth(5);
  p.Box(0, 0, W, H, kBlack);
  p.Line(0, W, W, W, kBlack);
  p.Line(divide, W, divide, H, kBlack);
  p.SetPenWidth(1);

  auto textAt = [&p](double x, double y, const std::string& text, Font font, core::Rgb colour = kBlack) {
    p.SetCurrentPosition(x, y);
    p.Text(text, font.name, font.size, false, colour, false);
  };
  // The fields' titles stand on the paper's white, 2 pixels clear of the stars printed
  // about them.
  auto titleAt = [&p, &textAt](double x, double y, const std::string& text, Font font) {
    const LabelBox clear =
        LabelBox{x, y, p.TextWidth(text, font.name, font.size, false), p.TextHeight(font.name, font.size, false)}.Grown(
            kLabelGap);
    p.FilledBox(clear.left, clear.top, clear.Right(), clear.Bottom(), core::kWhite);
    textAt(x, y, text, font);
  };
  const LabelBox heading = AlignmentFieldHeadingBox(s);
  titleAt(heading.left, heading.top, AlignmentFieldTitle(s.ChartScale), kSans);
  const char* aspect = s.PlotAspectCode == 1   ? "reversed view of target"
                       : s.PlotAspectCode == 2 ? "inverted view of target"
                                               : "normal view of target";
  titleAt(50 + divide, 30 + W, s.TargetFieldWidth + kDegree + " mag-12 " + aspect, kSans);
  // Where the telescope points once aligned on the first star and offset (at that star's
  // time), and under it the target's own place, each named with its frame.
  textAt(divide + 50, H - 360,
         "Pre-point  " + pointing::PositionText(s.PrepointRA, s.PrepointDec, true) + pointing::kFrameJ2000, kSmall,
         PrintLineColour(s));
  // The event's texts as the navigator and the site list show them.
  const events::EventView view = events::EventViewOf(s, events::kEventPart | events::kMoonlightPart | events::kSiteListPart);
  textAt(divide + 50, H - 180, "Target  " + TrimLeft(view.details[10]) + pointing::kFrameOfDate, kSmall,
         PrintLineColour(s));
  textAt(0, -210,
         std::string(altaz ? "Altazimuth " : "Equatorial ") +
             "alignment chart for occultation drift-through observations",
         kTimes);

  // The lines of the block, in pitches: the first line's offset, four event lines, the
  // procedure, the list heading, nine stars and the passage lines, with their gaps. The
  // block keeps its pitch of 180 while it fits above the frame's bottom edge and closes up
  // where it would not.
  const bool passageFields = s.ShowEyepieceFields || s.ShowCameraFrame;
  // The stars the window's list shows, and under them the same note on how many and why.
  const std::vector<pointing::ListedStar> stars = pointing::ListedAlignmentStars(s);
  // One reason a line, so that the note keeps within the text block; the too-late mark's
  // line is short enough as it stands.
  std::vector<std::string> notes;
  std::istringstream noteLines(pointing::StarListNote(s, stars));
  for (std::string text; std::getline(noteLines, text);) {
    const bool mark = !text.empty() && (text[0] == pointing::kTooLateMark || text[0] == pointing::kPastMark);
    for (std::size_t from = 0; from < text.size();) {
      std::size_t end = std::min(text.find("; ", from), mark ? text.size() : text.find(": ", from));
      end = std::min(end, text.size());
      const bool split = end < text.size();
      notes.push_back((from == 0 ? "" : "   ") + text.substr(from, end - from + split));
      from = end + (split ? 2 : 0);
    }
  }
  const double first = altaz ? 1.8 : 1.65;
  const double starLines = std::max<double>(8, static_cast<double>(stars.size()) - 1 + notes.size());
  const double pitches = first + 3 + kGap + (altaz ? 2 : 3) + kGap + 0.7 + starLines + kGap + (passageFields ? 2 : 0);
  const double room = H - W - kBottomClearance - p.TextHeight(kTimes.name, kTimes.size, false);
  double pitch = std::min(kLine, room / pitches);
  // The note under the stars keeps 2 pixels below the last star's line, whose font is taller
  // than a closed-up pitch: that line takes the room it needs and the others close up more.
  const double belowStar = p.TextHeight(kTimes.name, kTimes.size, false) + kLabelGap;
  if (!notes.empty() && pitch < belowStar) pitch = std::min(pitch, (room - belowStar) / (pitches - 1));
  TextBlock block(p, W + first * pitch, pitch);

  // The event.
  const std::vector<std::string>& sites = view.siteRows;
  const std::string site = view.chosenRow >= 0 && view.chosenRow < static_cast<int>(sites.size())
                               ? sites[static_cast<std::size_t>(view.chosenRow)]
                               : std::string();
  std::string magnitudes = view.details[2];
  if (!magnitudes.empty() && magnitudes[0] == ' ') magnitudes.erase(0, 1);
  // The event at the current site, as its day, date and time to the second, from its instant.
  const astro::WorkDate event = astro::ShownInstant(s.EventJD);
  block.Text(TrimLeft(view.details[0]));
  block.Tab(28);
  block.Text(event.DayName + "  " + event.DateText + "  " + event.TimeText + " " + s.UncertaintyText);
  block.NewLine();
  block.Text("Mag drop " + magnitudes);
  block.Tab(28);
  block.Text(Trim(Chars(site, 4, 29)) + "  " + Trim(Chars(site, 33, 37)) + "km  " + Trim(Chars(site, 41, 44)));
  block.NewLine();
  const pointing::InstrumentInUse instrument = pointing::InstrumentInUseOf(s);
  block.Text("Max duration " + TrimLeft(view.details[4]) + "s");
  block.Tab(28);
  block.Text(instrument.telescopeName + "+" + instrument.cameraName);
  block.NewLine();
  block.Text("Moon " + view.details[6]);
  block.Tab(28);
  // The Moon's and the Sun's altitude at the current site, the texts of the site list's columns.
  const auto atSite = [&s](const std::vector<std::string>& column) {
    return s.CurrentSite >= 0 && s.CurrentSite < static_cast<int>(column.size())
               ? column[static_cast<std::size_t>(s.CurrentSite)]
               : std::string();
  };
  block.Text("Moon alt " + Trim(atSite(s.MoonAltText)));
  block.Tab(45);
  block.Text("Sun alt " + Trim(atSite(s.SunAltText)));

  // The procedure.
  block.NewLine(kGap);
  if (altaz) {
    block.Text("1) Centre a non-tracking altazimuth telescope on one");
    block.NewLine();
    block.Tab(4);
    block.Text("of these 9 alignment stars at the time listed.");
  } else {
    block.Text("1) Centre a tracking equatorial telescope on one of");
    block.NewLine();
    block.Tab(4);
    block.Text("these 9 alignment stars prior to the time listed.");
  }
  block.NewLine();
  block.Text("2) Make the relevant offset adjustment.");
  if (!altaz) {
    block.NewLine();
    block.Text("3) Halt sidereal tracking at the time listed.");
  }

  // The nine alignment stars under their heading; the date is the alignment's as the frame
  // states it.
  block.NewLine(kGap);
  block.SetFont(kSmall);
  astro::WorkDate alignment;
  alignment.JD = pointing::ShownAlignJD(s);
  astro::JULCAL(alignment);
  const char* axis = !altaz ? "DECLINATION" : s.OffsetAxis == 1 ? "ALTITUDE" : "AZIMUTH";
  block.Tab(12);
  block.Text("MAG");
  block.Tab(21);
  block.Text(alignment.DateText);
  block.Tab(38);
  // The absolute declination is the setting circle's reading, of date.
  block.Text(std::string(axis) + (!altaz && s.OffsetFormat == 0 ? " OF DATE" : " OFFSET"));
  block.SetFont(kTimes);
  block.NewLine(0.7);
  int line = 0;
  for (const pointing::ListedStar& listed : stars) {
    if (line++ > 0) block.NewLine();
    const app::MainState::Candidate& star = s.CandidateTable[static_cast<std::size_t>(listed.row)];
    block.Tab(6);
    block.Text(std::to_string(listed.number) + pointing::ListedMark(listed),
               PrintNumberColour(s));
    block.Tab(10);
    block.Text(star.magText);
    block.Tab(16);
    block.Text(star.timeText);
    block.Tab(28);
    block.Text(star.offsetText);
  }
  block.SetFont(kSmall);
  for (std::size_t k = 0; k < notes.size(); ++k) {
    if (line++ > 0) block.NewLine(k == 0 ? std::max(1.0, belowStar / pitch) : 1);
    block.Text(notes[k]);
  }
  block.SetFont(kTimes);
  // The block keeps the place of nine lines, so that what follows stands where it always does.
  while (line < 9) {
    block.NewLine();
    ++line;
  }

  // When the target passes the field: h is half the crossing time of the high-power
  // eyepiece field or of the camera frame, in days.
  block.NewLine(kGap);
  const double cosDec = std::cos(s.TargetDec / astro::kDegPerRad);
  const double field = s.ShowCameraFrame ? s.FrameWidth : s.FieldHigh;
  const double h = field / 43200 / cosDec;
  const char* what = s.ShowCameraFrame ? "imager frame." : "high-power eyepiece field.";
  if (passageFields) {
    block.Text(astro::TimeTextOf(s.EventJD - h) + "  Target enters " + what);
    block.NewLine();
  }
  block.Text(event.TimeText + "  Target crosses centre of field.");
  if (passageFields) {
    block.NewLine();
    block.Text(astro::TimeTextOf(s.EventJD + h) + "  Target exits " + what);
  }

  p.SetPenWidth(1);
  s.workDate.JD = s.AlignJD;
}

}  // namespace charts
