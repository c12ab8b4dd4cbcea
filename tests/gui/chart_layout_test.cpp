// The chart layout of the main window, the drift corridor window and printing, on the
// demonstration set-up: what the user sees after pressing Star Chart, opening the
// corridor and printing.
#include "gui/corridor_window.h"
#include "gui_fixture.h"
#include "platform/recording_surface.h"
#include "qt/night.h"
#include "qt/picture_box.h"
#include "qt/printing.h"
#include "qt/qt_events.h"

namespace {

using gui_test::GuiHarness;

constexpr QColor kGreen(80, 255, 148);

class ChartLayout : public gui_test::DemoWindowTest {
 protected:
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

  // The editor opened from the chart covers every part of it, the plot's aspect too.
  h.Click(M(), "Showchart_0");
  ASSERT_TRUE(h.Find(M(), "PlotAspect")->isVisible());
  h.Click(M(), "Editor");
  EXPECT_FALSE(h.Find(M(), "PlotAspect")->isVisible());
}

// The keys go on working after the mouse has acted on the chart: each action redraws the
// chart on the hidden picture and swaps the two, and the keyboard must follow to the one
// now shown.
TEST_F(ChartLayout, TheKeysWorkAfterEveryMouseActionOnTheChart) {
  h.Click(M(), "Showchart_0");
  const app::MainState& s = h.program->State();
  auto shown = [&]() -> platform::PictureBox* {
    for (const char* name : {"Picture2_0", "Picture2_1"})
      if (auto* p = h.Find<platform::PictureBox>(M(), name); p != nullptr && p->isVisible()) return p;
    return nullptr;
  };
  // A chart point (picture units) on the picture shown, as the mouse reaches it.
  auto at = [&](double x, double y) {
    platform::PictureBox* p = shown();
    return QPoint(static_cast<int>(std::lround(x * p->width() / 8400.0)),
                  static_cast<int>(std::lround(y * p->height() / 8400.0)));
  };
  auto click = [&](QPoint point) {
    platform::PictureBox* p = shown();
    ASSERT_NE(p, nullptr);
    QTest::mouseMove(p, point);  // the magnitude tip shows over a star, as the user sees it
    QTest::mouseClick(p, Qt::LeftButton, {}, point);
  };
  auto keyToFocus = [&](Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the keyboard";
    EXPECT_EQ(focus, shown()) << focus->objectName().toStdString();
    QTest::keyClick(focus, key);
  };
  ASSERT_EQ(s.ChartScale, 32);

  // A bright star well inside the chart becomes the alignment star; Up then zooms in.
  int star = -1;
  for (int r = 0; r <= s.StarCount && star < 0; ++r) {
    const double x = s.StarTable[r][app::kStarChartX], y = s.StarTable[r][app::kStarChartY];
    if (x < 1500 || x > 6900 || y < 1500 || y > 6900 || r == s.FirstStar) continue;
    bool alone = true;  // no other star within the click's reach
    for (int o = 0; o <= s.StarCount; ++o)
      if (o != r && std::hypot(s.StarTable[o][app::kStarChartX] - x, s.StarTable[o][app::kStarChartY] - y) < 150)
        alone = false;
    if (alone) star = r;
  }
  ASSERT_GE(star, 0) << "no bright star alone on the chart";
  const float starRA = s.StarTable[star][app::kStarRA];
  click(at(s.StarTable[star][app::kStarChartX], s.StarTable[star][app::kStarChartY]));
  ASSERT_GE(s.FirstStar, 0);
  EXPECT_EQ(s.StarTable[s.FirstStar][app::kStarRA], starRA);
  keyToFocus(Qt::Key_Up);
  EXPECT_EQ(s.ChartScale, 8);

  // The zoom button: Up goes on from its scale.
  h.Click(M(), "Zoom2");
  ASSERT_EQ(s.ChartScale, 2);
  keyToFocus(Qt::Key_Up);
  EXPECT_EQ(s.ChartScale, 0.5);
  keyToFocus(Qt::Key_Down);
  EXPECT_EQ(s.ChartScale, 2);

  // Empty sky recentres the chart; Right then steps to the next event.
  h.Click(M(), "Zoom32");
  const float panX = s.PanX;
  click(at(300, 4200));
  EXPECT_NE(s.PanX, panX);
  const QString event = h.Text(M(), "Nav_0");
  keyToFocus(Qt::Key_Right);
  EXPECT_NE(h.Text(M(), "Nav_0"), event);

  // A display toggle, then Down zooms out.
  h.Click(M(), "Zoom8");
  h.Click(M(), "Algrid");
  keyToFocus(Qt::Key_Down);
  EXPECT_EQ(s.ChartScale, 32);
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
  // Another event chosen while the window is closed: it opens on that event.
  const QString first = h.Text(M(), "Nav_0");
  for (int k = 0; k < 3 && h.Text(M(), "Nav_0") == first; ++k) h.Click(M(), ("EventDate_" + std::to_string(k)).c_str());
  ASSERT_NE(h.Text(M(), "Nav_0"), first);
  h.Click(M(), "TimeLine");  // one click opens it again
  EXPECT_TRUE(Corridor().isVisible());
  EXPECT_TRUE(Corridor().windowTitle().startsWith(h.Text(M(), "Nav_0") + " drift corridor for "));
}

// The corridor's minute labels read at a glance on the black picture, by day and at night:
// digits of a fair size, whole in their boxes, at 4.5:1 or more.
TEST_F(ChartLayout, CorridorMinuteLabelsAreLegibleByDayAndAtNight) {
  h.Click(M(), "Showchart_0");
  h.Click(M(), "EqCCD2");
  h.Click(M(), "TimeLine");
  ASSERT_TRUE(Corridor().isVisible());
  // The window shrinks with everything in it on a low screen.
  const double fit = Corridor().height() / double(platform::TwipsToPixels(app::kCorridorPictureHeight));
  for (bool night : {false, true}) {
    h.program->SetNight(night);
    int seen = 0;
    for (QLabel* label : Corridor().findChildren<QLabel*>()) {
      if (!label->objectName().startsWith("Row") || !label->isVisible()) continue;
      ++seen;
      const QFontMetrics metrics(label->font());
      EXPECT_GE(metrics.tightBoundingRect("08").height(), 7 * fit) << label->objectName().toStdString();
      EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width()) << label->objectName().toStdString();
      EXPECT_LE(metrics.ascent(), label->height()) << label->objectName().toStdString();
      EXPECT_GE(platform::ContrastRatio(label->palette().color(QPalette::WindowText), QColor(0, 0, 0)), 4.5)
          << label->objectName().toStdString() << (night ? " at night" : " by day");
    }
    EXPECT_GT(seen, 10);
  }
  h.program->SetNight(false);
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

// A PDF that cannot be written leaves no file and tells the user why.
TEST_F(ChartLayout, AFailedPrintToPdfSaysWhyAndLeavesNoFile) {
  const std::filesystem::path pdf = h.dir.path() / "missing" / "sheet.pdf";
  h.program->Io().askForPrinter = [&pdf]() -> std::unique_ptr<platform::DrawSurface> {
    return platform::PdfPrinter(QString::fromStdString(pdf.string()));
  };
  h.Click(M(), "Showchart_0");
  h.Click(M(), "PrintChart1");
  h.dialogs.messages.clear();
  h.Click(M(), "PrintOptions");
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_EQ(h.dialogs.messages[0].rfind("Nothing was printed: ", 0), 0u) << h.dialogs.messages[0];
  EXPECT_NE(h.dialogs.messages[0].find("No such file or directory"), std::string::npos) << h.dialogs.messages[0];
  EXPECT_FALSE(std::filesystem::exists(pdf.parent_path()));
}

}  // namespace
