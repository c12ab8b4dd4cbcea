// A camera frame solved against the sky: image in, sky mapping out. The astrometry front end
// (src/astrometry) implements it by running astrometry.net's solver on the frame and
// reading its solution; the check of a frame against the plan (pointing/frame_check) works
// on the mapping alone. Every failure comes back as a value with its reason in words.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A point of a frame in FITS pixel coordinates: 1-based, x along the first axis, the
// centre of the first pixel at (1, 1).
struct FramePixel {
  double x = 0, y = 0;
};

// A place on the sky, J2000, degrees.
struct SkyPlace {
  double raDeg = 0, decDeg = 0;
};

// The sky mapping of a solved frame, distortion included.
class FrameSky {
 public:
  virtual ~FrameSky() = default;
  virtual int Width() const = 0;   // pixels along the first axis
  virtual int Height() const = 0;  // pixels along the second axis
  // Nullopt where the mapping has no answer (a place behind the projection).
  virtual std::optional<SkyPlace> ToSky(FramePixel p) const = 0;
  virtual std::optional<FramePixel> ToPixel(SkyPlace q) const = 0;
};

// What a frame file says of itself before it is solved.
struct FrameFacts {
  bool fits = false;           // a FITS file; otherwise a PNG or JPEG picture
  int width = 0, height = 0;   // pixels (0 when the solver reads the picture)
  std::string dateObs;         // DATE-OBS as written, empty when absent
  std::string dateObsComment;  // its comment
  std::string dateAvg;         // DATE-AVG as written (the middle of the exposure), empty when absent
  std::optional<double> exposureSeconds;  // EXPTIME, or EXPOSURE when EXPTIME is absent
};

// The pixels of a frame for a picture: row by row from the first row (y = 1), one value a
// pixel (the mean of the colours of a colour frame).
struct FramePixels {
  int width = 0, height = 0;
  std::vector<float> values;
};

// Where to look and how large the field is: the solver searches only there.
struct FrameHint {
  SkyPlace centre;
  double radiusDeg = 5;
  double widthLowArcmin = 0, widthHighArcmin = 0;  // the frame's width (first axis) on the sky
  int cpuLimitSeconds = 30;
};

enum class FrameOutcome {
  Solved,
  Unreadable,     // the file is missing, not an image, or damaged
  NotSolved,      // read, but no solution within the hint
  SolverMissing,  // the solver program is not installed
  Cancelled,
  Failed,         // anything else: the reason is in the message
};

struct FrameSolution {
  FrameOutcome outcome = FrameOutcome::Failed;
  std::string message;  // why it was not solved, in words; empty when solved
  std::unique_ptr<FrameSky> sky;
};

class FrameSolver {
 public:
  virtual ~FrameSolver() = default;
  // The header facts of `file`; nullopt with the reason in `why` when it cannot be read.
  virtual std::optional<FrameFacts> Read(const std::filesystem::path& file, std::string& why) = 0;
  // The pixels of a FITS frame; nullopt with the reason in `why` when it cannot be read.
  virtual std::optional<FramePixels> Pixels(const std::filesystem::path& file, std::string& why) = 0;
  // Solves `file` within `hint`. `cancel`, when given, stops the solver as soon as it turns
  // true; `progress`, when given, hears the seconds spent about every tenth of a second.
  virtual FrameSolution Solve(const std::filesystem::path& file, const FrameHint& hint,
                              const std::atomic<bool>* cancel = nullptr,
                              const std::function<void(double seconds)>& progress = {}) = 0;
};

}  // namespace platform
