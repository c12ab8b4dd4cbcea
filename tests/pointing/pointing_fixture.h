// A selected event ready for the pointing: the series file, a site, a target, the event
// time and the bright-object table of the shipped "Star.dat" near the target's
// declination, in a working directory of its own that holds an events file.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "app/main_state.h"
#include "app/services.h"
#include "astro/constants.h"
#include "astro/series_file.h"
#include "astro/time.h"
#include "catalog/catalogues.h"
#include "handlers/pointing_handlers.h"
#include "platform/clock.h"
#include "platform/scripted_dialogs.h"
#include "pointing/modes.h"
#include "pointing/place.h"
#include "support/temp_dir.h"

namespace core {
// The mode's number in test messages.
inline std::ostream& operator<<(std::ostream& out, Alignment mode) { return out << static_cast<int>(mode); }
}  // namespace core

namespace pointing_test {

using core::Alignment;

struct EventSetting {
  double raHours, decDeg;   // target, J2000
  float latitude, longitude;
  int year, month, day, hour, minute, second;
};

// A winter evening in England: a target rising in the south-east, 50 degrees up.
inline constexpr EventSetting kSouthernTarget{5.5, 22.0, 51.0f, 0.0f, 2024, 2, 10, 18, 30, 0};

class PointingFixture : public ::testing::Test {
 protected:
  PointingFixture() : clock_({2024, 1, 1, 12, 0, 0}), io{dialogs, clock_} {
    std::ofstream(dir_.path() / "Events.dat") << "1\r\n";
    s.workDir = dir_.path();
  }

  // The state the site list leaves for the event, without the Moon and planet rows.
  void SelectEvent(const EventSetting& e) {
    std::string error;
    ASSERT_TRUE(astro::LoadSeries(s, std::filesystem::path(STARWICK_DATA_DIR) / "Planet.dat", &error)) << error;
    s.EventCount = 1;
    s.ShownMonthEventCount = 1;  // a month with the event is laid out
    s.DeltaT = astro::DeltaTForYear(e.year);
    s.SiteLatitude = e.latitude;
    s.SiteLongitude = e.longitude;
    s.TargetRA = e.raHours;
    s.TargetDec = e.decDeg;
    astro::WorkDate& w = s.workDate;
    w.Year = e.year, w.Month = e.month, w.Day = e.day, w.Hour = e.hour, w.Minute = e.minute, w.Second = e.second;
    astro::CALJUL(w);
    s.EventJD = w.JD;
    astro::JULCAL(w);
    s.form1.UTdate.caption = w.DateText;
    s.form1.UTtime.caption = w.TimeText;
    s.form1.Nav[8].caption = w.DateText + "  " + w.TimeText;
    pointing::Place app = pointing::ToApparent(s, e.raHours / astro::kHoursPerRad, e.decDeg / astro::kDegPerRad, s.EventJD);
    s.TargetAppRA = app.ra * astro::kHoursPerRad;
    s.TargetAppDec = app.dec * astro::kDegPerRad;
    LoadStarTable();
    s.AlignJD = 0;
  }

  // The southern target (18:30:00 UT) solved in alignment mode `mode` at the 32 degree
  // chart, the first star chosen and aligned an hour before the event.
  void Start(Alignment mode) {
    SelectEvent(kSouthernTarget);
    s.ChartPixelsPerDegree = 8400.0f / 32;
    s.ChartBoxWidth = 8400;
    SolveFirstStar(mode);
  }

  // The selected event solved in alignment mode `mode` at the site's event time, the first
  // star chosen and aligned an hour before the event.
  void SolveFirstStar(Alignment mode) {
    s.AlignmentMode = mode;
    s.TimeSource = app::TimeFrom::SiteEvent;
    pointing::ApplyPointingTime(s, io, false);
    pointing::SelectFirstStar(s, 0);
    s.AlignJD = s.EventJD - 0.04;
    pointing::RecomputePointing(s, io);
  }

  // Star.dat records within 24 degrees of the target's declination, in file order.
  void LoadStarTable() {
    auto stars = catalog::LoadBrightStars(std::filesystem::path(STARWICK_DATA_DIR) / "Star.dat");
    ASSERT_TRUE(stars.problem.empty()) << stars.problem;
    s.StarTable.clear();
    for (const auto& star : stars.items) {
      if (std::fabs(star.DecDegrees() - s.TargetDec) > 24) continue;
      s.StarTable.push_back({static_cast<float>(star.RaDegrees() / astro::kDegPerRad),
                             static_cast<float>(star.DecDegrees() / astro::kDegPerRad),
                             static_cast<float>(star.Magnitude()), static_cast<float>(star.ColourIndex()), 0, 0, 0});
    }
    s.StarCount = static_cast<int>(s.StarTable.size()) - 1;
  }

  app::MainState s;
  platform::ScriptedDialogs dialogs;

 protected:
  platform::FixedClock clock_;  // tests may move it

 public:
  app::Services io;

 private:
  testing_support::TempDir dir_;
};

}  // namespace pointing_test
