#include "gui/help_window.h"

#include "handlers/help_handlers.h"
#include "qt/night.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QLabel>

#include "gui/main_window.h"
#include "gui/widgets.h"
#include "gui/window_host.h"
#include "help/help_marks.h"
#include "qt/qt_events.h"
#include "qt/qt_text.h"

namespace gui {
namespace {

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

  text_ = new QLabel(this);
  QFont italic = WindowFont(8.25);
  italic.setItalic(true);
  text_->setFont(italic);
  text_->setWordWrap(true);
  text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  binder_.Bind(text_, &w.Label2, "Label2", {kTextLeft, kTextTop, help::kNarrowTextWidth, 0}, look);
  Refresh();
}

void HelpWindow::Refresh() {
  const help::HelpWindow& w = program_.State().help.form5;
  const QString caption = platform::ToQString(w.caption);
  if (windowTitle() != caption) setWindowTitle(caption);
  QPalette palette = this->palette();
  const QColor back(w.back.r, w.back.g, w.back.b);
  palette.setColor(QPalette::Window, platform::NightMode() ? platform::NightBack(back) : back);
  if (palette != this->palette()) setPalette(palette);
  binder_.Refresh();

  // The text takes the room under the title; a window too short for the text in this
  // font grows so that nothing is cut off.
  const int textWidth = platform::TwipsToPixels(w.Label2.width > 0 ? w.Label2.width : help::kNarrowTextWidth);
  const QRect needed = text_->fontMetrics().boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap,
                                                         text_->text());
  const int textTop = platform::TwipsToPixels(kTextTop);
  const int height = std::max(platform::TwipsToPixels(w.height - kFrameTwipsHigh),
                              textTop + needed.height() + platform::TwipsToPixels(kBottomMargin));
  text_->setGeometry(platform::TwipsToPixels(kTextLeft), textTop, textWidth, height - textTop);
  const QSize size(platform::TwipsToPixels(w.width - kFrameTwipsWide), height);
  if (this->size() != size) setFixedSize(size);
  // A new topic comes to the front, over the window whose mark asked for it.
  if (isVisible() && w.Label1.caption != shownTopic_) raise();
  shownTopic_ = w.Label1.caption;
}

void HelpWindow::closeEvent(QCloseEvent* event) {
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
