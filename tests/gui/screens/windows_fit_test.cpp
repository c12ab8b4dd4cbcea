// The windows on a small screen at a large scale: ctest runs this program on a virtual
// 1366 x 768 and a 1600 x 1000 screen (the offscreen platform's configuration file) at the
// scales 1.5 and 2 (QT_SCALE_FACTOR, as --scale sets it). Every window, and every button
// of the chart, lies inside the screen's available area, the chart picture shrinking
// with its window; so does a window opened at a place remembered from a larger screen.
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "gui/corridor_window.h"
#include "gui/gui_fixture.h"
#include "gui/preferences.h"
#include "qt/picture_box.h"
#include "qt/qt_events.h"

namespace {

using gui_test::GuiHarness;

class WindowsFit : public ::testing::Test {
 protected:
  void SetUp() override {
    h.CopyDemo();
    ASSERT_EQ(h.Start(), app::StartUpResult::MainWindowShown);
    room = QGuiApplication::primaryScreen()->availableGeometry();
    // Whether the main window's chart layout (965 x 582 at the design size) and its frame
    // are too large for this screen at this scale.
    tooSmall = room.width() < 965 + 8 || room.height() < 582 + 34;
  }
  QWidget& M() { return h.Main(); }

  // A shown window, its frame included (or the assumed frame where the platform has none).
  void ExpectInside(QWidget& window, const char* what) {
    ASSERT_TRUE(window.isVisible()) << what;
    QRect frame = window.frameGeometry();
    if (frame == window.geometry()) frame = frame.marginsAdded(gui::kAssumedFrame);
    EXPECT_TRUE(room.contains(frame)) << what << ": " << frame.x() << "," << frame.y() << " " << frame.width()
                                      << "x" << frame.height() << " on " << room.width() << "x" << room.height();
  }
  // Every button shown in the window lies on the screen, where the mouse can reach it
  // (buttons beyond the window's edge, out of the layout the window shows, aside).
  void ExpectButtonsReachable(QWidget& window, const char* what) {
    int seen = 0;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
      if (!b->isVisible() || !window.rect().intersects(QRect(b->mapTo(&window, QPoint(0, 0)), b->size()))) continue;
      ++seen;
      const QRect onScreen(b->mapToGlobal(QPoint(0, 0)), b->size());
      EXPECT_TRUE(room.contains(onScreen)) << what << ": " << b->objectName().toStdString();
    }
    EXPECT_GT(seen, 0) << what;
  }

  GuiHarness h;
  QRect room;
  bool tooSmall = false;
};

TEST_F(WindowsFit, EveryWindowAndButtonLiesOnTheScreen) {
  ExpectInside(M(), "narrow layout");
  ExpectButtonsReachable(M(), "narrow layout");

  h.Click(M(), "Showchart_0");
  ExpectInside(M(), "chart layout");
  ExpectButtonsReachable(M(), "chart layout");
  // The chart picture shrinks with the window and still answers the mouse in chart units.
  platform::PictureBox* picture = nullptr;
  for (const char* name : {"Picture2_0", "Picture2_1"})
    if (auto* p = h.Find<platform::PictureBox>(M(), name); p->isVisible()) picture = p;
  ASSERT_NE(picture, nullptr);
  if (tooSmall)
    EXPECT_LT(picture->width(), 560);
  else
    EXPECT_EQ(picture->width(), 560);
  EXPECT_NEAR(picture->ToUser(QPointF(picture->width(), picture->height())).x(), 8400, 30);
  h.Click(M(), "Zoom8");
  EXPECT_EQ(h.program->State().ChartScale, 8);

  h.Click(M(), "EqCCD2");  // the Goto frame holds the corridor buttons
  h.Click(M(), "TimeLine");
  ExpectInside(h.program->Corridor(), "corridor window");

  h.Click(M(), "Editor");
  ExpectInside(M(), "editor layout");
  ExpectButtonsReachable(M(), "editor layout");

  h.Click(M(), "Setup");
  ExpectInside(h.Setup(), "setup window");
  ExpectButtonsReachable(h.Setup(), "setup window");
  h.Click(h.Setup(), "Homesite");
  ExpectInside(h.Sites(), "site window");
  h.Click(h.Sites(), "Command4");
  h.Click(h.Setup(), "Exit3");

  QTest::mouseClick(h.Find<QLabel>(M(), "Question_10"), Qt::LeftButton);
  ExpectInside(h.Help(), "help window");
}

// Opened from the setup window, the help window stands beside it, clear of its question
// marks, where the screen has room for both side by side; on the screen in any case.
TEST_F(WindowsFit, TheHelpWindowOpensBesideTheWindowThatAskedForIt) {
  QTest::mouseClick(h.Find<QLabel>(M(), "Question_10"), Qt::LeftButton);  // placed beside the main window
  h.Click(M(), "Setup");
  ASSERT_TRUE(h.Setup().isVisible());
  QTest::mouseClick(h.Find<QLabel>(h.Setup(), "Question_3"), Qt::LeftButton);
  ExpectInside(h.Help(), "help window over the setup window");
  // Clear of the setup window's question marks, where the screen is wide enough for both.
  if (room.width() >= h.Setup().frameGeometry().width() + h.Help().frameGeometry().width()) {
    int marks = 0;
    for (const gui::QuestionMark* mark : h.Setup().findChildren<gui::QuestionMark*>()) {
      if (!mark->isVisible()) continue;
      ++marks;
      EXPECT_FALSE(h.Help().frameGeometry().intersects(QRect(mark->mapToGlobal(QPoint(0, 0)), mark->size())))
          << mark->objectName().toStdString();
    }
    EXPECT_GT(marks, 5);
  }
}

TEST_F(WindowsFit, APlaceRememberedFromALargerScreenIsPulledBackOntoThisOne) {
  h.program.reset();
  {
    gui::Preferences preferences(h.dir.path());
    preferences.SetPlace("Form1", room.bottomRight() - QPoint(60, 40));  // near the far corner
    preferences.SetPlace("Form3", room.topRight() - QPoint(100, 0));
  }
  ASSERT_EQ(h.Start(), app::StartUpResult::MainWindowShown);
  ExpectInside(M(), "main window");
  h.Click(M(), "Showchart_0");  // wider: still inside
  ExpectInside(M(), "chart layout");
  h.Click(M(), "Setup");
  ExpectInside(h.Setup(), "setup window");
}

}  // namespace
