// Journeys through the main window on the demonstration set-up, each checking what the
// user sees: choosing an event and a site, switching the alignment modes, and typing a
// new event into the editor and saving it.
#include <QGroupBox>
#include <QRadioButton>

#include "gui_fixture.h"
#include "qt/night.h"
#include "qt/qt_events.h"

namespace {

using gui_test::GuiHarness;

constexpr QColor kGreen(80, 255, 148);

void ClickRow(QListWidget* list, int row) {
  ASSERT_NE(list, nullptr);
  ASSERT_LT(row, list->count());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

class DemoWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    h.CopyDemo();
    ASSERT_EQ(h.Start(), app::StartUpResult::MainWindowShown);
    ASSERT_TRUE(h.Main().isVisible());
    h.Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.Main()));
  }
  QWidget& M() { return h.Main(); }
  GuiHarness h;
};

TEST_F(DemoWindow, ADateButtonShowsItsEventSitesAndPointing) {
  // The month of the next event, with that event chosen.
  EXPECT_EQ(h.Text(M(), "Frame1"), "5 events for January, 2025");
  EXPECT_EQ(h.Text(M(), "EventDate_1"), "09");
  EXPECT_TRUE(h.Find<QAbstractButton>(M(), "EventDate_1")->isChecked());
  EXPECT_EQ(h.Text(M(), "Nav_0"), "(41) Daphne");
  EXPECT_FALSE(h.Find(M(), "EventDate_5")->isEnabled());  // an empty slot

  h.Click(M(), "EventDate_3");
  EXPECT_EQ(h.Text(M(), "Nav_0"), "(3200) Phaethon");
  EXPECT_EQ(h.Text(M(), "Nav_8"), "2025-01-22  20:47:09");  // Heidelberg, the site nearest home
  EXPECT_EQ(h.Text(M(), "Frame5"), "2 Sites");
  auto* sites = h.Find<QListWidget>(M(), "SiteList");
  ASSERT_EQ(sites->count(), 3);  // two sites and the central line between them
  EXPECT_TRUE(sites->item(0)->text().contains("Nuremberg DE"));
  EXPECT_TRUE(sites->item(1)->text().contains("Central Line"));
  EXPECT_EQ(sites->currentRow(), 2);
  EXPECT_TRUE(h.Text(M(), "Sit_2").contains(QChar(0x00B1)));  // "UTC ±1s" in the list's own font

  // The Pointing frame: the procedure for a stationary telescope, the time and the offset.
  EXPECT_EQ(h.Text(M(), "Procedure2"), "2)  Point a stationary telescope at the star.");
  EXPECT_TRUE(h.Text(M(), "UTalign").startsWith("2025-01-22"));
  EXPECT_FALSE(h.Text(M(), "ScopeOffset").isEmpty());
  EXPECT_FALSE(h.Text(M(), "Coords2").isEmpty());
  EXPECT_FALSE(h.Text(M(), "Exposure_0").isEmpty());

  // Another site: its time, and the pointing recomputed for it.
  ClickRow(sites, 0);
  EXPECT_EQ(h.Text(M(), "Nav_8"), "2025-01-22  20:47:11");
  EXPECT_EQ(sites->currentRow(), 0);
  EXPECT_TRUE(h.dialogs.messages.empty());
}

TEST_F(DemoWindow, TheModeButtonsSwitchThePointingFrames) {
  QWidget* frame4 = h.Find(M(), "Frame4");
  QWidget* frame3 = h.Find(M(), "Frame3");
  ASSERT_TRUE(frame4 && frame3);
  const int shown = platform::TwipsToPixels(4920);
  EXPECT_EQ(frame4->y(), shown);
  EXPECT_TRUE(h.Find<QRadioButton>(M(), "Az2")->isChecked());
  EXPECT_TRUE(h.Find(M(), "Direction_0")->isVisible());
  const int altazLeft = h.Find(M(), "TimeChange1_0")->x();

  // The help window follows the mode while it is open.
  QTest::mouseClick(h.Find<QLabel>(M(), "Question_9"), Qt::LeftButton);
  EXPECT_EQ(h.Text(h.Help(), "Label1"), "Altazimuth Mode");

  h.Click(M(), "Eq2");
  EXPECT_TRUE(h.Find<QRadioButton>(M(), "Eq2")->isChecked());
  EXPECT_FALSE(h.Find<QRadioButton>(M(), "Az2")->isChecked());
  EXPECT_EQ(h.Text(M(), "Procedure2"), "2)  Point telescope with sidereal tracking running.");
  EXPECT_FALSE(h.Find(M(), "Direction_0")->isVisible());
  EXPECT_EQ(h.Find(M(), "TimeChange1_0")->x(), platform::TwipsToPixels(3000));
  EXPECT_NE(h.Find(M(), "TimeChange1_0")->x(), altazLeft);
  EXPECT_EQ(h.Text(h.Help(), "Label1"), "Equatorial Mode");

  // Goto: the offset frame moves out of sight and leaves the Goto frame, with the event's
  // date and the coordinates to drive to.
  h.Click(M(), "EqCCD2");
  EXPECT_GE(frame4->y(), M().height());
  EXPECT_TRUE(frame3->isVisible());
  EXPECT_TRUE(h.Find<QRadioButton>(M(), "EqCCD1")->isChecked());
  EXPECT_EQ(h.Text(M(), "UTdate"), "2025-01-09");
  EXPECT_FALSE(h.Text(M(), "Coords3").isEmpty());
  EXPECT_EQ(h.Text(h.Help(), "Label1"), "Goto Mode");
  EXPECT_EQ(h.Find<QLabel>(M(), "Question_8")->palette().color(QPalette::WindowText),
            platform::Legible(kGreen, QColor(192, 192, 192)));  // the green, shaded to read on the face

  // A halt time typed in and entered with the Enter key: the coordinates follow it and
  // the focus moves on to "Enter".
  const QString coordinates = h.Text(M(), "Coords3");
  h.Retype(M(), "UTtime", "23:40:00");
  QTest::keyClick(h.Find(M(), "UTtime"), Qt::Key_Return);
  EXPECT_EQ(h.Text(M(), "UTtime"), "23:40:00");
  EXPECT_NE(h.Text(M(), "Coords3"), coordinates);
  // The event is at 01:12: the halt is the evening before it, on the date before.
  EXPECT_EQ(h.Text(M(), "UTdate"), "2025-01-08");
  EXPECT_TRUE(h.dialogs.messages.empty());
  EXPECT_EQ(QApplication::focusWidget(), h.Find(M(), "UTset"));

  // A time step in Goto mode: the halt time moves by a minute.
  const QString before = h.Text(M(), "UTtime");
  h.Click(M(), "TimeChange2_4");
  EXPECT_EQ(h.Back(M(), "TimeChange2_4"), kGreen);
  h.Click(M(), "TimeChange2_8");
  EXPECT_NE(h.Text(M(), "UTtime"), before);

  // Back to altazimuth from the Goto frame.
  h.Click(M(), "Az1");
  EXPECT_EQ(frame4->y(), shown);
  EXPECT_TRUE(h.Find<QRadioButton>(M(), "Az2")->isChecked());
  EXPECT_EQ(h.Text(h.Help(), "Label1"), "Altazimuth Mode");
  EXPECT_TRUE(h.dialogs.messages.empty());
}

TEST_F(DemoWindow, TheEditorRegistersRowsAndSavesANewEvent) {
  const std::string before = h.Read("Events.dat");
  ASSERT_EQ(before.substr(0, 3), "7\r\n");
  h.Click(M(), "Editor");
  EXPECT_TRUE(h.Find(M(), "Frame8")->isVisible());
  EXPECT_EQ(M().width(), platform::TwipsToPixels(app::kEditorWidth - gui::kFrameTwipsWide));
  EXPECT_EQ(h.Text(M(), "ObjectName"), "(41) Daphne");  // the selected event, ready to correct

  h.Click(M(), "ClearEditor");
  EXPECT_EQ(h.Text(M(), "ObjectName"), "");
  EXPECT_TRUE(h.Text(M(), "SiteName_0").startsWith("Heidelberg DE"));  // the home site in row 0
  EXPECT_EQ(h.Text(M(), "UTCdate_0"), "2025-01-");

  h.Retype(M(), "ObjectName", "(99) Testia");
  h.Retype(M(), "ObjectMag", "14.2");
  h.Retype(M(), "Duration", "3.5x");  // the x is refused
  EXPECT_EQ(h.Text(M(), "Duration"), "3.5");
  h.Retype(M(), "RAhh", "05");
  h.Retype(M(), "RAmm", "12");
  h.Retype(M(), "RAss", "30.0");
  h.Retype(M(), "DECdd", "+21");
  h.Retype(M(), "DECmm", "30");
  h.Retype(M(), "DECss", "00");
  h.Retype(M(), "StarMag", "11.0");
  h.Retype(M(), "SiteProb_10", "70");
  h.Retype(M(), "Uncertainty", "2");

  // Row 0: any key at a delimiter's place types the delimiter.
  h.Retype(M(), "SiteDist_0", "+3");
  h.Retype(M(), "SiteProb_0", "60");
  h.Retype(M(), "UTCdate_0", "2025x02x20");
  h.Retype(M(), "UTCtime_0", "21x07x30");
  EXPECT_EQ(h.Text(M(), "UTCdate_0"), "2025-02-20");
  EXPECT_EQ(h.Text(M(), "UTCtime_0"), "21:07:30");
  h.Click(M(), "SiteNum_0");
  EXPECT_EQ(h.Back(M(), "SiteNum_0"), kGreen);

  // Row 1 from the site file: the site window opens on Occult's sites with the demo's file.
  auto* name1 = h.Find<QLabel>(M(), "SiteName_1");
  QTest::mouseClick(name1, Qt::LeftButton);
  ASSERT_TRUE(h.Sites().isVisible());
  auto* list = h.Find<QListWidget>(h.Sites(), "List1");
  ASSERT_GE(list->count(), 2);
  ClickRow(list, 1);
  h.Click(h.Sites(), "Command3");
  EXPECT_FALSE(h.Sites().isVisible());
  EXPECT_TRUE(h.Text(M(), "SiteName_1").startsWith("Mannheim DE"));
  EXPECT_EQ(h.Text(M(), "UTCtime_1"), "21:07:30");  // copied from the row above
  EXPECT_EQ(QApplication::focusWidget(), h.Find(M(), "SiteDist_1"));
  h.Retype(M(), "SiteDist_1", "-8");
  h.Retype(M(), "SiteProb_1", "40");
  h.Click(M(), "SiteNum_1");
  EXPECT_EQ(h.Back(M(), "SiteNum_1"), kGreen);

  h.Click(M(), "SaveEvent");
  EXPECT_TRUE(h.dialogs.messages.empty());
  const std::string after = h.Read("Events.dat");
  EXPECT_EQ(after.substr(0, 3), "8\r\n");
  EXPECT_NE(after.find("(99) Testia\r\n14.2\r\n3.5\r\n05 12 30.0\r\n+21 30 00\r\n11.0\r\n70\r\n2\r\n2\r\n"),
            std::string::npos);
  EXPECT_NE(after.find("\r\n2025-02-20\r\n21:07:30\r\n"), std::string::npos);
  EXPECT_TRUE(h.Exists("Events.bak"));
  // The navigator shows the new event's month with the new event chosen.
  EXPECT_EQ(h.Text(M(), "Frame1"), "3 events for February, 2025");
  EXPECT_EQ(h.Text(M(), "Nav_0"), "(99) Testia");
}

TEST_F(DemoWindow, AnUnregisteredRowBlocksTheSaveWithTheThreeLineMessage) {
  h.Click(M(), "Editor");
  h.Click(M(), "ClearEditor");
  h.Retype(M(), "ObjectName", "(98) Grey");
  h.Retype(M(), "SiteDist_0", "+1");
  h.Click(M(), "SaveEvent");
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_EQ(h.dialogs.messages[0], "RA values under 10 must include leading zeros!");
  EXPECT_EQ(h.Read("Events.dat").substr(0, 3), "7\r\n");
}

TEST_F(DemoWindow, ImportingTheExportMergesItsEvents) {
  h.Click(M(), "Editor");
  h.Click(M(), "ImportEvents");
  const std::string after = h.Read("Events.dat");
  EXPECT_EQ(after.substr(0, 3), "9\r\n");  // two new events, one brought up to date
  EXPECT_NE(after.find("(87) Sylvia"), std::string::npos);
  EXPECT_NE(after.find("(2) Pallas"), std::string::npos);
}

}  // namespace
