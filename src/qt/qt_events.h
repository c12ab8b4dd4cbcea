// Mouse buttons, shift states and key codes of Qt events in the terms of the program's
// handlers: buttons 1 left, 2 right, 4 middle; shift state 1 Shift, 2 Ctrl, 4 Alt, added;
// key codes of the Windows keyboard (13 Enter, 37..40 the arrows, 106 the keypad "*",
// 111 the keypad "/", 65..90 the letters, 112.. the function keys). Lengths in twips
// become pixels at 15 twips a pixel.
#pragma once

#include <Qt>

class QKeyEvent;

namespace platform {

int MouseButtonCode(Qt::MouseButton button);
int MouseButtonsCode(Qt::MouseButtons buttons);
int ShiftState(Qt::KeyboardModifiers modifiers);
// The key code of a key event; 0 for a key the program has no code for.
int VirtualKeyCode(const QKeyEvent& event);
// The character code of a typed character as the KeyPress handlers take it (Windows-1252;
// 8 Backspace, 13 Enter); 0 when the key types nothing the code page holds.
int KeyAsciiCode(const QKeyEvent& event);

// Window pixels of a design place in twips: 15 twips a pixel at the layout scale 1.
int TwipsToPixels(int twips);
// The layout scale of the windows: below 1 when the screen is too small for the design
// (at the user's --scale), so that every window, its pictures and its fonts shrink to fit.
// Set once, before the windows are built.
void SetLayoutScale(double scale);
double LayoutScale();

}  // namespace platform
