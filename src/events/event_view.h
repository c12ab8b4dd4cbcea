// The texts the navigator and the site list show for the selected event, as one value: the
// month's heading, the twelve detail labels, the site list with its chosen row, the time
// uncertainty and the Goto date and time. EventViewOf computes it from the program's state
// (never from a window), ShowEventView writes it into the main window's controls; the
// window's own steps write their texts through ShowEventView too, so each text is made in
// one place.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_state.h"
#include "core/colour.h"

namespace events {

constexpr int kDetailLabels = 12;

struct EventView {
  std::string monthHeading;  // the navigator's frame: "5 events for January, 2025"
  std::string monthLine;     // above the editor: "January, 2025 - 5 events"
  // Nav(0..11): the event's name line, "Mag", the magnitudes, "Dur", the duration, "Moon",
  // the moonlight rating, the weekday, the site's date and time, "UTC", the apparent place
  // and "App".
  std::array<std::string, kDetailLabels> details;
  core::Rgb moonlightColour = core::kButtonGrey;  // the rating's background
  std::string siteCount;                          // "4 Sites"
  std::string uncertainty;                        // "UTC ±3s"
  std::string gotoDate, gotoTime;                 // the Goto frame's "YYYY-MM-DD" and "HH:MM:SS"
  std::vector<std::string> siteRows;              // the site list, its central-line row among the sites
  int centralRow = -1;                            // the central-line row
  int chosenRow = -1;                             // the current site's row
};

// The parts of the view a step of the window writes; ShowEventView writes those asked for.
enum ViewPart : unsigned {
  kMonthPart = 1,         // Frame1 and Label42
  kEventPart = 2,         // the event's details but the moonlight and the site's time; the Goto time
  kMoonlightPart = 4,     // Nav(6) and its colour (the colour only with a rating)
  kCurrentSitePart = 8,   // Nav(8), the current site's date and time
  kSiteListPart = 16,     // Frame5 and the list's rows (none chosen)
  kUncertaintyPart = 32,  // Sit(2)
  kChosenRowPart = 64,    // the list's chosen row
  kHeadingsPart = 128,    // the detail labels' fixed headings
  kAllParts = 255,
};
// The view of the selected event (SelectedBlock, CurrentSite) and the month on show; only
// the texts of `parts` are made (a window step writes its own part, often on every redraw).
EventView EventViewOf(const app::MainState& s, unsigned parts = kAllParts);
void ShowEventView(const EventView& v, app::Form1& f, unsigned parts = kAllParts);

// Writes `parts` of the view of `s` into its window.
void ShowEventParts(app::MainState& s, unsigned parts);

// ---- The texts of the view, each built as the window shows it ----

// A text right-aligned in a field: blanks on the left, never cut.
std::string RightAligned(std::string_view text, std::size_t width);

// Nav(10): the apparent place as "HHh MMm SS.Ss  +DD(deg) MM' SS"" with the tenth of a
// second of time and the whole arcsecond correctly rounded.
std::string ApparentPlaceText(double raHours, double decDegrees);

// One row of the site list from the texts of a site: three blanks, the name in 26
// characters, the distance right-aligned in 5, the probability in 3 and "%", the time,
// the Moon text right-aligned in 4 and the Sun text (a non-zero one first made the last
// five characters of three blanks and it) right-aligned in 4.
std::string SiteRow(std::string_view name, std::string_view distance, std::string_view probability,
                    std::string_view time, std::string_view moonText, std::string_view sunText);

// The central-line row for a central-line probability text.
std::string CentralLineRow(std::string_view probability);

// A site's name as its row of the site list shows it, without the blanks that fill the column.
std::string SiteNameOf(std::string_view siteLine);

// The first line of the current site's record in the selected event (the site's name).
const std::string& CurrentSiteLine(const app::MainState& s);

// The fixed headings among the detail labels: "Mag", "Dur", "Moon", "UTC" and "App" at
// Nav(1), (3), (5), (9) and (11); empty for the other labels.
const std::array<const char*, kDetailLabels>& DetailHeadings();

}  // namespace events
