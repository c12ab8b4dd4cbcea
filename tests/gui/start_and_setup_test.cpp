// Journeys through start-up, the setup window, the site selection window and the help
// window, each checking what the user sees.
#include <QCheckBox>
#include <QRadioButton>
#include <QTreeView>

#include "gui_fixture.h"
#include "qt/night.h"
#include "app/program_files.h"
#include "help/help_marks.h"
#include "qt/qt_events.h"

namespace {

using gui_test::GuiHarness;
using testing_support::SiteLine;

void ClickRow(QListWidget* list, int row, bool twice = false) {
  ASSERT_NE(list, nullptr);
  ASSERT_LT(row, list->count());
  const QPoint at = list->visualItemRect(list->item(row)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

TEST(FirstStart, OnlyTheSetupWindowUntilTheSettingsAreSaved) {
  GuiHarness h;
  ASSERT_EQ(h.Start(), app::StartUpResult::SetupShown);
  EXPECT_TRUE(h.Setup().isVisible());
  EXPECT_FALSE(h.Main().isVisible());
  EXPECT_FALSE(h.Sites().isVisible());
  EXPECT_FALSE(h.Help().isVisible());
  EXPECT_EQ(h.Setup().windowTitle(), "Starwick Setup");
  EXPECT_FALSE(h.Setup().windowIcon().isNull());

  // SAVE + EXIT with nothing filled in: the telescope is asked for, nothing is written.
  h.Click(h.Setup(), "SaveINI");
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_EQ(h.dialogs.messages.front(), "No telescope: fill in a telescope row (Name, OP, AP, FL and MT) before saving.");
  EXPECT_FALSE(h.Exists("Starwick.ini"));
  EXPECT_TRUE(h.Setup().isVisible());
  h.dialogs.messages.clear();

  // The user enters a telescope and a camera, then saves; a mistyped entry is named and
  // goes back, a decimal comma is read as the point.
  h.Type(h.Setup(), "ScopeName_0", "C8");
  h.Type(h.Setup(), "ScopeOP_0", "1");
  h.Type(h.Setup(), "ScopeAP_0", "abc");
  h.Type(h.Setup(), "ScopeFI_0", "5,5");
  h.Click(h.Setup(), "SaveINI");
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_EQ(h.dialogs.messages.front().rfind("Telescope 1 (C8), AP (aperture in cm): \"abc\" is not a number.", 0), 0u)
      << h.dialogs.messages.front();
  EXPECT_EQ(h.Text(h.Setup(), "ScopeAP_0"), "");  // its previous value
  EXPECT_FALSE(h.Exists("Starwick.ini"));
  h.dialogs.messages.clear();
  h.Type(h.Setup(), "ScopeAP_0", "20");
  h.Type(h.Setup(), "ScopeFL_0", "200");
  h.Type(h.Setup(), "ScopeMT_0", "2");
  h.Type(h.Setup(), "CamName_0", "Watec");
  h.Type(h.Setup(), "CamX_0", "4.8");
  h.Type(h.Setup(), "CamY_0", "3.6");
  h.Click(h.Setup(), "Option1");  // visual finder
  h.Click(h.Setup(), "SaveINI");

  // Setup does not close without a home site; the user has no site file and types it in.
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_EQ(h.dialogs.messages.front(), "No home site: type in its name, latitude and longitude, or import it with SELECT.");
  EXPECT_FALSE(h.Exists("Starwick.ini"));
  EXPECT_TRUE(h.Setup().isVisible());
  h.dialogs.messages.clear();
  h.Type(h.Setup(), "SiteName_0", "Backyard");
  h.Type(h.Setup(), "SiteLat_0", "49 23 52.8 N");
  h.Type(h.Setup(), "SiteLong_0", "8.722");
  h.Type(h.Setup(), "SiteHeight_0", "115");
  h.Click(h.Setup(), "SaveINI");
  // Saved without a question; the main window then says that there is no catalogue yet.
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_EQ(h.dialogs.messages.front().rfind("The Tycho-2 catalogue in ", 0), 0u) << h.dialogs.messages.front();

  ASSERT_TRUE(h.Exists("Starwick.ini"));
  EXPECT_NE(h.Read("Starwick.ini").find("\r\nBackyard\r\n49.3980\r\n8.7220\r\n"), std::string::npos);
  EXPECT_NE(h.Read("Starwick.ini").find("\r\nC8\r\n"), std::string::npos);
  EXPECT_NE(h.Read("Starwick.ini").find("\r\n5.5\r\n"), std::string::npos);
  EXPECT_FALSE(h.Setup().isVisible());
  EXPECT_TRUE(h.Main().isVisible());  // start-up ran again, with the settings
  EXPECT_EQ(h.Text(h.Main(), "Tel_0"), "C8");
  EXPECT_TRUE(h.Find<QAbstractButton>(h.Main(), "Tel_0")->isChecked());
  EXPECT_EQ(h.Text(h.Main(), "Cam_0"), "Watec");
  EXPECT_FALSE(h.Find(h.Main(), "Tel_1")->isVisible());  // no aperture, no focal length
  EXPECT_TRUE(h.Find<QRadioButton>(h.Main(), "Eq1")->isChecked());  // mount type 2
  EXPECT_EQ(h.ends, 0);
}

TEST(FirstStart, ClosingOrCancellingTheSetupWindowEndsTheProgram) {
  for (bool closeBox : {true, false}) {
    SCOPED_TRACE(closeBox ? "close box" : "CANCEL");
    GuiHarness h;
    ASSERT_EQ(h.Start(), app::StartUpResult::SetupShown);
    if (closeBox)
      h.Setup().close();
    else
      h.Click(h.Setup(), "Exit3");
    EXPECT_EQ(h.ends, 1);
    EXPECT_FALSE(h.Setup().isVisible());
    EXPECT_FALSE(h.Exists("Starwick.ini"));
  }
}

TEST(Shutdown, ClosingTheMainWindowEndsEverythingAtOnce) {
  GuiHarness h;
  h.WriteSettings(gui_test::HomeSettings());
  ASSERT_EQ(h.Start(), app::StartUpResult::MainWindowShown);
  h.dialogs.messages.clear();  // start-up's word on the missing star catalogue
  EXPECT_FALSE(h.Setup().isVisible());
  h.Click(h.Main(), "Setup");
  h.Click(h.Setup(), "Homesite");
  ASSERT_TRUE(h.Setup().isVisible());
  ASSERT_TRUE(h.Sites().isVisible());

  const std::string settingsBefore = h.Read("Starwick.ini");
  h.Main().close();
  EXPECT_EQ(h.ends, 1);
  EXPECT_TRUE(h.dialogs.messages.empty());  // nothing is asked
  EXPECT_FALSE(h.Main().isVisible());
  EXPECT_FALSE(h.Setup().isVisible());
  EXPECT_FALSE(h.Sites().isVisible());
  EXPECT_EQ(h.Read("Starwick.ini"), settingsBefore);
  bool handled = false;  // an event that arrives after the end is not handled
  h.program->Run([&] { handled = true; });
  EXPECT_FALSE(handled);
}

TEST(StartUp, AMissingOrUnreadableFileOfTheProgramStopsWithOneMessage) {
  {
    GuiHarness h;
    std::filesystem::remove(h.dir.path() / "StarNames.dat");
    EXPECT_EQ(h.Start(), app::StartUpResult::Stopped);
    ASSERT_EQ(h.dialogs.messages.size(), 1u);
    EXPECT_NE(h.dialogs.messages[0].find("StarNames.dat"), std::string::npos);
    EXPECT_FALSE(h.Main().isVisible());
    EXPECT_FALSE(h.Setup().isVisible());
  }
  {
    GuiHarness h;
    h.Write("Starwick.ico", "not a picture");
    EXPECT_EQ(h.Start(), app::StartUpResult::Stopped);
    ASSERT_EQ(h.dialogs.messages.size(), 1u);
    EXPECT_NE(h.dialogs.messages[0].find("Starwick.ico"), std::string::npos);
    EXPECT_FALSE(h.Setup().isVisible());
  }
}

TEST(SetupWindow, TheHomeSiteComesFromASiteFile) {
  GuiHarness h;
  h.WriteSettings(gui_test::HomeSettings());
  h.Write("Australia.site", testing_support::Crlf({SiteLine("149.0081", "-35.3206", "Mt Stromlo, ACT"),
                                                    SiteLine("151.2093", "-33.8688", "Sydney")}));
  h.Write("notes.txt", "not a site file");
  ASSERT_EQ(h.Start(), app::StartUpResult::MainWindowShown);
  h.Click(h.Main(), "Setup");
  ASSERT_TRUE(h.Setup().isVisible());
  EXPECT_EQ(h.Text(h.Setup(), "SiteName_0"), "Canberra");
  EXPECT_FALSE(h.Find<QLineEdit>(h.Setup(), "SiteName_0")->isReadOnly());  // or typed in

  h.Click(h.Setup(), "Homesite");
  ASSERT_TRUE(h.Sites().isVisible());
  EXPECT_EQ(h.Sites().windowTitle(), "Select  Site ");
  auto* files = h.Find<QListWidget>(h.Sites(), "File1");
  ASSERT_EQ(files->count(), 1);  // the site files of the working directory only
  EXPECT_EQ(files->item(0)->text(), "Australia.site");
  EXPECT_FALSE(h.Find(h.Sites(), "Command3")->isEnabled());

  ClickRow(files, 0);
  auto* sites = h.Find<QListWidget>(h.Sites(), "List1");
  ASSERT_EQ(sites->count(), 2);
  ClickRow(sites, 0);
  EXPECT_EQ(h.Text(h.Sites(), "Label2"), "Mt Stromlo ACT    Lat -35.3206   Long 149.0081   Time zone 10.0");
  h.Click(h.Sites(), "Command3");

  EXPECT_FALSE(h.Sites().isVisible());
  EXPECT_EQ(h.Text(h.Setup(), "SiteName_0"), "Mt Stromlo ACT ");
  EXPECT_EQ(h.Text(h.Setup(), "SiteLat_0"), "-35.3206");
  EXPECT_EQ(h.Text(h.Setup(), "SiteLong_0"), "149.0081");

  // Nothing is written before "SAVE +  EXIT"; the directory browsed is the view's own.
  EXPECT_EQ(h.Read("Starwick.ini").find("Mt Stromlo"), std::string::npos);
  h.Click(h.Setup(), "SaveINI");
  EXPECT_NE(h.Read("Starwick.ini").find("Mt Stromlo ACT"), std::string::npos);
  EXPECT_FALSE(h.Setup().isVisible());
  EXPECT_TRUE(h.Main().isVisible());
}

TEST(SetupWindow, ClearingARowAndCancelling) {
  GuiHarness h;
  app::Settings st = gui_test::HomeSettings();
  st.Telescopes[3] = {"Newt", "3", "25", "120", "0", "0", "0", "0", "1", "0", "0"};
  h.WriteSettings(st);
  ASSERT_EQ(h.Start(), app::StartUpResult::MainWindowShown);
  EXPECT_EQ(h.Text(h.Main(), "Tel_3"), "Newt");
  const std::string before = h.Read("Starwick.ini");

  h.Click(h.Main(), "Setup");
  EXPECT_EQ(h.Text(h.Setup(), "CLR_3"), QString(QChar(0x00D7)));
  h.Click(h.Setup(), "CLR_3");
  EXPECT_EQ(h.Text(h.Setup(), "ScopeName_3"), "");
  EXPECT_EQ(h.Text(h.Setup(), "ScopeFL_3"), "");
  EXPECT_EQ(h.Text(h.Setup(), "ScopeName_0"), "C8");
  h.Click(h.Setup(), "Exit3");
  EXPECT_FALSE(h.Setup().isVisible());
  EXPECT_EQ(h.Read("Starwick.ini"), before);  // "CANCEL" writes nothing
  EXPECT_TRUE(h.Find(h.Main(), "Tel_3")->isVisible());

  // The cancelled edit is gone; clearing the row again and saving hides telescope 3's
  // button.
  h.Click(h.Main(), "Setup");
  EXPECT_EQ(h.Text(h.Setup(), "ScopeName_3"), "Newt");
  h.Click(h.Setup(), "CLR_3");
  h.Click(h.Setup(), "SaveINI");
  EXPECT_FALSE(h.Find(h.Main(), "Tel_3")->isVisible());
}

// The marks' colours as shown: the model's colours, shaded as little as needed to read 4.5:1
// on the window's face.
QColor OnFace(const QColor& colour) { return platform::Legible(colour, QColor(192, 192, 192)); }

TEST(HelpWindow, AQuestionMarkOpensItsTopicAndClosingPutsTheMarksBack) {
  GuiHarness h;
  h.WriteSettings(gui_test::HomeSettings());
  ASSERT_EQ(h.Start(), app::StartUpResult::MainWindowShown);
  auto* mark = h.Find<QLabel>(h.Main(), "Question_10");
  ASSERT_NE(mark, nullptr);
  QTest::mouseClick(mark, Qt::LeftButton);

  ASSERT_TRUE(h.Help().isVisible());
  EXPECT_EQ(h.Help().windowTitle(), "Starwick Help");
  EXPECT_EQ(h.Text(h.Help(), "Label1"), "Event Navigator");
  EXPECT_TRUE(h.Text(h.Help(), "Label2").contains("Pale yellow"));
  EXPECT_EQ(mark->palette().color(QPalette::WindowText), OnFace(QColor(80, 255, 148)));
  EXPECT_EQ(h.Find<QLabel>(h.Main(), "Question_6")->palette().color(QPalette::WindowText), OnFace(QColor(155, 155, 200)));
  EXPECT_EQ(h.Help().palette().color(QPalette::Window), QColor(255, 255, 192));
  // The wide topic: 10000 twips less the window's frame.
  EXPECT_EQ(h.Help().width(), platform::TwipsToPixels(10000 - gui::kFrameTwipsWide));

  // About, then a setup mark: the narrow window with the setup topic.
  h.Click(h.Main(), "Help");
  EXPECT_EQ(h.Text(h.Help(), "Label1"), QString("Starwick ") + app::ProgramVersion());
  EXPECT_EQ(mark->palette().color(QPalette::WindowText), OnFace(QColor(155, 155, 200)));
  h.Click(h.Main(), "Setup");
  EXPECT_FALSE(h.Help().isVisible());  // the Setup button puts the help away
  auto* setupMark = h.Find<QLabel>(h.Setup(), "Question_3");
  QTest::mouseClick(setupMark, Qt::LeftButton);
  ASSERT_TRUE(h.Help().isVisible());
  EXPECT_EQ(h.Text(h.Help(), "Label1"), "OP");
  EXPECT_TRUE(h.Text(h.Help(), "Label2").contains("3 = Newtonian."));
  EXPECT_EQ(h.Help().width(), platform::TwipsToPixels(6735 - gui::kFrameTwipsWide));
  EXPECT_EQ(setupMark->palette().color(QPalette::WindowText), OnFace(QColor(80, 255, 148)));

  h.Help().close();
  EXPECT_FALSE(h.Help().isVisible());
  EXPECT_EQ(setupMark->palette().color(QPalette::WindowText), OnFace(QColor(155, 155, 200)));
  EXPECT_EQ(h.ends, 0);
}

}  // namespace
