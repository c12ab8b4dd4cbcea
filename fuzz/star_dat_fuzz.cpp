// Fuzz target: "Star.dat". Whatever the bytes, every whole record is read, and the stars
// come out in right-ascension order with finite positions.
#include <cmath>

#include "catalog/catalogues.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto path = fuzz::PutFile("Star.dat", data, size);
  auto loaded = catalog::LoadBrightStars(path);
  fuzz::Require(loaded.items.size() == size / catalog::kBrightStarRecordSize);
  for (std::size_t i = 0; i < loaded.items.size(); ++i) {
    const auto& star = loaded.items[i];
    fuzz::Require(std::isfinite(star.RaDegrees()) && std::isfinite(star.DecDegrees()));
    if (i > 0) fuzz::Require(loaded.items[i - 1].raField <= star.raField);
  }
  return 0;
}
