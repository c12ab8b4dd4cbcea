// Fuzz target: "StarNames.dat". Whatever the bytes, the items are read and the chart's
// search decodes the ones it may use.
#include "catalog/catalogues.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto path = fuzz::PutFile("StarNames.dat", data, size);
  auto loaded = catalog::LoadStarNames(path);
  for (bool lesser : {false, true}) {
    std::size_t n = catalog::StarNameSearchLength(loaded.items, lesser);
    fuzz::Require(n <= loaded.items.size());
    for (std::size_t i = 0; i < n; ++i) fuzz::Require(catalog::DecodeStarName(loaded.items[i]).has_value());
  }
  return 0;
}
