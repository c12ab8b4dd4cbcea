#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "astro/constants.h"
#include "astro/moon.h"
#include "astro/time.h"
#include "catalog/catalogues.h"
#include "core/numeric.h"
#include "core/text1252.h"
#include "events/event_view.h"
#include "events/navigator.h"
#include "events/site_list.h"
#include "handlers/modes_handlers.h"
#include "handlers/navigator_handlers.h"
#include "handlers/site_list_handlers.h"
#include "pointing/pointing.h"
#include "pointing/exposure.h"
#include "selection_fixture.h"

namespace {

using namespace testing_support;

const std::string kDeg(1, core::kDegreeSign);

std::string Pad(const std::string& text, std::size_t width) {
  std::string out = text;
  out.resize(width, ' ');
  return out;
}

// Writes a Star.dat of stars given as (right ascension, declination, magnitude) in degrees.
void WriteStars(Harness& h, const std::vector<std::array<double, 3>>& stars) {
  std::string bytes;
  for (const auto& [ra, dec, mag] : stars) {
    unsigned char record[catalog::kBrightStarRecordSize];
    catalog::CatalogueStar star;
    star.raField = catalog::RaFieldFromUnits(std::llround(ra * 1e7));
    star.decField = catalog::DecFieldFromUnits(std::llround(dec * 1e7));
    star.magnitude = static_cast<std::int16_t>(std::lround(mag * 100));
    star.secondMagnitude = static_cast<std::int16_t>(star.magnitude + 65);
    catalog::EncodeBrightStarRecord(star, record);
    bytes.append(reinterpret_cast<const char*>(record), sizeof record);
  }
  h.Write("Star.dat", bytes);
}

// Four sites with positive, zero and negative distances and three-digit probabilities,
// near midnight UT at longitudes near 0 two days before a new Moon: Sun and Moon are far
// below the horizon everywhere.
EventLines MidnightEvent() {
  EventLines e;
  e.name = "(4337) Arecibo";
  e.objectMag = "14.0";
  e.starMag = "12.0";
  e.dec = "-05 20 30";
  e.probability = "100";
  e.sites = {
      {Pad("Alpha Observatory", 26), "0.8", "-3.0", "+12", "100", "2024-01-09", "00:10:00"},
      {Pad("Beta", 26), "0.3", "-2.0", "+0", "100", "2024-01-09", "00:10:04"},
      {"Gamma Station With A Long Name", "-0.2", "2.0", "-4", "99", "2024-01-09", "00:10:09"},
      {Pad("Delta", 26), "-0.9", "3.5", "-20", "5", "2024-01-09", "00:10:15"},
  };
  return e;
}

TEST(SiteList, RowsAreExactStringsWithTheCentralLineBeforeTheFirstNegativeDistance) {
  SelectionHarness h({Block(MidnightEvent())});
  h.s.form3.settings.SiteLat = "-0.1";  // nearest: Gamma, below the central line
  h.s.form3.settings.SiteLong = "2.1";
  h.ShowMonthOf(1);

  const std::vector<std::string> expected = {
      "   Alpha Observatory              +12   100%    00:10:00    ---    ---",
      "   Beta                            +0   100%    00:10:04    ---    ---",
      "   Central Line-------------------------100%--------------------------",
      "   Gamma Station With A Long       -4    99%    00:10:09    ---    ---",
      "   Delta                          -20     5%    00:10:15    ---    ---",
  };
  EXPECT_EQ(h.s.form1.SiteList.items, expected);
  EXPECT_EQ(h.s.CentralRow, 2);
  EXPECT_EQ(h.s.CurrentSite, 2);
  EXPECT_EQ(h.s.form1.SiteList.listIndex, 3);
  EXPECT_TRUE(h.s.form1.SiteList.visible);
  EXPECT_TRUE(h.s.ListClickActive);

  // The columns that the printed chart reads by position.
  const std::string& row = expected[0];
  EXPECT_EQ(row.substr(3, 26), Pad("Alpha Observatory", 26));
  EXPECT_EQ(row.substr(32, 5), "  +12");
  EXPECT_EQ(row.substr(40, 4), "100%");
  EXPECT_EQ(row.substr(59, 4), " ---");
  EXPECT_EQ(row.substr(66, 4), " ---");

  EXPECT_EQ(h.s.form1.Frame5.caption, "4 Sites");
  EXPECT_EQ(h.s.form1.Sit[2].caption, "UTC \xB1" "3s");
  EXPECT_EQ(h.s.UncertaintyText, "\xB1" "3s");
  EXPECT_EQ(h.s.form1.Nav[7].caption, "Tue");
  EXPECT_EQ(h.s.form1.Nav[8].caption, "2024-01-09  00:10:09");
  EXPECT_EQ(h.s.form1.Nav[4].caption, "3.2");
}

TEST(SiteList, ChoosingTheCentralLineRowChoosesANeighbour) {
  SelectionHarness h({Block(MidnightEvent())});
  h.ShowMonthOf(1);
  events::SelectSiteListRow(h.s, h.io, 2);  // the central line, sites below it
  EXPECT_EQ(h.s.form1.SiteList.listIndex, 3);
  EXPECT_EQ(h.s.CurrentSite, 2);
  EXPECT_EQ(h.s.form1.Nav[8].caption, "2024-01-09  00:10:09");
  EXPECT_FLOAT_EQ(h.s.SiteLatitude, -0.2f);
  EXPECT_FLOAT_EQ(h.s.SiteLongitude, 2.0f);
  astro::WorkDate w;
  w.Year = 2024, w.Month = 1, w.Day = 9, w.Hour = 0, w.Minute = 10, w.Second = 9;
  astro::CALJUL(w);
  EXPECT_DOUBLE_EQ(h.s.EventJD, w.JD);

  events::SelectSiteListRow(h.s, h.io, 4);
  EXPECT_EQ(h.s.CurrentSite, 3);

  // Every distance zero or positive: the central line is last, and the row above is chosen.
  EventLines e = MidnightEvent();
  e.sites[2].distance = "+4";
  e.sites[3].distance = "+20";
  SelectionHarness all({Block(e)});
  all.ShowMonthOf(1);
  ASSERT_EQ(all.s.CentralRow, 4);
  EXPECT_EQ(all.s.form1.SiteList.items.back().substr(0, 15), "   Central Line");
  events::SelectSiteListRow(all.s, all.io, 4);
  EXPECT_EQ(all.s.form1.SiteList.listIndex, 3);
  EXPECT_EQ(all.s.CurrentSite, 3);
}

TEST(SiteList, RowTextsAndTheCentralLineProbability) {
  struct Case {
    const char *distance, *probability, *moon, *sun, *tail;
  };
  const Case cases[] = {
      {"+12", "100", " ---", " ---", "  +12   100%    21:07:30    ---    ---"},
      {"-4", "5", "12", "-17.9", "   -4     5%    21:07:30     12   -17.9"},
      {"0", "50", "-4.9", "5.3", "    0    50%    21:07:30   -4.9     5.3"},
      {"+123456", "1000", "0.0", "0.0", "+123456   1000%    21:07:30    0.0    0.0"},
      {"-1", "99", "8.1", "68.0", "   -1    99%    21:07:30    8.1    68.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(events::SiteRow("Site", c.distance, c.probability, "21:07:30", c.moon, c.sun),
              "   " + Pad("Site", 26) + "   " + c.tail);
  }
  EXPECT_EQ(events::CentralLineRow("85"), "   Central Line" + std::string(25, '-') + "-85%" + std::string(26, '-'));
  EXPECT_EQ(events::CentralLineRow("100"), "   Central Line" + std::string(25, '-') + "100%" + std::string(26, '-'));
  EXPECT_EQ(events::CentralLineRow("7"), "   Central Line" + std::string(25, '-') + "--7%" + std::string(26, '-'));

  EXPECT_EQ(events::SunAltitudeText(-18.5), " ---");
  EXPECT_EQ(events::SunAltitudeText(-17.9), "-17.9");
  EXPECT_EQ(events::SunAltitudeText(-18.0), "-18.0");
  EXPECT_EQ(events::SunAltitudeText(0.04), "0.0");
}

TEST(SiteList, DefaultGotoTimeIsTheLastFiveMinuteMarkFifteenMinutesBefore) {
  const std::pair<const char*, const char*> cases[] = {
      {"21:07:30", "20:50:00"}, {"21:09:59", "20:50:00"}, {"21:10:00", "20:55:00"},
      {"21:10:01", "20:55:00"}, {"00:14:59", "23:55:00"},
  };
  for (auto [event, expected] : cases) {
    SCOPED_TRACE(event);
    EventLines e;
    e.sites = {{"Site", "0", "0", "+1", "50", "2024-03-12", event}};
    SelectionHarness h({Block(e)});
    h.ShowMonthOf(1);
    EXPECT_EQ(h.s.form1.UTtime.caption, expected);
    EXPECT_EQ(h.s.form1.UTdate.caption, std::string(event) < "00:15:00" ? "2024-03-11" : "2024-03-12");
    EXPECT_LE(h.s.GotoJD, h.s.EventJD - 15.0 / 1440 + 1e-9);
  }
}

TEST(SiteList, DetailsOfTheSelectedEvent) {
  EventLines e = MidnightEvent();
  e.ra = "05 34 12.8";
  SelectionHarness h({Block(e)});
  h.ShowMonthOf(1);

  EXPECT_DOUBLE_EQ(h.s.TargetRA, 5 + 34 / 60.0 + 12.8 / 3600);
  EXPECT_DOUBLE_EQ(h.s.TargetDec, -(5 + 20 / 60.0 + 30 / 3600.0));
  // Annual precession at 5.6 h, -5.3 deg: 2.95 s of time and 2.27" north; nutation and
  // aberration stay within the tolerances.
  EXPECT_NEAR(h.s.TargetAppRA - h.s.TargetRA, 24 * 2.95 / 3600, 0.001);
  EXPECT_NEAR(h.s.TargetAppDec - h.s.TargetDec, 24 * 2.27 / 3600, 0.008);

  EXPECT_NEAR(h.s.CombinedMagnitude, 11.84, 1e-9);
  EXPECT_EQ(h.s.form1.Nav[2].caption, "11.84-14.00");
  EXPECT_DOUBLE_EQ(h.s.EventDuration, 3.2);

  // A 20' frame at -5.3 deg: 80 s drift, a 60 s exposure.
  EXPECT_FLOAT_EQ(h.s.FrameDriftTime, 80);
  EXPECT_FLOAT_EQ(h.s.ExposureLength, 60);
  EXPECT_EQ(h.s.form1.Exposure[3].caption, "60");
  EXPECT_EQ(h.s.AlignJD, 0);  // nothing selected the pointing's time yet (no alignment mode)
  EXPECT_TRUE(h.s.form1.SaveMod.enabled);
  EXPECT_EQ(h.s.SelectedBlock, 1);
}

TEST(SiteList, DesignationFontByLength) {
  for (auto [name, size] : {std::pair{"1234567890123456", 10.0}, std::pair{"12345678901234567", 8.0}}) {
    EventLines e;
    e.name = name;
    e.sites = {{"Site", "0", "0", "+1", "50", "2024-03-12", "01:00:00"}};
    SelectionHarness h({Block(e)});
    h.ShowMonthOf(1);
    EXPECT_EQ(h.s.form1.Nav[0].caption, name);
    EXPECT_EQ(h.s.form1.Nav[0].fontSize, size) << name;
  }
}

TEST(SiteList, ApparentPlaceText) {
  struct Case {
    double ra, dec;
    std::string text;
  };
  const Case cases[] = {
      {5.5, 12.5, "05h 30m 00.0s  +12" + kDeg + " 30' 00\""},
      {1 + 2 / 60.0 + 3.26 / 3600, -(10 + 20 / 60.0 + 30.6 / 3600), "01h 02m 03.3s  -10" + kDeg + " 20' 31\""},
      {1 + 2 / 60.0 + 3.24 / 3600, -(10 + 20 / 60.0 + 29.4 / 3600), "01h 02m 03.2s  -10" + kDeg + " 20' 29\""},
      {1 + 59 / 60.0 + 59.97 / 3600, 0, "02h 00m 00.0s  +00" + kDeg + " 00' 00\""},
      {23 + 59 / 60.0 + 59.96 / 3600, -0.00001, "00h 00m 00.0s  -00" + kDeg + " 00' 00\""},
  };
  for (const Case& c : cases) EXPECT_EQ(events::ApparentPlaceText(c.ra, c.dec), c.text);
}

TEST(SiteList, CombinedMagnitudeAndDriftScanDefaults) {
  EXPECT_NEAR(events::CombinedMagnitude(12.0, 14.0), 11.84, 1e-12);
  EXPECT_NEAR(events::CombinedMagnitude(10.0, 10.0), 9.25, 1e-12);

  struct Case {
    float width;
    double dec;
    int margin;
    float drift, exposure;
  };
  const Case cases[] = {
      {20, 0, 4, 80, 60},    // room for a minute
      {15, 0, 4, 60, 50},    // 60 > 60 - 8: whole tens within the margin
      {10, 0, 3, 40, 34},    // a narrow frame: even seconds within the margin
      {8, 0, 3, 32, 26},
      {20, -45, 4, 112, 60}, // slower drift away from the equator
  };
  for (const Case& c : cases) {
    events::DriftScanDefaults d = events::DriftScanDefaultsFor(c.width, c.dec, c.margin);
    EXPECT_EQ(d.frameDriftTime, c.drift) << c.width << " " << c.dec;
    EXPECT_EQ(d.exposureLength, c.exposure) << c.width << " " << c.dec;
  }
}

TEST(StarTable, KeepsStarsNearTheTargetsDeclinationInFileOrder) {
  SelectionHarness h;
  WriteStars(h, {{10, 0, 3.5}, {50, 30, 2}, {100, -23.9, 4}, {150, 24.5, 1}, {200, 10, 5.25}, {300, -30, 2}});
  h.s.TargetDec = 0;
  ASSERT_TRUE(events::LoadStarTable(h.s, h.io));
  ASSERT_EQ(h.s.StarCount, 2);
  const double ras[] = {10, 100, 200}, decs[] = {0, -23.9, 10}, mags[] = {3.5, 4, 5.25};
  for (int r = 0; r <= 2; ++r) {
    EXPECT_NEAR(h.s.StarTable[r][0], ras[r] / astro::kDegPerRad, 1e-6);
    EXPECT_NEAR(h.s.StarTable[r][1], decs[r] / astro::kDegPerRad, 1e-6);
    EXPECT_FLOAT_EQ(h.s.StarTable[r][2], static_cast<float>(mags[r]));
    EXPECT_FLOAT_EQ(h.s.StarTable[r][3], 65);
  }
  EXPECT_GE(h.s.StarTable.size(), 17002u);
  EXPECT_TRUE(h.dialogs.messages.empty());

  std::filesystem::remove(h.dir.path() / "Star.dat");
  EXPECT_FALSE(events::LoadStarTable(h.s, h.io));
  EXPECT_EQ(h.s.StarCount, -1);
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_NE(h.dialogs.messages[0].find("Star.dat"), std::string::npos);
  events::LoadStarTable(h.s, h.io);  // the same problem is not shown again
  EXPECT_EQ(h.dialogs.messages.size(), 1u);
}

TEST(StarTable, GrowsBeyondItsUsualRows) {
  SelectionHarness h;
  std::vector<std::array<double, 3>> stars;
  for (int k = 0; k < 17010; ++k) stars.push_back({k * 0.02, 1.0, 6.0});
  WriteStars(h, stars);
  h.s.TargetDec = 0;
  ASSERT_TRUE(events::LoadStarTable(h.s, h.io));
  EXPECT_EQ(h.s.StarCount, 17009);
  h.s.ObjectRow.fill(-1);
  EXPECT_EQ(events::InsertBody(h.s, 1, 6.2, 0, -12), 17010);  // after the last star
  EXPECT_EQ(h.s.StarCount, 17010);
  EXPECT_FLOAT_EQ(h.s.StarTable[17009][0], static_cast<float>(17009 * 0.02 / astro::kDegPerRad));
}

TEST(StarTable, BodiesGoToTheirSortedRowsAndKeepTheirOwn) {
  SelectionHarness h;
  h.s.StarTable.assign(events::kStarTableRows, {});
  for (int r = 0; r < 3; ++r) h.s.StarTable[r] = {0.1f * (r + 1), 0.01f, 2, 50, 0, 0, 0};
  h.s.StarCount = 2;
  h.s.ObjectRow.fill(-1);

  EXPECT_EQ(events::InsertBody(h.s, 1, 0.25, 0.02, -12.5), 2);  // the Moon between two stars
  EXPECT_EQ(events::InsertBody(h.s, 2, 0.22, 0.03, 0.5), 2);    // a planet just before it: same row
  EXPECT_EQ(h.s.ObjectRow[1], 3);
  EXPECT_EQ(events::InsertBody(h.s, 3, 5.0, 0.04, -4), 5);      // beyond every row: appended
  EXPECT_EQ(events::InsertBody(h.s, 4, 0.1, 0.05, 1.2), 0);     // equal to a star's: before it
  EXPECT_EQ(h.s.StarCount, 6);

  const float expectedRa[] = {0.1f, 0.1f, 0.2f, 0.22f, 0.25f, 0.3f, 5.0f};
  for (int r = 0; r <= 6; ++r) EXPECT_FLOAT_EQ(h.s.StarTable[r][0], expectedRa[r]) << r;
  EXPECT_EQ(h.s.ObjectRow[1], 4);
  EXPECT_EQ(h.s.ObjectRow[2], 3);
  EXPECT_EQ(h.s.ObjectRow[3], 6);
  EXPECT_EQ(h.s.ObjectRow[4], 0);
  EXPECT_FLOAT_EQ(h.s.StarTable[4][2], -12.5f);
  EXPECT_FLOAT_EQ(h.s.StarTable[4][3], 100);
  EXPECT_FLOAT_EQ(h.s.StarTable[0][3], 150);
  EXPECT_FLOAT_EQ(h.s.StarTable[1][3], 50);  // the star moved down whole
}

TEST(StarTable, TheSelectionLoadsStarsMoonAndPlanetsInOrder) {
  SelectionHarness h({Block(MidnightEvent())});
  std::vector<std::array<double, 3>> stars;
  for (int k = 0; k < 360; k += 5) stars.push_back({k + 0.5, -5.0 + k % 40, 3.0});
  WriteStars(h, stars);
  h.ShowMonthOf(1);

  int kept = 0;
  for (const auto& star : stars) kept += std::fabs(star[1] - h.s.TargetDec) <= 24;
  EXPECT_EQ(h.s.StarCount, kept - 1 + 7);
  for (int r = 1; r <= h.s.StarCount; ++r) EXPECT_LE(h.s.StarTable[r - 1][0], h.s.StarTable[r][0]) << r;
  EXPECT_EQ(h.s.ObjectRow[0], -1);
  std::vector<int> rows(h.s.ObjectRow.begin() + 1, h.s.ObjectRow.end());
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(std::adjacent_find(rows.begin(), rows.end()), rows.end());
  EXPECT_GE(rows.front(), 0);
  // The Moon's row holds the Moon of the Goto time, which the Moon results keep.
  EXPECT_FLOAT_EQ(h.s.StarTable[h.s.ObjectRow[1]][0], static_cast<float>(h.s.MoonRA));
  EXPECT_FLOAT_EQ(h.s.StarTable[h.s.ObjectRow[1]][2], h.s.MoonMag);
  // The moonlight caption and the Moon column, both of the event time.
  const std::string& moon = h.s.form1.Nav[6].caption;
  EXPECT_EQ(moon[0], ' ');
  EXPECT_NE(moon.find("%  "), std::string::npos);
  EXPECT_EQ(moon.back(), core::kDegreeSign);
  EXPECT_EQ(h.s.MoonAltText, std::vector<std::string>(4, " ---"));
}

}  // namespace

namespace {

// The Sun and Moon columns are worked out for each site's own place at the event, and the
// selection leaves the current site and the Goto time's Moon in the shared fields: one site
// at midnight near longitude 0 and one at noon on the far side of the Earth.
TEST(SiteList, SunAndMoonColumnsOfEachSiteLeaveTheCurrentSiteAndTheGotoMoon) {
  EventLines e = MidnightEvent();
  e.sites = {{Pad("Night", 26), "0.8", "-3.0", "+12", "100", "2024-01-09", "00:10:00"},
             {Pad("Noon", 26), "-10.0", "177.0", "-4", "99", "2024-01-09", "00:10:09"}};
  SelectionHarness h({Block(e)});
  h.ShowMonthOf(1);
  ASSERT_EQ(h.s.SunAltText.size(), 2u);
  EXPECT_EQ(h.s.SunAltText[0], " ---");
  // The noon Sun of 9 January at 10 S, 177 E: declination -22.2, so about 78 degrees up.
  EXPECT_NEAR(core::Val(h.s.SunAltText[1]), 77.8, 1.0);
  // The Moon two days before new stands some 25 degrees from the Sun: set at midnight, high
  // in the noon sky.
  ASSERT_EQ(h.s.MoonAltText.size(), 2u);
  EXPECT_EQ(h.s.MoonAltText[0], " ---");
  EXPECT_NEAR(core::Val(h.s.MoonAltText[1]), core::Val(h.s.SunAltText[1]), 30.0);
  EXPECT_EQ(h.s.SiteLatitude, h.s.CurrentSite == 0 ? 0.8f : -10.0f);
  EXPECT_EQ(h.s.SiteLongitude, h.s.CurrentSite == 0 ? -3.0f : 177.0f);

  // The Moon results are those of the Goto time at the current site; the event's Moon is
  // kept apart for the rating.
  astro::AstroState goto_ = h.s;
  ASSERT_TRUE(astro::MoonPlace(goto_, h.s.GotoJD + h.s.DeltaT));
  EXPECT_EQ(h.s.MoonRA, goto_.MoonRA);
  EXPECT_EQ(h.s.MoonDec, goto_.MoonDec);
  EXPECT_EQ(h.s.MoonIllum, goto_.MoonIllum);
  astro::AstroState event = h.s;
  ASSERT_TRUE(astro::MoonPlace(event, h.s.EventJD + h.s.DeltaT));
  EXPECT_EQ(h.s.EventMoonRA, event.MoonRA);
  EXPECT_EQ(h.s.EventMoonDec, event.MoonDec);
  EXPECT_NE(h.s.EventMoonRA, h.s.MoonRA);
}

}  // namespace

namespace {

// The navigator's and site list's texts as a value, computed from the program alone, read
// the same as the window's controls, after the event is chosen and after a click on another
// site (which recomputes the pointing and its Moon, and leaves the list's rows as made).
TEST(EventView, ComputedFromTheProgramReadsAsTheWindowShowsIt) {
  EventLines e = MidnightEvent();
  e.sites = {{Pad("Night", 26), "0.8", "-3.0", "+12", "100", "2024-01-09", "00:10:00"},
             {Pad("Noon", 26), "-10.0", "177.0", "-4", "99", "2024-01-09", "23:59:58"}};
  SelectionHarness h({Block(e)});
  h.ShowMonthOf(1);
  const auto expectShown = [&h](const char* when) {
    SCOPED_TRACE(when);
    const events::EventView v = events::EventViewOf(h.s);
    const app::Form1& f = h.s.form1;
    EXPECT_EQ(v.monthHeading, f.Frame1.caption);
    EXPECT_EQ(v.monthLine, f.Label42.caption);
    for (int k = 0; k < events::kDetailLabels; ++k) EXPECT_EQ(v.details[k], f.Nav[k].caption) << "Nav(" << k << ")";
    EXPECT_EQ(v.moonlightColour, f.Nav[6].back);
    EXPECT_EQ(v.siteCount, f.Frame5.caption);
    EXPECT_EQ(v.uncertainty, f.Sit[2].caption);
    EXPECT_EQ(v.gotoDate, f.UTdate.caption);
    EXPECT_EQ(v.gotoTime, f.UTtime.caption);
    EXPECT_EQ(v.siteRows, f.SiteList.items);
    EXPECT_EQ(v.chosenRow, f.SiteList.listIndex);
    EXPECT_EQ(v.centralRow, h.s.CentralRow);

    // Written into blank controls, the value gives the same texts.
    app::Form1 blank;
    events::ShowEventView(v, blank);
    EXPECT_EQ(blank.Nav[8].caption, f.Nav[8].caption);
    EXPECT_EQ(blank.SiteList.items, f.SiteList.items);
    EXPECT_EQ(blank.SiteList.listIndex, f.SiteList.listIndex);
  };
  expectShown("event chosen");
  ASSERT_EQ(h.s.form1.Frame1.caption, "1 event for January, 2024");

  const int other = 1 - h.s.CurrentSite;
  events::SelectSiteListRow(h.s, h.io, other + (h.s.CentralRow <= other ? 1 : 0));
  ASSERT_EQ(h.s.CurrentSite, other);
  expectShown("other site chosen");
  // Nav(8) follows the chosen site.
  EXPECT_EQ(events::EventViewOf(h.s).details[8], other == 1 ? "2024-01-09  23:59:58" : "2024-01-09  00:10:00");
}

}  // namespace

namespace {

// In Goto mode the halt stays on the date the frame shows when another site is chosen. A
// halt at the event's time follows the event to the new site's time; a halt the observer
// typed stays at its instant, and is said to come after the event when the new site's
// event is earlier. It never moves to the day before because the new site's event falls a
// few seconds earlier than the time shown.
TEST(SiteList, AnotherSiteKeepsTheGotoHaltOnItsDate) {
  SelectionHarness h({Block(MidnightEvent())});
  h.s.AlignmentMode = core::Alignment::Goto;
  h.ShowMonthOf(1);
  const auto choose = [&h](int site) {
    events::SelectSiteListRow(h.s, h.io, site + (h.s.CentralRow <= site ? 1 : 0));
    ASSERT_EQ(h.s.CurrentSite, site);
  };
  const auto halt = [&h] { return h.s.form1.UTdate.caption + " " + h.s.form1.UTtime.caption; };
  const auto said = [&h] {
    const auto& m = h.dialogs.messages;
    return std::count(m.begin(), m.end(), std::string(pointing::kAfterEventMessage));
  };
  ASSERT_EQ(h.s.CurrentSite, 2);  // Gamma, nearest home, at 00:10:09
  EXPECT_EQ(halt(), "2024-01-09 00:10:09");

  choose(0);  // Alpha, at 00:10:00
  EXPECT_EQ(halt(), "2024-01-09 00:10:00");
  EXPECT_NEAR((h.s.GotoJD - h.s.EventJD) * 86400, 0, 0.5);
  choose(3);  // Delta, at 00:10:15
  EXPECT_EQ(halt(), "2024-01-09 00:10:15");
  EXPECT_EQ(said(), 0);

  h.s.form1.UTtime.caption = "00:10:05";
  pointing::UTset_Click(h.s, h.io);
  ASSERT_EQ(halt(), "2024-01-09 00:10:05");
  choose(2);
  EXPECT_EQ(halt(), "2024-01-09 00:10:05");
  EXPECT_EQ(said(), 0);
  choose(0);  // the typed halt is now 5 s after the event
  EXPECT_EQ(halt(), "2024-01-09 00:10:05");
  EXPECT_NEAR((h.s.GotoJD - h.s.EventJD) * 86400, 5, 0.5);
  EXPECT_EQ(said(), 1);
}

}  // namespace

