/*
 * Turns Qt mouse, modifier and key events into the program's numeric codes, and twips into window
 * pixels. Button and shift codes are bit sums built flag by flag. Key codes come from range
 * arithmetic and fixed tables, with keypad keys tried first. A file-level layout scale, set
 * through SetLayoutScale, is read by every later TwipsToPixels call.
 */
#include "qt/qt_events.h"

#include <QKeyEvent>
#include <cmath>

#include "qt/qt_text.h"

namespace platform {

// Wraps the single button as a flag set, so a lone button gets the same bits as in
// MouseButtonsCode: RightButton gives 2.
int MouseButtonCode(Qt::MouseButton button) { return MouseButtonsCode(Qt::MouseButtons(button)); }

int MouseButtonsCode(Qt::MouseButtons buttons) {
  int code = 0;
  // The bits add up, so left and middle held together give 1 | 4 = 5. Buttons other than these
  // three add nothing.
  if (buttons & Qt::LeftButton) code |= 1;
  if (buttons & Qt::RightButton) code |= 2;
  if (buttons & Qt::MiddleButton) code |= 4;
  return code;
}

int ShiftState(Qt::KeyboardModifiers modifiers) {
  int state = 0;
  if (modifiers & Qt::ShiftModifier) state |= 1;
  if (modifiers & Qt::ControlModifier) state |= 2;
  if (modifiers & Qt::AltModifier) state |= 4;
  return state;
}

int VirtualKeyCode(const QKeyEvent& event) {
  const int key = event.key();
  // Keypad keys are checked first, so the keypad plus gives 107 while the main plus falls through
  // to 187. Keypad 5 gives 96 + 5 = 101. A keypad key outside this list takes the general mapping
  // below.
  if (event.modifiers() & Qt::KeypadModifier) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return 96 + (key - Qt::Key_0);
    switch (key) {
      case Qt::Key_Asterisk: return 106;
      case Qt::Key_Plus: return 107;
      case Qt::Key_Minus: return 109;
      case Qt::Key_Period: return 110;
      case Qt::Key_Slash: return 111;
      case Qt::Key_Enter: return 13;
      default: break;
    }
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 65 + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return 48 + (key - Qt::Key_0);
  // Function keys count on from 112: F1 is 112 and F24 is 135.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Slash: return 191;
    default: return 0;
  }
}

int KeyAsciiCode(const QKeyEvent& event) {
  // These keys give their codes whatever text the event carries.
  switch (event.key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
  }
  const QString typed = event.text();
  if (typed.size() != 1) return 0;
  const std::string bytes = FromQString(typed);
  // A '?' from any character other than '?' itself is taken as a character the code page could not
  // hold, and gives 0.
  if (bytes.size() != 1 || (bytes[0] == '?' && typed != "?")) return 0;
  return static_cast<unsigned char>(bytes[0]);
}

namespace {
double layoutScale = 1;
}  // namespace

// Rounds to the nearest pixel, with halves away from zero: 1500 twips at scale 0.8 give 1500 / 15
// * 0.8 = 80.
int TwipsToPixels(int twips) { return static_cast<int>(std::lround(twips / 15.0 * layoutScale)); }

// A zero or negative scale falls back to 1.
void SetLayoutScale(double scale) { layoutScale = scale > 0 ? scale : 1; }
double LayoutScale() { return layoutScale; }

}  // namespace platform
