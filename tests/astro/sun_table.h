// Test support: fills AstroState::PlanetTable with the Sun's 50 terms from the source
// table the series file is built from, so that the Sun tests do not depend on the file.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "astro/astro_state.h"
#include "gtest/gtest.h"

namespace astro::test_support {

inline const char* SunTermsPath() { return STARWICK_DATA_DIR "/source/ephemeris/sun_terms.csv"; }

// Reads the rows "l,r,alpha,nu" after the '#' comment lines and the header line.
// Returns the number of rows read; a test asserts it is 50.
inline int LoadSunTable(AstroState& s) {
  std::ifstream in(SunTermsPath());
  std::string line;
  bool headerSeen = false;
  int row = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (!headerSeen) {
      headerSeen = true;
      continue;
    }
    if (row >= 50) return row + 1;
    std::istringstream items(line);
    std::string item;
    for (int k = 0; k < 4 && std::getline(items, item, ','); ++k) s.PlanetTable[row][k] = std::stod(item);
    ++row;
  }
  return row;
}

// A state with the Sun table loaded, for fixtures.
inline AstroState StateWithSunTable() {
  AstroState s;
  EXPECT_EQ(LoadSunTable(s), 50) << SunTermsPath();
  return s;
}

}  // namespace astro::test_support
