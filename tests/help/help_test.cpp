/*
 * Checks the help pages and the help marks. MainHelpPage and SetupHelpPage map a topic number (and
 * for the main window an alignment mode) to a page with a title, text and the window and text
 * widths and height; the first tests compare these against tables and quoted wording. The
 * HelpMarks tests drive the click, mode, close and setup handlers on one HelpMarks object and then
 * read its form5 help window (visibility, captions, sizes) and the fore colour of each question
 * mark in the main and setup arrays. Those handlers open form5 with the same sizes the page
 * functions give, so both halves must change together.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/program_files.h"
#include "core/text1252.h"
#include "handlers/help_handlers.h"
#include "help/help_marks.h"
#include "help/help_texts.h"

namespace {

using help::HelpMarks;
using help::kMarkActive;
using help::kMarkNormal;
using help::MainHelpPage;
using help::SetupHelpPage;

using core::Alignment;
// Most topics are checked under the altazimuth mode only; topics 8 and 9 are also checked under
// the other modes, because their page depends on the mode.
constexpr Alignment kAltaz = Alignment::Altazimuth;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// One expected row: the topic number and mode passed to MainHelpPage, then the title, window width
// and height, and label text width it must return.
struct MainTopic {
  int k;
  Alignment mode;
  std::string title;
  int width, height, textWidth;
};

TEST(HelpTexts, EveryMainTopicHasItsTitleAndSize) {
  // Topic -1 is the about page, whose title carries the program version. Under Goto, topics 8 and
  // 9 give the same page, while altazimuth with 8 and equatorial with 9 each give their own.
  const MainTopic topics[] = {
      {-1, kAltaz, "Starwick " + std::string(app::ProgramVersion()), 10000, 7200, 9100},
      {0, kAltaz, "Manual Data Input", 6735, 3600, 6015},
      {1, kAltaz, "Magnitudes", 6735, 1600, 6015},
      {2, kAltaz, "Observing Sites", 6735, 1800, 6015},
      {3, kAltaz, "Date and Time", 6735, 3200, 6015},
      {4, kAltaz, "Site Groups", 6735, 2300, 6015},
      {5, kAltaz, "Time Uncertainty", 6735, 1800, 6015},
      {6, kAltaz, "Moon and Sun", 6735, 2260, 6015},
      {7, kAltaz, "Restore", 6735, 2700, 6015},
      {8, kAltaz, "Altazimuth Mode", 10000, 11300, 9100},
      {9, Alignment::Equatorial, "Equatorial Mode", 10000, 2700, 9100},
      {8, Alignment::Goto, "Goto Mode", 10000, 5600, 9100},
      {9, Alignment::Goto, "Goto Mode", 10000, 5600, 9100},
      {10, kAltaz, "Event Navigator", 10000, 8600, 9100},
      {11, kAltaz, "Star Chart", 10000, 7800, 9100},
      {12, kAltaz, "Drift-scan Exposure", 10000, 2700, 9100},
      {13, kAltaz, "Extended Chart", 10000, 5400, 9100},
      {14, kAltaz, "Import My Events", 6700, 3200, 6000},
      {15, kAltaz, "Site Activation", 6700, 3200, 6000},
  };
  for (const MainTopic& t : topics) {
    SCOPED_TRACE(t.title);
    const help::HelpPage page = MainHelpPage(t.k, t.mode);
    EXPECT_EQ(page.title, t.title);
    EXPECT_EQ(page.width, t.width);
    EXPECT_EQ(page.height, t.height);
    EXPECT_EQ(page.textWidth, t.textWidth);
    EXPECT_FALSE(page.text.empty());
    // Three newlines in a row would leave two blank lines between paragraphs.
    EXPECT_EQ(page.text.find("\n\n\n"), std::string::npos) << "paragraphs take one blank line";
  }
}

TEST(HelpTexts, EverySetupTopicHasItsTitleInTheSetupWindow) {
  // Index 1 has an empty title, and it is also the only setup topic whose text is empty (checked
  // below).
  const char* titles[] = {"Starwick Setup", "",          "Option Buttons", "OP",
                          "AP and FL",      "LO and HI", "FI",             "VF",
                          "MT",             "DR and RR", "Making Changes", "Camera Details"};
  // The loop covers setup topics 0 to 11, one for each entry of titles.
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    const help::HelpPage page = SetupHelpPage(k);
    EXPECT_EQ(page.title, titles[k]);
    EXPECT_EQ(page.text.empty(), k == 1);
    // The first topic, which explains the home site and the site file, is the wide one.
    EXPECT_EQ(page.width, k == 0 ? 10000 : 6735);
    EXPECT_EQ(page.height, k == 0 ? 4800 : 3720);
    EXPECT_EQ(page.textWidth, k == 0 ? 9100 : 6015);
  }
}

TEST(HelpTexts, UnknownTopicsAndModesGiveEmptyPages) {
  // These numbers lie outside the main topics -1 to 15 listed above.
  for (int k : {-2, 16, 100}) {
    EXPECT_TRUE(MainHelpPage(k, kAltaz).title.empty()) << k;
    EXPECT_TRUE(MainHelpPage(k, kAltaz).text.empty()) << k;
  }
  for (int number : {0, 4, -1}) {  // numbers a settings file may give that name no mode
    for (int k : {8, 9}) {
      // A cast like this can yield an Alignment value that names no mode. For topics 8 and 9,
      // whose page is chosen by mode, that must give an empty page.
      const Alignment mode = static_cast<Alignment>(number);
      EXPECT_TRUE(MainHelpPage(k, mode).title.empty()) << k << " " << number;
      EXPECT_TRUE(MainHelpPage(k, mode).text.empty()) << k << " " << number;
    }
  }
  // -1 and 12 lie just outside the setup topics 0 to 11.
  for (int k : {-1, 12}) {
    EXPECT_TRUE(SetupHelpPage(k).title.empty()) << k;
    EXPECT_TRUE(SetupHelpPage(k).text.empty()) << k;
  }
}

// These texts are compared character for character, so their wording, spelling and line breaks
// must stay exactly as they are.
TEST(HelpTexts, QuotedTextsStandAsWritten) {
  EXPECT_EQ(MainHelpPage(1, kAltaz).text, "Take care to avoid transposing asteroid and star magnitudes.");
  EXPECT_EQ(MainHelpPage(7, kAltaz).text,
            "This control enables the events file to be replaced with the previously-saved "
            "version.\n\nNote that if Starwick won't run due to a corrupted events file, delete "
            "Events.dat manually and rename Events.bak with the .dat extension.");
  EXPECT_TRUE(Contains(MainHelpPage(8, kAltaz).text,
                       "\n[Absolute]: Absolute coordinates in decimal and sexagecimal degrees.\n"
                       "[Relative]: Relative distance from the star in decimal and sexagecimal "
                       "degrees.\n"));
  for (Alignment mode : {Alignment::Altazimuth, Alignment::Equatorial, Alignment::Goto}) {
    const std::string text = MainHelpPage(9, mode).text;
    const std::string last =
        "\n\nFor help on the other alignment modes, select the relevent option buttons.";
    // The size check keeps substr from throwing out_of_range when the text is shorter than the
    // expected ending.
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last) << static_cast<int>(mode);
  }
  const std::string about = MainHelpPage(-1, kAltaz).text;
  EXPECT_TRUE(Contains(about, "\n* Manual data input is no-longer mandatory, now that events "
                              "can be imported from Occult Watcher.\n"));
  EXPECT_TRUE(Contains(about, "\n\nFor help in Starwick, click on the relevant question marks."));
  EXPECT_TRUE(Contains(MainHelpPage(10, kAltaz).text,
                       "\n<<< 10.0 White\n10.0-10.5 Pale yellow\n10.5-11.0 Yellow\n"
                       "11.0-11.5 Yellow-green\n11.5-12.0 Light green\n12.0-12.5 Green\n"
                       "12.5-13.0 Dark green\n13.0-13.5 Blue\n13.5-14.0 Dark blue\n"
                       ">>> 14.0 Black"));
  EXPECT_TRUE(Contains(MainHelpPage(10, kAltaz).text,
                       "* Amber - it will be close to the limit of visiblity.\n"));
  EXPECT_TRUE(Contains(MainHelpPage(12, kAltaz).text,
                       "Details on planning and accurately timing these type of observations "
                       "are available at the following link.\nhttps://"));
  // Only the opening of the camera topic is fixed; the rest of that text may change.
  EXPECT_TRUE(SetupHelpPage(11).text.starts_with(
      "Chip dimensions are in millimetres. 1/3\": X 4.8, Y 3.6. 1/2\": X 6.4, Y 4.8 approx. "
      "See camera specs to calculate more exact figures.\n\n"));
}

TEST(HelpTexts, DegreeSignsAreWindows1252) {
  const std::string chart = MainHelpPage(11, kAltaz).text;
  // The texts hold the one-byte Windows-1252 degree and half signs from core, not multibyte
  // sequences.
  EXPECT_TRUE(Contains(chart, std::string("32") + core::kDegreeSign + ", 8"));
  EXPECT_TRUE(Contains(chart, std::string(1, core::kHalfSign) + core::kDegreeSign));
  EXPECT_FALSE(Contains(chart, "\xC2\xB0")) << "no UTF-8 inside the program's texts";
}

TEST(HelpMarks, SetupMarkThreeShowsTheFourConfigurationsOnSeparateLines) {
  HelpMarks h;
  // Opening setup topic 3 makes form5 visible with that topic's title and text, the setup page
  // sizes 6735 by 3720, and text width 6015. It also lights mark 3.
  help::SetupQuestion_Click(h, 3);
  EXPECT_TRUE(h.form5.visible);
  EXPECT_EQ(h.form5.Label1.caption, "OP");
  EXPECT_EQ(h.form5.Label2.caption,
            "Optical Configuration\n\n"
            "1 = SCT, Cassegrain or refractor with a standard diagonal.\n"
            "2 = SCT, Cassegrain or refractor with no diagonal or with an erect-image diagonal.\n"
            "3 = Newtonian.\n"
            "4 = Single-mirror reflector with prime-focus camera.");
  EXPECT_EQ(h.form5.height, 3720);
  EXPECT_EQ(h.form5.width, 6735);
  EXPECT_EQ(h.form5.Label2.width, 6015);
  EXPECT_EQ(h.setupQuestion[3].fore, kMarkActive);

  // A second setup click returns the earlier mark to normal, so only the clicked mark is lit.
  help::SetupQuestion_Click(h, 5);
  EXPECT_EQ(h.setupQuestion[3].fore, kMarkNormal);
  EXPECT_EQ(h.setupQuestion[5].fore, kMarkActive);
}

TEST(HelpMarks, ModeTopicFollowsTheModeOnlyWhileTheWindowIsOpen) {
  HelpMarks h;
  // A mode change while the help window is hidden neither opens it nor lights a main mark.
  help::ModeChanged(h, Alignment::Equatorial);
  EXPECT_FALSE(h.form5.visible);
  for (const auto& mark : h.mainQuestion) EXPECT_EQ(mark.fore, kMarkNormal);

  help::Question_Click(h, 9, Alignment::Equatorial);
  EXPECT_TRUE(h.form5.visible);
  EXPECT_EQ(h.form5.Label1.caption, "Equatorial Mode");
  EXPECT_EQ(h.form5.height, 2700);
  EXPECT_EQ(h.form5.width, 10000);
  EXPECT_EQ(h.form5.Label1.width, 9100);
  EXPECT_EQ(h.mainQuestion[9].fore, kMarkActive);

  // With topic 9 open, switching to Goto swaps in the Goto page and moves the lit mark from 9 to
  // 8.
  help::ModeChanged(h, Alignment::Goto);
  EXPECT_EQ(h.form5.Label1.caption, "Goto Mode");
  EXPECT_EQ(h.form5.height, 5600);
  EXPECT_EQ(h.mainQuestion[8].fore, kMarkActive);  // the Goto frame's mark
  EXPECT_EQ(h.mainQuestion[9].fore, kMarkNormal);

  // Back in altazimuth, the page is the one listed for topic 8 (height 11300), yet mark 9 is lit.
  // The lit mark number and the topic number need not match.
  help::ModeChanged(h, kAltaz);
  EXPECT_EQ(h.form5.Label1.caption, "Altazimuth Mode");
  EXPECT_EQ(h.form5.height, 11300);
  EXPECT_EQ(h.mainQuestion[8].fore, kMarkNormal);
  EXPECT_EQ(h.mainQuestion[9].fore, kMarkActive);
}

TEST(HelpMarks, ClosingTurnsEveryMarkOfBothWindowsNormal) {
  HelpMarks h;
  help::SetupQuestion_Click(h, 11);
  help::Question_Click(h, 4, kAltaz);
  EXPECT_EQ(h.mainQuestion[4].fore, kMarkActive);
  // Opening a main topic leaves the lit setup mark alone; the two arrays are handled apart.
  EXPECT_EQ(h.setupQuestion[11].fore, kMarkActive);  // the main window leaves setup marks alone

  // Closing resets the marks of both arrays and hides setup mark 1, the entry whose page is empty.
  help::Form5_Close(h);
  EXPECT_FALSE(h.form5.visible);
  for (const auto& mark : h.mainQuestion) EXPECT_EQ(mark.fore, kMarkNormal);
  for (const auto& mark : h.setupQuestion) EXPECT_EQ(mark.fore, kMarkNormal);
  EXPECT_FALSE(h.setupQuestion[1].visible);
}

TEST(HelpMarks, AboutAndSetupButtonClearTheMainMarks) {
  HelpMarks h;
  help::Question_Click(h, 12, kAltaz);
  // The about button shows topic -1 with the window caption "Starwick Help" and turns off the main
  // mark that was lit.
  help::Help_Click(h);
  EXPECT_EQ(h.form5.Label1.caption, "Starwick " + std::string(app::ProgramVersion()));
  EXPECT_EQ(h.form5.caption, "Starwick Help");
  EXPECT_EQ(h.mainQuestion[12].fore, kMarkNormal);

  help::Question_Click(h, 2, kAltaz);
  // Hiding for the setup window also turns off the lit main mark.
  help::HideForSetup(h);
  EXPECT_FALSE(h.form5.visible);
  EXPECT_EQ(h.mainQuestion[2].fore, kMarkNormal);
}

TEST(HelpMarks, AnUnknownTopicShowsAnEmptyPageAtTheSameSizeAndMarksNothing) {
  HelpMarks h;
  // Topic 13 sets the height to 5400. Unknown topic 16 then shows empty captions but keeps that
  // height and lights no mark.
  help::Question_Click(h, 13, kAltaz);
  help::Question_Click(h, 16, kAltaz);
  EXPECT_TRUE(h.form5.visible);
  EXPECT_TRUE(h.form5.Label1.caption.empty());
  EXPECT_TRUE(h.form5.Label2.caption.empty());
  EXPECT_EQ(h.form5.height, 5400);
  for (const auto& mark : h.mainQuestion) EXPECT_EQ(mark.fore, kMarkNormal);

  // Unlike an unknown topic, a known topic with no mode still lights its mark, even though its
  // page is empty.
  help::Question_Click(h, 9, Alignment::None);  // no alignment mode yet
  EXPECT_TRUE(h.form5.Label1.caption.empty());
  EXPECT_EQ(h.mainQuestion[9].fore, kMarkActive);
}

}  // namespace
