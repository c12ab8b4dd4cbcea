// The frame solver over astrometry.net: runs its `solve-field` on the frame in a private
// temporary directory and reads the solution's sky mapping (SIP distortion included) with
// wcslib and CFITSIO. FITS headers and pixels are read with CFITSIO as well.
#pragma once

#include <string>

#include "platform/frame_solver.h"

namespace astrometry {

class SolveField : public platform::FrameSolver {
 public:
  // `program`: the solver's name or path (searched on PATH); the tests name a missing one.
  explicit SolveField(std::string program = "solve-field");

  std::optional<platform::FrameFacts> Read(const std::filesystem::path& file, std::string& why) override;
  std::optional<platform::FramePixels> Pixels(const std::filesystem::path& file, std::string& why) override;
  platform::FrameSolution Solve(const std::filesystem::path& file, const platform::FrameHint& hint,
                                const std::atomic<bool>* cancel = nullptr,
                                const std::function<void(double seconds)>& progress = {}) override;

 private:
  std::string program_;
};

// The Debian package that brings solve-field and the index files, named in messages.
inline constexpr const char* kSolverPackages =
    "astrometry.net and its index files astrometry-data-tycho2-07, -08, -09 and -10-19";

}  // namespace astrometry
