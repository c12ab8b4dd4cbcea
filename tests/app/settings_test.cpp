/*
 * Checks the Starwick.ini round trip. SaveSettings writes the setup window's Settings as 99 CRLF
 * lines, or 100 when the home site has a height. LoadSettings reads them back into form3.settings
 * and the main window's buttons, and ApplySettings derives working values such as the frame width
 * and the alignment mode. Each test works in its own Harness directory and checks the file bytes,
 * the state and the messages recorded by h.dialogs. A fault found on reading is named with its
 * line, and the next save keeps a damaged copy first. A save that cannot write, or that meets an
 * unreadable or externally changed file, leaves the file as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "app/settings.h"
#include "core/text1252.h"
#include "core/textio.h"
#include "handlers/settings_handlers.h"
#include "handlers/setup_window_handlers.h"
#include "support/harness.h"

namespace {

using testing_support::Crlf;
using testing_support::Harness;

// A setup with two telescopes and two cameras, telescope 1 and camera 1 the defaults.
app::Settings TwoTelescopes() {
  app::Settings st;
  st.OccultDir = "C:\\Occult 4\\";
  st.DefaultSiteFile = "Australia.site";
  st.SiteName = "Mount Stromlo Observatory";  // 25 characters
  st.SiteLat = "-35.3200";
  st.SiteLong = "149.0100";
  st.SiteZone = "10";
  // Each telescope has eleven fields, indexed by the tests as name, optical configuration,
  // aperture, focal length, LO, HI, FI, VF, mount, DR and RR.
  st.Telescopes[0] = {"C8", "1", "20", "200", "30", "10", "5", "50", "1", "2.5", "3.1"};
  st.Telescopes[1] = {"Newt", "3", "25", "200", "0", "0.0", "", "0", "2", "0", "1"};
  st.Cameras[0] = {"Watec", "4.8", "3.6"};
  st.Cameras[1] = {"QHY", "6.4", "4.8"};
  // Scope and Camera count from 0, so the Newt and the QHY are the defaults.
  st.Scope = 1;
  st.Camera = 1;
  st.VFCam = 0;
  st.ZenithUp = false;
  st.FinderVisual = true;
  st.ObservationsVisual = false;
  st.BrightNames = 1;
  st.LesserNames = 1;
  st.Grid = 1;
  return st;
}

void SaveAs(Harness& h, const app::Settings& st) {
  h.Write("Starwick.ini", "");  // exists: no reload of the main window
  h.s.form3.settings = st;
  // SaveSettings takes what it writes from form3.settings, so the settings are placed there first.
  app::SaveSettings(h.s, h.io);
}

TEST(Settings, FileIsNinetyNineLinesByteForByte) {
  Harness h;
  SaveAs(h, TwoTelescopes());
  std::string bytes = h.Read("Starwick.ini");
  auto lines = core::SplitLines(bytes);
  ASSERT_EQ(lines.size(), 99u);
  // Every line ends in CRLF, the last one included.
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  // The 25-character site name is written as its first 20 characters.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
            (std::vector<std::string>{"C:\\Occult 4\\", "Australia.site", "Mount Stromlo Observ", "-35.3200",
                                      "149.0100", "10"}));
  EXPECT_EQ(lines[6], "False");
  EXPECT_EQ(lines[7], "C8");
  EXPECT_EQ(lines[18], "True");
  EXPECT_EQ(lines[19], "Newt");
  EXPECT_EQ(lines[29], "1");      // RR of telescope 1
  EXPECT_EQ(lines[30], "False");  // telescope 2, empty
  EXPECT_EQ(lines[31], "");
  // Camera blocks have five lines: the default flag, the name, two sizes and a fifth flag that is
  // True for the Watec and False for the QHY here.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 78, lines.begin() + 88),
            (std::vector<std::string>{"False", "Watec", "4.8", "3.6", "True", "True", "QHY", "6.4", "4.8", "False"}));
  // ZenithUp, FinderVisual and ObservationsVisual are written as words, and the last three options
  // as padded numbers; Grid 1 comes out as " 2 ".
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 93, lines.end()),
            (std::vector<std::string>{"False", "True", "False", " 1 ", " 1 ", " 2 "}));
  EXPECT_FALSE(h.s.form3.window.visible);
  // Main-window buttons: telescope 2 has no aperture and is hidden.
  EXPECT_TRUE(h.s.form1.Tel[1].visible);
  EXPECT_EQ(h.s.form1.Tel[1].value, 1);
  EXPECT_EQ(h.s.form1.Tel[1].caption, "Newt");
  // The third telescope and camera blocks are empty, so their buttons are hidden.
  EXPECT_FALSE(h.s.form1.Tel[2].visible);
  EXPECT_FALSE(h.s.form1.Cam[2].visible);

  // Read back into a fresh setup window: the same settings, name cut to 20.
  app::MainState fresh;
  fresh.workDir = h.s.workDir;
  // LoadSettings reads the file in workDir, so the fresh state needs only that directory.
  app::LoadSettings(fresh, h.io);
  app::Settings expected = TwoTelescopes();
  expected.SiteName = "Mount Stromlo Observ";
  // Comparing the written lines compares every field at once, in the file's own form.
  EXPECT_EQ(app::SettingsLines(fresh.form3.settings), app::SettingsLines(expected));
  EXPECT_EQ(fresh.ScopeIndex, 1);
  EXPECT_TRUE(h.dialogs.messages.empty());
}

// A home site typed in by hand is saved in the home site's lines as an imported one is, its
// height on a line after the 99 that a file without a height does not have.
TEST(Settings, AHomeSiteByHandIsWrittenAndReadBack) {
  Harness h;
  app::Settings st = TwoTelescopes();
  st.SiteName = "Backyard";
  // These are converted when saved: 49 + 23/60 + 52.8/3600 = 49.398 and 8 + 43/60 + 19.2/3600 =
  // 8.722, written with four decimals, positive for N and E.
  st.SiteLat = "49 23 52.8 N";
  st.SiteLong = "8 43 19.2 E";
  st.SiteHeight = "115";
  st.SiteZone = "1";
  h.s.form3.settings = st;
  // The setup window is open, as when its save button is pressed.
  h.s.form3.window.visible = true;
  h.Write("Starwick.ini", "");
  setup::SaveINI_Click(h.s, h.io);
  // The streamed text is only evaluated when the assertion fails, and then messages[0] exists.
  ASSERT_TRUE(h.dialogs.messages.empty()) << h.dialogs.messages[0];
  const auto lines = core::SplitLines(h.Read("Starwick.ini"));
  // The height adds a 100th line after the 99 fixed ones.
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 6),
            (std::vector<std::string>{"Backyard", "49.3980", "8.7220", "1"}));
  EXPECT_EQ(lines[99], "115");

  app::MainState fresh;
  fresh.workDir = h.s.workDir;
  app::LoadSettings(fresh, h.io);
  EXPECT_TRUE(h.dialogs.messages.empty());
  const app::Settings& read = fresh.form3.settings;
  EXPECT_EQ(read.SiteName, "Backyard");
  EXPECT_EQ(read.SiteLat, "49.3980");
  EXPECT_EQ(read.SiteLong, "8.7220");
  EXPECT_EQ(read.SiteHeight, "115");
  EXPECT_TRUE(app::HasHomeSite(read));

  // Without a height the file keeps its 99 lines, and reads back without one.
  h.s.form3.settings.SiteHeight.clear();
  setup::SaveINI_Click(h.s, h.io);
  EXPECT_EQ(core::SplitLines(h.Read("Starwick.ini")).size(), 99u);
  // Loading into the same state, which held "115", shows that a missing height line clears the old
  // height.
  app::LoadSettings(fresh, h.io);
  EXPECT_EQ(fresh.form3.settings.SiteHeight, "");
  EXPECT_TRUE(h.dialogs.messages.empty());
}

TEST(Settings, ReadingRules) {
  // Each case changes one line of an otherwise valid file and checks how that line is read.
  std::vector<std::string> base = app::SettingsLines(TwoTelescopes());
  struct Case {
    const char* what;
    int line;  // from 1
    std::string text;
    void (*check)(const app::MainState&);
  };
  const Case cases[] = {
      {"grid 7 is Equatorial", 99, " 7 ", [](const app::MainState& s) { EXPECT_EQ(s.form3.settings.Grid, 2); }},
      {"grid 1 is None", 99, "1", [](const app::MainState& s) { EXPECT_EQ(s.form3.settings.Grid, 0); }},
      {"LO 0.0 counts as present", 7 + 12 + 5, "0.0", [](const app::MainState& s) { EXPECT_TRUE(s.HasLowPower[1]); }},
      {"LO empty counts as present", 7 + 12 + 5, "", [](const app::MainState& s) { EXPECT_TRUE(s.HasLowPower[1]); }},
      {"LO 0 is absent", 7 + 12 + 5, "0", [](const app::MainState& s) { EXPECT_FALSE(s.HasLowPower[1]); }},
      {"a lower-case flag is not set", 7 + 12, "true",
       [](const app::MainState& s) {
         EXPECT_EQ(s.form3.settings.Scope, -1);
         EXPECT_EQ(s.ScopeIndex, 4);  // kept from before
       }},
      {"Zenith up from a number", 94, "-1", [](const app::MainState& s) { EXPECT_TRUE(s.form3.settings.ZenithUp); }},
      {"an empty camera name disables its button", 79 + 5 + 1, "",
       [](const app::MainState& s) {
         EXPECT_FALSE(s.form1.Cam[1].enabled);
         EXPECT_TRUE(s.form1.Cam[1].visible);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    // Each case starts from a fresh copy of base, so no change carries into the next case.
    auto lines = base;
    lines[c.line - 1] = c.text;
    h.Write("Starwick.ini", Crlf(lines));
    // Starting from 4 lets a case see that the load left ScopeIndex untouched.
    h.s.ScopeIndex = 4;
    app::LoadSettings(h.s, h.io);
    c.check(h.s);
    // None of these texts is a fault, so no message appears.
    EXPECT_TRUE(h.dialogs.messages.empty());
  }
}

TEST(Settings, ApplyDerivesTheWorkingValues) {
  Harness h;
  SaveAs(h, TwoTelescopes());
  app::MainState s;
  s.workDir = h.s.workDir;
  // ApplySettings reads the file itself, then derives the working values from the default
  // telescope and camera.
  app::ApplySettings(s, h.io);
  EXPECT_EQ(s.ScopeIndex, 1);
  EXPECT_EQ(s.CameraIndex, 1);
  EXPECT_EQ(s.FinderCameraIndex, 0);
  EXPECT_EQ(s.AlignmentMode, core::Alignment::Equatorial);
  // These come from the Newt's second and third fields, "3" and "25".
  EXPECT_EQ(s.OpticalConfig, 3);
  EXPECT_EQ(s.Aperture, 25);
  // tan(6.4 / 20 / 200) x 57.29577951309679 x 120 = 11.0008 arcmin, single precision.
  EXPECT_EQ(s.FrameWidth, static_cast<float>(std::tan(0.0016) * 57.29577951309679 * 120));
  EXPECT_NEAR(s.FrameWidth, 11.0008, 0.00005);
  // 11.0008 arcmin is shown with one decimal, 11.0.
  EXPECT_EQ(s.form1.FieldSize.caption, " FOV 11.0'");
  EXPECT_EQ(s.LabelFlags, 7);
  // The catalogue path is the Occult directory with Resource Files appended.
  EXPECT_EQ(s.CatalogPath, "C:\\Occult 4\\Resource Files\\");
  EXPECT_EQ(s.form1.Label19.caption, std::string("Time uncertainty ") + core::kPlusMinusSign);
  EXPECT_TRUE(s.ShowFinderField);
  EXPECT_FALSE(s.ShowVideoFinderField);
  EXPECT_TRUE(s.ShowCameraFrame);
  EXPECT_EQ(s.form1.FinFrame.value, 1);
  EXPECT_EQ(s.form1.Orientation.caption, "N^");
  EXPECT_TRUE(s.AltazGrid);
  EXPECT_EQ(s.form1.Algrid.value, 1);
  // The toggles the default telescope can use.
  EXPECT_TRUE(s.form1.TelFrame.enabled);  // HI "0.0" counts as present
  EXPECT_TRUE(s.form1.FinFrame.enabled);    // FI "" counts as present
  EXPECT_FALSE(s.form1.VidFinder.enabled);  // VF "0"
  EXPECT_FALSE(s.form1.Info[2].enabled);   // DR "0"

  // A zero focal length gives no frame, not a division by zero.
  EXPECT_EQ(app::FrameSize(6.4, 0), 0.0f);
}

TEST(Settings, NoDefaultTelescopeLeavesItsValuesUnset) {
  Harness h;
  auto lines = app::SettingsLines(TwoTelescopes());
  lines[7 + 12 - 1] = "False";
  h.Write("Starwick.ini", Crlf(lines));
  // A value set beforehand shows that ApplySettings leaves FrameWidth alone when there is no
  // default telescope.
  h.s.FrameWidth = 99;
  app::ApplySettings(h.s, h.io);
  EXPECT_EQ(h.s.FrameWidth, 99);
  EXPECT_EQ(h.s.AlignmentMode, core::Alignment::None);
  EXPECT_EQ(h.s.ScopeIndex, 0);
}

TEST(Settings, ATruncatedFileKeepsWhatWasReadAndSaysSo) {
  Harness h;
  auto lines = app::SettingsLines(TwoTelescopes());
  lines.resize(40);  // ends inside telescope 2
  std::string bytes = Crlf(lines);
  h.Write("Starwick.ini", bytes);
  app::LoadSettings(h.s, h.io);
  EXPECT_EQ(h.dialogs.messages,
            std::vector<std::string>{"Starwick.ini ends after line 40 of 99; the settings read so far are kept."});
  EXPECT_EQ(h.s.form3.settings.Scope, 1);
  EXPECT_EQ(h.s.form3.settings.Telescopes[1].Name, "Newt");
  EXPECT_EQ(h.s.form3.settings.Cameras[1].Name, "");  // never reached
  // Reading a short file does not rewrite it.
  EXPECT_EQ(h.Read("Starwick.ini"), bytes);
}

TEST(Settings, CommasCannotShiftTheFields) {
  Harness h;
  app::Settings st = TwoTelescopes();
  st.Telescopes[0].Name = "C8, f/10";
  st.Cameras[0].Name = "\"Watec\"";
  SaveAs(h, st);
  // The save also changes the name held in form3.settings: the comma is gone and the name keeps
  // its 8 characters.
  EXPECT_EQ(h.s.form3.settings.Telescopes[0].Name, "C8 f/10 ");
  app::MainState fresh;
  fresh.workDir = h.s.workDir;
  app::LoadSettings(fresh, h.io);
  EXPECT_EQ(app::SettingsLines(fresh.form3.settings), app::SettingsLines(h.s.form3.settings));
  // The leading double quote reads back as an apostrophe; the trailing one stays.
  EXPECT_EQ(fresh.form3.settings.Cameras[0].Name, "'Watec\"");
}

TEST(Settings, AFailedSaveLeavesTheFile) {
  Harness h;
  SaveAs(h, TwoTelescopes());
  std::string before = h.Read("Starwick.ini");
  // From here on every write reports failure, after the first save has already produced a good
  // file.
  h.io.fileWriter = [](std::FILE*, std::string_view) { return false; };
  h.s.form3.settings.SiteName = "Elsewhere";
  h.s.form3.window.visible = true;
  app::SaveSettings(h.s, h.io);
  // The file still holds the first save's bytes, not a partial write.
  EXPECT_EQ(h.Read("Starwick.ini"), before);
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  // rfind at position 0 checks that the message starts with this text.
  EXPECT_EQ(h.dialogs.messages[0].rfind("Starwick.ini could not be written; the file is unchanged.", 0), 0u);
  EXPECT_TRUE(h.s.form3.window.visible);  // the setup window stays open with the edits
}

// A faulty file is named with its line at reading, and its original is kept as
// "Starwick.damaged.ini" before the first save rewrites it.
TEST(Settings, AFaultyFileIsNamedAndKeptBeforeItsFirstRewrite) {
  std::vector<std::string> base = app::SettingsLines(TwoTelescopes());
  struct Case {
    const char* what;
    int line;  // from 1; 0: the file ends after line 50
    std::string text;
    std::string message;
  };
  // Latitudes beyond 90, longitudes beyond 360, heights outside -500 to 9000 m and files shorter
  // than 99 lines are all faults that lead to a damaged copy.
  const Case cases[] = {
      {"a comma in the site name", 3, "Heidelberg, DE", "Starwick.ini, line 3: the line \"Heidelberg, DE\" holds a comma!"},
      {"a text where the latitude belongs", 4, "DE", "Starwick.ini, line 4: \"DE\" is not a number!"},
      {"a text where the focal length belongs", 7 + 12 + 4, "2 m", "Starwick.ini, line 23: \"2 m\" is not a number!"},
      {"a text where a flag belongs", 7, "yes", "Starwick.ini, line 7: \"yes\" is not True or False!"},
      {"a home latitude off the globe", 4, "95", "Starwick.ini, line 4: the latitude \"95\" lies beyond 90 degrees!"},
      {"a home longitude off the globe", 5, "-400",
       "Starwick.ini, line 5: the longitude \"-400\" lies beyond 360 degrees!"},
      {"a height above the highest site", 100, "12000",
       "Starwick.ini, line 100: the home site's height \"12000\" lies outside -500 to 9000 m!"},
      {"too few lines", 0, "", "Starwick.ini ends after line 50 of 99; the settings read so far are kept."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    auto lines = base;
    if (c.line > 99)
      lines.push_back(c.text);
    else if (c.line > 0)
      lines[c.line - 1] = c.text;
    else
      lines.resize(50);
    const std::string original = Crlf(lines);
    h.Write("Starwick.ini", original);
    app::LoadSettings(h.s, h.io);
    ASSERT_FALSE(h.dialogs.messages.empty());
    EXPECT_EQ(h.dialogs.messages[0], c.message);
    // Nothing shifts: the site's latitude stays on its line whatever the line above holds.
    if (c.line == 3) {
      EXPECT_EQ(h.s.form3.settings.SiteName, "Heidelberg");
      EXPECT_EQ(h.s.form3.settings.SiteLat, "-35.3200");
      EXPECT_EQ(h.s.form3.settings.Telescopes[1].Name, "Newt");
    }
    // The messages are cleared so that only the save's own messages are compared.
    h.dialogs.messages.clear();
    app::SaveSettings(h.s, h.io);
    // The damaged copy holds the file's bytes as they were before the first save.
    EXPECT_EQ(h.Read("Starwick.damaged.ini"), original);
    EXPECT_EQ(h.dialogs.messages, std::vector<std::string>{"Starwick.ini was read with a fault: its original content "
                                                           "is kept as Starwick.damaged.ini before it is rewritten."});
    // The rewritten file has the full 99 lines, or 100 when a height line was there.
    EXPECT_EQ(core::SplitLines(h.Read("Starwick.ini")).size(), c.line > 99 ? 100u : 99u);
    // The copy is made once: the next save finds a sound file.
    app::SaveSettings(h.s, h.io);
    EXPECT_FALSE(h.Exists("Starwick.damaged.2.ini"));
  }
}

// A settings file that cannot be read is never replaced by the empty settings its reading
// left: neither a file without read permission nor a named pipe in its place (which is
// not waited on either).
TEST(Settings, AnUnreadableFileIsNeverReplaced) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has neither named pipes in the file system nor POSIX permissions";
#else
  const std::string original = Crlf(app::SettingsLines(TwoTelescopes()));
  for (bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "a named pipe" : "no read permission");
    if (!pipe && ::geteuid() == 0) continue;  // permissions do not stop the superuser
    Harness h;
    std::filesystem::path ini = h.dir.path() / "Starwick.ini";
    if (pipe) {
      // The test can only return because the load does not block on this empty pipe.
      ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
    } else {
      h.Write("Starwick.ini", original);
      // With no permissions at all, opening the file for reading fails.
      std::filesystem::permissions(ini, std::filesystem::perms::none);
    }
    app::LoadSettings(h.s, h.io);
    ASSERT_EQ(h.dialogs.messages.size(), 1u);
    // The setup window is opened so that it can be seen to stay open after the refused save.
    h.s.form3.window.visible = true;
    app::SaveSettings(h.s, h.io);
    EXPECT_EQ(h.dialogs.messages.back(), "Starwick.ini could not be read, so it is left as it is: nothing was written.");
    EXPECT_TRUE(h.s.form3.window.visible);
    if (pipe) {
      EXPECT_EQ(std::filesystem::status(ini).type(), std::filesystem::file_type::fifo);
    } else {
      // Read permission is given back so the harness can compare the contents.
      std::filesystem::permissions(ini, std::filesystem::perms::owner_read);
      EXPECT_EQ(h.Read("Starwick.ini"), original);
    }
  }
#endif
}

// Settings changed by another program since they were read are not overwritten: the save
// says so and reads them again.
TEST(Settings, ASaveNeverUndoesAnotherProgramsChange) {
  Harness h;
  SaveAs(h, TwoTelescopes());
  // The settings are read here, before the file is changed below.
  app::LoadSettings(h.s, h.io);
  app::Settings theirs = TwoTelescopes();
  theirs.SiteName = "Elsewhere";
  const std::string other = Crlf(app::SettingsLines(theirs));
  h.Write("Starwick.ini", other);
  h.dialogs.messages.clear();
  h.s.form3.settings.SiteName = "Mine";
  app::SaveSettings(h.s, h.io);
  EXPECT_EQ(h.Read("Starwick.ini"), other);
  EXPECT_EQ(h.dialogs.messages, std::vector<std::string>{"Starwick.ini was changed by another program since it was "
                                                         "read: reloaded, please repeat the change."});
  // The refused save reloaded the file, so the user's edit is gone.
  EXPECT_EQ(h.s.form3.settings.SiteName, "Elsewhere");
  h.s.form3.settings.SiteName = "Mine";
  // The second save goes through because the file now matches what was last read.
  app::SaveSettings(h.s, h.io);
  EXPECT_EQ(core::SplitLines(h.Read("Starwick.ini"))[2], "Mine");
}

}  // namespace
