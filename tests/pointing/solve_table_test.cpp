// The pointing solved as a value on the demonstration set-up (its stored dates, a fixed
// clock): a table of solutions as the program computed them before the solver existed, the
// same bits whatever was solved before, the lines of the chosen mode only, and bad input
// answered in the value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "astro/time.h"
#include "charts/chart_star_list.h"
#include "charts/corridor.h"
#include "events/event_view.h"
#include "handlers/modes_handlers.h"
#include "handlers/pointing_present.h"
#include "handlers/pointing_solve.h"
#include "platform/recording_surface.h"
#include "platform/scripted_dialogs.h"
#include "pointing/goto_solution.h"
#include "pointing/mount_plan.h"
#include "pointing/place.h"
#include "pointing/star_list.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using core::Alignment;
using pointing::Outcome;
using pointing::PointingSolution;
using pointing::Solve;
using pointing::SolveInput;

class SolveTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<testing_support::TempDir>();
    const fs::path data = STARWICK_DATA_DIR, demo = dir_->path();
    for (const char* name : {"Starwick.ini", "Events.dat"}) fs::copy_file(data / "demo" / name, demo / name);
    const fs::path resources = demo / "Occult 4" / "Resource Files";
    fs::create_directories(resources);
    for (const char* name : {"Tycho2.inx", "Tycho2.bin"}) fs::copy_file(data / "demo" / "catalog" / name, resources / name);
    files_ = std::make_unique<pointing::WorkingFiles>(
        pointing::LoadWorkingFiles(demo, {data}, platform::CivilTime{2025, 1, 6, 12, 0, 0}));
  }
  static void TearDownTestSuite() {
    files_.reset();
    dir_.reset();
  }

  static PointingSolution At(int event, int site, Alignment mode, const std::string& halt = {}, int days = 0) {
    SolveInput in;
    in.files = files_.get();
    in.event = event;
    in.site = site;
    in.mode = mode;
    in.time.halt = halt;
    in.time.dayOffset = days;
    return Solve(in);
  }

  // The program after the window's own steps for the event, site, mode and typed halt.
  static app::MainState Window(int event, int site, Alignment mode, const std::string& halt = {}) {
    app::MainState window = files_->state;
    platform::ScriptedDialogs dialogs;
    platform::FixedClock clock(files_->now);
    app::Services io{dialogs, clock};
    window.AlignmentMode = mode;
    EXPECT_TRUE(pointing::ChooseEvent(window, io, event));
    pointing::ChooseSite(window, io, site);
    if (!halt.empty()) {
      window.form1.UTtime.caption = halt;
      pointing::UTset_Click(window, io);
    }
    return window;
  }

  static inline std::unique_ptr<testing_support::TempDir> dir_;
  static inline std::unique_ptr<pointing::WorkingFiles> files_;
};

// The figures `starwick-cli solve --json` gave on this set-up before the solver existed,
// to the decimals it prints.
TEST_F(SolveTable, AlignmentSolutionsAreThoseOfTheProgram) {
  struct Row {
    int event, site;
    Alignment mode;
    double alt, az, alignJD, offset, prepointRA, prepointDec;
    const char* firstOffset;
    const char* axis;
  };
  const Row rows[] = {
      {1, 0, Alignment::Altazimuth, 57.9456, 165.4066, 2460679.406746, -0.0593, 5.8584651, 18.385781,
       "-0.4 camera fields down", "altitude"},
      {2, 1, Alignment::Equatorial, 63.6104, 203.7567, 2460684.508619, -0.0448, 7.2407153, 24.666274,
       "-0.33 camera fields south", "declination"},
      {3, 1, Alignment::Altazimuth, 48.2195, 152.9517, 2460691.417376, -0.2436, 7.5067747, 9.815571,
       "-1.8 camera fields down", "altitude"},
      {5, 2, Alignment::Equatorial, 50.1669, 214.8398, 2460703.564546, -0.0138, 9.1351147, 14.02868,
       "-0.10 camera fields south", "declination"},
      {7, 0, Alignment::Altazimuth, 67.0157, 192.3598, 2460718.470487, 0.0656, 9.0549344, 27.276141,
       "+0.5 camera fields up", "altitude"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("event " + std::to_string(r.event) + " site " + std::to_string(r.site));
    const PointingSolution p = At(r.event, r.site, r.mode);
    ASSERT_TRUE(p.solved()) << p.problem;
    ASSERT_TRUE(p.alignment);
    EXPECT_NEAR(p.target.alt, r.alt, 0.6e-4);
    EXPECT_NEAR(p.target.az, r.az, 0.6e-4);
    EXPECT_NEAR(p.alignment->jd, r.alignJD, 0.6e-6);
    EXPECT_NEAR(p.alignment->offsetDeg, r.offset, 0.6e-4);
    EXPECT_EQ(p.alignment->axis, r.axis);
    EXPECT_NEAR(p.prepointRaHours, r.prepointRA, 0.6e-7);
    EXPECT_NEAR(p.prepointDecDeg, r.prepointDec, 0.6e-6);
    ASSERT_FALSE(p.candidates.empty());
    EXPECT_EQ(p.candidates[0].offsetText, r.firstOffset);
    EXPECT_EQ(p.candidates[0].axis, r.axis);
    EXPECT_EQ(p.candidates[0].jd, p.alignment->jd);
    EXPECT_FALSE(p.goTo);
  }
}

TEST_F(SolveTable, GotoSolutionsAreThoseOfTheProgram) {
  struct Row {
    int event, site;
    double alt, az, haltJD, raOfDate, decOfDate, ra, dec;
  };
  // Event 2 at site 0 halts at that site's own event time: the Goto place is then the
  // target's own, 08h 14m 53.6s +24 42' 00" (J2000) as the events file gives it.
  const Row rows[] = {
      {2, 0, 63.2064, 203.8308, 2460684.5504977, 8.2735805, 24.62292, 8.2482222, 24.7},
      {4, 1, 60.8281, 117.3246, 2460698.366076, 7.5578201, 31.146669, 7.53075, 31.2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("event " + std::to_string(r.event));
    const PointingSolution p = At(r.event, r.site, Alignment::Goto);
    ASSERT_TRUE(p.solved()) << p.problem;
    ASSERT_TRUE(p.goTo);
    EXPECT_FALSE(p.alignment);
    EXPECT_NEAR(p.target.alt, r.alt, 0.6e-4);
    EXPECT_NEAR(p.target.az, r.az, 0.6e-4);
    EXPECT_NEAR(p.goTo->haltJD, r.haltJD, 0.6e-6);
    EXPECT_NEAR(p.goTo->raHoursOfDate, r.raOfDate, 0.6e-7);
    EXPECT_NEAR(p.goTo->decDegOfDate, r.decOfDate, 0.6e-6);
    EXPECT_NEAR(p.goTo->raHours, r.ra, 0.6e-7);
    EXPECT_NEAR(p.goTo->decDeg, r.dec, 0.6e-6);
  }
}

// Nothing of an earlier solve leaks into a later one: the same input after other events,
// sites and modes gives the same bits.
TEST_F(SolveTable, SameInputSameBitsWhateverRanBefore) {
  const PointingSolution first = At(3, 1, Alignment::Altazimuth);
  At(6, 0, Alignment::Goto, "20:00:00");
  At(2, 2, Alignment::Equatorial);
  const PointingSolution again = At(3, 1, Alignment::Altazimuth);
  ASSERT_TRUE(first.solved());
  EXPECT_EQ(again.target.alt, first.target.alt);
  EXPECT_EQ(again.alignment->jd, first.alignment->jd);
  EXPECT_EQ(again.alignment->offsetDeg, first.alignment->offsetDeg);
  EXPECT_EQ(again.prepointRaHours, first.prepointRaHours);
  EXPECT_EQ(again.prepointDecDegOfDate, first.prepointDecDegOfDate);
  ASSERT_EQ(again.candidates.size(), first.candidates.size());
  for (std::size_t k = 0; k < first.candidates.size(); ++k) {
    EXPECT_EQ(again.candidates[k].jd, first.candidates[k].jd);
    EXPECT_EQ(again.candidates[k].offsetText, first.candidates[k].offsetText);
  }
  EXPECT_EQ(again.instructions, first.instructions);
  EXPECT_EQ(again.exposure.texts[0], first.exposure.texts[0]);
  EXPECT_EQ(again.circumstances.moonlight, first.circumstances.moonlight);

  // Through the event chosen once for all its sites, after another of them: the same bits.
  const pointing::EventChoice chosen = pointing::ChooseEventToSolve(*files_, 3, Alignment::Altazimuth);
  SolveInput in;
  in.files = files_.get();
  in.event = 3;
  in.site = 0;
  ASSERT_TRUE(Solve(chosen, in).solved());
  in.site = 1;
  const PointingSolution viaChoice = Solve(chosen, in);
  EXPECT_EQ(viaChoice.alignment->jd, first.alignment->jd);
  EXPECT_EQ(viaChoice.prepointDecDeg, first.prepointDecDeg);
  EXPECT_EQ(viaChoice.instructions, first.instructions);
  in.event = 4;  // not the event chosen
  EXPECT_EQ(Solve(chosen, in).outcome, Outcome::OtherChoice);
}

// The solve reads the program's state, never a caption: with the loaded window's texts
// scrambled (the navigator's frame back at "No events", the instrument buttons nameless,
// the Goto boxes unreadable) the same input gives the same solution, in another instrument.
TEST_F(SolveTable, TheSolveReadsNoCaption) {
  pointing::WorkingFiles scrambled = *files_;
  app::Form1& f = scrambled.state.form1;
  f.Frame1.caption = "No events";
  for (auto& button : f.Tel) button.caption.clear();
  for (auto& button : f.Cam) button.caption.clear();
  f.UTdate.caption = "no date";
  f.UTtime.caption = "no time";
  for (Alignment mode : {Alignment::Altazimuth, Alignment::Equatorial}) {
    SCOPED_TRACE(static_cast<int>(mode));
    SolveInput in;
    in.event = 3;
    in.site = 1;
    in.mode = mode;
    in.instrument = {.telescope = 1, .camera = 1};
    in.files = files_.get();
    const PointingSolution intact = Solve(in);
    in.files = &scrambled;
    const PointingSolution read = Solve(in);
    ASSERT_TRUE(intact.solved()) << intact.problem;
    ASSERT_TRUE(read.solved()) << read.problem;
    EXPECT_EQ(read.instrument.telescopeName, "ED80 goto");
    EXPECT_EQ(read.instrument.cameraName, "ASI178MM");
    EXPECT_EQ(read.instrument.frameWidth, intact.instrument.frameWidth);
    EXPECT_EQ(read.alignment->jd, intact.alignment->jd);
    EXPECT_EQ(read.prepointRaHours, intact.prepointRaHours);
    EXPECT_EQ(read.instructions, intact.instructions);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(read.exposure.texts[k], intact.exposure.texts[k]);
  }
}

// Each mode gives its own lines: the altazimuth solution carries no Goto coordinates and the
// Goto solution no alignment star's lines.
TEST_F(SolveTable, InstructionsAreThoseOfTheChosenModeOnly) {
  const PointingSolution altaz = At(2, 0, Alignment::Altazimuth), go = At(2, 0, Alignment::Goto);
  ASSERT_TRUE(altaz.solved());
  ASSERT_TRUE(go.solved());
  EXPECT_EQ(altaz.instructions.at(1), "2)  Point a stationary telescope at the star.");
  EXPECT_EQ(go.instructions.at(2), "2)  Centre telescope at these coordinates");
  for (const std::string& line : go.instructions)
    for (const std::string& other : altaz.instructions) EXPECT_NE(line, other);
  EXPECT_TRUE(go.listNote.empty());
}

TEST_F(SolveTable, BadInputIsAnsweredInTheValue) {
  PointingSolution p = At(99, -1, Alignment::Altazimuth);
  EXPECT_EQ(p.outcome, Outcome::NoSuchEvent);
  EXPECT_NE(p.problem.find("Events.dat, which holds 7"), std::string::npos) << p.problem;

  p = At(2, 7, Alignment::Equatorial);
  EXPECT_EQ(p.outcome, Outcome::NoSuchSite);
  EXPECT_EQ(p.problem, "event 2 has no site 7; its sites are 0 to 2");

  // A halt a day after the event leaves nothing to record.
  p = At(2, 0, Alignment::Goto, "00:30:00", 1);
  EXPECT_EQ(p.outcome, Outcome::HaltAfterEvent);
  EXPECT_NE(p.problem.find("is after the event at 2025-01-09 01:12:4"), std::string::npos) << p.problem;
  EXPECT_FALSE(p.goTo);
  // It keeps the event at the site, which a corridor or a frame check still reads.
  EXPECT_EQ(p.site, 0);
  EXPECT_NEAR(p.target.raHours, 8 + 14 / 60.0 + 53.6 / 3600, 0.1 / 3600);
  EXPECT_NEAR(p.target.decDeg, 24.7, 1 / 3600.0);
  EXPECT_GT(p.gotoJD, p.eventJD + 0.9);

  EXPECT_FALSE(pointing::ChosenEventJD(*files_, 99));
  EXPECT_FALSE(pointing::ChosenEventJD(*files_, 0));

  SolveInput none;
  none.event = 1;
  EXPECT_EQ(Solve(none).outcome, Outcome::NoFiles);
  EXPECT_FALSE(pointing::SolveSite(none).state);
}

// The drift corridor of a solution is the window's after the same steps, in every mode, at
// the site nearest home and at another (where a Goto halt at the home site's time may come
// after the event), with its rows around the event or from the alignment time.
TEST_F(SolveTable, CorridorOfTheSolutionIsTheWindows) {
  const auto items = [](const platform::RecordingSurface& picture) {
    std::vector<std::string> drawn;
    for (const platform::Drawn& d : picture.Items()) {
      std::ostringstream text;
      text << d;
      drawn.push_back(text.str());
    }
    return drawn;
  };
  const auto window = [&](app::MainState s, bool fromEvent, std::string& title) {
    platform::RecordingSurface pictures[2] = {
        platform::RecordingSurface(app::kCorridorPictureWidth, app::kCorridorPictureHeight),
        platform::RecordingSurface(app::kCorridorPictureWidth, app::kCorridorPictureHeight)};
    platform::ScriptedDialogs dialogs;
    platform::FixedClock clock(files_->now);
    app::Services io{dialogs, clock};
    io.corridorPictures = {&pictures[0], &pictures[1]};
    s.AutoCorridor = fromEvent;
    charts::DrawCorridorChart(s, io);
    title = s.form2.window.caption;
    return items(pictures[s.CorridorPicture]);
  };
  for (int event : {1, 2, 3, 6})
    for (Alignment mode : {Alignment::Altazimuth, Alignment::Equatorial, Alignment::Goto})
      for (int site : {0, 2})
        for (bool fromEvent : {true, false}) {
          SCOPED_TRACE("event " + std::to_string(event) + " site " + std::to_string(site) + " mode " +
                       std::to_string(static_cast<int>(mode)) + (fromEvent ? " around the event" : " from the alignment"));
          const PointingSolution p = At(event, site, mode);
          ASSERT_TRUE(p.solved() || p.outcome == Outcome::HaltAfterEvent) << p.problem;
          const app::MainState& program = files_->state;
          const charts::CorridorPlan plan =
              charts::CorridorOf(p, events::SiteNameOf(p.siteLine), program, program.CorridorHours, fromEvent);
          platform::RecordingSurface mine(app::kCorridorPictureWidth, app::kCorridorPictureHeight);
          charts::DrawCorridor(plan, pointing::OnDateOf(program, p.eventJD), &mine, nullptr);
          ASSERT_GT(mine.Items().size(), 10u);
          std::string title;
          EXPECT_EQ(items(mine), window(Window(event, site, mode), fromEvent, title));
          EXPECT_EQ(plan.title, title);
        }
}

// Where an event is chosen, its instant is the one the window's event choice gives.
TEST_F(SolveTable, ChosenEventInstantIsTheWindows) {
  for (int event = 1; event <= files_->state.EventCount; ++event) {
    const std::optional<double> jd = pointing::ChosenEventJD(*files_, event);
    ASSERT_TRUE(jd) << event;
    EXPECT_EQ(*jd, At(event, -1, Alignment::Altazimuth).eventJD) << event;
  }
}

// The countdown to centring the star and the corridor from the alignment time keep the time
// the frame states. In altazimuth mode the program's alignment instant is the chart's own
// centring time, found from the star's place as the chart plots it: on this set-up it lies
// more than half a minute from the stated time.
TEST_F(SolveTable, CountdownAndCorridorKeepTheStatedAlignmentTime) {
  int apart = 0;
  for (int event = 1; event <= files_->state.EventCount; ++event) {
    SCOPED_TRACE("event " + std::to_string(event));
    const app::MainState window = Window(event, 0, Alignment::Altazimuth);
    const PointingSolution p = At(event, 0, Alignment::Altazimuth);
    if (!p.solved()) continue;
    const double stated = p.alignment->jd;
    const astro::WorkDate shown = astro::ShownInstant(stated);
    EXPECT_EQ(window.AlignText, shown.DateText + "    " + shown.TimeText);
    if (std::fabs(window.AlignJD - stated) * 86400 > 30) ++apart;

    const std::vector<pointing::CountdownStep> steps = pointing::Countdowns(window, stated - 0.1);
    const auto centre = std::find_if(steps.begin(), steps.end(), [](const pointing::CountdownStep& c) {
      return c.text.starts_with("Centre star in");
    });
    ASSERT_NE(centre, steps.end());
    EXPECT_EQ(centre->jd, stated);
    EXPECT_EQ(charts::CorridorOf(window).fromJD, stated);
  }
  EXPECT_GT(apart, 0);
}

// SolveSite gives Solve's solution and the program as it was solved, also for a halt the
// solution refuses (the mount refuses it in its own words); nothing when the site was not chosen.
TEST_F(SolveTable, SolvedSiteKeepsTheProgramAsSolved) {
  SolveInput in;
  in.files = files_.get();
  in.event = 2;
  in.site = 0;
  in.mode = Alignment::Goto;
  in.time.halt = "00:30:00";
  pointing::SolvedSite solved = pointing::SolveSite(in);
  const PointingSolution alone = Solve(in);
  ASSERT_TRUE(solved.solution.solved() && solved.state);
  EXPECT_EQ(solved.solution.goTo->haltJD, alone.goTo->haltJD);
  EXPECT_EQ(solved.solution.instructions, alone.instructions);
  EXPECT_EQ(solved.state->GotoJD, alone.goTo->haltJD);
  EXPECT_EQ(solved.state->CurrentSite, 0);

  in.time.dayOffset = 1;
  solved = pointing::SolveSite(in);
  EXPECT_EQ(solved.solution.outcome, Outcome::HaltAfterEvent);
  ASSERT_TRUE(solved.state);
  EXPECT_GT(solved.state->GotoJD, solved.state->EventJD);

  in.site = 7;
  EXPECT_FALSE(pointing::SolveSite(in).state);
}

// The presenter writes a solution into the window's controls as the window's own steps
// write them for the same event, site, mode and halt (the list as a drawing of the chart
// fills it), with the pre-point tip and the offset's arrow, over a form that holds another
// event's texts; a refusal empties the instructions and says why in the offset's place.
TEST_F(SolveTable, PresentedAsTheWindowShowsIt) {
  struct Case {
    int event, site;
    Alignment mode;
    const char* halt;
  };
  const Case cases[] = {{1, 0, Alignment::Altazimuth, ""}, {2, 1, Alignment::Equatorial, ""},
                        {5, 2, Alignment::Equatorial, ""}, {3, 1, Alignment::Goto, ""},
                        {2, 0, Alignment::Goto, "00:30:00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("event " + std::to_string(c.event) + " site " + std::to_string(c.site));
    const PointingSolution p = At(c.event, c.site, c.mode, c.halt);
    ASSERT_TRUE(p.solved()) << p.problem;

    app::MainState window = Window(c.event, c.site, c.mode, c.halt);
    charts::FillStarList(window, pointing::ListedAlignmentStars(window));

    app::Form1 shown = files_->state.form1;
    pointing::Present(At(7, 0, Alignment::Altazimuth), shown);  // another event's texts first
    pointing::Present(p, shown);
    const app::Form1& w = window.form1;
    std::vector<std::pair<const core::Control*, const core::Control*>> same = {
        {&shown.Frame2, &w.Frame2}, {&shown.Magnitude, &w.Magnitude}, {&shown.Nav[6], &w.Nav[6]}};
    for (int k = 0; k < 5; ++k) same.push_back({&shown.Exposure[k], &w.Exposure[k]});
    if (c.mode == Alignment::Goto) {
      for (auto member : {&app::Form1::UTdate, &app::Form1::UTtime, &app::Form1::Coords3, &app::Form1::GotoJ2000})
        same.push_back({&(shown.*member), &(w.*member)});
    } else {
      for (auto member : {&app::Form1::Coords2, &app::Form1::Procedure2, &app::Form1::Procedure3,
                          &app::Form1::UTalign, &app::Form1::Procedure4, &app::Form1::ScopeOffset,
                          &app::Form1::Heading, &app::Form1::StarListNote})
        same.push_back({&(shown.*member), &(w.*member)});
      for (int k = 0; k < 4; ++k) same.push_back({&shown.Column[k], &w.Column[k]});
    }
    for (const auto& [mine, theirs] : same) {
      EXPECT_EQ(mine->caption, theirs->caption);
      EXPECT_EQ(mine->left, theirs->left) << theirs->caption;
    }
    EXPECT_EQ(shown.Nav[6].back, w.Nav[6].back);
    if (c.mode != Alignment::Goto) {
      EXPECT_EQ(shown.ScopeOffset.tooltip, w.ScopeOffset.tooltip);
      for (auto arrow : {&app::Form1::Up, &app::Form1::Dn, &app::Form1::Lt, &app::Form1::Rt}) {
        EXPECT_EQ((shown.*arrow).visible, (w.*arrow).visible);
        EXPECT_EQ((shown.*arrow).left, (w.*arrow).left);
      }
    }
  }

  app::Form1 shown = files_->state.form1;
  pointing::Present(At(2, 7, Alignment::Equatorial), shown);
  EXPECT_EQ(shown.ScopeOffset.caption, "event 2 has no site 7; its sites are 0 to 2");
  EXPECT_EQ(shown.Coords2.caption, "");
  EXPECT_EQ(shown.StarListNote.caption, shown.ScopeOffset.caption);
}

// Goto mode is solved from the files alone, without the window: for every event and site of
// the demonstration, with typed halts (also one that is no time), day steps and another
// telescope and camera, the value is the one the window's own steps give, to the bit.
TEST_F(SolveTable, GotoSolvedFromTheFilesIsTheWindows) {
  struct Variant {
    const char* halt;
    int days;
    pointing::Instrument instrument;
  };
  const Variant variants[] = {{"", 0, {}},           {"18:00:00", 0, {}}, {"", -1, {}},
                              {"00:30:00", 1, {}},   {"ab:cd", 0, {}},    {"", 0, {1, 1}}};
  int solved = 0, refused = 0;
  for (int event = 1; event <= files_->state.EventCount; ++event)
    for (int site = -1; site < 5; ++site)
      for (const Variant& v : variants) {
        SCOPED_TRACE("event " + std::to_string(event) + " site " + std::to_string(site) + " halt \"" + v.halt +
                     "\" days " + std::to_string(v.days) + " telescope " + std::to_string(v.instrument.telescope));
        SolveInput in;
        in.files = files_.get();
        in.event = event;
        in.site = site;
        in.mode = Alignment::Goto;
        in.instrument = v.instrument;
        in.time.halt = v.halt;
        in.time.dayOffset = v.days;
        const PointingSolution mine = Solve(in), window = pointing::SolveSite(in).solution;
        ASSERT_EQ(mine.outcome, window.outcome) << window.problem;
        EXPECT_EQ(mine.problem, window.problem);
        EXPECT_EQ(mine.messages, window.messages);
        EXPECT_EQ(mine.site, window.site);
        EXPECT_EQ(mine.gotoJD, window.gotoJD);  // also the halt a refusal names
        if (!window.solved()) {
          ++refused;
          continue;
        }
        ++solved;
        EXPECT_EQ(mine.eventLine, window.eventLine);
        EXPECT_EQ(mine.siteLine, window.siteLine);
        EXPECT_EQ(mine.eventJD, window.eventJD);
        EXPECT_EQ(mine.observer.latitude, window.observer.latitude);
        EXPECT_EQ(mine.observer.longitude, window.observer.longitude);
        EXPECT_EQ(mine.observer.refraction, window.observer.refraction);
        EXPECT_EQ(mine.target.raHours, window.target.raHours);
        EXPECT_EQ(mine.target.decDeg, window.target.decDeg);
        EXPECT_EQ(mine.target.raHoursOfDate, window.target.raHoursOfDate);
        EXPECT_EQ(mine.target.decDegOfDate, window.target.decDegOfDate);
        EXPECT_EQ(mine.target.alt, window.target.alt);
        EXPECT_EQ(mine.target.az, window.target.az);
        ASSERT_TRUE(mine.goTo && window.goTo);
        EXPECT_EQ(mine.goTo->haltJD, window.goTo->haltJD);
        EXPECT_EQ(mine.goTo->raHoursOfDate, window.goTo->raHoursOfDate);
        EXPECT_EQ(mine.goTo->decDegOfDate, window.goTo->decDegOfDate);
        EXPECT_EQ(mine.goTo->raHours, window.goTo->raHours);
        EXPECT_EQ(mine.goTo->decDeg, window.goTo->decDeg);
        EXPECT_EQ(mine.goTo->tooLate, window.goTo->tooLate);
        EXPECT_EQ(mine.goTo->haltProblem, window.goTo->haltProblem);
        EXPECT_EQ(mine.prepointRaHoursOfDate, window.prepointRaHoursOfDate);
        EXPECT_EQ(mine.prepointDecDegOfDate, window.prepointDecDegOfDate);
        EXPECT_EQ(mine.instructions, window.instructions);
        EXPECT_FALSE(mine.alignment || window.alignment);
        EXPECT_TRUE(mine.candidates.empty() && window.candidates.empty());
        EXPECT_EQ(mine.listHeading, window.listHeading);

        const pointing::ExposurePlan &e = mine.exposure, &we = window.exposure;
        EXPECT_EQ(e.none, we.none);
        EXPECT_EQ(e.initiateJD, we.initiateJD);
        EXPECT_EQ(e.delaySeconds, we.delaySeconds);
        EXPECT_EQ(e.exposureSeconds, we.exposureSeconds);
        EXPECT_EQ(e.shutterOpenJD, we.shutterOpenJD);
        EXPECT_EQ(e.limitingMagnitude, we.limitingMagnitude);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(e.texts[k], we.texts[k]);
        EXPECT_EQ(e.magnitudeText, we.magnitudeText);

        const pointing::Circumstances &c = mine.circumstances, &wc = window.circumstances;
        EXPECT_EQ(c.moonRaHoursOfDate, wc.moonRaHoursOfDate);
        EXPECT_EQ(c.moonDecDegOfDate, wc.moonDecDegOfDate);
        EXPECT_EQ(c.moonIllumination, wc.moonIllumination);
        EXPECT_EQ(c.moonlight, wc.moonlight);
        EXPECT_EQ(c.moonlightColour, wc.moonlightColour);
        EXPECT_EQ(c.moonAltitudeText, wc.moonAltitudeText);
        EXPECT_EQ(c.sunAltitudeText, wc.sunAltitudeText);

        // A halt at the event itself drives the mount to the target's own J2000 place.
        if (std::fabs(mine.goTo->haltJD - mine.eventJD) * 86400 < 0.5) {
          EXPECT_NEAR(mine.goTo->raHours, mine.target.raHours, 1e-7);
          EXPECT_NEAR(mine.goTo->decDeg, mine.target.decDeg, 1e-6);
        }
      }
  // The grid holds both: solutions, and refusals (no such site, a halt after the event).
  EXPECT_GT(solved, 50);
  EXPECT_GT(refused, 20);
}

}  // namespace

