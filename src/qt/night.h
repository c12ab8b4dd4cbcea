// Night mode: every window, picture and message box in dim red on black, as planetarium
// programs do, so that the observer at the telescope keeps the eyes adapted to the dark.
//
// Text stands at least 4.5:1 against its back. A control whose day colour is a bright
// colour of state (the green of a registered row or a chosen button, the ratings, the
// warning colours) shows a lit red back with black text; the greys and white of the window
// face become near black, with red text. Colours that told states apart by hue alone can
// no longer do so: such controls carry a mark as well. Pictures keep their drawing and
// show its brightness in dim red.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>

namespace platform {

void SetNightMode(bool on);
bool NightMode();

// `font` drawn without smoothing at night: a smoothed stroke of a small text never reaches the
// text's full red, and the full red is what stands 4.5:1 against the dark faces.
void SetNightFont(QFont& font);
// Every widget's font, and the application's, for the night mode in force.
void ApplyNightFonts();

// The back and text colours a control shows at night for its day colours.
QColor NightBack(const QColor& day);
QColor NightFore(const QColor& dayBack);
// The text of a control without a back of its own (on the window's face or on a picture):
// dark text turns dim red, light text keeps its brightness in red.
QColor NightText(const QColor& day);
// The contrast ratio of two colours (1 to 21), from their relative luminances as the
// accessibility guidelines define them.
double ContrastRatio(const QColor& a, const QColor& b);
// `text`, made lighter or darker as little as needed to stand `ratio`:1 against `back`.
QColor Legible(const QColor& text, const QColor& back, double ratio = 4.5);
// A picture's colour at night: its brightness in dim red.
QColor NightLight(const QColor& day);
// A picture's pixel at night on a picture whose back (its sky) is `back`: what is no
// brighter than the back keeps its night light; what is brighter is lifted toward the full
// red, steeply at first, so that the picture's lines stand 3:1 against its dark back while
// the back itself stays as dark as before.
QColor NightPictureLight(const QColor& day, const QColor& back);
// `image` with every pixel turned to its night light on the back `back`.
void ToNightLight(QImage& image, const QColor& back);
// `image` in pure red: each pixel keeps the brightness of its brightest colour, and its
// transparency.
void ToPureRed(QImage& image);
// `image` drawn in ink (a button's picture) with every pixel turned to its night text.
void ToNightInk(QImage& image);
// The palette of the windows at night (faces, boxes, lists, message boxes).
QPalette NightPalette();

}  // namespace platform
