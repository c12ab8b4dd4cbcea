// Colours of controls and pictures, RGB with each part 0..255.
#pragma once

#include <cstdint>

namespace core {

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Limits each part to 0..255, as every colour of the program is.
constexpr Rgb RgbClamped(int r, int g, int b) {
  auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  return Rgb{clamp(r), clamp(g), clamp(b)};
}

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRegisteredGreen{80, 255, 148};  // active choice, toggle on, registered row
constexpr Rgb kButtonGrey{192, 192, 192};      // inactive or past choice
constexpr Rgb kToggleOff{224, 224, 224};       // a toggle or button that is off

}  // namespace core
