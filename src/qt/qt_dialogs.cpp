#include "qt/qt_dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "qt/qt_text.h"

namespace platform {
namespace {

QMessageBox::StandardButton Ask(QWidget* parent, const std::string& text, QMessageBox::StandardButtons buttons) {
  // A hidden parent (the main window before the first start is done) would put the box in
  // the screen's corner: the window the user is working in holds it then, else the screen.
  // The box stands over the window the user works in (the setup window over the main one),
  // which a hidden parent (the main window before the first start is done) could not do.
  if (QWidget* active = QApplication::activeWindow(); active != nullptr && active->isVisible()) parent = active;
  if (parent != nullptr && !parent->isVisible()) parent = nullptr;
  QMessageBox box(QMessageBox::NoIcon, QtDialogs::kCaption, ToQString(text), buttons, parent);
  box.setDefaultButton(QMessageBox::Ok);
  // Wide enough that the window manager shows the whole title over a short message.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const int titleRoom = box.fontMetrics().horizontalAdvance(QtDialogs::kCaption) + 160;
    grid->addItem(new QSpacerItem(titleRoom, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  if (buttons & QMessageBox::Cancel) box.setEscapeButton(QMessageBox::Cancel);
  // The user reads the message with the normal pointer, even in the middle of a long task.
  const bool busy = QApplication::overrideCursor() != nullptr;
  if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int answer = box.exec();
  if (busy) QApplication::restoreOverrideCursor();
  return static_cast<QMessageBox::StandardButton>(answer);
}

}  // namespace

QtDialogs::~QtDialogs() { SetBusy(false); }

void QtDialogs::Message(const std::string& text) { Ask(parent_, text, QMessageBox::Ok); }

Choice QtDialogs::AskOkCancel(const std::string& text) {
  return Ask(parent_, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok ? Choice::Ok : Choice::Cancel;
}

void QtDialogs::SetBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

}  // namespace platform
