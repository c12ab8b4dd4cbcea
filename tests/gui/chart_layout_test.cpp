// The chart layout of the main window, the drift corridor window and printing, on the
// demonstration set-up: what the user sees after pressing Star Chart, opening the
// corridor and printing.
#include "gui/corridor_window.h"
#include "gui_fixture.h"
#include "platform/qt/qt_events.h"
#include "platform/recording_surface.h"

namespace {

using gui_test::GuiHarness;

constexpr QColor kGreen(80, 255, 148);

class ChartLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    h.CopyDemo();
    ASSERT_EQ(h.Start(), app::StartUpResult::MainWindowShown);
    h.Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.Main()));
  }
  QWidget& M() { return h.Main(); }
  QWidget& Corridor() { return h.program->Corridor(); }
  int WidthOf(int twips) const { return platform::TwipsToPixels(twips - gui::kFrameTwipsWide); }
  // A sheet that counts the documents sent out (the surface is released when the print
  // has ended). The sheets are blank until the chart drawing comes; the print dialog and
  // its PDF destination are tested with the printer itself.
  class Sheet : public platform::RecordingSurface {
   public:
    explicit Sheet(int& sent) : sent_(sent) {}
    ~Sheet() override { ++sent_; }

   private:
    int& sent_;
  };
  // Print requests answer with a sheet, or with Cancel.
  void AnswerPrintDialog(bool cancel) {
    h.program->Io().askForPrinter = [cancel, this]() -> std::unique_ptr<platform::DrawSurface> {
      ++asked;
      if (cancel) return nullptr;
      return std::make_unique<Sheet>(sent);
    };
  }
  GuiHarness h;
  int asked = 0, sent = 0;
};

TEST_F(ChartLayout, StarChartOpensTheWideLayoutAndClosesItAgain) {
  EXPECT_EQ(M().width(), WidthOf(app::kNarrowWidth));
  h.Click(M(), "Showchart_0");
  EXPECT_EQ(M().width(), WidthOf(app::kChartWidth));
  for (const char* name : {"Zoom32", "Zoom8", "Zoom2", "Zoom0", "Mlight", "CCDFrame", "PrintChart1", "Showchart_1"})
    EXPECT_TRUE(h.Find(M(), name)->isVisible()) << name;
  EXPECT_EQ(h.Back(M(), "Showchart_1"), kGreen);
  EXPECT_TRUE(h.Find(M(), "PrintChart1")->isEnabled());

  // The keypad zooms from anywhere in the window; the zoom button of the scale turns green.
  QTest::keyClick(&M(), Qt::Key_Asterisk, Qt::KeypadModifier);
  EXPECT_EQ(h.program->State().ChartScale, 8);
  EXPECT_EQ(h.Back(M(), "Zoom8"), kGreen);

  h.Click(M(), "Showchart_1");
  EXPECT_EQ(M().width(), WidthOf(app::kNarrowWidth));
  EXPECT_FALSE(h.Find(M(), "PrintChart1")->isEnabled());
}

TEST_F(ChartLayout, TimeLineOpensTheCorridorWindowAndClosingItResetsTheButtons) {
  h.Click(M(), "Showchart_0");
  h.Click(M(), "EqCCD2");  // the Goto frame holds the corridor buttons
  ASSERT_TRUE(h.Find(M(), "Frame3")->isVisible());
  h.Click(M(), "TimeLine");
  ASSERT_TRUE(Corridor().isVisible());
  EXPECT_TRUE(Corridor().windowTitle().startsWith(h.Text(M(), "Nav_0") + " drift corridor for "));
  EXPECT_EQ(h.Back(M(), "TimeLine"), kGreen);
  EXPECT_EQ(h.Back(M(), "Auto"), kGreen);

  h.Click(M(), "Extend");
  EXPECT_EQ(h.Text(M(), "TimeLine"), "1.5 Hour Chart");
  // One picture is shown at a time, the one last drawn.
  EXPECT_NE(h.Find(Corridor(), "Picture1_0")->isVisible(), h.Find(Corridor(), "Picture1_1")->isVisible());

  Corridor().close();
  EXPECT_FALSE(Corridor().isVisible());
  EXPECT_EQ(h.Back(M(), "TimeLine"), QColor(192, 192, 192));
  EXPECT_TRUE(h.Find(M(), "TimeLine")->isEnabled());  // the chart layout is still open
  EXPECT_FALSE(h.Find(M(), "Extend")->isEnabled());
  h.Click(M(), "TimeLine");  // one click opens it again
  EXPECT_TRUE(Corridor().isVisible());
}

TEST_F(ChartLayout, PrintingAsksWhereAndSendsOneDocument) {
  h.Click(M(), "Showchart_0");
  h.Click(M(), "PrintChart1");
  ASSERT_TRUE(h.Find(M(), "Frame6")->isVisible());
  EXPECT_EQ(h.Back(M(), "PrintChart1"), kGreen);

  AnswerPrintDialog(true);  // Cancel prints nothing and leaves the options open
  h.Click(M(), "PrintOptions");
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(sent, 0);
  EXPECT_TRUE(h.Find(M(), "Frame6")->isVisible());

  AnswerPrintDialog(false);
  h.Click(M(), "PrintOptions");
  EXPECT_EQ(sent, 1);
  EXPECT_FALSE(h.Find(M(), "Frame6")->isVisible());
  EXPECT_EQ(h.Back(M(), "PrintChart1"), QColor(224, 224, 224));
  EXPECT_EQ(h.program->State().PrintOptionsState, -1);

  // The corridor's Print works while its window is shown.
  h.Click(M(), "EqCCD2");
  EXPECT_FALSE(h.Find(M(), "PrintChart2")->isEnabled());
  h.Click(M(), "TimeLine");
  h.Click(M(), "PrintChart2");
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(sent, 2);
  EXPECT_FALSE(h.program->State().PrintCorridor);
}

}  // namespace
