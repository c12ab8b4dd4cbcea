#include "handlers/startup.h"

#include "app/program_files.h"
#include "app/settings.h"
#include "app/work_files.h"
#include "astro/series_file.h"
#include "astro/time.h"
#include "catalog/catalogues.h"
#include "core/text1252.h"
#include "core/textio.h"
#include "events/events_file.h"
#include "events/site_groups.h"
#include "handlers/events_file_handlers.h"
#include "handlers/modes_handlers.h"
#include "handlers/offsets_handlers.h"
#include "platform/files.h"

namespace app {
namespace {

// Step 1: the narrow layout of the main window.
void LayOutWindow(Form1& f) {
  f.window.height = 9180;
  f.window.width = kNarrowWidth;
  f.Frame4.width = 5775;
  f.Picture2[0].left = f.Picture2[1].left = 6000;
  f.Frame6.left = 11160;
  f.Frame6.top = 240;
  f.StarList.left = 11160;
  f.StarList.top = 150;
}

// Step 7: every item of "StarNames.dat", in file order.
bool ReadStarNames(MainState& s, Services& io) {
  const char* name = "StarNames.dat";
  std::string missing;
  const auto file = FindDataFile(s, name, &missing);
  if (!file) {
    io.dialogs.Message(missing);
    return false;
  }
  auto bytes = platform::ReadFileBytes(*file);
  if (!bytes) {
    io.dialogs.Message(file->string() + " could not be read!");
    return false;
  }
  core::ItemReader reader(std::move(*bytes));
  s.StarNames.clear();
  while (!reader.AtEnd()) s.StarNames.push_back(reader.Next());
  bool any = false;
  for (const std::string& n : s.StarNames) any = any || !n.empty();
  if (!any) {
    io.dialogs.Message(std::string(name) + " is empty!");
    return false;
  }
  return true;
}

// Step 8: the series file, whose first 1600 bytes are the Sun table.
bool ReadPlanetTable(MainState& s, Services& io) {
  std::string error;
  const auto file = FindDataFile(s, "Planet.dat", &error);
  if (file && astro::LoadSeries(s, *file, &error)) return true;
  io.dialogs.Message(error.empty() ? "Planet.dat could not be read!" : error);
  return false;
}

void SelectAlignmentMode(MainState& s, Services& io) {
  switch (s.AlignmentMode) {
    case core::Alignment::Altazimuth: pointing::Az1_Click(s, io); break;
    case core::Alignment::Equatorial: pointing::Eq1_Click(s, io); break;
    case core::Alignment::Goto: pointing::EqCCD2_Click(s, io); break;
    default: break;  // an MT outside 1..3 selects no mode
  }
}

}  // namespace

int ExposureMarginFor(float frameWidth) {
  if (frameWidth >= 15) return 4;
  return frameWidth < 8 ? 2 : 3;
}

double DeltaT(const platform::Clock& clock) { return astro::DeltaTForYear(clock.LocalNow().year); }

// The charts take their field stars from Occult's Tycho-2 catalogue. When it cannot be
// used, the observer is told once, with the directory named, and the program goes on
// without field stars.
void CheckTychoCatalogue(MainState& s, Services& io) {
  catalog::TychoCatalogue catalogue;
  if (!catalogue.Open(CatalogDirectory(s)) && s.TychoProblem.ShouldReport(catalogue.Problem()))
    io.dialogs.Message(catalogue.Problem());
}

StartUpResult Form1_Load(MainState& s, Services& io) {
  Form1& f = s.form1;
  LayOutWindow(f);

  s.StarListShown = false;
  s.StarListRight = true;
  f.MoveList.picture = "Image14";
  s.PrintInColour = false;
  f.ScanSim.back = core::Rgb{6, 10, 16};
  s.ChartInset = 0.5f;
  s.ChartHeightRatio = 0.468f;
  s.CorridorHours = 1;
  s.AutoCorridor = true;

  // The icon of all five windows; the window layer loads the picture.
  std::string missing;
  if (!FindDataFile(s, "Starwick.ico", &missing)) {
    io.dialogs.Message(missing);
    return StartUpResult::Stopped;
  }

  f.KeyPreview = true;
  s.CentreOnPrepoint = false;
  s.DeltaT = DeltaT(io.clock);

  s.EditorOpen = -1;
  s.ActivePicture = 1;
  s.CorridorPicture = 1;
  s.ChartOn = -1;
  s.PrintOptionsState = -1;
  s.PrintCorridor = false;
  s.RefractionOn = true;
  s.StarTableCapacity = 5000;

  if (!ReadStarNames(s, io)) return StartUpResult::Stopped;
  if (!ReadPlanetTable(s, io)) return StartUpResult::Stopped;

  if (!FileExists(s, kSettingsFile)) {
    s.form3.window.visible = true;
    return StartUpResult::SetupShown;
  }
  ApplySettings(s, io);
  // The margin before the events load: selecting the first event computes the drift-scan
  // defaults with it, as a later click on that event does.
  s.ExposureMargin = ExposureMarginFor(s.FrameWidth);
  CheckTychoCatalogue(s, io);
  events::LoadEvents(s, io);
  events::RestoreGroupNames(s, io);

  s.PreferredAxis = 1;
  s.OffsetAxis = 1;
  s.OffsetFormat = 3;
  f.Info[3].back = core::kRegisteredGreen;

  s.PlotAspectCode = 3;
  s.ChartScale = 32;
  s.ZoomScale = 32;
  f.Zoom32.back = core::kRegisteredGreen;  // the scale's button lit from the start
  s.ChartCentre = -1;
  s.ChartBoxWidth = f.Picture2[0].width;
  s.ChartPixelsPerDegree = static_cast<float>(f.Picture2[s.ActivePicture].width) / 32;

  f.Zoom0.caption = std::string(1, core::kHalfSign) + core::kDegreeSign;
  f.Zoom2.caption = std::string("2") + core::kDegreeSign;
  f.Zoom8.caption = std::string("8") + core::kDegreeSign;
  f.Zoom32.caption = std::string("32") + core::kDegreeSign;

  s.HoverStar = -1;
  pointing::Direction_Click(s, io, 0);
  s.TimeStep1 = 1.0 / 180;
  s.TimeStep2 = 1.0 / 86400;
  s.StepSign2 = 1;

  SelectAlignmentMode(s, io);
  f.window.visible = true;
  return StartUpResult::MainWindowShown;
}

StartUpResult ReloadMainWindow(MainState& s, Services& io) {
  MainState fresh;
  fresh.workDir = s.workDir;
  fresh.dataDirs = s.dataDirs;
  fresh.form3 = std::move(s.form3);
  fresh.form4 = std::move(s.form4);
  // The help window is a window of its own and stays; the marks of the reloaded main
  // window start in their normal colour.
  fresh.help = std::move(s.help);
  help::ResetHelpMarks(fresh.help);
  s = std::move(fresh);
  return Form1_Load(s, io);
}

}  // namespace app
