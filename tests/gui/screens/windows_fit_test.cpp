// The windows on a small screen at a large scale: ctest runs this program on a virtual
// 1366 x 768 and a 1600 x 1000 screen (the offscreen platform's configuration file) at the
// scales 1.5 and 2 (STARWICK_SCALE, taken as --scale takes it), and at Qt's own scale
// factor 2 of the environment. Every window, and every button of the chart, lies inside
// the screen's available area, the chart picture shrinking with its window; so does a
// window opened at a place remembered from a larger screen. Every text grows with the
// scale, and the texts and controls keep their shapes and their distances.
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <vector>

#include "gui/corridor_window.h"
#include "gui/gui_fixture.h"
#include "gui/preferences.h"
#include "qt/picture_box.h"
#include "qt/qt_events.h"
#include "qt/qt_fonts.h"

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
    dpr = QGuiApplication::primaryScreen()->devicePixelRatio();
    shown = dpr * platform::LayoutScale();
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

  // A text grows with the scale: its font on the screen's own pixels is the scale times
  // the design's point size.
  void ExpectGrown(QWidget& window, const char* name, double designPoints) {
    const auto* widget = h.Find<QWidget>(window, name);
    EXPECT_GE(widget->font().pointSizeF() * dpr, 0.95 * shown * designPoints) << name;
  }

  GuiHarness h;
  QRect room;
  bool tooSmall = false;
  double dpr = 1;
  double shown = 1;  // the screen's pixels to a pixel of the design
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
  // Where its pictures are taller than the screen, it opens at the event's bottom row.
  const QScrollBar* rows = h.Find<QScrollArea>(h.program->Corridor(), "CorridorScroll")->verticalScrollBar();
  EXPECT_EQ(rows->value(), rows->maximum());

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
  // The longest topic: its text scrolls where the screen is too low for it.
  h.Click(M(), "Az2");
  QTest::mouseClick(h.Find<QLabel>(M(), "Question_9"), Qt::LeftButton);
  ASSERT_EQ(h.program->State().help.form5.Label1.caption, "Altazimuth Mode");
  ExpectInside(h.Help(), "Altazimuth help");
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) ExpectInside(*window, window->objectName().toLatin1().constData());
}

TEST_F(WindowsFit, AScaleTheScreenHasNoRoomForIsLoweredToTheLargestThatFits) {
  const double asked = qEnvironmentVariable("STARWICK_SCALE").toDouble();
  if (asked == 0) GTEST_SKIP() << "Qt's own scale factor: the layout shrinks instead";
  h.Click(M(), "Showchart_0");
  if (shown > asked - 0.01) {
    EXPECT_NEAR(shown, asked, 0.01);
  } else {
    // Lowered no further than needed: the chart layout then fills the screen's height or width.
    const QRect frame = M().geometry().marginsAdded(gui::kAssumedFrame);
    EXPECT_TRUE(frame.height() > 0.97 * room.height() || frame.width() > 0.97 * room.width())
        << frame.width() << "x" << frame.height() << " on " << room.width() << "x" << room.height();
    EXPECT_NE(gui::ScaleCappedMessage(asked, dpr).find("at most"), std::string::npos);
  }
}

TEST_F(WindowsFit, TextsGrowWithTheScaleAndKeepTheirShapes) {
  EXPECT_GT(shown, 1.15) << "pixel ratio " << dpr << " on " << room.width() << "x" << room.height();  // every run asks for 1.5 or more
  ExpectGrown(M(), "TimeChange1_4", gui::kWindowFontSize - 1);  // "15m"
  ExpectGrown(h.program->Corridor(), "Label3_0", 6.75);
  ExpectGrown(h.program->Corridor(), "Row0a_0", 7.5);
  ExpectGrown(h.Help(), "Label2", 8.25);

  // The alignment-star list: its rows as tall as the scale makes them, all nine shown, and
  // its characters neither narrowed nor left at the design's size.
  h.Click(M(), "Showchart_0");
  h.Click(M(), "List");
  const QFont design = platform::MapFont("MS Sans Serif", 6.75);
  for (const char* name : {"Column_1", "Column_2", "Column_3"}) {
    const auto* column = h.Find<QLabel>(M(), name);
    ASSERT_TRUE(column->isVisible()) << name;
    const QStringList rows = column->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 9) << name;
    const QFontMetricsF metrics(column->font());
    EXPECT_GE(metrics.lineSpacing() * dpr, 0.9 * shown * QFontMetricsF(design).lineSpacing()) << name;
    EXPECT_GE(column->height(), 9 * metrics.lineSpacing()) << name;
    for (const QString& row : rows) {
      EXPECT_GE(metrics.horizontalAdvance(row) * dpr, 0.9 * shown * QFontMetricsF(design).horizontalAdvance(row))
          << name << ": " << row.toStdString();
      EXPECT_LE(metrics.horizontalAdvance(row), column->width()) << name << ": " << row.toStdString();
    }
  }

  // The site list's headings stand apart, 2 pixels at least.
  std::vector<const QLabel*> headings;
  for (const char* name : {"Sit_0", "Sit_1", "Sit_2", "Sit_3", "Sit_4"}) headings.push_back(h.Find<QLabel>(M(), name));
  for (std::size_t k = 0; k + 1 < headings.size(); ++k) {
    const QLabel* a = headings[k];
    const double end = a->x() + QFontMetricsF(a->font()).horizontalAdvance(a->text());
    EXPECT_LE(end + 2, headings[k + 1]->x()) << a->text().toStdString() << " | " << headings[k + 1]->text().toStdString();
  }

  // Option buttons keep round marks inside them.
  int radios = 0;
  for (QRadioButton* radio : M().findChildren<QRadioButton*>()) {
    if (!radio->isVisible()) continue;
    ++radios;
    QStyleOptionButton option;
    option.initFrom(radio);
    const QRect mark = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
    EXPECT_EQ(mark.width(), mark.height()) << radio->objectName().toStdString();
    EXPECT_TRUE(radio->rect().contains(mark)) << radio->objectName().toStdString();
  }
  EXPECT_GT(radios, 0);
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
