// The frame files as the solver's reader sees them, and the capture time their headers give.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "astrometry/solve_field.h"
#include "pointing/frame_check.h"
#include "support/rendered_frame.h"
#include "support/temp_dir.h"

namespace {

using testing_support::FrameTruth;

// Every sample type of a FITS frame reads back with its size and its picture: the brightest
// pixel is the star drawn at the centre, wherever the values were scaled to.
TEST(FrameFiles, FitsOfEachSampleTypeReadsBack) {
  testing_support::TempDir dir;
  FrameTruth t;
  t.width = 40;
  t.height = 30;
  const std::vector<testing_support::CatalogueStar> star = {{t.raDeg, t.decDeg, 8}};
  const auto values = testing_support::RenderFrame(t, star);
  astrometry::SolveField solver;
  for (int bitpix : {8, 16, 32, -32}) {
    SCOPED_TRACE(bitpix);
    const auto file = dir.path() / ("frame " + std::to_string(bitpix) + ".fits");
    ASSERT_TRUE(testing_support::WriteFitsFrame(file, t, values, bitpix, {{"DATE-OBS", "2024-02-10T18:14:50", ""}}));
    std::string why;
    const auto facts = solver.Read(file, why);
    ASSERT_TRUE(facts) << why;
    EXPECT_TRUE(facts->fits);
    EXPECT_EQ(facts->width, 40);
    EXPECT_EQ(facts->height, 30);
    EXPECT_EQ(facts->dateObs, "2024-02-10T18:14:50");
    const auto px = solver.Pixels(file, why);
    ASSERT_TRUE(px) << why;
    const auto brightest = std::max_element(px->values.begin(), px->values.end()) - px->values.begin();
    EXPECT_NEAR(brightest % 40 + 1, 20.5, 1);
    EXPECT_NEAR(brightest / 40 + 1, 15.5, 1);
  }
}

// CFITSIO opens files by a narrow name: a frame in a folder whose name is not plain ASCII
// (on Windows, UTF-16 at the system) reads as any other.
TEST(FrameFiles, AFrameInAFolderWithAnAccentedNameReads) {
  testing_support::TempDir dir;
  FrameTruth t;
  t.width = 16;
  t.height = 12;
  const auto values = testing_support::RenderFrame(t, {});
  const auto written = dir.path() / "frame.fits";
  ASSERT_TRUE(testing_support::WriteFitsFrame(written, t, values, 16, {}));
  const auto folder = dir.path() / std::filesystem::path(u8"Beobachtungspl\u00e4tze \u89b3\u6e2c");
  std::filesystem::create_directory(folder);
  const auto file = folder / "frame.fits";
  std::filesystem::rename(written, file);
  std::string why;
  const auto facts = astrometry::SolveField().Read(file, why);
  ASSERT_TRUE(facts) << why;
  EXPECT_EQ(facts->width, 16);
  const auto px = astrometry::SolveField().Pixels(file, why);
  ASSERT_TRUE(px) << why;
  EXPECT_EQ(px->values.size(), 16u * 12u);
}

// DATE-AVG is the middle already; DATE-OBS gets half the exposure only when its comment says
// it is the start; no date, a date without a time or a malformed one gives none.
TEST(FrameFiles, CaptureTimeFromTheHeader) {
  const double start = *pointing::ParseUtcInstant("2024-02-10T18:14:50");
  EXPECT_NEAR(start, 2460350.5 + (18 + 14 / 60.0 + 50 / 3600.0) / 24, 1e-9);
  struct Case {
    const char *obs, *comment, *avg;
    std::optional<double> exposure;
    std::optional<double> secondsAfterStart;  // nullopt: no capture time
  };
  const Case cases[] = {
      {"2024-02-10T18:14:50", "UTC start of exposure", "", 20.0, 10.0},
      {"2024-02-10T18:14:50", "[ISO 8601] UTC date/time of exposure START", "", 3.0, 1.5},
      {"2024-02-10T18:14:50", "mid-exposure", "", 20.0, 0.0},
      {"2024-02-10T18:14:50.25Z", "", "", std::nullopt, 0.25},
      {"2024-02-10T18:14:50", "start", "2024-02-10T18:15:02.5", 20.0, 12.5},
      {"", "", "", 20.0, std::nullopt},
      {"2024-02-10", "", "", 20.0, std::nullopt},
      {"2024-02-30T18:14:50", "", "", 20.0, std::nullopt},
      {"2024-02-10T25:14:50", "", "", 20.0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.obs) + " / " + c.comment);
    platform::FrameFacts f;
    f.dateObs = c.obs;
    f.dateObsComment = c.comment;
    f.dateAvg = c.avg;
    f.exposureSeconds = c.exposure;
    const auto jd = pointing::HeaderCaptureJD(f);
    ASSERT_EQ(jd.has_value(), c.secondsAfterStart.has_value());
    if (jd) {
      EXPECT_NEAR((*jd - start) * 86400, *c.secondsAfterStart, 0.001);
    }
  }
}

}  // namespace
