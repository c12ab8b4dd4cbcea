// Fuzz target: "Starwick.ini". Whatever the bytes, the settings are read and the working
// values derived from them are numbers the chart can use.
#include <cmath>

#include "app/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::PutFile("Starwick.ini", data, size);
  fuzz::Program p;
  app::ApplySettings(p.s, p.io);
  fuzz::Require(std::isfinite(p.s.FrameWidth) && std::isfinite(p.s.FrameHeight));
  fuzz::Require(p.s.ScopeIndex >= 0 && p.s.ScopeIndex < 6 && p.s.CameraIndex >= 0 && p.s.CameraIndex < 3);
  return 0;
}
