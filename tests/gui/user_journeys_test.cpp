// What a user meets in the windows: where the focus goes, what a click into a text box
// selects, which row a list shows chosen, what the first start does when cancelled, and
// which settings the main window works with after the setup window is cancelled.
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTreeView>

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

// The editor box that holds the keyboard focus, or null.
QLineEdit* FocusedBox(QWidget& window) {
  auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  return edit != nullptr && edit->window() == &window ? edit : nullptr;
}

class Journey : public gui_test::DemoWindowTest {
 protected:
  // The editor's rows 0..n-1 show registered sites (green numbered buttons).
  void ExpectRegisteredRows(int n) {
    for (int k = 0; k < n; ++k) {
      const std::string name = "SiteNum_" + std::to_string(k);
      EXPECT_EQ(h.Back(M(), name.c_str()), kGreen) << name;
    }
  }
};

TEST_F(Journey, OnlyTheUserPutsTheFocusIntoAnEditorBox) {
  h.Click(M(), "Editor");
  ASSERT_EQ(h.Text(M(), "Frame5"), "3 Sites");
  ExpectRegisteredRows(3);

  // Entering row 2's distance unregisters it; its button registers it again, and the
  // focus stays in the box (the buttons take no focus from a click).
  QTest::mouseClick(h.Find(M(), "SiteDist_2"), Qt::LeftButton);
  EXPECT_NE(h.Back(M(), "SiteNum_2"), kGreen);
  h.Click(M(), "SiteNum_2");
  ExpectRegisteredRows(3);
  ASSERT_EQ(FocusedBox(M()), h.Find(M(), "SiteDist_2"));

  // Another window comes and goes, as a message box does: coming back to the window is
  // not entering the box, and the row stays registered.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  M().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&M()));
  ExpectRegisteredRows(3);

  // Reloading the events shows every stored site registered, and no box takes the focus.
  for (const char* reload : {"DeletePast", "Restore", "ImportEvents"}) {
    SCOPED_TRACE(reload);
    h.Click(M(), reload);
    const int sites = h.Text(M(), "Frame5").section(' ', 0, 0).toInt();
    ASSERT_GT(sites, 0);
    ExpectRegisteredRows(std::min(sites, 10));
  }
  h.dialogs.messages.clear();
  h.Click(M(), "SaveMod");
  EXPECT_TRUE(h.dialogs.messages.empty()) << h.dialogs.messages.front();

  // A box that is emptied and disabled under the focus gives it up to no other box.
  QTest::mouseClick(h.Find(M(), "SiteDist_2"), Qt::LeftButton);
  h.Click(M(), "ClearEditor");
  EXPECT_EQ(FocusedBox(M()), nullptr);
}

TEST_F(Journey, AClickIntoATextBoxSelectsAsTheFocusAidSays) {
  h.Click(M(), "Editor");
  // The date box selects the day, the time box the seconds, wherever the click lands.
  auto* date = h.Find<QLineEdit>(M(), "UTCdate_0");
  QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(6, date->height() / 2));
  QTest::keyClicks(date, "28");
  EXPECT_EQ(date->text(), "2025-01-28");
  auto* time = h.Find<QLineEdit>(M(), "UTCtime_0");
  QTest::mouseClick(time, Qt::LeftButton, {}, QPoint(6, time->height() / 2));
  QTest::keyClicks(time, "05");
  EXPECT_EQ(time->text().right(2), "05");
  EXPECT_EQ(time->text().size(), 8);
  h.Click(M(), "ExitEditor");

  // The Goto time box selects all eight characters: what is typed replaces the time.
  h.Click(M(), "EqCCD2");
  auto* goTime = h.Find<QLineEdit>(M(), "UTtime");
  QTest::mouseClick(goTime, Qt::LeftButton, {}, QPoint(goTime->width() / 2, goTime->height() / 2));
  QTest::keyClicks(goTime, "20:30:00");
  QTest::keyClick(goTime, Qt::Key_Return);
  EXPECT_EQ(goTime->text(), "20:30:00");
}

TEST_F(Journey, ChoosingTheCentralLineShowsTheRowBelowChosen) {
  auto* sites = h.Find<QListWidget>(M(), "SiteList");
  ASSERT_EQ(sites->count(), 4);  // Daphne: three sites and the central line
  int central = -1;
  for (int row = 0; row < sites->count(); ++row)
    if (sites->item(row)->text().contains("Central Line")) central = row;
  ASSERT_GE(central, 0);
  ASSERT_LT(central, sites->count() - 1);
  ClickRow(sites, central);
  QCoreApplication::processEvents();
  EXPECT_EQ(sites->currentRow(), central + 1);
  ASSERT_EQ(sites->selectedItems().size(), 1);
  EXPECT_EQ(sites->row(sites->selectedItems().front()), central + 1);
}

TEST_F(Journey, TheKeypadZoomLeavesTheFocusOnTheChart) {
  h.Click(M(), "Showchart_0");
  ASSERT_TRUE(h.Find(M(), "Picture2_0")->isVisible() || h.Find(M(), "Picture2_1")->isVisible());
  for (Qt::Key key : {Qt::Key_Asterisk, Qt::Key_Slash}) {
    QTest::keyClick(QApplication::focusWidget(), key, Qt::KeypadModifier);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(QApplication::focusWidget()->objectName().startsWith("Picture2_"))
        << QApplication::focusWidget()->objectName().toStdString();
  }
  // The arrow keys then step through the events.
  const QString event = h.Text(M(), "Nav_0");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_NE(h.Text(M(), "Nav_0"), event);
}

TEST_F(Journey, TheDriftScanDefaultsAtStartUpAreThoseOfAClick) {
  const QString expose = h.Text(M(), "Exposure_3"), delay = h.Text(M(), "Exposure_1");
  EXPECT_EQ(expose, "42");  // the drift-scan rule for Daphne with the default camera
  h.Click(M(), "EventDate_2");
  h.Click(M(), "EventDate_1");
  EXPECT_EQ(h.Text(M(), "Nav_0"), "(41) Daphne");
  EXPECT_EQ(h.Text(M(), "Exposure_3"), expose);
  EXPECT_EQ(h.Text(M(), "Exposure_1"), delay);
}

TEST_F(Journey, NothingStaysStaleAfterAChange) {
  // The chart opens at 32 degrees with that scale's button lit.
  h.Click(M(), "Showchart_0");
  EXPECT_EQ(h.Back(M(), "Zoom32"), h.Back(M(), "Prepoint"));
  EXPECT_NE(h.Back(M(), "Zoom8"), h.Back(M(), "Zoom32"));
  // A change of camera gives the exposure of the new camera at once, as choosing the event
  // again would; and back.
  const QString expose = h.Text(M(), "Exposure_3"), open = h.Text(M(), "Exposure_2");
  for (const char* camera : {"Cam_1", "Cam_0"}) {
    h.Click(M(), camera);
    const QString changed = h.Text(M(), "Exposure_3"), opened = h.Text(M(), "Exposure_2");
    h.Click(M(), "EventDate_2");
    h.Click(M(), "EventDate_1");
    EXPECT_EQ(changed, h.Text(M(), "Exposure_3")) << camera;
    EXPECT_EQ(opened, h.Text(M(), "Exposure_2")) << camera;
  }
  EXPECT_EQ(h.Text(M(), "Exposure_3"), expose);
  EXPECT_EQ(h.Text(M(), "Exposure_2"), open);
  // No field count reads "-0.0".
  for (const char* name : {"UTalign", "ScopeOffset"}) EXPECT_FALSE(h.Text(M(), name).contains("-0.0")) << name;
}

TEST_F(Journey, InGotoTheKeysWorkAfterAClickOnTheChart) {
  h.Click(M(), "EqCCD2");
  h.Click(M(), "Showchart_0");
  QWidget* chart = h.Find(M(), "Picture2_0")->isVisible() ? h.Find(M(), "Picture2_0") : h.Find(M(), "Picture2_1");
  // A click on a minute mark of the drift line sets the halt time to that minute.
  QWidget* tick = nullptr;
  for (QWidget* w : chart->findChildren<QWidget*>())
    if (w->objectName().startsWith("LineTick_") && w->isVisible()) tick = w;
  ASSERT_NE(tick, nullptr);
  const QString halt = h.Text(M(), "UTtime");
  QTest::mouseClick(tick, Qt::LeftButton, {}, tick->rect().center());
  ASSERT_NE(h.Text(M(), "UTtime"), halt);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_TRUE(QApplication::focusWidget()->objectName().startsWith("Picture2_"))
      << QApplication::focusWidget()->objectName().toStdString();
  const QString event = h.Text(M(), "Nav_0");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_NE(h.Text(M(), "Nav_0"), event);
}

TEST_F(Journey, EmptyingAnEditorRowEmptiesAllItsBoxes) {
  h.Click(M(), "Editor");
  ExpectRegisteredRows(3);
  // Row 2 entered by its time box (which fills its date), then emptied with the right button.
  QTest::mouseClick(h.Find(M(), "UTCtime_2"), Qt::LeftButton);
  QTest::mouseClick(h.Find(M(), "SiteName_2"), Qt::RightButton);
  for (const char* box : {"SiteDist_2", "SiteProb_2", "UTCdate_2", "UTCtime_2"}) {
    EXPECT_EQ(h.Text(M(), box), "") << box;
    EXPECT_FALSE(h.Find(M(), box)->isEnabled()) << box;
  }
  // Without an event in the editor the same.
  h.Click(M(), "ClearEditor");
  h.Retype(M(), "UTCtime_0", "21:07:30");
  QTest::mouseClick(h.Find(M(), "SiteName_0"), Qt::RightButton);
  for (const char* box : {"SiteDist_0", "SiteProb_0", "UTCdate_0", "UTCtime_0"}) EXPECT_EQ(h.Text(M(), box), "") << box;
}

TEST_F(Journey, TurnsFollowsTheTelescopeInUseThroughTheModes) {
  h.Click(M(), "Info_2");  // Turns with the C8, which has knob rates
  EXPECT_EQ(h.Text(M(), "Procedure4"), "4)  Adjust altitude knob.");
  h.Click(M(), "EqCCD2");
  h.Click(M(), "Tel_1");  // the ED80 goto: no knob rates
  h.Click(M(), "Az1");
  EXPECT_FALSE(h.Find(M(), "Info_2")->isEnabled());
  EXPECT_EQ(h.Back(M(), "Info_3"), kGreen);
  EXPECT_NE(h.Text(M(), "Procedure4"), "4)  Adjust altitude knob.");
  EXPECT_FALSE(h.Text(M(), "ScopeOffset").contains("turns"));
}

TEST_F(Journey, CancellingTheSetupWindowKeepsTheSavedSettings) {
  const std::string before = h.Read("Starwick.ini");
  h.Click(M(), "Setup");
  auto* name = h.Find<QLineEdit>(h.Setup(), "SiteName_0");
  ASSERT_TRUE(name->text().startsWith("Heidelberg DE"));
  // Another home site from the site file, then CANCEL.
  h.Click(h.Setup(), "Homesite");
  auto* list = h.Find<QListWidget>(h.Sites(), "List1");
  ASSERT_GE(list->count(), 2);
  ClickRow(list, 1);
  h.Click(h.Sites(), "Command3");
  ASSERT_TRUE(name->text().startsWith("Mannheim DE"));
  h.Click(h.Setup(), "Exit3");
  EXPECT_EQ(h.Read("Starwick.ini"), before);

  // The main window works with the saved home site, and the setup window shows it again.
  h.Click(M(), "Editor");
  h.Click(M(), "ClearEditor");
  EXPECT_TRUE(h.Text(M(), "SiteName_0").startsWith("Heidelberg DE"));
  h.Click(M(), "Setup");
  EXPECT_TRUE(name->text().startsWith("Heidelberg DE"));
}

TEST_F(Journey, TheSiteWindowOpensInFrontOnItsFolderWithNoLeftoverSite) {
  h.Click(M(), "Editor");
  QTest::mouseClick(h.Find(M(), "SiteName_3"), Qt::LeftButton);
  ASSERT_TRUE(h.Sites().isVisible());
  EXPECT_FALSE(h.Text(h.Sites(), "Label1").isEmpty());  // the row's dotted placeholder
  h.Click(h.Sites(), "Command4");

  h.Click(M(), "Setup");
  h.Click(h.Setup(), "Homesite");
  ASSERT_TRUE(h.Sites().isVisible());
  EXPECT_EQ(h.Text(h.Sites(), "Label1"), "");
  EXPECT_TRUE(QTest::qWaitForWindowActive(&h.Sites()));
  auto* tree = h.Find<QTreeView>(h.Sites(), "Dir1");
  ASSERT_TRUE(tree->currentIndex().isValid());
  EXPECT_TRUE(tree->currentIndex().data().toString().compare("sites", Qt::CaseInsensitive) == 0);
  QTRY_VERIFY(tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex()).center()));
  // Escape closes it as "CANCEL" does; the same for the help window.
  QTest::keyClick(&h.Sites(), Qt::Key_Escape);
  EXPECT_FALSE(h.Sites().isVisible());
  QTest::mouseClick(h.Find<QLabel>(h.Setup(), "Question_3"), Qt::LeftButton);
  ASSERT_TRUE(h.Help().isVisible());
  QTest::keyClick(&h.Help(), Qt::Key_Escape);
  EXPECT_FALSE(h.Help().isVisible());
}

TEST_F(Journey, NightModeAndTheWindowsPlacesAreRemembered) {
  // Whatever happens here, the next tests run by day.
  struct DayAgain {
    ~DayAgain() {
      platform::SetNightMode(false);
      QApplication::setPalette(QApplication::style()->standardPalette());
    }
  } dayAgain;
  auto redOnly = [](const QColor& c) { return c.green() == 0 && c.blue() == 0; };

  // On first use the main window opens centred on the screen.
  const QRect screen = M().screen()->availableGeometry();
  EXPECT_LE((M().frameGeometry().center() - screen.center()).manhattanLength(), 4);

  ASSERT_EQ(h.Back(M(), "Info_3"), kGreen);  // the chosen offset form
  h.Click(M(), "Night");
  EXPECT_EQ(h.Text(M(), "Night"), "Day");
  EXPECT_TRUE(redOnly(h.Back(M(), "Info_3")));
  EXPECT_GT(h.Back(M(), "Info_3").red(), 60);  // a chosen button stays brighter than the face
  EXPECT_TRUE(redOnly(M().palette().color(QPalette::Window)));
  EXPECT_TRUE(redOnly(QApplication::palette().color(QPalette::Window)));  // message boxes too
  const QImage trail = h.Find(M(), "ScanSim")->grab().toImage();
  bool lit = false;
  for (int y = 0; y < trail.height(); ++y)
    for (int x = 0; x < trail.width(); ++x) {
      const QColor c = trail.pixelColor(x, y);
      ASSERT_TRUE(redOnly(c)) << x << "," << y;
      lit = lit || c.red() > 60;
    }
  EXPECT_TRUE(lit);  // the trail still shows

  // The setup window is moved and closed; the next start is at night, with the setup
  // window where it was left.
  h.Click(M(), "Setup");
  h.Setup().move(120, 90);
  const QPoint left = h.Setup().pos();
  h.Click(h.Setup(), "Exit3");
  EXPECT_NE(h.Read("Starwick.prefs").find("night=true"), std::string::npos);
  h.program.reset();
  platform::SetNightMode(false);
  ASSERT_EQ(h.Start(), app::StartUpResult::MainWindowShown);
  EXPECT_TRUE(platform::NightMode());
  h.Click(M(), "Setup");
  EXPECT_EQ(h.Setup().pos(), left);

  h.Click(M(), "Night");  // and back to day
  EXPECT_EQ(h.Back(M(), "Info_3"), kGreen);
  EXPECT_EQ(h.Text(M(), "Night"), "Night");
}

TEST_F(Journey, TheHelpWindowOpensBesideTheQuestionMarks) {
  auto* mark = h.Find<QLabel>(M(), "Question_10");
  QTest::mouseClick(mark, Qt::LeftButton);
  ASSERT_TRUE(h.Help().isVisible());
  const QRect markOnScreen(mark->mapToGlobal(QPoint(0, 0)), mark->size());
  EXPECT_FALSE(h.Help().frameGeometry().intersects(markOnScreen));
  EXPECT_TRUE(M().screen()->availableGeometry().contains(h.Help().frameGeometry()));
}

TEST_F(Journey, TheGotoTimeIsReadAsTypedOrRefusedByName) {
  h.Click(M(), "EqCCD2");
  auto* time = h.Find<QLineEdit>(M(), "UTtime");
  auto typeTime = [&](const char* text) {
    QTest::mouseClick(time, Qt::LeftButton, {}, QPoint(time->width() / 2, time->height() / 2));
    QTest::keyClicks(time, text);
    QTest::keyClick(time, Qt::Key_Return);
  };
  typeTime("213000");
  EXPECT_EQ(time->text(), "21:30:00");
  // Taken as a time (a halt after the event may still be said, but not refused as typed).
  for (const std::string& m : h.dialogs.messages) EXPECT_NE(m.rfind("Goto time", 0), 0u) << m;
  const QString date = h.Text(M(), "UTdate");
  for (const char* wrong : {"99:99:99", "ab:cd:ef", "1,5"}) {
    SCOPED_TRACE(wrong);
    h.dialogs.messages.clear();
    typeTime(wrong);
    ASSERT_EQ(h.dialogs.messages.size(), 1u);
    EXPECT_EQ(h.dialogs.messages.front().rfind(std::string("Goto time \"") + wrong + "\" is not a time of day", 0), 0u);
    EXPECT_EQ(time->text(), "21:30:00");  // the time before stays, on the same day
    EXPECT_EQ(h.Text(M(), "UTdate"), date);
  }
}

}  // namespace
