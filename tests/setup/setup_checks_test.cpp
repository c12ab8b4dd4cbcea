// The setup window's entries checked before they are saved.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "handlers/setup_window_handlers.h"
#include "setup/setup_checks.h"
#include "support/harness.h"

namespace {

app::Settings Sound() {
  app::Settings st;
  st.Telescopes[0] = {"C8", "1", "20", "200", "26", "9", "5", "50", "1", "0.5", "2"};
  st.Telescopes[1] = {"ED80", "1", "8", "60", "75", "25", "0", "0", "3", "0", "0"};
  st.Cameras[0] = {"Watec", "4.8", "3.6"};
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
    const std::string message = setup::CheckSetupEntries(entries, previous);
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
  EXPECT_EQ(setup::CheckSetupEntries(entries, Sound()), "");
  EXPECT_EQ(entries.Telescopes[0].FI, "5.5");
  EXPECT_EQ(entries.Telescopes[0].DR, "-0.25");
  EXPECT_EQ(entries.Cameras[0].X, "4.8");
}

TEST(SetupChecks, ATelescopeAndACameraAreNeeded) {
  const app::Settings empty;
  app::Settings entries;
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
  EXPECT_EQ(setup::CheckSetupEntries(entries, empty), "Telescope 3: the name is empty.");
}

TEST(SetupChecks, SaveWritesNothingWhileAnEntryIsFaulty) {
  testing_support::Harness h;
  h.s.form3.window.visible = true;
  h.s.form3.settings = Sound();
  h.s.form3.saved = Sound();
  h.s.form3.settings.Telescopes[0].AP = "abc";
  setup::SaveINI_Click(h.s, h.io);
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_FALSE(h.Exists("Starwick.ini"));
  EXPECT_TRUE(h.s.form3.window.visible);
  EXPECT_EQ(h.s.form3.settings.Telescopes[0].AP, "20");
}

}  // namespace
