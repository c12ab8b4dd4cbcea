// Small events files for the tests.
#pragma once

#include <string>
#include <vector>

#include "app/main_state.h"
#include "support/harness.h"

namespace testing_support {

// One event block: the designation, the date and time of every site, the number of sites.
inline std::vector<std::string> Block(const std::string& name, const std::string& date, const std::string& time,
                                      int sites = 1, const std::string& starMag = "11.2") {
  // Nine header lines, the last of them the site count, then seven lines per site: sites = 2 gives
  // 23 lines.
  std::vector<std::string> lines = {name, "14.5", "3.2", "05 34 12.8", "+12 30 00", starMag, "85", "2",
                                    std::to_string(sites)};
  for (int k = 0; k < sites; ++k) {
    std::string site = "Site " + std::to_string(k);
    // Site names are padded with blanks to 26 characters.
    site.resize(26, ' ');
    // Each site gets its own distance, +0, +1 and so on, and all share the same date and time.
    lines.insert(lines.end(), {site, "-33.8688", "151.2093", "+" + std::to_string(k), "50", date, time});
  }
  return lines;
}

inline std::vector<std::string> EventsLines(const std::vector<std::vector<std::string>>& blocks) {
  // The first line is the number of blocks, followed by the blocks one after another.
  std::vector<std::string> lines = {std::to_string(blocks.size())};
  for (const auto& b : blocks) lines.insert(lines.end(), b.begin(), b.end());
  return lines;
}

inline std::string EventsText(const std::vector<std::vector<std::string>>& blocks) {
  // The same lines joined by Crlf, so a test can change single lines through EventsLines before
  // joining them.
  return Crlf(EventsLines(blocks));
}

// Fills the editor with an event of `sites` registered rows at `date` and `time`.
inline void FillEditor(app::MainState& s, const std::string& name, const std::string& date, const std::string& time,
                       int sites = 1) {
  // The header values match Block's, so an editor filled here holds the same event that Block
  // builds from the same arguments.
  app::Form1& f = s.form1;
  f.ObjectName.caption = name;
  f.ObjectMag.caption = "14.5";
  f.Duration.caption = "3.2";
  f.RAhh.caption = "05";
  f.RAmm.caption = "34";
  f.RAss.caption = "12.8";
  f.DECdd.caption = "+12";
  f.DECmm.caption = "30";
  f.DECss.caption = "00";
  f.StarMag.caption = "11.2";
  f.SiteProb[10].caption = "85";
  f.Uncertainty.caption = "2";
  // Every row is cleared first, so rows from an earlier fill do not stay registered; sites = 0
  // leaves none, which the writers refuse.
  for (auto& row : s.EditorSites) row = {};
  for (int k = 0; k < sites; ++k) {
    std::string site = "Site " + std::to_string(k);
    site.resize(26, ' ');
    s.EditorSites[k] = {site, "-33.8688", "151.2093", "+" + std::to_string(k), "50", date, time};
  }
}

}  // namespace testing_support
