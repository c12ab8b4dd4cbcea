/*
 * Shows a help topic as a bold title and an italic, word-wrapped, selectable text in a scroll
 * area, both bound through binder_ to the controls of the help state's form5. The constructor
 * builds the widgets and then calls Refresh, so the window has its caption, colour and size before
 * it is first shown. Each Refresh reads form5 again and sizes the window to the text's wrapped
 * height. The height is capped at the screen, and the scroll bar appears only when the cap is
 * reached. Closing, whether from the close button or Escape, is refused by the widget and passed
 * to help::Form5_Close through program_.Run.
 */
#include "gui/help_window.h"

#include "handlers/help_handlers.h"
#include "qt/night.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "gui/main_window.h"
#include "gui/widgets.h"
#include "gui/window_host.h"
#include "help/help_marks.h"
#include "qt/qt_events.h"
#include "qt/qt_text.h"

namespace gui {
namespace {

// Places are in twips and are turned into pixels by platform::TwipsToPixels; the text starts below
// the title's band (150 + 300 = 450 < 540).
constexpr int kTextLeft = 300;
constexpr int kTitleTop = 150;
constexpr int kTitleHeight = 300;
constexpr int kTextTop = 540;
constexpr int kBottomMargin = 150;

}  // namespace

HelpWindow::HelpWindow(WindowHost& program) : program_(program) {
  setObjectName("Form5");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setAutoFillBackground(true);
  const help::HelpWindow& w = program_.State().help.form5;

  title_ = new QLabel(this);
  title_->setFont(WindowFont(9.75, true));
  Look look;
  look.bind.transparentBack = true;
  binder_.Bind(title_, &w.Label1, "Label1", {kTextLeft, kTitleTop, help::kNarrowTextWidth, kTitleHeight}, look);

  // The text scrolls where the window, grown to hold it, would reach past the screen.
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("HelpText");
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Refresh sets text_'s geometry itself, so the scroll area must not resize it.
  scroll_->setWidgetResizable(false);
  scroll_->viewport()->setAutoFillBackground(false);
  text_ = new QLabel(scroll_);
  QFont italic = WindowFont(8.25);
  italic.setItalic(true);
  text_->setFont(italic);
  text_->setWordWrap(true);
  text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  binder_.Bind(text_, &w.Label2, "Label2", {kTextLeft, kTextTop, help::kNarrowTextWidth, 0}, look);
  scroll_->setWidget(text_);
  Refresh();
}

void HelpWindow::Refresh() {
  const help::HelpWindow& w = program_.State().help.form5;
  const QString caption = platform::ToQString(w.caption);
  // Setters run only on a change, so a Refresh that finds nothing new leaves the window as it is.
  if (windowTitle() != caption) setWindowTitle(caption);
  QPalette palette = this->palette();
  const QColor back(w.back.r, w.back.g, w.back.b);
  palette.setColor(QPalette::Window, platform::NightMode() ? platform::NightBack(back) : back);
  if (palette != this->palette()) setPalette(palette);
  binder_.Refresh();

  // The text takes the room under the title; a window too short for the text in this
  // font grows so that nothing is cut off, up to the height of the screen, where the text
  // scrolls instead (the title bar stays on the screen).
  const int textWidth = platform::TwipsToPixels(w.Label2.width > 0 ? w.Label2.width : help::kNarrowTextWidth);
  // The very tall rectangle leaves the height unbounded, so the result is the full wrapped height
  // at the fixed width.
  const QRect needed = text_->fontMetrics().boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap,
                                                         text_->text());
  const int textTop = platform::TwipsToPixels(kTextTop), bottom = platform::TwipsToPixels(kBottomMargin);
  // At 15 twips to a pixel, textTop is 36 and bottom is 10. Text needing 400 px asks for 446; on a
  // screen with room for 300, height becomes 300 and the text scrolls.
  int height = std::max(platform::TwipsToPixels(w.height - kFrameTwipsHigh), textTop + needed.height() + bottom);
  const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr)
    height = std::min(height, screen->availableGeometry().height() - kAssumedFrame.top() - kAssumedFrame.bottom());
  const bool scrolls = textTop + needed.height() + bottom > height;
  const int bar = scrolls ? scroll_->verticalScrollBar()->sizeHint().width() : 0;
  // The label fills at least the room it is given, so a short text still has the full area under
  // the title.
  text_->setGeometry(0, 0, textWidth, std::max(needed.height(), height - textTop - bottom));
  scroll_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // When the text scrolls, the area reaches the window's bottom, and the bar is added to the width
  // so the wrapped lines keep their width.
  scroll_->setGeometry(platform::TwipsToPixels(kTextLeft), textTop, textWidth + bar, height - textTop - (scrolls ? bottom : 0));
  const QSize size(std::max(platform::TwipsToPixels(w.width - kFrameTwipsWide), scroll_->geometry().right() + 1 + platform::TwipsToPixels(kBottomMargin)),
                   height);
  if (this->size() != size) setFixedSize(size);
  // A new topic comes to the front, over the window whose mark asked for it.
  if (isVisible() && w.Label1.caption != shownTopic_) raise();
  shownTopic_ = w.Label1.caption;
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  // The widget never closes itself here; the state handler, run through program_, decides what
  // closing does.
  event->ignore();
  program_.Run([this] { help::Form5_Close(program_.State().help); });
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace gui
