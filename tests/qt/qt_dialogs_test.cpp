/*
 * Tests the Qt message boxes and the busy pointer by answering each modal box from inside its own
 * event loop. A zero-delay timer is queued before the dialog call. Its callback runs only once the
 * modal box starts handling events, so it finds the box as the active modal widget. The callback
 * records the box's title, text and button count into a SeenBox, then clicks a button so the
 * dialog call returns. The busy tests read the application's override cursor directly.
 */
#include "qt/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace {

using platform::Choice;
using platform::QtDialogs;

struct SeenBox {
  QString title, text;
  int buttons = 0;
};

// Once the message box is up, notes what it shows and presses one of its buttons.
void AnswerNextBox(SeenBox& seen, QMessageBox::StandardButton press) {
  // The timer must be queued before the blocking dialog call. seen is captured by reference and is
  // still alive because the caller stays blocked in the dialog until the click.
  QTimer::singleShot(0, [&seen, press] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.buttons = static_cast<int>(box->buttons().size());
    box->button(press)->click();
  });
}

TEST(QtDialogs, MessageShowsTheTextUnderTheProgramsCaption) {
  QtDialogs dialogs;
  SeenBox seen;
  AnswerNextBox(seen, QMessageBox::Ok);
  // The text is passed with the lone byte \xB0, and the box is expected to show it as the degree
  // sign U+00B0.
  dialogs.Message("Target altitude below 0\xB0");
  EXPECT_EQ(seen.title, "Starwick");
  EXPECT_EQ(seen.text, QString::fromUtf8("Target altitude below 0\u00B0"));
  EXPECT_EQ(seen.buttons, 1);
}

TEST(QtDialogs, OkCancelReturnsThePressedButton) {
  QtDialogs dialogs;
  SeenBox seen;
  AnswerNextBox(seen, QMessageBox::Cancel);
  EXPECT_EQ(dialogs.AskOkCancel("Delete this event?"), Choice::Cancel);
  // seen is reused, so the second AnswerNextBox overwrites what the first box recorded.
  EXPECT_EQ(seen.buttons, 2);
  AnswerNextBox(seen, QMessageBox::Ok);
  EXPECT_EQ(dialogs.AskOkCancel("Delete this event?"), Choice::Ok);
}

TEST(QtDialogs, BusyPointerIsOnOrOff) {
  {
    QtDialogs dialogs;
    dialogs.SetBusy(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    dialogs.SetBusy(true);  // still one busy pointer
    dialogs.SetBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    dialogs.SetBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The object is left busy on purpose, so the check after the scope sees its destructor restore
    // the pointer.
    dialogs.SetBusy(true);
  }
  // Dialogs that end while busy give the pointer back.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtDialogs, MessageWhileBusyShowsTheNormalPointerAndStaysBusyAfter) {
  QtDialogs dialogs;
  dialogs.SetBusy(true);
  Qt::CursorShape during = Qt::WaitCursor;
  QTimer::singleShot(0, [&during] {
    during = QApplication::overrideCursor()->shape();
    qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->button(QMessageBox::Ok)->click();
  });
  dialogs.Message("Events.dat cannot be read");
  EXPECT_EQ(during, Qt::ArrowCursor);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  dialogs.SetBusy(false);
}

}  // namespace
