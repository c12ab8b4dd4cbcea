/*
 * Builds the corridor window: a scroll area holding a fixed-size widget with two picture boxes at
 * the same place, each carrying 6 row labels and 6 rows of 31 minute labels, all bound to the
 * form2 models through one binder. The window's fixed size is chosen once, from the primary
 * screen, in the constructor. Refresh copies the window caption and refreshes every bound widget;
 * showEvent scrolls to the bottom; closeEvent leaves hiding to the QueryUnload handler, run
 * through the program.
 */
#include "gui/corridor_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "gui/widgets.h"
#include "gui/window_host.h"
#include "handlers/corridor_handlers.h"
#include "qt/picture_box.h"
#include "qt/qt_events.h"
#include "qt/qt_text.h"

namespace gui {

CorridorWindow::CorridorWindow(WindowHost& program) : program_(program) {
  setObjectName("Form2");
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint);
  // The binder keeps pointers into this state, so the state must outlive the window.
  app::Form2& w = program_.State().form2;
  // The corridor is taller than the other windows: on a low screen the window takes the
  // screen's height and the pictures scroll in it, at the size of every other window's.
  const QSize design(platform::TwipsToPixels(app::kCorridorPictureWidth),
                     platform::TwipsToPixels(app::kCorridorPictureHeight));
  scroll_ = new QScrollArea(this);
  QScrollArea* scroll = scroll_;
  scroll->setObjectName("CorridorScroll");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(false);
  scroll->viewport()->setAutoFillBackground(false);
  auto* pictures = new QWidget;
  pictures->setFixedSize(design);
  scroll->setWidget(pictures);
  QSize window = design;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The available screen area less kAssumedFrame is the room the window may take.
    const QSize room = screen->availableGeometry().size().shrunkBy(kAssumedFrame);
    const int bar = scroll->verticalScrollBar()->sizeHint().width();
    // Too tall: the window takes the room's height and widens by the scroll bar. With room
    // 1000×700, a design of 540×760 and a 17-pixel bar, the window becomes 557×700.
    if (window.height() > room.height()) window = {window.width() + bar, room.height()};
    // Too wide as well: the width is the room's, and the height grows by the bar for the
    // horizontal scroll bar, at most to the room's height.
    if (window.width() > room.width()) window = {room.width(), std::min(window.height() + bar, room.height())};
  }
  setFixedSize(window);
  // The scroll area fills the whole fixed window.
  scroll->setGeometry(rect());
  Look look;
  // Every bound widget here has a transparent back, so the picture drawing shows through the
  // labels.
  look.bind.transparentBack = true;
  const char* rowNames[2] = {"a", "b"};
  for (int p = 0; p < 2; ++p) {
    picture1_[p] = new platform::PictureBox(app::kCorridorPictureWidth, app::kCorridorPictureHeight,
                                            w.Picture1[static_cast<std::size_t>(p)].back, pictures);
    // Both pictures lie at 0,0 with the same size, so they stand in the same place.
    binder_.Bind(picture1_[p], &w.Picture1[static_cast<std::size_t>(p)], ControlName("Picture1", p),
                 {0, 0, app::kCorridorPictureWidth, app::kCorridorPictureHeight}, look);
    // Row labels: Label3 on the first picture, Label4 on the second.
    auto& rowLabels = p == 0 ? w.Label3 : w.Label4;
    for (int i = 0; i < 6; ++i) {
      QLabel* label = MakeLabel(picture1_[p], {}, false, Qt::AlignCenter);
      label->setFont(WindowFont(6.75));
      // The picture height is divided by 6 before multiplying, so row i's label top is 20 twips
      // plus i times a truncated sixth of the picture height.
      binder_.Bind(label, &rowLabels[static_cast<std::size_t>(i)], ControlName(p == 0 ? "Label3" : "Label4", i),
                   {app::kCorridorRowLabelLeft, 20 + app::kCorridorPictureHeight / 6 * i, app::kCorridorRowLabelWidth, 135}, look);
    }
    // Minute labels Row0a(0..30) .. Row5b(0..30).
    auto& minuteRows = p == 0 ? w.RowA : w.RowB;
    for (int i = 0; i < 6; ++i) {
      // For example row 3 on the second picture gives "Row3b"; ControlName then adds the minute,
      // as "Row3b_17".
      const QByteArray name = QStringLiteral("Row%1%2").arg(i).arg(rowNames[p]).toLatin1();
      for (int k = 0; k < 31; ++k) {
        QLabel* label = MakeLabel(picture1_[p], {}, false, Qt::AlignCenter);
        label->setFont(WindowFont(7.5));
        // The design place is only a 135-twip square at the corner; with modelPlace on by default,
        // nonzero left and top in the model move each label.
        binder_.Bind(label, &minuteRows[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)],
                     ControlName(name.constData(), k), {0, 0, 135, 135}, look);
      }
    }
  }
  // Widgets show the state before the window is first shown.
  Refresh();
}

void CorridorWindow::Refresh() {
  const app::Form2& w = program_.State().form2;
  const QString caption = platform::ToQString(w.window.caption);
  // The title is set only when it differs.
  if (windowTitle() != caption) setWindowTitle(caption);
  binder_.Refresh();
}

void CorridorWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Opened scrolled to the bottom row, where the event stands.
  QScrollBar* bar = scroll_->verticalScrollBar();
  // Runs after the base handler and on every show, not only the first.
  bar->setValue(bar->maximum());
}

void CorridorWindow::closeEvent(QCloseEvent* event) {
  event->ignore();  // the handler hides the window
  // The window stays open until the handler run here hides it.
  program_.Run([this] { charts::Form2_QueryUnload(program_.State()); });
}

}  // namespace gui
