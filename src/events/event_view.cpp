/*
 * Builds the navigator's and site list's texts for the selected event from MainState as an
 * EventView, then writes the requested parts into Form1. EventViewOf reads the event's lines
 * through EventLine at offsets from SelectedBlock, and reads a site's lines after kHeaderLines,
 * kSiteLines to a site. ShowEventView only copies those texts into controls, so a part must also
 * be requested from EventViewOf to have its text filled. ShowEventParts passes one mask to both
 * functions.
 */
#include "events/event_view.h"

#include <cmath>

#include "astro/time.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/text1252.h"
#include "core/text_fields.h"
#include "events/editor.h"
#include "events/events_file.h"
#include "events/navigator.h"

namespace events {
namespace {

// Nav(0) takes a smaller font for a long name line.
int NameFontSize(const std::string& nameLine) { return nameLine.size() > 16 ? 8 : 10; }

// A site beyond a list's length gets an empty text, so Moon or Sun lists shorter than the sites
// still give a row.
std::string SiteText(const std::vector<std::string>& column, int j) {
  return j >= 0 && j < static_cast<int>(column.size()) ? column[j] : std::string();
}

}  // namespace

// Shorter texts get blanks on the left, and longer ones stay whole: "12" in 5 gives "   12".
std::string RightAligned(std::string_view text, std::size_t width) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), ' ');
  out += text;
  return out;
}

std::string ApparentPlaceText(double raHours, double decDegrees) {
  // Half a tenth of a second added before the seconds are cut to tenths, half an
  // arcsecond before the arcseconds are cut: both read correctly rounded.
  double x = std::fabs(raHours + 0.05 / 3600 + 1e-10);
  // For 5.5 h, h is 5 and m is 30, and the seconds are Int(0.5)/10 = 0.0, because the added 0.05 s
  // counts as 0.5 tenths.
  double h = core::Int(x);
  double m = core::Int(60 * (x - h));
  double sec = core::Int(600 * (60 * (x - h) - m)) / 10;
  if (h >= 24) h -= 24;  // 23h 59m 59.96s reads 00h 00m 00.0s

  // The half arcsecond is added away from zero on either side; the written sign comes from y, so a
  // declination of exactly 0 writes '+'.
  double sign = decDegrees > 0 ? 1 : decDegrees < 0 ? -1 : 0;
  double y = decDegrees + 0.5 / 3600 * sign;
  double z = std::fabs(y + 1e-10);
  double d = core::Int(z);
  double minutes = 60 * (z - d);
  double am = core::Int(minutes);
  double as = core::Int(60 * (minutes - am));

  return core::Format(h, "00h ") + core::Format(m, "00m ") + core::Format(sec, "00.0s  ") + (y < 0 ? "-" : "+") +
         core::Format(d, "00") + core::kDegreeSign + core::Format(am, " 00' ") + core::Format(as, "00") + '"';
}

std::string SiteRow(std::string_view name, std::string_view distance, std::string_view probability,
                    std::string_view time, std::string_view moonText, std::string_view sunText) {
  std::string sun(sunText);
  // "-12" becomes "  -12", which RightAligned below keeps five wide; a text that Val reads as 0
  // passes unchanged.
  if (core::Val(sun) != 0) sun = std::string(core::Right("   " + sun, 5));
  return "   " + core::Fit(name, kSiteNameWidth) + "   " + RightAligned(distance, 5) + "   " + RightAligned(probability, 3) +
         "%    " + std::string(time) + "   " + RightAligned(moonText, 4) + "   " + RightAligned(sun, 4);
}

std::string SiteNameOf(std::string_view siteLine) {
  std::string name = core::Fit(siteLine, kSiteNameWidth);
  // An all-blank name gives an empty text, as npos + 1 is 0.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

const std::string& CurrentSiteLine(const app::MainState& s) {
  // The same arithmetic as LoadEditor's site lines, with CurrentSite as the site index.
  return EventLine(s, s.SelectedBlock + kHeaderLines + kSiteLines * s.CurrentSite);
}

std::string CentralLineRow(std::string_view probability) {
  // The last four characters are kept: "75" gives "-75%", "5" gives "--5%" and "100" gives "100%",
  // so the row's width stays fixed.
  return "   Central Line" + std::string(25, '-') + std::string(core::Right("--" + std::string(probability) + "%", 4)) +
         std::string(26, '-');
}

const std::array<const char*, kDetailLabels>& DetailHeadings() {
  static const std::array<const char*, kDetailLabels> headings = {"", "Mag", "", "Dur", "", "Moon",
                                                                  "", "",    "", "UTC", "", "App"};
  return headings;
}

EventView EventViewOf(const app::MainState& s, unsigned parts) {
  EventView v;
  if (parts & kMonthPart) {
    const std::string month = MonthName(s.NavMonth);
    const std::string year = " " + std::to_string(s.NavYear);
    const std::string count = EventCountText(s.MonthEventCount);
    v.monthHeading = count + " for " + month + "," + year;
    v.monthLine = month + "," + year + " - " + count;
  }

  const int start = s.SelectedBlock;
  // Each label starts as its heading or empty, and each part overwrites only its own indices.
  for (int k = 0; k < kDetailLabels; ++k) v.details[k] = DetailHeadings()[k];
  if (parts & kEventPart) {
    v.details[0] = EventLine(s, start);
    v.details[2] = core::Format(s.CombinedMagnitude, "0.00") + "-" + core::Format(s.ObjectMagnitude, "0.00");
    v.details[4] = EventLine(s, start + 2);
    v.details[7] = s.EventDayName;
    v.details[10] = ApparentPlaceText(s.TargetAppRA, s.TargetAppDec);
    const astro::WorkDate gotoTime = astro::ShownInstant(s.GotoJD);
    v.gotoDate = gotoTime.DateText;
    v.gotoTime = gotoTime.TimeText;
  }
  if (parts & kMoonlightPart) {
    v.details[6] = s.MoonlightText;
    v.moonlightColour = s.MoonlightColour;
  }
  if (parts & kCurrentSitePart) {
    const int site = start + kHeaderLines + kSiteLines * s.CurrentSite;
    v.details[8] = EventLine(s, site + 5) + "  " + EventLine(s, site + 6);
  }
  if (parts & kUncertaintyPart) v.uncertainty = std::string("UTC ") + core::kPlusMinusSign + EventLine(s, start + 7) + "s";
  // The site rows are built only when the list or its chosen row is requested.
  if (!(parts & (kSiteListPart | kChosenRowPart))) return v;

  v.siteCount = std::to_string(s.SiteCount) + " Site" + (s.SiteCount == 1 ? "" : "s");
  // The central-line row stands before the first site on the far side of the central line
  // (a negative distance), or last.
  const std::string& probability = EventLine(s, start + 6);
  for (int j = 0; j < s.SiteCount; ++j) {
    const int p = start + kHeaderLines + kSiteLines * j;
    // The first site with a negative distance gets the central-line row before it.
    if (v.centralRow < 0 && core::Val(EventLine(s, p + 3)) < 0) {
      v.centralRow = static_cast<int>(v.siteRows.size());
      v.siteRows.push_back(CentralLineRow(probability));
    }
    v.siteRows.push_back(SiteRow(EventLine(s, p), EventLine(s, p + 3), EventLine(s, p + 4), EventLine(s, p + 6),
                                 SiteText(s.ListedMoonAltText, j), SiteText(s.SunAltText, j)));
  }
  if (v.centralRow < 0) {
    v.centralRow = static_cast<int>(v.siteRows.size());
    v.siteRows.push_back(CentralLineRow(probability));
  }
  if (s.CurrentSite >= 0 && s.CurrentSite < s.SiteCount)
    v.chosenRow = s.CurrentSite + (v.centralRow <= s.CurrentSite ? 1 : 0);
  return v;
}

void ShowEventView(const EventView& v, app::Form1& f, unsigned parts) {
  if (parts & kMonthPart) {
    f.Frame1.caption = v.monthHeading;
    f.Label42.caption = v.monthLine;
  }
  if (parts & kHeadingsPart)
    for (int k = 0; k < kDetailLabels; ++k)
      if (*DetailHeadings()[k]) f.Nav[k].caption = v.details[k];
  if (parts & kEventPart) {
    for (int k : {0, 2, 4, 7, 10}) f.Nav[k].caption = v.details[k];
    f.Nav[0].fontSize = NameFontSize(v.details[0]);
    f.UTdate.caption = v.gotoDate;
    f.UTtime.caption = v.gotoTime;
  }
  if (parts & kMoonlightPart) {
    f.Nav[6].caption = v.details[6];
    // Without a rating, the background is left as it was.
    if (!v.details[6].empty()) f.Nav[6].back = v.moonlightColour;
  }
  if (parts & kCurrentSitePart) f.Nav[8].caption = v.details[8];
  if (parts & kSiteListPart) {
    f.Frame5.caption = v.siteCount;
    f.SiteList.Clear();
    for (const std::string& row : v.siteRows) f.SiteList.AddItem(row);
  }
  if (parts & kUncertaintyPart) f.Sit[2].caption = v.uncertainty;
  if (parts & kChosenRowPart) f.SiteList.listIndex = v.chosenRow;
}

void ShowEventParts(app::MainState& s, unsigned parts) {
  ShowEventView(EventViewOf(s, parts), s.form1, parts);
  // ShownMonthEventCount follows MonthEventCount only when the month's texts are written.
  if (parts & kMonthPart) s.ShownMonthEventCount = s.MonthEventCount;
}

}  // namespace events
