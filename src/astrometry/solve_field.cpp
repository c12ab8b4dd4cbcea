/*
 * Reads astronomical frames and plate-solves them with an external solver program. A frame's kind
 * comes from its first bytes. FITS frames are read through CFITSIO for their size, pixels and
 * header keys, while PNG and JPEG frames only pass the kind test. Solve runs the solver in a
 * temporary directory that is removed afterwards and polls it until it ends, is cancelled or
 * overruns a wall-clock limit. The frame.wcs the solver writes then becomes a WcsSky, a wcslib
 * mapping between pixels and sky.
 */
#include "astrometry/solve_field.h"

#include "platform/files.h"
#include "platform/process.h"

#include <fitsio.h>
#include <wcslib/wcs.h>
#include <wcslib/wcshdr.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace astrometry {
namespace {

namespace fs = std::filesystem;
using platform::FrameOutcome;
using platform::FrameSolution;

std::string Quote(const fs::path& file) { return "\"" + file.string() + "\""; }

// Turns a status code into CFITSIO's short text for it.
std::string FitsError(int status) {
  char text[FLEN_STATUS] = {};
  fits_get_errstatus(status, text);
  return text;
}

enum class Kind { Missing, Fits, Png, Jpeg, Other };

// Only the first 9 bytes are read. `why` is set only for Missing and Other, so callers can pass it
// on as it stands.
Kind KindOf(const fs::path& file, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "The frame " + Quote(file) + " cannot be opened: " + std::strerror(errno) + ".";
    return Kind::Missing;
  }
  char head[9] = {};
  in.read(head, 9);
  const auto n = in.gcount();
  // A FITS primary header opens with the SIMPLE keyword and its '=' in column 9, so all 9 bytes
  // must be present.
  if (n == 9 && std::memcmp(head, "SIMPLE  =", 9) == 0) return Kind::Fits;
  // PNG and JPEG need only their leading signature bytes.
  if (n >= 4 && std::memcmp(head, "\x89PNG", 4) == 0) return Kind::Png;
  if (n >= 3 && std::memcmp(head, "\xFF\xD8\xFF", 3) == 0) return Kind::Jpeg;
  why = "The frame " + Quote(file) + " is not a FITS, PNG or JPEG image.";
  return Kind::Other;
}

// An open FITS file, closed on every path; opened as a plain disk file, so that brackets and
// other characters of CFITSIO's extended names are taken as they are written. CFITSIO opens
// files with the C library's narrow fopen, so it is given the name that fopen opens (on
// Windows the ANSI code page's, not the UTF-8 of path::string()); a file without one fails to
// open.
class FitsFile {
 public:
  FitsFile(const fs::path& file, int& status) {
    const auto name = platform::NarrowFileName(file);
    if (!name) {
      // A name with no narrow form fails as CFITSIO's own FILE_NOT_OPENED, so callers report it
      // like any other failure to open.
      status = FILE_NOT_OPENED;
      return;
    }
    fits_open_diskfile(&f_, name->c_str(), READONLY, &status);
  }
  ~FitsFile() {
    int status = 0;
    // f_ stays null when opening failed, and then no close is attempted; an error from closing is
    // ignored.
    if (f_) fits_close_file(f_, &status);
  }
  FitsFile(const FitsFile&) = delete;
  FitsFile& operator=(const FitsFile&) = delete;
  fitsfile* get() const { return f_; }

 private:
  fitsfile* f_ = nullptr;
};

std::string StringKey(fitsfile* f, const char* key, std::string* comment = nullptr) {
  char value[FLEN_VALUE] = {}, note[FLEN_COMMENT] = {};
  int status = 0;
  // A missing key or any read error gives an empty string and leaves *comment untouched.
  if (fits_read_key(f, TSTRING, key, value, note, &status) != 0) return {};
  if (comment) *comment = note;
  return value;
}

std::optional<double> NumberKey(fitsfile* f, const char* key) {
  double value = 0;
  int status = 0;
  // A value that is not finite counts as absent, as does a key that CFITSIO cannot convert to a
  // double.
  if (fits_read_key(f, TDOUBLE, key, &value, nullptr, &status) != 0 || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The image of the primary header as floats, colour planes averaged; the reason in `why` when
// it cannot be read.
std::optional<platform::FramePixels> ReadFitsPixels(const fs::path& file, std::string& why) {
  int status = 0;
  FitsFile f(file, status);
  int naxis = 0;
  long dims[3] = {0, 0, 0};
  // Each CFITSIO step runs only while status is 0, so the first failure falls through to the
  // single message at the end.
  if (status == 0) fits_get_img_dim(f.get(), &naxis, &status);
  if (status == 0 && (naxis < 2 || naxis > 3)) {
    why = "The frame " + Quote(file) + " holds no picture: its FITS image has " + std::to_string(naxis) + " axes.";
    return std::nullopt;
  }
  if (status == 0) fits_get_img_size(f.get(), naxis, dims, &status);
  const long planes = naxis == 3 ? dims[2] : 1;
  // The frame must be at least 8 by 8 pixels and hold at most 400 million values over all its
  // planes, since every plane is read into memory at once.
  if (status == 0 && (dims[0] < 8 || dims[1] < 8 || planes < 1 || dims[0] * dims[1] * planes > 400'000'000L)) {
    why = "The frame " + Quote(file) + " has no usable picture size (" + std::to_string(dims[0]) + " by " +
          std::to_string(dims[1]) + " pixels).";
    return std::nullopt;
  }
  platform::FramePixels px;
  if (status == 0) {
    px.width = static_cast<int>(dims[0]);
    px.height = static_cast<int>(dims[1]);
    const long n = dims[0] * dims[1];
    std::vector<float> all(static_cast<std::size_t>(n * planes));
    float nulval = 0;
    int anynul = 0;
    // The planes are read in one call as consecutive blocks of width times height values, so plane
    // p begins at p * n.
    fits_read_img(f.get(), TFLOAT, 1, n * planes, &nulval, all.data(), &anynul, &status);
    if (status == 0) {
      // The first plane seeds the sum, the other planes are added to it, and the total is divided
      // by the plane count: planes of 3, 6 and 9 give 6.
      px.values.assign(all.begin(), all.begin() + n);
      for (long p = 1; p < planes; ++p)
        for (long i = 0; i < n; ++i) px.values[static_cast<std::size_t>(i)] += all[static_cast<std::size_t>(p * n + i)];
      if (planes > 1)
        for (float& v : px.values) v /= static_cast<float>(planes);
    }
  }
  if (status != 0) {
    why = "The frame " + Quote(file) + " cannot be read as FITS: " + FitsError(status) + ".";
    return std::nullopt;
  }
  return px;
}

// The solution's sky mapping: wcslib's parse of the solution header, distortion included.
class WcsSky : public platform::FrameSky {
 public:
  WcsSky(wcsprm* wcs, int nwcs, int width, int height) : wcs_(wcs), nwcs_(nwcs), width_(width), height_(height) {}
  // The object owns the wcsprm array that wcspih returned and frees all nwcs entries of it.
  ~WcsSky() override { wcsvfree(&nwcs_, &wcs_); }
  WcsSky(const WcsSky&) = delete;
  WcsSky& operator=(const WcsSky&) = delete;

  int Width() const override { return width_; }
  int Height() const override { return height_; }

  std::optional<platform::SkyPlace> ToSky(platform::FramePixel p) const override {
    double pix[2] = {p.x, p.y}, img[2], phi, theta, world[2];
    int stat = 0;
    // A failure of wcsp2s as a whole, or of the one coordinate reported through stat, both give no
    // place.
    if (wcsp2s(wcs_, 1, 2, pix, img, &phi, &theta, world, &stat) != 0 || stat != 0) return std::nullopt;
    // wcs_->lng and wcs_->lat tell which world axis is right ascension and which is declination,
    // whatever order the header uses.
    return platform::SkyPlace{world[wcs_->lng], world[wcs_->lat]};
  }

  std::optional<platform::FramePixel> ToPixel(platform::SkyPlace q) const override {
    double world[2], img[2], phi, theta, pix[2];
    world[wcs_->lng] = q.raDeg;
    world[wcs_->lat] = q.decDeg;
    int stat = 0;
    if (wcss2p(wcs_, 1, 2, world, &phi, &theta, img, pix, &stat) != 0 || stat != 0) return std::nullopt;
    // Pixel coordinates that are not finite are refused as well.
    if (!std::isfinite(pix[0]) || !std::isfinite(pix[1])) return std::nullopt;
    return platform::FramePixel{pix[0], pix[1]};
  }

 private:
  wcsprm* wcs_;
  int nwcs_;
  int width_, height_;
};

std::unique_ptr<platform::FrameSky> ReadSolution(const fs::path& wcsFile, std::string& why) {
  int status = 0;
  FitsFile f(wcsFile, status);
  char* header = nullptr;
  int nkeys = 0;
  // Fetches the whole primary header as one string of 80-character cards, the form that wcspih
  // parses.
  if (status == 0) fits_hdr2str(f.get(), 1, nullptr, 0, &header, &nkeys, &status);
  if (status != 0) {
    why = "The solver's solution cannot be read: " + FitsError(status) + ".";
    return nullptr;
  }
  long width = 0, height = 0;
  // keyStatus is shared by both reads: CFITSIO skips a call whose status is already set, so a
  // missing IMAGEW leaves IMAGEH unread and both are tested once below.
  int keyStatus = 0;
  fits_read_key(f.get(), TLONG, "IMAGEW", &width, nullptr, &keyStatus);
  fits_read_key(f.get(), TLONG, "IMAGEH", &height, nullptr, &keyStatus);
  int nreject = 0, nwcs = 0;
  wcsprm* wcs = nullptr;
  // WCSHDR_all accepts every non-standard keyword form that wcspih knows. More than one mapping
  // may come back, and WcsSky uses only the first.
  const int parsed = wcspih(header, nkeys, WCSHDR_all, 0, &nreject, &nwcs, &wcs);
  // The header string is freed on every path once it has been parsed.
  fits_free_memory(header, &status);
  if (parsed != 0 || nwcs < 1 || keyStatus != 0 || width < 1 || height < 1) {
    if (wcs) wcsvfree(&nwcs, &wcs);
    why = "The solver's solution has no usable sky mapping.";
    return nullptr;
  }
  // wcsset prepares the mapping for wcsp2s and wcss2p; a mapping without both a longitude axis and
  // a latitude axis is refused.
  if (wcsset(wcs) != 0 || wcs->lng < 0 || wcs->lat < 0) {
    wcsvfree(&nwcs, &wcs);
    why = "The solver's solution has no usable sky mapping.";
    return nullptr;
  }
  return std::make_unique<WcsSky>(wcs, nwcs, static_cast<int>(width), static_cast<int>(height));
}

// A private directory for the solver's files, removed with everything in it.
class PrivateDir {
 public:
  // An empty path_ marks failure, and the reason is kept in error_.
  PrivateDir() { path_ = platform::MakeTemporaryDirectory("starwick-solve-", &error_); }
  ~PrivateDir() {
    std::error_code ec;
    // Errors from the removal are ignored, so the destructor never throws.
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  PrivateDir(const PrivateDir&) = delete;
  PrivateDir& operator=(const PrivateDir&) = delete;
  const fs::path& path() const { return path_; }
  const std::string& error() const { return error_; }

 private:
  fs::path path_;
  std::string error_;
};

std::string Number(double v) {
  std::ostringstream o;
  // Ten significant digits, so the hints keep their precision as text.
  o.precision(10);
  o << v;
  return o.str();
}

std::string LastLine(const fs::path& log) {
  std::ifstream in(log);
  std::string line, last;
  // Lines of only spaces, tabs or carriage returns are skipped; a log that cannot be opened gives
  // an empty string.
  while (std::getline(in, line))
    if (line.find_first_not_of(" \t\r") != std::string::npos) last = line;
  return last;
}

}  // namespace

SolveField::SolveField(std::string program) : program_(std::move(program)) {}

std::optional<platform::FrameFacts> SolveField::Read(const fs::path& file, std::string& why) {
  const Kind kind = KindOf(file, why);
  if (kind == Kind::Missing || kind == Kind::Other) return std::nullopt;
  platform::FrameFacts facts;
  // PNG and JPEG frames give facts with only the default values; size, dates and exposure are
  // filled only for FITS.
  if (kind != Kind::Fits) return facts;
  facts.fits = true;
  // The whole picture is read once, so that a damaged file is found before the solver runs.
  auto px = ReadFitsPixels(file, why);
  if (!px) return std::nullopt;
  facts.width = px->width;
  facts.height = px->height;
  int status = 0;
  // The file is opened a second time, now to read the header keys.
  FitsFile f(file, status);
  if (status != 0) {
    why = "The frame " + Quote(file) + " cannot be read as FITS: " + FitsError(status) + ".";
    return std::nullopt;
  }
  facts.dateObs = StringKey(f.get(), "DATE-OBS", &facts.dateObsComment);
  facts.dateAvg = StringKey(f.get(), "DATE-AVG");
  facts.exposureSeconds = NumberKey(f.get(), "EXPTIME");
  // EXPTIME is preferred; EXPOSURE is tried only when EXPTIME is absent or not a finite number.
  if (!facts.exposureSeconds) facts.exposureSeconds = NumberKey(f.get(), "EXPOSURE");
  return facts;
}

std::optional<platform::FramePixels> SolveField::Pixels(const fs::path& file, std::string& why) {
  const Kind kind = KindOf(file, why);
  if (kind == Kind::Missing || kind == Kind::Other) return std::nullopt;
  if (kind != Kind::Fits) {
    why = "The frame " + Quote(file) + " is a picture, not a FITS file.";
    return std::nullopt;
  }
  return ReadFitsPixels(file, why);
}

FrameSolution SolveField::Solve(const fs::path& file, const platform::FrameHint& hint, const std::atomic<bool>* cancel,
                                const std::function<void(double)>& progress) {
  FrameSolution result;
  std::string why;
  const Kind kind = KindOf(file, why);
  if (kind == Kind::Missing || kind == Kind::Other) {
    result.outcome = FrameOutcome::Unreadable;
    result.message = why;
    return result;
  }
  // The directory and every file the solver writes in it are removed when Solve returns, whichever
  // path it returns by.
  PrivateDir dir;
  if (dir.path().empty()) {
    result.message = "No temporary directory for the solver: " + dir.error() + ".";
    return result;
  }
  const fs::path log = dir.path() / "solver.log";
  // Every argument its own string: the frame's name reaches the solver as written.
  std::vector<std::string> args = {program_,
                                   fs::absolute(file).string(),
                                   "--dir", dir.path().string(),
                                   "--temp-dir", dir.path().string(),
                                   "--out", "frame",
                                   "--overwrite", "--no-plots",
                                   "--cpulimit", std::to_string(std::max(1, hint.cpuLimitSeconds)),
                                   "--ra", Number(hint.centre.raDeg),
                                   "--dec", Number(hint.centre.decDeg),
                                   "--radius", Number(hint.radiusDeg),
                                   "--scale-units", "arcminwidth",
                                   "--scale-low", Number(hint.widthLowArcmin),
                                   "--scale-high", Number(hint.widthHighArcmin),
                                   "--crpix-center",
                                   "--new-fits", "none", "--index-xyls", "none", "--rdls", "none",
                                   "--corr", "none", "--match", "none", "--solved", "none"};
  platform::ChildProcess solver;
  std::string reason;
  // The solver's output goes to the log in the private directory, which is read back only for the
  // message about an unreadable frame.
  const auto started = solver.Launch(args, log, reason);
  if (started != platform::ChildProcess::Start::Started) {
    if (started == platform::ChildProcess::Start::NotFound) {
      result.outcome = FrameOutcome::SolverMissing;
      result.message = "The plate solver " + program_ + " is not installed: install the Debian packages " +
                       kSolverPackages + " (scripts/install-deps.sh installs them).";
    } else {
      result.message = "The plate solver " + program_ + " cannot be started: " + reason + ".";
    }
    return result;
  }

  // The solver keeps to its CPU limit; the wall-clock limit stops it should it hang.
  const auto start = std::chrono::steady_clock::now();
  // A CPU limit of 60 s allows 140 s of wall-clock time; values below 1 count as 1, which gives 22
  // s.
  const double wallLimit = 2.0 * std::max(1, hint.cpuLimitSeconds) + 20;
  bool stopped = false, cancelled = false, exited = false;
  for (;;) {
    // The end is checked before cancellation and the limit, so a solver that has already finished
    // counts as finished.
    if (solver.Ended(exited)) break;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (cancel && cancel->load()) {
      solver.Stop();
      cancelled = true;
      break;
    }
    if (seconds > wallLimit) {
      solver.Stop();
      stopped = true;
      break;
    }
    // progress receives the seconds elapsed, about every 25 ms, on the thread that called Solve.
    if (progress) progress(seconds);
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  if (!cancelled && !stopped) solver.EndGroup();  // nothing of it may outlive the run
  if (cancelled) {
    result.outcome = FrameOutcome::Cancelled;
    result.message = "The solving of " + Quote(file) + " was cancelled.";
    return result;
  }
  if (stopped) {
    result.outcome = FrameOutcome::NotSolved;
    result.message = "The plate solver did not finish within " + std::to_string(static_cast<int>(wallLimit)) +
                     " s and was stopped.";
    return result;
  }
  const fs::path wcsFile = dir.path() / "frame.wcs";
  // A frame.wcs means the solver found a solution, so the outcome rests only on whether it parses;
  // ReadSolution writes the message when it does not.
  if (fs::exists(wcsFile)) {
    result.sky = ReadSolution(wcsFile, result.message);
    result.outcome = result.sky ? FrameOutcome::Solved : FrameOutcome::Failed;
    return result;
  }
  // No star list: the solver could not make a picture of the file.
  if (!fs::exists(dir.path() / "frame.axy")) {
    result.outcome = FrameOutcome::Unreadable;
    // The log's last non-blank line is added to the message only when there is one and exited is
    // false.
    const std::string last = LastLine(log);
    result.message = "The frame " + Quote(file) + " cannot be read as an image" +
                     (last.empty() || exited ? std::string(".") : " (the solver says: " + last + ").");
    return result;
  }
  // There is a star list but no solution, so the frame was read but not solved; no message is set.
  result.outcome = FrameOutcome::NotSolved;
  return result;
}

}  // namespace astrometry
