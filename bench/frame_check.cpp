// The check of a camera frame: a frame 30', 1 degree and 3 degrees wide, rendered from the
// solver's own index stars, solved by the real solve-field with the plan's hint and checked
// against the event (wall time, the solver's run included); and the check's own geometry
// alone on a solved frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/main_state.h"
#include "greenwich_event.h"
#include "app/settings.h"
#include "astro/time.h"
#include "astrometry/solve_field.h"
#include "pointing/frame_check.h"
#include "pointing/frame_check_run.h"
#include "support/rendered_frame.h"

namespace {

namespace fs = std::filesystem;

// An event at Greenwich on 2024-02-10 at 18:30:00 UTC, the target at 05h 30m +22 (J2000),
// the frame taken at 18:15:00 and pointed 6' north of the plan; a 4.8 mm chip at the focal
// length that gives the frame's width.
struct FrameBench {
  fs::path dir;
  app::MainState s;
  pointing::FrameCheckBasis basis;
  pointing::FrameCheckRequest request;
  astrometry::SolveField solver;

  explicit FrameBench(double widthArcmin) {
    dir = fs::temp_directory_path() / ("starwick-bench-frame-" + std::to_string(::getpid()) + "-" +
                                       std::to_string(static_cast<int>(widthArcmin)));
    fs::create_directories(dir);
    s.workDir = dir;
    bench::SetGreenwichEvent(s);
    s.AlignmentMode = core::Alignment::Altazimuth;
    // The focal length (cm) of a 4.8 mm chip for this width.
    const double focal = 4.8 / 10 / (widthArcmin / 60 / 57.29577951309679);
    s.form3.settings.Telescopes[0] = {"Scope", "1", "20", std::to_string(focal), "30", "10", "5", "50", "1", "2.5", "3.1"};
    s.form3.settings.Cameras[0] = {"Camera", "4.8", "3.6"};
    s.ScopeIndex = s.CameraIndex = 0;

    const double capture = s.EventJD - 15.0 / 1440;
    basis = pointing::FrameCheckBasisOf(s);
    const platform::SkyPlace planned = pointing::PlannedCentre(basis.astro, basis.target, capture);
    testing_support::FrameTruth truth;
    truth.raDeg = planned.raDeg;
    truth.decDeg = planned.decDeg + 0.1;
    truth.width = 640;
    truth.height = 480;
    truth.scaleArcsec = app::FrameSize(4.8, focal) * 60 / truth.width;
    truth.rotationDeg = 20;
    const auto stars = testing_support::IndexStars(truth.raDeg, truth.decDeg, widthArcmin / 60 * 0.8, dir);
    request.file = dir / "frame.fits";
    request.captureJD = capture;
    testing_support::WriteFitsFrame(request.file, truth, testing_support::RenderFrame(truth, stars), 16, {});
  }
  ~FrameBench() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

FrameBench& Bench(int widthArcmin) {
  static std::map<int, std::unique_ptr<FrameBench>> benches;
  auto& b = benches[widthArcmin];
  if (!b) b = std::make_unique<FrameBench>(widthArcmin);
  return *b;
}

void BM_SolveAndCheck(benchmark::State& state) {
  FrameBench& b = Bench(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const pointing::FrameCheckResult r = pointing::RunFrameCheck(b.basis, b.solver, b.request);
    if (!r.ok) {
      state.SkipWithError(r.message.c_str());
      break;
    }
    benchmark::DoNotOptimize(r.check.offsetArcmin[0]);
  }
}
BENCHMARK(BM_SolveAndCheck)->Arg(30)->Arg(40)->Arg(60)->Arg(180)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CheckGeometry(benchmark::State& state) {
  FrameBench& b = Bench(60);
  const pointing::FrameCheckResult solved = pointing::RunFrameCheck(b.basis, b.solver, b.request);
  if (!solved.ok) {
    state.SkipWithError(solved.message.c_str());
    return;
  }
  for (auto _ : state) {
    const pointing::FrameCheck c =
        pointing::CheckFrame(b.basis.astro, *solved.sky, b.basis.target, *b.request.captureJD, b.basis.mode);
    benchmark::DoNotOptimize(c.offsetArcmin[0]);
  }
}
BENCHMARK(BM_CheckGeometry)->Unit(benchmark::kMicrosecond);

}  // namespace
