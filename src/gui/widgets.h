// The kinds of widget the windows are built from, in the look of the program: fonts,
// button styles, the question marks and the pictures of the picture buttons.
#pragma once

#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <functional>
#include <QPushButton>
#include <QString>
#include <QStyle>

namespace gui {

// The face of the windows: the grey the controls' models take as their back colour, or at
// night the dark red face of the night palette. Called again when the night mode changes.
void SetWindowFace(QWidget* window);

// The style of the program's windows (Fusion, with option indicators that show at night).
// The application owns it once set.
QStyle* MakeWindowStyle();

// The dynamic property of an option button that holds its number of marks (MagnitudeMarks).
inline constexpr const char* kMarksProperty = "starwickMarks";

// Room the window manager's frame and title bar take around a window before it is shown.
inline const QMargins kAssumedFrame{4, 30, 4, 4};

// The windows' own font ("MS Sans Serif" of the design) and its size in points.
inline constexpr double kWindowFontSize = 7.5;
QFont WindowFont(double pointSize = kWindowFontSize, bool bold = false);
// The fixed-pitch OEM font of the site list, its headings and the editor's site rows.
QFont TerminalFont(double pointSize);

// A push button that keeps its back colour in every style (the program colours its
// buttons to show state).
QPushButton* MakeButton(QWidget* parent, const QString& caption = {});
// A graphical option button: a push button that stays down while its model's value is 1.
QPushButton* MakeOptionButton(QWidget* parent);
// A label; `framed` draws the sunken box of a value field.
QLabel* MakeLabel(QWidget* parent, const QString& caption = {}, bool framed = false,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A question mark: a small bold "?" that is clicked like a button.
class QuestionMark : public QLabel {
  Q_OBJECT
 public:
  explicit QuestionMark(QWidget* parent);
 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// A label that reports a mouse press with the button and shift state of the program's
// handlers (the editor's site names).
class PressLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
 signals:
  void mouseDown(int button, int shift);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// A text box that reports gaining and losing the focus after it has taken or given it up
// itself (so that a handler's selection stands, also after a click into it), and passes
// typed keys to a filter first. Returning to the window from another one is not reported.
class TextBox : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;
  // Called with each typed key (the program's character code); true when the filter took
  // the key, which the box then does not type.
  std::function<bool(int key)> keyFilter;
 signals:
  void gotFocus();
  void lostFocus();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressForFocus_ = false;  // the next left press is the one that gave the focus
  bool swallowing_ = false;     // that press is held until its release
};

// The pictures of the picture buttons and arrows, by the names the program gives them
// ("Image5" .. "Image22" the chart toggles off and on, "Image13"/"Image14" the list's
// move button, "Arrow0" .. "Arrow3" the time arrows, "CopyDown" the editor's copy button, "Up", "Dn", "Lt", "Rt" the offset
// arrows, "Direction0"/"Direction1" and their highlighted forms). Null for other names.
QIcon Picture(const QString& name, int sizePixels);

}  // namespace gui
