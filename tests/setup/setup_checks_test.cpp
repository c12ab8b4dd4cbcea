// The setup window's entries checked before they are saved.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "handlers/setup_window_handlers.h"
#include "setup/setup_checks.h"
#include "support/harness.h"

namespace {

// This set-up passes every check with no warning, and each case starts from a fresh copy and
// changes one thing. Going by the expectations below, Telescopes[0] has AP 20, FL 200, LO 26, FI 5
// and MT 1, and Telescopes[1] has MT 3.
app::Settings Sound() {
  app::Settings st;
  st.Telescopes[0] = {"C8", "1", "20", "200", "26", "9", "5", "50", "1", "0.5", "2"};
  st.Telescopes[1] = {"ED80", "1", "8", "60", "75", "25", "0", "0", "3", "0", "0"};
  st.Cameras[0] = {"Watec", "4.8", "3.6"};
  st.SiteName = "Heidelberg";
  st.SiteLat = "49.398";
  st.SiteLong = "8.722";
  return st;
}

TEST(SetupChecks, AFaultyEntryIsNamedAndGoesBackToItsPreviousValue) {
  struct Case {
    const char* what;
    std::function<void(app::Settings&)> change;
    const char* message;  // the start of the message
    std::function<std::string(const app::Settings&)> entry;
    const char* kept;  // the entry afterwards
  };
  auto fi = [](const app::Settings& st) { return st.Telescopes[0].FI; };
  auto ap = [](const app::Settings& st) { return st.Telescopes[0].AP; };
  // Each case is checked against Sound() as the previous settings, so kept is always Sound's own
  // value for that entry.
  const Case cases[] = {
      {"letters", [](app::Settings& st) { st.Telescopes[0].AP = "abc"; },
       "Telescope 1 (C8), AP (aperture in cm): \"abc\" is not a number.", ap, "20"},
      {"too large", [](app::Settings& st) { st.Telescopes[0].LO = "1e300"; },
       "Telescope 1 (C8), LO (low-power eyepiece field in arcminutes): 1e300 is out of range",
       [](const app::Settings& st) { return st.Telescopes[0].LO; }, "26"},
      {"mount 9", [](app::Settings& st) { st.Telescopes[1].MT = "9"; },
       "Telescope 2 (ED80), MT (mount type): 9 is out of range; it must be a whole number from 1 to 3.",
       [](const app::Settings& st) { return st.Telescopes[1].MT; }, "3"},
      {"mount 1.5", [](app::Settings& st) { st.Telescopes[1].MT = "1.5"; }, "Telescope 2 (ED80), MT",
       [](const app::Settings& st) { return st.Telescopes[1].MT; }, "3"},
      {"finder 5,5 degrees made 55", [](app::Settings& st) { st.Telescopes[0].FI = "55"; },
       "Telescope 1 (C8), FI (finder field in degrees): 55 is out of range", fi, "5"},
      {"empty focal length", [](app::Settings& st) { st.Telescopes[0].FL = ""; },
       "Telescope 1 (C8), FL (focal length in cm) is empty.",
       [](const app::Settings& st) { return st.Telescopes[0].FL; }, "200"},
      {"camera chip", [](app::Settings& st) { st.Cameras[0].X = "0"; }, "Camera 1 (Watec), X (chip width in mm): 0 is out",
       [](const app::Settings& st) { return st.Cameras[0].X; }, "4.8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app::Settings entries = Sound();
    const app::Settings previous = Sound();
    c.change(entries);
    // CheckSetupEntries returns the refusal as text, or empty when all entries pass. It also
    // writes the previous value back into the faulty entry of entries, which is why entries is
    // read again afterwards.
    const std::string message = setup::CheckSetupEntries(entries, previous);
    // rfind with position 0 can match only at the start, so this asserts that the message begins
    // with c.message.
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
    EXPECT_NE(message.find("The previous value is kept."), std::string::npos) << message;
    EXPECT_EQ(c.entry(entries), c.kept);
  }
}

TEST(SetupChecks, DecimalCommasAreReadAsPoints) {
  app::Settings entries = Sound();
  entries.Telescopes[0].FI = "5,5";
  entries.Telescopes[0].DR = "-0,25";
  entries.Cameras[0].X = "4,8";
  // A comma is taken as the decimal point and the entry is rewritten with a point, so 5,5 is
  // stored as 5.5 and -0,25 as -0.25, with no refusal.
  EXPECT_EQ(setup::CheckSetupEntries(entries, Sound()), "");
  EXPECT_EQ(entries.Telescopes[0].FI, "5.5");
  EXPECT_EQ(entries.Telescopes[0].DR, "-0.25");
  EXPECT_EQ(entries.Cameras[0].X, "4.8");
}

TEST(SetupChecks, ATelescopeAndACameraAreNeeded) {
  const app::Settings empty;
  app::Settings entries;
  // With every row empty the telescope is reported first; the camera message appears only once a
  // telescope row is filled.
  EXPECT_EQ(setup::CheckSetupEntries(entries, empty),
            "No telescope: fill in a telescope row (Name, OP, AP, FL and MT) before saving.");
  entries = Sound();
  entries.Cameras[0] = {};
  EXPECT_EQ(setup::CheckSetupEntries(entries, empty), "No camera: fill in a camera row (Name, X and Y) before saving.");
  entries = Sound();
  entries.Scope = 3;  // an empty row chosen as the default telescope
  EXPECT_EQ(setup::CheckSetupEntries(entries, empty).rfind("The default telescope is an empty row", 0), 0u);
  entries = Sound();
  entries.Telescopes[2].AP = "10";  // a row begun without its name
  // Messages count rows from 1, so Telescopes[2] is named Telescope 3.
  EXPECT_EQ(setup::CheckSetupEntries(entries, empty), "Telescope 3: the name is empty.");
}

// Each entry a first-time user might type, as it comes out of the checks: plausible (saved
// without a word), warned (saved after the user confirms) or refused (named, not saved).
TEST(SetupChecks, EntriesArePlausibleWarnedOrRefused) {
  enum Verdict { kPlausible, kWarned, kRefused };
  struct Case {
    const char* what;
    std::function<void(app::Settings&)> change;
    Verdict verdict;
    const char* message;  // the start of the warning or refusal
  };
  // The warned cases show the suggested value as the entry divided by ten (203 cm to 20.3 cm, 64
  // mm to 6.4 mm) and the f-ratio as focal length over aperture, 24 / 80 = 0.3. Values such as
  // 1e308 that parse as numbers are still refused as out of range.
  const Case cases[] = {
      {"the sound set-up", [](app::Settings&) {}, kPlausible, ""},
      {"latitude and longitude in degrees, minutes and seconds",
       [](app::Settings& st) {
         // Here 49 + 23/60 + 52.8/3600 = 49.398 and 8 + 43/60 + 19.2/3600 = 8.722, the same values
         // as in Sound(); the degree mark is the single byte \xB0.
         st.SiteLat = "49 23 52.8 N";
         st.SiteLong = "8\xB0 43' 19.2\" E";
       },
       kPlausible, ""},
      {"southern and western with a height and a zone",
       [](app::Settings& st) {
         st.SiteLat = "33 52 S";
         // The hemisphere letter may stand before the number as well as after it.
         st.SiteLong = "W 118.1";
         st.SiteHeight = "-420";
         st.SiteZone = "-8";
       },
       kPlausible, ""},
      {"a 50 cm reflector at f/4", [](app::Settings& st) { st.Telescopes[2] = {"Dob", "3", "50", "200", "30", "10", "5", "0", "1", "0", "0"}; },
       kPlausible, ""},
      {"focal length in millimetres",
       [](app::Settings& st) {
         // The expected field depends on the chip width: 1.1' with this 6.4 mm chip, against 0.8'
         // with Sound's 4.8 mm chip in WarningsAreOfferedBeforeSaving.
         st.Telescopes[1].FL = "2032";
         st.Cameras[0].X = "6.4";
       },
       kWarned, "ED80: focal length 2032 cm gives a 1.1' field: did you mean 203.2 cm?"},
      {"a field over 20 degrees",
       [](app::Settings& st) {
         // Warned cases must raise exactly one warning, so the f/1.2 ratio of these two entries
         // draws no warning of its own.
         st.Telescopes[1].AP = "1";
         st.Telescopes[1].FL = "1.2";
       },
       kWarned, "ED80: focal length 1.2 cm gives a 23.2\xB0 field with the 4.8 mm chip of Watec: is it in centimetres?"},
      {"aperture in millimetres", [](app::Settings& st) { st.Telescopes[1].AP = "203"; }, kWarned,
       "ED80: aperture 203 cm is over a metre: did you mean 20.3 cm?"},
      {"aperture and focal length that make f/0.3", [](app::Settings& st) { st.Telescopes[1].AP = "80"; st.Telescopes[1].FL = "24"; },
       kWarned, "ED80: aperture 80 cm with focal length 24 cm makes f/0.3: is one of them in millimetres?"},
      {"a chip over 50 mm", [](app::Settings& st) { st.Cameras[1] = {"Big", "64", "4.8"}; }, kWarned,
       "Big: chip width 64 mm is over 50 mm: did you mean 6.4 mm?"},
      {"a chip of 1e308 mm", [](app::Settings& st) { st.Cameras[0].X = "1e308"; }, kRefused,
       "Camera 1 (Watec), X (chip width in mm): 1e308 is out of range"},
      {"a latitude beyond 90", [](app::Settings& st) { st.SiteLat = "95"; }, kRefused,
       "Home site, latitude: 95 is out of range; it must be from -90 to 90 degrees (north positive)."},
      {"a longitude beyond 180", [](app::Settings& st) { st.SiteLong = "-400"; }, kRefused,
       "Home site, longitude: -400 is out of range; it must be from -180 to 180 degrees (east positive)."},
      {"a latitude that is not one", [](app::Settings& st) { st.SiteLat = "49 N 23"; }, kRefused,
       "Home site, latitude: \"49 N 23\" is not a latitude"},
      {"a sign and a hemisphere", [](app::Settings& st) { st.SiteLong = "-8.7 E"; }, kRefused,
       "Home site, longitude: \"-8.7 E\" is not a longitude"},
      {"minutes of 60", [](app::Settings& st) { st.SiteLat = "49 60 00"; }, kRefused, "Home site, latitude: "},
      {"a height on no mountain", [](app::Settings& st) { st.SiteHeight = "9500"; }, kRefused,
       "Home site, height: 9500 is out of range; it must be from -500 to 9000 m above sea level."},
      {"no longitude", [](app::Settings& st) { st.SiteLong = ""; }, kRefused, "Home site, longitude is empty."},
      {"no home site", [](app::Settings& st) { st.SiteName = st.SiteLat = st.SiteLong = ""; }, kRefused,
       "No home site: type in its name, latitude and longitude, or import it with SELECT."},
      {"a comma in the site name", [](app::Settings& st) { st.SiteName = "Heidelberg, DE"; }, kRefused,
       "Home site: the name \"Heidelberg, DE\" holds a comma, which Starwick.ini cannot store"},
      {"a comma in a telescope name", [](app::Settings& st) { st.Telescopes[0].Name = "C8, alt-az"; }, kRefused,
       "Telescope 1 (C8, alt-az): the name \"C8, alt-az\" holds a comma"},
      {"a comma in a camera name", [](app::Settings& st) { st.Cameras[0].Name = "Watec 910HX, 1/2\""; }, kRefused,
       "Camera 1 (Watec 910HX, 1/2\"): the name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app::Settings entries = Sound();
    c.change(entries);
    const std::string refusal = setup::CheckSetupEntries(entries, Sound());
    // SetupWarnings is called only when there is no refusal, so a refused case is judged on its
    // refusal text alone.
    const std::vector<std::string> warnings = refusal.empty() ? setup::SetupWarnings(entries) : std::vector<std::string>{};
    const Verdict verdict = !refusal.empty() ? kRefused : warnings.empty() ? kPlausible : kWarned;
    EXPECT_EQ(verdict, c.verdict) << refusal << (warnings.empty() ? "" : warnings[0]);
    // said is the text shown first: the refusal, else the first warning, else empty.
    const std::string said = !refusal.empty() ? refusal : warnings.empty() ? "" : warnings[0];
    EXPECT_EQ(said.rfind(c.message, 0), 0u) << said;
    // Each warned case changes one thing and must raise exactly one warning, so no case trips a
    // second check by accident.
    if (c.verdict == kWarned) {
      EXPECT_EQ(warnings.size(), 1u);
    }
  }
}

TEST(SetupChecks, ATypedHomeSiteIsStoredInDecimalDegrees) {
  app::Settings entries = Sound();
  // Degrees, minutes and seconds with a lower-case hemisphere letter give 33 + 52/60 + 4.8/3600 =
  // 33.8680, stored negative for south, and 151 + 12.5/60 = 151.2083, each with four decimals.
  entries.SiteLat = "33 52 04.8 s";
  entries.SiteLong = "151 12.5 E";
  entries.SiteHeight = "58,5";
  // A zone made only of blanks is stored as empty rather than refused.
  entries.SiteZone = " ";
  ASSERT_EQ(setup::CheckSetupEntries(entries, Sound()), "");
  EXPECT_EQ(entries.SiteLat, "-33.8680");
  EXPECT_EQ(entries.SiteLong, "151.2083");
  EXPECT_EQ(entries.SiteHeight, "58.5");
  EXPECT_EQ(entries.SiteZone, "");
}

// Warnings are offered before saving: Cancel goes back to the window, OK saves as typed.
TEST(SetupChecks, WarningsAreOfferedBeforeSaving) {
  // answers queues the replies to the dialogs' questions, and messages records what was shown.
  testing_support::Harness h;
  h.s.form3.window.visible = true;
  h.s.form3.settings = Sound();
  h.s.form3.settings.Telescopes[1].AP = "203";
  h.s.form3.settings.Telescopes[1].FL = "2032";
  h.dialogs.answers = {platform::Choice::Cancel};
  setup::SaveINI_Click(h.s, h.io);
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  // Both warnings appear in one message, each set off by blank lines, aperture before focal
  // length. With Sound's 4.8 mm chip, the 2032 cm focal length gives 0.8', not the 1.1' seen with
  // the 6.4 mm chip above.
  EXPECT_EQ(h.dialogs.messages[0],
            "Please check these entries:\n\nED80: aperture 203 cm is over a metre: did you mean 20.3 cm?\n\n"
            "ED80: focal length 2032 cm gives a 0.8' field: did you mean 203.2 cm?\n\n"
            "OK saves the settings as they are; Cancel returns to the setup window.");
  EXPECT_FALSE(h.Exists("Starwick.ini"));
  EXPECT_TRUE(h.s.form3.window.visible);

  h.Write("Starwick.ini", "");  // exists: saving does not restart the main window
  setup::SaveINI_Click(h.s, h.io);  // answered OK
  EXPECT_FALSE(h.s.form3.window.visible);
  // The file holds 2032 on a line of its own between CRLF line ends: the value as typed, not the
  // suggested 203.2.
  EXPECT_NE(h.Read("Starwick.ini").find("\r\n2032\r\n"), std::string::npos);
}

TEST(SetupChecks, SaveWritesNothingWhileAnEntryIsFaulty) {
  testing_support::Harness h;
  h.s.form3.window.visible = true;
  h.s.form3.settings = Sound();
  // saved holds the previous values that a refused entry is put back to.
  h.s.form3.saved = Sound();
  h.s.form3.settings.Telescopes[0].AP = "abc";
  // One refusal is shown and no question is asked, so no answers are queued.
  setup::SaveINI_Click(h.s, h.io);
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_FALSE(h.Exists("Starwick.ini"));
  EXPECT_TRUE(h.s.form3.window.visible);
  // The faulty AP is put back to 20 from form3.saved instead of staying as typed.
  EXPECT_EQ(h.s.form3.settings.Telescopes[0].AP, "20");
}

}  // namespace
