// Night mode: every window, picture and message box in dim red on black, as planetarium
// programs do, so that the observer at the telescope keeps the eyes adapted to the dark.
//
// The controls keep their meaning: a control whose day colour is a colour of state (the
// green of a registered row or a chosen button, the magnitude colours of the event
// buttons, the warning colours) shows a red back as bright as that colour, with black
// text; the greys and white of the window face become near black, with dim red text.
// Pictures keep their drawing and show its brightness in red.
#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>

namespace platform {

void SetNightMode(bool on);
bool NightMode();

// The back and text colours a control shows at night for its day colours.
QColor NightBack(const QColor& day);
QColor NightFore(const QColor& dayBack);
// The text of a control without a back of its own (on the window's face or on a picture):
// dark text turns dim red, light text keeps its brightness in red.
QColor NightText(const QColor& day);
// A picture's colour at night: its brightness in dim red.
QColor NightLight(const QColor& day);
// `image` with every pixel turned to its night light.
void ToNightLight(QImage& image);
// `image` drawn in ink (a button's picture) with every pixel turned to its night text.
void ToNightInk(QImage& image);
// The palette of the windows at night (faces, boxes, lists, message boxes).
QPalette NightPalette();

}  // namespace platform
