// The setup window (Form3, "Starwick Setup"): the home site, six telescopes, three
// cameras and the display options. Its entries are views of the settings record of the
// program's state; what the user types or chooses goes straight into that record, and
// nothing reaches "Starwick.ini" before "SAVE +  EXIT".
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "gui/binder.h"

class QAbstractButton;
class QLineEdit;

namespace app {
struct Settings;
}

namespace gui {

class WindowHost;

class SetupWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SetupWindow(WindowHost& program);
  void Refresh();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // A text entry of the settings.
  QLineEdit* Entry(QWidget* parent, const QString& name, Twips place,
                   std::function<std::string&(app::Settings&)> field, Qt::Alignment align = Qt::AlignLeft);
  // An option button or check box that is set while `isSet` holds and makes it hold when
  // clicked.
  void Choice(QAbstractButton* button, const QString& name, Twips place, std::function<bool(const app::Settings&)> isSet,
              std::function<void(app::Settings&)> choose);
  void Mark(QWidget* parent, int k, Twips place);

  struct TextView {
    QLineEdit* edit;
    std::function<std::string&(app::Settings&)> field;
  };
  struct ChoiceView {
    QAbstractButton* button;
    std::function<bool(const app::Settings&)> isSet;
  };

  WindowHost& program_;
  Binder binder_;  // the question marks
  std::vector<TextView> texts_;
  std::vector<ChoiceView> choices_;
};

}  // namespace gui
