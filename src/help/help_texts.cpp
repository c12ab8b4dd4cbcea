/*
 * Builds the titles and texts of the help topics and the window sizes they are shown in. Texts are
 * assembled from pieces by Join, which Lines and Paragraphs call with a line feed or a blank line
 * as separator, and Deg and kHalfDegree add the Windows-1252 degree sign. Narrow, Wide and
 * EditorNarrow pair a text with a window width and a matching label width, while each topic
 * supplies its own height. MainHelpPage maps a main-window mark number to its page, picking the
 * mode topic by alignment mode, and SetupHelpPage does the same for the setup marks.
 */
#include "help/help_texts.h"

#include <initializer_list>
#include <string_view>

#include "core/text1252.h"

namespace help {
namespace {

// The outside page on planning and timing drift-scan observations.
constexpr std::string_view kDriftScanLink =
    "https://www.asteroidoccultation.com/observations/DriftScan/";

// A separator goes in only once text is non-empty, so none comes before the first part. An empty
// part in the middle still adds its separator, which is how blank lines are made: Lines({"a", "",
// "b"}) gives "a\n\nb". An empty first part, however, leaves text empty and so drops the separator
// before the next part.
std::string Join(std::initializer_list<std::string_view> parts, std::string_view separator) {
  std::string text;
  for (std::string_view part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

// Lines of one paragraph, each ended by a line feed but the last.
std::string Lines(std::initializer_list<std::string_view> lines) { return Join(lines, "\n"); }

// Paragraphs separated by a blank line.
std::string Paragraphs(std::initializer_list<std::string_view> paragraphs) {
  // Each paragraph is joined with "\n\n"; a paragraph built by Lines keeps its single line feeds
  // inside it.
  return Join(paragraphs, "\n\n");
}

// "32" -> "32°" with the Windows-1252 degree sign.
std::string Deg(std::string_view number) { return std::string(number) + core::kDegreeSign; }

// Two Windows-1252 characters, the half sign and then the degree sign, used for the half-degree
// zoom field.
const std::string kHalfDegree = std::string(1, core::kHalfSign) + core::kDegreeSign;

// Fields in HelpPage's order: title, text, window width, window height, text width. ShowPage gives
// the text width to both labels.
HelpPage Narrow(std::string title, std::string text, int height) {
  return {std::move(title), std::move(text), kNarrowWidth, height, kNarrowTextWidth};
}

// As Narrow, but with the wide window and text widths.
HelpPage Wide(std::string title, std::string text, int height) {
  return {std::move(title), std::move(text), kWideWidth, height, kWideTextWidth};
}

// The two editor topics laid out a little narrower than the usual narrow window.
HelpPage EditorNarrow(std::string title, std::string text, int height) {
  // Fixed sizes: a 6700 window with 6000 wide labels, in the same units as the other widths.
  return {std::move(title), std::move(text), 6700, height, 6000};
}

// The shared last paragraph of all three alignment-mode topics.
constexpr std::string_view kOtherModes =
    "For help on the other alignment modes, select the relevent option buttons.";

// Plain paragraphs, except for the list of changes. That list is one Lines block, so its items sit
// on consecutive lines with no blank line between them.
std::string AboutText() {
  return Paragraphs({
      "Starwick helps you coordinate observations of asteroid occultations with any lens, "
      "telescope and mount. It draws charts for identifying the target star during tracked "
      "observations, and for planning drift-through observations, whether visual, video or "
      "drift-scan.",
      "A drift-through observation needs no tracking and no setting circles. The telescope is "
      "pointed in a fixed direction ahead of the target and left there, so that the Earth's "
      "rotation carries the target star through the field of view at the time of the event. "
      "Starwick tells you where that direction is and how to reach it from a bright alignment "
      "star.",
      "The computations take into account the sidereal rate, precession, nutation and "
      "aberration, and in altazimuth mode atmospheric refraction and extinction as well.",
      "New in version 5 (2014)",
      Lines({
          "* Manual data input is no-longer mandatory, now that events can be imported from "
          "Occult Watcher.",
          "* The events file format was changed to accommodate any number of sites associated "
          "with each event.",
          "* The controls for time navigation have been improved in all three alignment modes.",
          "* The moonlight visibility flag has been improved: the Moon's phase and distance are "
          "rated good, fair or poor by how much moonlight will hide the star.",
          "* The on-screen chart is larger and extended to mag-8.0 and 11.0 for the wide-field "
          "and finder-field plots.",
          "* A new six-row chart of the drift corridor, down to mag-12, covers one to three "
          "hours of drift before the event.",
          "* A few minor bugs from version 4 were eliminated and a host of incremental "
          "improvements made.",
      }),
      "For help in Starwick, click on the relevant question marks.",
  });
}

// Two paragraphs, shown narrow at height 3600.
std::string ManualDataInputText() {
  return Paragraphs({
      "Event details can be typed in from Occult's multi-location prediction form. Click "
      "[Clear Editor] first, then press [F12] and place Occult's form under the dividing line, "
      "where it stays in view while you copy the star, the asteroid and each site into the "
      "fields above.",
      "Predictions of events brighter than 13th magnitude come from Occult's future.dat. Other "
      "events within reach of CCD and integrating video cameras must be generated in Occult "
      "before their details can be copied.",
  });
}

// Two paragraphs, shown narrow at height 3200.
std::string DateAndTimeText() {
  return Paragraphs({
      "Strict 10 and 8-character formats for date and time are enforced by the software. "
      "Delimiters are filled in by pressing any key.",
      "When a site is imported, its date and time are copied from the row above; correct them "
      "if the prediction differs. After loading a site group, the down-arrows button copies "
      "the time of the first site to all the others.",
  });
}

// A single paragraph, so it is one literal built from adjacent pieces and needs no Join.
std::string SiteGroupsText() {
  return "Groups of sites can be saved from the sites in the list and recalled later, so that "
         "sites you use often need not be imported again for every event. Keep, for example, "
         "your favoured sites by direction from home, along a highway or in one locality.";
}

// Two paragraphs, shown narrow at height 2700.
std::string RestoreText() {
  return Paragraphs({
      "This control enables the events file to be replaced with the previously-saved version.",
      "Note that if Starwick won't run due to a corrupted events file, delete Events.dat "
      "manually and rename Events.bak with the .dat extension.",
  });
}

// The longest topic, shown wide at height 11300. The Deg pieces are joined by +, giving a
// std::string temporary; the string_view in the initializer list refers to it, and that temporary
// lasts to the end of the full expression, so it outlives the Paragraphs call.
std::string AltazimuthModeText() {
  return Paragraphs({
      "Altazimuth mode suits remote observations with a manual telescope that can be set up "
      "quickly and need not be level. No drive and no setting circles are used: you centre an "
      "alignment star at a given time, move the telescope in altitude or in azimuth only, and "
      "leave it standing until the target drifts through.",
      Lines({
          "The alignment star is never fainter than magnitude 8.0. Centre it at the time shown, "
          "then make the offset in altitude or in azimuth, given in one of four ways:",
          "[Absolute]: Absolute coordinates in decimal and sexagecimal degrees.",
          "[Relative]: Relative distance from the star in decimal and sexagecimal degrees.",
          "[Turns]: Distance from the star in turns of a slow-motion control knob.",
          "[Fields]: Distance from the star in visual or camera field widths or heights.",
      }),
      "For [Turns], fit each slow-motion knob with a scale: a disc divided into tenths of a "
      "turn behind the knob and a pointer fixed to it let you count whole turns and read the "
      "fraction. Find the degrees per clockwise turn of each knob by counting the turns between "
      "two stars of known separation, and enter them in the setup window as DR and RR.",
      "[Fields] is handy when the drift is close to vertical, as it is low in the east or west. "
      "The offset then runs along the drift, and stepping the telescope one field at a time, "
      "with the stars at the edge of the field as markers, is quick and accurate enough.",
      "[Star Chart] shows the sky around the pre-point or the target with the fields of your "
      "finder, telescope and camera, and [List] shows the nine alignment stars with their times "
      "and offsets; choose another star from it if the first is hidden. The arrow buttons set "
      "the preferred offset direction, altitude or azimuth: choose the motion that is easier on "
      "your mount or keeps clear of trees and buildings.",
      "When the alignment would come after the event, the message \"The alignment time is "
      "after the event.\" says so and the date field is highlighted; choose an earlier star or night. "
      "An alignment on an earlier night shows that night's date in the date field. "
      "Aligning a night or more ahead lets you set up an unattended station at leisure, use a "
      "clear sky or a dark hour before the event, or leave the telescope pointed while you "
      "travel to another site; the stars return to the same place four minutes earlier each "
      "night, and Starwick allows for it.",
      "For the printed chart, the " + Deg("32") +
          " field is recommended for finding the alignment star and the " + Deg("2") +
          " field for checking the pre-point in the telescope.",
      kOtherModes,
  });
}

// Two paragraphs, the second being the shared pointer to the other modes.
std::string EquatorialModeText() {
  return Paragraphs({
      "Equatorial mode is for equatorial mounts with a sidereal drive and manual slow motions. "
      "The same alignment stars are used, listed in a different order. Centre the alignment "
      "star with the tracking running, shift the telescope in declination by the amount given, "
      "and as the last step halt the tracking at the stated time. The target then drifts "
      "through the field at the event time.",
      kOtherModes,
  });
}

// The time options form one Lines block, so its five lines stay together inside one paragraph.
std::string GotoModeText() {
  return Paragraphs({
      "Goto mode is for telescopes that slew to coordinates. The four-point procedure brings "
      "the telescope to the pre-point with the tracking running and halts it there at the "
      "chosen time, so that the target drifts through the field at the event time while the "
      "telescope stands still.",
      Lines({
          "Options for setting the time of a pre-point alignment:",
          "* [Now] sets the current time (beginning of the next UT minute)",
          "* Direct input in the time field -- click [Enter] (screen or keyboard) for it to take "
          "effect.",
          "* The arrow keys change the time according to the selected time interval option "
          "(the lit button).",
          "* Click the chart and the time will be set according to the nearest minute.",
      }),
      "After slewing, compare the field with the chart and make small adjustments in right "
      "ascension if the pre-point is not centred, before the tracking is halted.",
      "To track the target directly instead, click the target button: the chart and the "
      "coordinates are then those of the target itself at the event time.",
      kOtherModes,
  });
}

// The colour table and the Moon list are each one Lines block, so their rows sit on consecutive
// lines. The paragraphs around them are plain.
std::string EventNavigatorText() {
  return Paragraphs({
      "The event buttons show the events of one month, labelled by UT date, up to 22 at a "
      "time; the arrows at either end bring up the others. An underlined date means the probability "
      "at the central line is above 50 %. Rest the pointer on a button to see the asteroid's "
      "designation and that probability.",
      Lines({
          "The colour of a button gives the magnitude of the target star:",
          "<<< 10.0 White",
          "10.0-10.5 Pale yellow",
          "10.5-11.0 Yellow",
          "11.0-11.5 Yellow-green",
          "11.5-12.0 Light green",
          "12.0-12.5 Green",
          "12.5-13.0 Dark green",
          "13.0-13.5 Blue",
          "13.5-14.0 Dark blue",
          ">>> 14.0 Black",
      }),
      "Past events have no colour, and the empty slots are disabled. Magnitude values "
      "are the drop from the combined magnitude of star and asteroid to the magnitude that "
      "remains while the star is occulted.",
      Lines({
          "The Moon's phase and distance are coloured by how much moonlight will hide the star:",
          "* Green - the star is clearly visible.",
          "* Amber - it will be close to the limit of visiblity.",
          "* Red - the star is unlikely to be visible.",
          "This does not matter at sites where the Moon is below the horizon ('---' in the Moon "
          "column).",
      }),
      "Both colours are told again without colour, for the night mode, where every colour "
      "turns red: dots under a date, three for a star brighter than magnitude 11, two from 11 "
      "to 12, one from 12 to 13; and a word after the Moon's phase and distance: good, fair "
      "or poor.",
  });
}

// The zoom sizes come from Deg and kHalfDegree joined by +, so the first paragraph is a
// std::string temporary whose view stays valid until Paragraphs returns.
std::string StarChartText() {
  return Paragraphs({
      "[Target] centres the chart on the target and [Prepoint] on the pre-point, where the "
      "telescope waits for the target to drift in. The zoom buttons set the field width to " +
          Deg("32") + ", " + Deg("8") + ", " + Deg("2") + " or " + kHalfDegree +
          "; the fields show stars to about magnitude 8.0, 10.5 and 12.5, the last for both "
          "telescopic fields.",
      "The camera frame can be drawn zenith-up or north-up. This applies in altazimuth mode "
      "only, and only to the frame around the target.",
      "In the two telescopic fields the chart is drawn as your eyepiece or camera shows it: "
      "normal, reversed or inverted, according to the scale, the telescope's optical "
      "configuration and the type of observation, visual or camera.",
      "The other buttons choose the observation mode, the altazimuth and equatorial grids, and "
      "whether moonlight and twilight dim the sky and the faint stars. [List] shows the nine "
      "alignment stars. The chart prints on an A4 sheet together with a 1-degree plot of the "
      "target field.",
      "Rest the pointer near a star to see its magnitude as a tip; a click then selects that "
      "star and centres the chart on it. Fainter stars can be selected in the " + Deg("8") +
          " field as well. In Goto mode a click centres on the nearest minute marker of the "
          "drift line.",
  });
}

// The outside page's address is a line of its own under the sentence that introduces it, within
// the same paragraph.
std::string DriftScanText() {
  return Paragraphs({
      "This section only applies to astrocamera time exposures producing trailed images of the "
      "occultation.",
      Lines({
          "Details on planning and accurately timing these type of observations are available "
          "at the following link.",
          kDriftScanLink,
      }),
      "'Initiate' represents the time to start a delayed exposure. The delay itself can be "
      "anything up to 32767 seconds (9.1 hours) for a drift scan recorded autonomously.",
  });
}

// Three plain paragraphs, shown wide at height 5400.
std::string ExtendedChartText() {
  return Paragraphs({
      "The extended chart is a separate north-up chart of the drift corridor, the strip of "
      "sky the standing telescope sweeps before the target arrives, in six rows with stars to "
      "magnitude 12. [Extend] sets its length to 1, 1.5, 2 or 3 hours; near the equator the "
      "rows are then 44 to 116 arcminutes high.",
      "Each row is divided into minutes of drift, and a band shows the height of the camera "
      "frame. The occultation is marked by a circle and the camera frame. With [Auto] on, the "
      "event stays in the bottom row; with it off, the period starts at the pre-point time. "
      "Turn [Auto] off for alignments more than three hours before the event.",
      "Print the chart on A4 to check the star patterns on your camera screen. After an "
      "altazimuth alignment, rotate the camera to north up so that the screen matches the "
      "chart.",
  });
}

// Three short paragraphs, shown with the EditorNarrow sizes.
std::string ImportMyEventsText() {
  return Paragraphs({
      "Run OccultWatcher prior to activating this function.",
      "From the menu, select 'Add-ins' and 'Export My Events to Starwick'. Browse to your "
      "Starwick folder and save as OW.dat.",
      "[Import Events] can now be activated. New events will be included in the events file "
      "and existing ones updated.",
  });
}

// Two paragraphs, shown with the EditorNarrow sizes.
std::string SiteActivationText() {
  return Paragraphs({
      "The row buttons are labelled by site number. A button is plain while you type a site in "
      "by hand and is lit once the row is registered; clicking a lit button clears the row.",
      "Additions reach the events file only when you click [Save New Event] or "
      "[Save Modifications].",
  });
}

// Each mode has its own height to fit its text: 11300 for altazimuth, 2700 for equatorial and 5600
// for Goto. Any other value gives an empty page, which ShowPage shows without resizing.
HelpPage AlignmentModePage(core::Alignment alignmentMode) {
  switch (alignmentMode) {
    case core::Alignment::Altazimuth: return Wide("Altazimuth Mode", AltazimuthModeText(), 11300);
    case core::Alignment::Equatorial: return Wide("Equatorial Mode", EquatorialModeText(), 2700);
    case core::Alignment::Goto: return Wide("Goto Mode", GotoModeText(), 5600);
    default: return {};
  }
}

}  // namespace

// k = -1 is About. Marks 8 and 9 give the same page, chosen by alignmentMode, so either mode mark
// shows the current mode's topic. Any other k outside 0..15 gives an empty page.
HelpPage MainHelpPage(int k, core::Alignment alignmentMode) {
  switch (k) {
    // The title is a literal joined with STARWICK_VERSION at compile time, so that macro must
    // expand to a string literal.
    case -1: return Wide("Starwick " STARWICK_VERSION, AboutText(), 7200);
    case 0: return Narrow("Manual Data Input", ManualDataInputText(), 3600);
    case 1:
      return Narrow("Magnitudes", "Take care to avoid transposing asteroid and star magnitudes.",
                    1600);
    case 2:
      return Narrow("Observing Sites",
                    "Sites can be imported from Occult by clicking on a site field or they can "
                    "be cleared with a right click.",
                    1800);
    case 3: return Narrow("Date and Time", DateAndTimeText(), 3200);
    case 4: return Narrow("Site Groups", SiteGroupsText(), 2300);
    case 5:
      return Narrow("Time Uncertainty",
                    "This value in seconds is located on the 4th line of Occult's multi location "
                    "predictions form.",
                    1800);
    case 6:
      return Narrow("Moon and Sun",
                    "The two right-hand columns list Moon and Sun altitudes. When '---' is "
                    "displayed, it means the Moon is more than 5 degrees below the horizon or "
                    "the Sun is more than 18 degrees below, otherwise an altitude value appears.",
                    2260);
    case 7: return Narrow("Restore", RestoreText(), 2700);
    // Both mode marks fall through to one call.
    case 8:
    case 9: return AlignmentModePage(alignmentMode);
    case 10: return Wide("Event Navigator", EventNavigatorText(), 8600);
    case 11: return Wide("Star Chart", StarChartText(), 7800);
    case 12: return Wide("Drift-scan Exposure", DriftScanText(), 2700);
    case 13: return Wide("Extended Chart", ExtendedChartText(), 5400);
    // The two editor topics share the EditorNarrow sizes and a height of 3200.
    case 14: return EditorNarrow("Import My Events", ImportMyEventsText(), 3200);
    case 15: return EditorNarrow("Site Activation", SiteActivationText(), 3200);
    default: return {};
  }
}

namespace {

std::string SetupText() {
  return Paragraphs({
      "Starwick relies on the occultation-prediction software Occult for event and site "
      "details. It also accesses star data from the Tycho-2 catalogue which must be "
      "present in Occult's resource files directory.",
      "The home site is imported with [SELECT] from one of Occult's site files, or typed in: "
      "its name (without commas), the latitude and longitude in decimal degrees, north and "
      "east positive (49.398 and 8.722), or in degrees, minutes and seconds with N, S, E or W "
      "(49 23 52.8 N and 8 43 19 E), the height in metres and the time zone in hours ahead of "
      "UTC. Setup is saved only with a home site.",
      "A site file (*.site in Occult's Sites directory) is a text file of one site a line, "
      "in fixed columns counted from 1: columns 2-9 the longitude in decimal degrees, east "
      "positive; columns 13-20 the latitude in decimal degrees, north positive; columns 44-76 "
      "the name; columns 89-93 the time zone in hours ahead of UTC. Other columns are not read.",
      "Without Occult, make the catalogue from the public Tycho-2 files with the command "
      "starwick-tycho2 and put Tycho2.inx and Tycho2.bin in the Resource Files directory.",
  });
}

// Returns only the title and the text; SetupHelpPage chooses the sizes. 1 and numbers above 11
// give an empty pair, which matches the hidden setup mark 1.
std::pair<std::string, std::string> SetupTopic(int k) {
  switch (k) {
    case 0: return {"Starwick Setup", SetupText()};
    case 2:
      return {"Option Buttons", "Select the default telescope Starwick should use at startup."};
    case 3:
      return {"OP",
              Lines({
                  "Optical Configuration",
                  "",
                  "1 = SCT, Cassegrain or refractor with a standard diagonal.",
                  "2 = SCT, Cassegrain or refractor with no diagonal or with an erect-image "
                  "diagonal.",
                  "3 = Newtonian.",
                  "4 = Single-mirror reflector with prime-focus camera.",
              })};
    case 4: return {"AP and FL", "Telescope aperture and focal length in centimetres."};
    case 5:
      return {"LO and HI",
              Lines({
                  "Visual low and high-power eyepiece fields of view in decimal arc minutes.",
                  "",
                  "Key in zeroes if the telescope is never used visually, as in telescope type 4.",
              })};
    case 6:
      return {"FI", Lines({
                        "Visual finder field of view in decimal degrees.",
                        "",
                        "Key in zero if the telescope doesn't have a visual finder.",
                    })};
    case 7:
      return {"VF", Lines({
                        "Video finder focal length in millimetres.",
                        "",
                        "Key in zero if the telescope doesn't have a video finder.",
                    })};
    case 8:
      return {"MT", Lines({
                        "Telescope mount",
                        "",
                        "1 = Altazimuth.",
                        "2 = Equatorial.",
                        "3 = Goto equatorial.",
                    })};
    case 9:
      return {"DR and RR",
              Lines({
                  "DR: degrees of altitude (declination on an equatorial mount) per clockwise "
                  "turn of the slow-motion knob, positive when the turn moves the telescope "
                  "toward the zenith (the pole). A classic LX200 is +0.500.",
                  "",
                  "RR: degrees of azimuth (right ascension) per clockwise turn, positive when the "
                  "turn moves the telescope toward the right. The classic LX200's +10.000 is too "
                  "large for manual use and is entered as zero.",
                  "",
                  "Key in zeros when there are no manual slow-motion controls.",
              })};
    case 10:
      return {"Making Changes",
              Lines({
                  "Clicking an X will clear the entries for that telescope.",
                  "",
                  "Any changes don't take effect until the SAVE/EXIT button has been pressed.",
              })};
    case 11:
      return {"Camera Details",
              Lines({
                  "Chip dimensions are in millimetres. 1/3\": X 4.8, Y 3.6. 1/2\": X 6.4, Y 4.8 "
                  "approx. See camera specs to calculate more exact figures.",
                  "",
                  "The left-most option buttons select the default camera. Those right of the Y "
                  "column select the video-finder camera, which may be the telescope camera "
                  "itself, moved to the finder after the field has been centred.",
                  "",
                  "The orientation option affects the target frame and plotting of the "
                  "telescopic field on printed charts without affecting the prepoint frame.",
              })};
    default: return {};
  }
}

}  // namespace

HelpPage SetupHelpPage(int k) {
  auto [title, text] = SetupTopic(k);
  // The first topic, with the home site and the site file's columns, takes the wide window.
  if (k == 0) return Wide(std::move(title), std::move(text), kSetupHomeHelpHeight);
  // Every other setup topic uses the narrow window at one fixed height, whatever the length of its
  // text. An unknown k still gets these non-zero sizes, so the window is resized and shown empty.
  return {std::move(title), std::move(text), kNarrowWidth, kSetupHelpHeight, kNarrowTextWidth};
}

}  // namespace help
