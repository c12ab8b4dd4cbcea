// starwick-cli check on frames the test renders from the solver's own index stars, solved by
// the real solve-field, against an independent reduction of the same geometry with ERFA.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_runner.h"
#include "support/rendered_frame.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::FrameTruth;

constexpr double kD2R = M_PI / 180;
// The event of the working directory: 2024-02-10 18:30:00 UTC at Greenwich (51 N, 0 E), the
// target at 05h 30m +22 (J2000).
constexpr double kEventJD = 2460350.5 + 18.5 / 24;
constexpr double kCaptureJD = kEventJD - 15.0 / 1440;  // the middle of the exposure
constexpr double kTargetRA = 82.5, kTargetDec = 22;

struct Observed {
  double az, alt, ha, dec;  // radians
};

// The observed place of a J2000 place at a UTC instant, by ERFA (refraction for 1010 hPa, 10 C).
Observed ObservedAt(double raDeg, double decDeg, double jd) {
  double aob, zob, hob, dob, rob, eo;
  eraAtco13(raDeg * kD2R, decDeg * kD2R, 0, 0, 0, 0, jd, 0, 0, 0, 51 * kD2R, 0, 0, 0, 1010, 10, 0.5, 0.55, &aob,
            &zob, &hob, &dob, &rob, &eo);
  return {aob, M_PI / 2 - zob, hob, dob};
}

// The J2000 place seen at a UTC instant in an observed direction.
void PlaceOfObserved(double az, double alt, double jd, double& raDeg, double& decDeg) {
  double rc, dc;
  eraAtoc13("A", az, M_PI / 2 - alt, jd, 0, 0, 0, 51 * kD2R, 0, 0, 0, 1010, 10, 0.5, 0.55, &rc, &dc);
  raDeg = rc / kD2R;
  decDeg = dc / kD2R;
}

double Wrap(double r) { return std::remainder(r, 2 * M_PI); }

class CheckCommand : public ::testing::Test {
 protected:
  CheckCommand() {
    fs::create_directories(dir_);
    cli_test::PrepareGreenwichDir(dir_);
    // A telescope of 36 cm focal length with the 4.8 mm chip: frames 45.8' wide.
    SetFocalLength("36");
    cli_test::WriteLines(dir_ / "Events.dat",
                         {"1", "(433) Eros", "11.5", "6.2", "05 30 00.0", "+22 00 00", "10.8", "80", "2.1", "1",
                          "Greenwich", "51.0000", "0.0000", "-5.2", "75", "2024-02-10", "18:30:00"});
    // The plan's centre at the capture time: the place then in the direction the target has
    // at the event.
    const Observed t = ObservedAt(kTargetRA, kTargetDec, kEventJD);
    PlaceOfObserved(t.az, t.alt, kCaptureJD, plannedRA_, plannedDec_);
    // The frame is pointed 6' north and 8' east of the plan, turned by 20 degrees.
    truth_.decDeg = plannedDec_ + 0.1;
    truth_.raDeg = plannedRA_ + 8.0 / 60 / std::cos(plannedDec_ * kD2R);
    truth_.scaleArcsec = 45.8 * 60 / 480;
    truth_.rotationDeg = 20;
    truth_.width = 480;
    truth_.height = 360;
    stars_ = testing_support::IndexStars(truth_.raDeg, truth_.decDeg, 0.6, temp_.path());
  }

  void SetFocalLength(const std::string& focal) {
    app::Settings st;
    st.SiteName = "Greenwich";
    st.SiteLat = "51.0";
    st.SiteLong = "0.0";
    st.SiteZone = "0";
    st.Telescopes[0] = {"C8", "1", "20", focal, "30", "10", "5", "50", "1", "2.5", "3.1"};
    st.Cameras[0] = {"Watec", "4.8", "3.6"};
    cli_test::WriteLines(dir_ / "Starwick.ini", app::SettingsLines(st));
  }

  // A 16-bit FITS frame whose DATE-OBS is the start of a 20 s exposure.
  fs::path FitsFrame(const std::string& name, const FrameTruth& t) {
    const fs::path file = temp_.path() / name;
    EXPECT_TRUE(testing_support::WriteFitsFrame(file, t, testing_support::RenderFrame(t, stars_), 16,
                                                {{"DATE-OBS", "2024-02-10T18:14:50", "UTC start of exposure"},
                                                 {"EXPTIME", "20", "seconds"}}));
    return file;
  }

  cli_test::CliResult Check(const std::string& arguments, const std::string& prefix = "") {
    return cli_test::RunShell(prefix + "\"" STARWICK_CLI "\" check --dir \"" + dir_.string() +
                              "\" --now 2024-02-10T18:00:00 --event 1 " + arguments);
  }

  testing_support::TempDir temp_;
  fs::path dir_ = temp_.path() / "work";
  FrameTruth truth_;
  std::vector<testing_support::CatalogueStar> stars_;
  double plannedRA_ = 0, plannedDec_ = 0;

 public:
  void SetUp() override { ASSERT_GT(stars_.size(), 20u) << "query-starkd listed too few index stars"; }
};

json Parsed(const cli_test::CliResult& r) {
  json j = json::parse(r.out, nullptr, false);
  EXPECT_TRUE(j.is_object()) << r.out << r.err;
  return j.is_object() ? j : json::object();
}

// Both mount geometries on one frame with blanks and a quote in its name: where the target
// stands at the event and its offsets agree with ERFA's reduction to 3 arcseconds.
TEST_F(CheckCommand, TargetAndOffsetsAgreeWithAnIndependentReduction) {
  const fs::path frame = FitsFrame("frame one 'pointed'.fits", truth_);
  const fs::path png = temp_.path() / "track picture.png";
  const double px = 3.0 / truth_.scaleArcsec;  // 3 arcseconds in pixels
  double x = 0, y = 0;
  ASSERT_TRUE(testing_support::TruthPixel(truth_, plannedRA_, plannedDec_, x, y));

  const Observed target = ObservedAt(kTargetRA, kTargetDec, kEventJD);
  const Observed centre = ObservedAt(truth_.raDeg, truth_.decDeg, kCaptureJD);
  struct Case {
    const char* mode;
    const char* axis0;
    const char* axis1;
    double off0, off1;  // arcminutes
  };
  const Case cases[] = {
      {"altaz", "altitude", "azimuth", (target.alt - centre.alt) / kD2R * 60,
       Wrap(target.az - centre.az) * std::cos((target.alt + centre.alt) / 2) / kD2R * 60},
      {"equatorial", "declination", "hour_angle", (target.dec - centre.dec) / kD2R * 60,
       Wrap(target.ha - centre.ha) * std::cos((target.dec + centre.dec) / 2) / kD2R * 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::string pngOption = std::string(c.mode) == "altaz" ? " --png \"" + png.string() + "\"" : "";
    const auto r = Check("--mode " + std::string(c.mode) + " --json --frame \"" + frame.string() + "\"" + pngOption);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json j = Parsed(r);
    EXPECT_TRUE(j["solved"].get<bool>());
    EXPECT_NEAR(j["centre"]["ra_deg"].get<double>(), truth_.raDeg, 3.0 / 3600 / std::cos(truth_.decDeg * kD2R));
    EXPECT_NEAR(j["centre"]["dec_deg"].get<double>(), truth_.decDeg, 3.0 / 3600);
    EXPECT_NEAR(j["scale_arcsec_per_pixel"].get<double>(), truth_.scaleArcsec, 0.01);
    EXPECT_NEAR(j["rotation_deg"].get<double>(), truth_.rotationDeg, 0.1);
    EXPECT_NEAR(j["capture_jd"].get<double>(), kCaptureJD, 0.01 / 86400);
    EXPECT_NEAR(j["target_at_event"]["x_px"].get<double>(), x, px);
    EXPECT_NEAR(j["target_at_event"]["y_px"].get<double>(), y, px);
    EXPECT_TRUE(j["target_at_event"]["inside"].get<bool>());
    EXPECT_NEAR(j["offset_arcmin"][c.axis0].get<double>(), c.off0, 3.0 / 60);
    EXPECT_NEAR(j["offset_arcmin"][c.axis1].get<double>(), c.off1, 3.0 / 60);
    // The target drifts through: it enters before the event and leaves after it, and comes
    // closer to the centre than the 10' it stands off at the event.
    ASSERT_TRUE(j["enters_jd"].is_number() && j["leaves_jd"].is_number()) << r.out;
    EXPECT_LT(j["enters_jd"].get<double>(), kEventJD);
    EXPECT_GT(j["leaves_jd"].get<double>(), kEventJD);
    EXPECT_LT(j["closest_arcmin"].get<double>(), std::hypot(c.off0, c.off1));
    const std::string correction = j["correction_text"];
    const char* word = std::string(c.mode) == "altaz" ? "camera fields down" : "camera fields south";
    EXPECT_NE(correction.find(word), std::string::npos) << correction;
  }
  const std::string picture = cli_test::ReadWhole(png);
  EXPECT_EQ(picture.substr(0, 4), "\x89PNG");
}

// A PNG frame has no header: its capture time comes from --time; the text names the event
// time, the side of the frame and the correction.
TEST_F(CheckCommand, PngFrameWithTimeGivenReadsAsText) {
  const fs::path frame = temp_.path() / "frame two.png";
  ASSERT_TRUE(testing_support::WritePngFrame(frame, truth_, testing_support::RenderFrame(truth_, stars_)));
  const auto r = Check("--time 2024-02-10T18:15:00.0 --frame \"" + frame.string() + "\"");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("At 18:30:00 the target will be"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("from the frame centre (inside the frame"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("The target enters the frame at 18:"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Correction  -"), std::string::npos) << r.out;
}

// A frame pointed 8 degrees off the plan is not solved near the pre-point: the message says
// so and names the setup values its field width came from; no picture is written.
TEST_F(CheckCommand, FrameThatMissesNamesTheSetupValues) {
  FrameTruth away = truth_;
  away.decDeg += 8;
  stars_ = testing_support::IndexStars(away.raDeg, away.decDeg, 0.6, temp_.path());
  const fs::path frame = FitsFrame("away.fits", away);
  const fs::path png = temp_.path() / "away.png";
  const auto r = Check("--frame \"" + frame.string() + "\" --png \"" + png.string() + "\"");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("was not solved within 5\xC2\xB0 of the pre-point"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("the camera \"Watec\" (chip 4.8 mm wide) at the focal length 36 cm of the telescope \"C8\""),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(png));
}

// The failures found before any solving: each says what to do, exits 1 and writes nothing.
TEST_F(CheckCommand, FailuresSayWhatToDo) {
  const fs::path good = FitsFrame("good.fits", truth_);
  const fs::path noTime = temp_.path() / "no time.fits";
  testing_support::WriteFitsFrame(noTime, truth_, testing_support::RenderFrame(truth_, stars_), -32, {});
  const fs::path cut = temp_.path() / "cut short.fits";
  const std::string bytes = cli_test::ReadWhole(good);
  std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  const fs::path text = temp_.path() / "notes.fits";
  std::ofstream(text) << "not a picture\n";
  const fs::path png = temp_.path() / "out.png";

  struct Case {
    const char* what;
    fs::path frame;
    std::string prefix, focal, expected;
  };
  const Case cases[] = {
      {"no capture time", noTime, "", "36", "give the capture time with --time YYYY-MM-DDTHH:MM:SS (UTC)"},
      {"damaged FITS", cut, "", "36", "The frame \"" + cut.string() + "\" cannot be read as FITS"},
      {"not an image", text, "", "36", "The frame \"" + text.string() + "\" is not a FITS, PNG or JPEG image."},
      {"no file", temp_.path() / "gone.fits", "", "36", "cannot be opened"},
      {"narrow field", good, "", "200",
       "narrower than the installed star index covers (about 22.0'): check a frame of the video finder with --finder"},
      {"no solver", good, "env PATH=/nonexistent ", "36", "install the Debian packages astrometry.net"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetFocalLength(c.focal);
    const auto r = Check("--frame \"" + c.frame.string() + "\" --png \"" + png.string() + "\"", c.prefix);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_FALSE(fs::exists(png));
  }
}

}  // namespace
