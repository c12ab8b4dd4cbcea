// Night mode legible: every text at least 4.5:1 against what lies behind it, measured on the
// palette's pairs, on every day colour the controls can take, and on the widgets of every
// window as the observer sees them; the option buttons visible; the colour keys told again
// without colour.
#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QListWidget>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "gui/widgets.h"
#include "gui_fixture.h"
#include "qt/night.h"
#include "qt/picture_box.h"

namespace {

using gui_test::GuiHarness;
using platform::ContrastRatio;

constexpr double kLegible = 4.5;

// Whatever happens in a test, the next one runs by day.
struct Night {
  Night() { platform::SetNightMode(true); }
  ~Night() {
    platform::SetNightMode(false);
    QApplication::setPalette(QApplication::style()->standardPalette());
  }
};

TEST(NightContrast, ThePalettePairsReadAtFourAndAHalfToOne) {
  Night night;
  const QPalette p = platform::NightPalette();
  const struct {
    QPalette::ColorRole text, back;
  } pairs[] = {{QPalette::WindowText, QPalette::Window}, {QPalette::Text, QPalette::Base},
               {QPalette::ButtonText, QPalette::Button}, {QPalette::HighlightedText, QPalette::Highlight},
               {QPalette::ToolTipText, QPalette::ToolTipBase}, {QPalette::WindowText, QPalette::Base},
               {QPalette::Text, QPalette::Window}, {QPalette::BrightText, QPalette::Window}};
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
    for (const auto& pair : pairs)
      EXPECT_GE(ContrastRatio(p.color(g, pair.text), p.color(g, pair.back)), kLegible) << pair.text << " on " << pair.back;
}

TEST(NightContrast, EveryDayColourOfAControlReadsAtNight) {
  Night night;
  const QColor face = platform::NightPalette().color(QPalette::Window);
  for (int r = 0; r < 256; r += 17)
    for (int g = 0; g < 256; g += 17)
      for (int b = 0; b < 256; b += 17) {
        const QColor day(r, g, b);
        // A control with a back of its own, and text straight on the window's face.
        ASSERT_GE(ContrastRatio(platform::NightFore(day), platform::NightBack(day)), kLegible) << r << "," << g << "," << b;
        ASSERT_GE(ContrastRatio(platform::NightText(day), face), kLegible) << r << "," << g << "," << b;
      }
}

TEST(NightContrast, ALabelColourIsMadeLegibleOnAnySkyByDay) {
  for (int v = 0; v < 256; v += 15)
    for (const QColor& text : {QColor(96, 96, 128), QColor(0, 128, 128), QColor(255, 255, 160)}) {
      const QColor back(v, v, std::min(255, v + 30));
      EXPECT_GE(ContrastRatio(platform::Legible(text, back), back), kLegible) << v;
    }
}

TEST(NightContrast, ThePicturesKeyLinesStandThreeToOneOnTheirSky) {
  // The chart's lines (the camera frame and target circle, the drift corridor) and the
  // corridor window's band and event circle, on the skies they are drawn on; the sky itself
  // keeps its dim night light.
  // The skies: dark, low over the horizon, and lit by the full Moon (the star chart's only),
  // whose line colour is (0, 129, 129).
  const QColor darkSky(6, 10, 16), lowSky(12, 20, 32), moonlitSky(41, 45, 79);
  for (const QColor& sky : {darkSky, lowSky, moonlitSky}) {
    EXPECT_EQ(platform::NightPictureLight(sky, sky), platform::NightLight(sky));
    const bool chartOnly = sky == moonlitSky;
    for (const QColor& line : chartOnly ? std::vector<QColor>{QColor(0, 129, 129), QColor(90, 60, 140)}
                                        : std::vector<QColor>{QColor(0, 128, 128), QColor(90, 60, 140),
                                                              QColor(80, 64, 128), QColor(0, 160, 160)})
      EXPECT_GE(ContrastRatio(platform::NightPictureLight(line, sky), platform::NightLight(sky)), 3.0)
          << line.name().toStdString() << " on " << sky.name().toStdString();
    // Brighter stays brighter: the stars keep their order of brightness.
    for (int b = 1; b < 256; ++b)
      ASSERT_GE(platform::NightPictureLight(QColor(b, b, b), sky).red(), platform::NightPictureLight(QColor(b - 1, b - 1, b - 1), sky).red());
  }
}

class NightWindows : public gui_test::DemoWindowTest {
 protected:
  void SetUp() override {
    DemoWindowTest::SetUp();
    h.Click(h.Main(), "Night");
    ASSERT_TRUE(platform::NightMode());
  }
  void TearDown() override {
    platform::SetNightMode(false);
    QApplication::setPalette(QApplication::style()->standardPalette());
  }

  // The colour behind a widget's text as it shows on the screen: on a picture, the
  // picture's own pixel under the middle of the text.
  QColor BackOf(const QWidget* w) const {
    for (const QWidget* p = w; p != nullptr; p = p->parentWidget()) {
      if (w->autoFillBackground()) return w->palette().color(QPalette::Window);
      if (auto* picture = qobject_cast<const platform::PictureBox*>(p)) {
        QImage image(picture->size(), QImage::Format_ARGB32);
        const_cast<platform::PictureBox*>(picture)->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        // The colour that most of the label's box shows: the sky behind it rather than a
        // line or star that crosses it.
        const QRect box = QRect(w->mapTo(picture, QPoint(0, 0)), w->size()).intersected(image.rect());
        QHash<QRgb, int> count;
        for (int y = box.top(); y <= box.bottom(); ++y)
          for (int x = box.left(); x <= box.right(); ++x) ++count[image.pixel(x, y)];
        QRgb most = 0;
        for (auto it = count.cbegin(); it != count.cend(); ++it)
          if (it.value() > count.value(most)) most = it.key();
        return QColor::fromRgb(most);
      }
      if (qobject_cast<const QLineEdit*>(p)) return p->palette().color(QPalette::Base);
      if (qobject_cast<const QPushButton*>(p)) return p->palette().color(QPalette::Button);
      if (p->autoFillBackground() || p->isWindow()) return p->palette().color(QPalette::Window);
    }
    return QApplication::palette().color(QPalette::Window);
  }
  static QColor TextOf(const QWidget* w) {
    const QPalette::ColorGroup group = w->isEnabled() ? QPalette::Active : QPalette::Disabled;
    if (qobject_cast<const QLineEdit*>(w)) return w->palette().color(group, QPalette::Text);
    if (qobject_cast<const QPushButton*>(w)) return w->palette().color(group, QPalette::ButtonText);
    return w->palette().color(group, QPalette::WindowText);
  }
  static bool HasText(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return !l->text().trimmed().isEmpty();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return !b->text().trimmed().isEmpty();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->text().trimmed().isEmpty();
    return false;
  }
  // The contrast of the strongest stroke of a widget's text as shown, against the colour
  // most of the widget shows (its back).
  static double PeakStrokeContrast(QWidget& w) {
    const QImage image = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> count;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) ++count[image.pixel(x, y)];
    QRgb back = 0;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
      if (it.value() > count.value(back)) back = it.key();
    double peak = 1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
      peak = std::max(peak, ContrastRatio(QColor::fromRgb(it.key()), QColor::fromRgb(back)));
    return peak;
  }
  // Every text shown in `window`, disabled controls included; at night the strokes as shown
  // too (by day they depend on the desktop's smoothing of fonts).
  void ExpectLegible(QWidget& window, const char* where) {
    SCOPED_TRACE(where);
    int measured = 0;
    for (QWidget* w : window.findChildren<QWidget*>()) {
      if (!w->isVisible() || !HasText(w)) continue;
      ++measured;
      EXPECT_GE(ContrastRatio(TextOf(w), BackOf(w)), kLegible)
          << w->objectName().toStdString() << (w->isEnabled() ? " " : " (disabled) ") << TextOf(w).name().toStdString()
          << " on " << BackOf(w).name().toStdString();
      // As shown: the strongest stroke of the text against the colour most of the widget shows.
      if (platform::NightMode()) {
        EXPECT_GE(PeakStrokeContrast(*w), kLegible) << w->objectName().toStdString() << " as shown";
      }
    }
    EXPECT_GT(measured, 0);
  }
  // Each layout of the main window, on a dark and on a moonlit sky, and every window the
  // observer opens from it, in turn.
  template <class Check>
  void EveryWindow(Check check) {
    check(h.Main(), "narrow layout");
    h.Click(h.Main(), "Editor");
    check(h.Main(), "editor layout");
    h.Click(h.Main(), "Showchart_0");
    h.Click(h.Main(), "List");
    check(h.Main(), "chart layout");
    h.Click(h.Main(), "Mlight");  // the moonlit sky behind the chart's labels
    check(h.Main(), "chart layout, moonlight");
    h.Click(h.Main(), "Setup");
    check(h.Setup(), "setup window");
    h.Click(h.Setup(), "Homesite");
    check(h.Sites(), "site window");
    h.Click(h.Sites(), "Command4");
    h.Click(h.Setup(), "Exit3");
    QTest::mouseClick(h.Find<QLabel>(h.Main(), "Question_10"), Qt::LeftButton);
    check(h.Help(), "help window");
  }
  // Every pixel of the widget as shown is a pure red (or black).
  static void ExpectOnlyRed(QWidget& widget, const char* where) {
    const QImage image = widget.grab().toImage();
    int others = 0;
    QColor first;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.green() == 0 && c.blue() == 0) continue;
        if (others++ == 0) first = c;
      }
    EXPECT_EQ(others, 0) << where << ": first " << first.name().toStdString();
  }
};

TEST_F(NightWindows, EveryTextOfEveryWindowReads) {
  EveryWindow([this](QWidget& window, const char* where) { ExpectLegible(window, where); });
}

TEST_F(NightWindows, EveryTextOfTheMainWindowReadsByDayToo) {
  h.Click(h.Main(), "Night");
  ASSERT_FALSE(platform::NightMode());
  ExpectLegible(h.Main(), "narrow layout by day");
  h.Click(h.Main(), "Editor");
  ExpectLegible(h.Main(), "editor layout by day");
  h.Click(h.Main(), "Showchart_0");
  ExpectLegible(h.Main(), "chart layout by day");
}

// The Goto frame's date stands on the panel that shows the halt's warning colour: it reads
// against that panel, by day and at night.
TEST_F(NightWindows, TheGotoDateReadsOnItsPanel) {
  h.Click(h.Main(), "EqCCD2");
  for (const bool night : {true, false}) {
    if (platform::NightMode() != night) h.Click(h.Main(), "Night");
    ASSERT_EQ(platform::NightMode(), night);
    auto* date = h.Main().findChild<QLabel*>("UTdate");
    auto* panel = h.Main().findChild<QLabel*>("Label32");
    ASSERT_TRUE(date && panel);
    ASSERT_TRUE(date->isVisible() && HasText(date)) << date->text().toStdString();
    EXPECT_GE(ContrastRatio(TextOf(date), panel->palette().color(QPalette::Window)), kLegible)
        << (night ? "at night: " : "by day: ") << TextOf(date).name().toStdString() << " on "
        << panel->palette().color(QPalette::Window).name().toStdString();
  }
}

TEST_F(NightWindows, PicturesAndIconsShowNothingButRed) {
  // The pictures: the chart with its star list and the drift-scan picture.
  h.Click(h.Main(), "Showchart_0");
  h.Click(h.Main(), "List");
  int pictures = 0;
  for (platform::PictureBox* picture : h.Main().findChildren<platform::PictureBox*>()) {
    if (!picture->isVisible()) continue;
    ++pictures;
    ExpectOnlyRed(*picture, picture->objectName().toUtf8().constData());
  }
  EXPECT_GE(pictures, 2);
  // The style's icons (message boxes, file and print dialogs) come in red.
  for (QStyle::StandardPixmap icon : {QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton, QStyle::SP_DirIcon,
                                      QStyle::SP_FileIcon, QStyle::SP_MessageBoxInformation, QStyle::SP_DialogSaveButton}) {
    const QImage image = QApplication::style()->standardIcon(icon).pixmap(32).toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        ASSERT_TRUE(c.alpha() == 0 || (c.green() == 0 && c.blue() == 0)) << icon << " " << c.name().toStdString();
      }
  }
}

TEST_F(NightWindows, LitBarsAndSelectedRowsAreFramedNotFilled) {
  // The Moon's rating: the text's red on a dark back, in a frame.
  auto* moon = h.Find<QLabel>(h.Main(), "Nav_6");
  ASSERT_FALSE(moon->text().isEmpty());
  EXPECT_LT(moon->palette().color(QPalette::Window).red(), 60);
  EXPECT_EQ(moon->frameShape(), QFrame::Box);
  // Of the bar as shown, only its text and frame are lit.
  const QImage image = moon->grab().toImage();
  int lit = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) lit += image.pixelColor(x, y).red() > 200;
  EXPECT_LT(lit, image.width() * image.height() / 3);
  // The selected row of the site list is framed, not filled.
  auto* sites = h.Main().findChild<QListWidget*>();
  ASSERT_NE(sites, nullptr);
  ASSERT_GE(sites->currentRow(), 0);
  const QImage list = sites->viewport()->grab(sites->visualItemRect(sites->currentItem())).toImage();
  int rowLit = 0;
  for (int y = 0; y < list.height(); ++y)
    for (int x = 0; x < list.width(); ++x) rowLit += list.pixelColor(x, y).red() > 200;
  EXPECT_LT(rowLit, list.width() * list.height() / 3);
  // By day the bar takes its colour and its own frame again.
  h.Click(h.Main(), "Night");
  EXPECT_NE(moon->frameShape(), QFrame::Box);
}

TEST_F(NightWindows, OptionButtonsShowAndColourKeysHaveMarks) {
  // An unchosen option button of the setup window is ringed in the text's red.
  h.Click(h.Main(), "Setup");
  auto* radio = h.Find<QRadioButton>(h.Setup(), "Scope_3");
  ASSERT_FALSE(radio->isChecked());
  const QImage image = radio->grab().toImage();
  const QColor face = platform::NightPalette().color(QPalette::Window);
  int ring = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < std::min(image.width(), image.height()); ++x)
      if (ContrastRatio(image.pixelColor(x, y), face) >= 3) ++ring;
  EXPECT_GT(ring, 10);
  h.Click(h.Setup(), "Exit3");

  // The Moon's rating says in a word what its colour says.
  const QString rating = h.Text(h.Main(), "Nav_6");
  EXPECT_TRUE(rating.endsWith("good") || rating.endsWith("fair") || rating.endsWith("poor")) << rating.toStdString();
  // The chosen event's button is lit, the others dark; the brighter stars carry marks.
  int lit = 0, marked = 0;
  for (int k = 0; k < 22; ++k) {
    QWidget* button = h.Find(h.Main(), ("EventDate_" + std::to_string(k)).c_str());
    if (!button->isEnabled()) continue;
    lit += button->palette().color(QPalette::Button).red() > 200;
    marked += button->property(gui::kMarksProperty).toInt() > 0;
  }
  EXPECT_EQ(lit, 1);
  EXPECT_GT(marked, 0);
}

TEST_F(NightWindows, EveryWindowShowsNothingButRed) {
  // The style's own shading (frames of boxes, scroll bars, the frames' inner lines) as well
  // as the program's texts and pictures, in each layout of the main window and every window
  // the observer opens.
  EveryWindow([](QWidget& window, const char* where) { ExpectOnlyRed(window, where); });
  // A text box with the caret in it.
  QLineEdit* box = nullptr;
  for (QLineEdit* edit : h.Main().findChildren<QLineEdit*>())
    if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()) box = edit;
  ASSERT_NE(box, nullptr);
  h.Main().activateWindow();
  box->setFocus();
  ASSERT_TRUE(box->hasFocus());
  ExpectOnlyRed(*box, "text box with the caret");
  QMessageBox message(QMessageBox::Warning, "Starwick", "The events file could not be read.", QMessageBox::Ok | QMessageBox::Cancel);
  message.show();
  ExpectOnlyRed(message, "message box");
  QFileDialog files(nullptr, "Open", QString::fromStdString(h.dir.path().string()));
  files.setOption(QFileDialog::DontUseNativeDialog);
  files.show();
  QTest::qWait(50);
  ExpectOnlyRed(files, "file dialog");
}

}  // namespace
