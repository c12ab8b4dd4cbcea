// Builds "Planet.dat", the program's Sun, Moon and planet series, from the published
// tables in data/source/ephemeris.
//
//   make_planet_dat SOURCE_DIR OUTPUT_FILE      (SOURCE_DIR holds ephemeris/)
//
// The file is little-endian, without header, read by byte position (from 1):
//
//   1 ..  1600   Sun: 50 terms of 4 doubles (l 1e-7 rad, r 1e-7 AU, alpha rad, nu rad per 10,000 years)
//   1601 .. 2968 Mercury: 25 longitude, 18 latitude, 14 radius terms of 3 doubles
//   2969 .. 3712 Venus: 20, 6, 5 terms            (amplitude 1e-7 rad or AU, phase rad,
//   3713 .. 6016 Mars: 60, 7, 29 terms             frequency rad per 10,000 Julian years)
//   6017 .. 7564 zeros (not read)
//   7565 .. 9004 Moon longitude and distance: 60 records of 6 int32 (D, M, M', F, l 1e-6 deg, r 1e-3 km)
//   9005 .. 10204 Moon latitude: 60 records of 5 int32 (D, M, M', F, b 1e-6 deg)
//   10205 + 1760 (n - 5) ..  Jupiter (5), Saturn (6), Uranus (7): 20 records of 88 bytes,
//                one per five years from 1950: int32 J0, then 7 int32 coefficients in
//                millionths each for heliocentric longitude (rad), latitude (rad) and
//                radius (AU).
//
// Outer-planet records. The reader evaluates c0 + c1 x + ... + c6 x^6 with
// x = (JD - J0 - 0.5) / 2000, JD in dynamical time. J0 is chosen as the Julian date of
// 0 h of January 1 of the record's first year less 0.5 (1950: J0 = 2433282), so that
// x = 0 at that 0 h and x runs to about 0.913 at 0 h of January 1 five years on. Each
// coordinate is a least-squares fit of VSOP87D (mean ecliptic and equinox of date) sampled
// at 500 Chebyshev nodes of the record's five years and five days either side (so that
// the times of an event's night just across a New Year still fall inside the fitted
// span; the nodes crowd towards the ends, where a fit with evenly spaced samples deviates
// most, which brings the fit close to the one of smallest largest deviation). The
// longitude is unwrapped within the record and starts in [0, 2 pi) at x = 0. The fit is
// solved by Householder QR in long double; the coefficients are then fixed to whole
// millionths from c6 down, the lower ones refitted after each is fixed, so that the
// rounding of the high powers is absorbed by the low ones.
//
// The output depends only on the tables: the same tables give the same bytes.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "astro/constants.h"
#include "astro/time.h"
#include "astro/vsop87.h"
#include "core/textio.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------
// Source tables: comma-separated, '#' comment lines first, then one line of column names.

struct Table {
  std::string name;                             // file name, for messages
  std::vector<int> lineNumbers;                 // line of each row in the file
  std::vector<std::vector<std::string>> rows;   // the fields of each data line
};


bool ReadTable(const fs::path& path, std::size_t columns, Table& table, std::string& error) {
  table.name = path.filename().string();
  auto bytes = platform::ReadFileBytes(path);
  if (!bytes) {
    error = table.name + " cannot be read.";
    return false;
  }
  for (const auto& [lineNumber, line] : core::DataLines(*bytes)) {
    std::vector<std::string> f = core::SplitFields(line);
    if (f.size() != columns) {
      error = table.name + ": line " + std::to_string(lineNumber) + " has " + std::to_string(f.size()) +
              " fields, not " + std::to_string(columns) + ".";
      return false;
    }
    table.rows.push_back(std::move(f));
    table.lineNumbers.push_back(lineNumber);
  }
  return true;
}

bool ToDouble(const Table& t, std::size_t row, std::size_t col, double& out, std::string& error) {
  const std::string& text = t.rows[row][col];
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(out)) {
    error = t.name + ": line " + std::to_string(t.lineNumbers[row]) + ": \"" + text + "\" is not a number.";
    return false;
  }
  return true;
}

bool ToInt32(const Table& t, std::size_t row, std::size_t col, int32_t& out, std::string& error) {
  const std::string& text = t.rows[row][col];
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < INT32_MIN || v > INT32_MAX) {
    error = t.name + ": line " + std::to_string(t.lineNumbers[row]) + ": \"" + text + "\" is not a whole number.";
    return false;
  }
  out = static_cast<int32_t>(v);
  return true;
}

// ---------------------------------------------------------------------------------------
// Little-endian output.

void PutDouble(std::string& out, double v) {
  uint64_t bits;
  static_assert(sizeof bits == sizeof v);
  std::memcpy(&bits, &v, sizeof v);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
}

void PutInt32(std::string& out, int32_t v) {
  uint32_t bits = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
}

// ---------------------------------------------------------------------------------------
// Least squares in long double.

using Vector = std::vector<long double>;
using Matrix = std::vector<Vector>;  // rows

// Coefficients p minimising |A p - y| (A: rows of `cols` values), by Householder QR.
Vector LeastSquares(Matrix a, Vector y, std::size_t cols) {
  const std::size_t rows = a.size();
  for (std::size_t k = 0; k < cols; ++k) {
    long double norm = 0;
    for (std::size_t i = k; i < rows; ++i) norm += a[i][k] * a[i][k];
    norm = std::sqrt(norm);
    long double alpha = a[k][k] > 0 ? -norm : norm;
    // v = column k below the diagonal, with v0 = a_kk - alpha.
    Vector v(rows - k);
    for (std::size_t i = k; i < rows; ++i) v[i - k] = a[i][k];
    v[0] -= alpha;
    long double vv = 0;
    for (long double e : v) vv += e * e;
    if (vv == 0) continue;
    for (std::size_t j = k; j < cols; ++j) {
      long double d = 0;
      for (std::size_t i = k; i < rows; ++i) d += v[i - k] * a[i][j];
      long double f = 2 * d / vv;
      for (std::size_t i = k; i < rows; ++i) a[i][j] -= f * v[i - k];
    }
    long double d = 0;
    for (std::size_t i = k; i < rows; ++i) d += v[i - k] * y[i];
    long double f = 2 * d / vv;
    for (std::size_t i = k; i < rows; ++i) y[i] -= f * v[i - k];
  }
  Vector p(cols);
  for (std::size_t k = cols; k-- > 0;) {
    long double s = y[k];
    for (std::size_t j = k + 1; j < cols; ++j) s -= a[k][j] * p[j];
    p[k] = s / a[k][k];
  }
  return p;
}

constexpr int kDegree = 6;
using Coefficients = std::array<int32_t, kDegree + 1>;  // millionths

// Fits c0 + c1 x + ... + c6 x^6 to (x, y), then fixes the coefficients to whole millionths
// from c6 down, refitting the lower ones after each is fixed.
Coefficients FitMillionths(const std::vector<long double>& xs, const std::vector<long double>& ys) {
  Coefficients c{};
  Vector residual(ys.begin(), ys.end());
  for (int top = kDegree; top >= 0; --top) {
    const std::size_t cols = top + 1;
    Matrix a(xs.size(), Vector(cols));
    for (std::size_t i = 0; i < xs.size(); ++i) {
      long double p = 1;
      for (std::size_t j = 0; j < cols; ++j, p *= xs[i]) a[i][j] = p;
    }
    Vector p = LeastSquares(a, residual, cols);
    c[top] = static_cast<int32_t>(std::llround(p[top] * 1000000.0L));
    long double fixed = c[top] / 1000000.0L;
    for (std::size_t i = 0; i < xs.size(); ++i) residual[i] -= fixed * std::pow(xs[i], top);
  }
  return c;
}

double Horner(const Coefficients& c, double x) {
  double v = 0;
  for (int k = kDegree; k >= 0; --k) v = v * x + c[k] / 1000000.0;
  return v;
}

// ---------------------------------------------------------------------------------------
// The file's parts.

bool AppendSun(const fs::path& dir, std::string& out, std::string& error) {
  Table t;
  if (!ReadTable(dir / "sun_terms.csv", 4, t, error)) return false;
  if (t.rows.size() != 50) {
    error = t.name + " holds " + std::to_string(t.rows.size()) + " terms, not 50.";
    return false;
  }
  for (std::size_t i = 0; i < t.rows.size(); ++i)
    for (std::size_t j = 0; j < 4; ++j) {
      double v;
      if (!ToDouble(t, i, j, v, error)) return false;
      PutDouble(out, v);
    }
  return true;
}

bool AppendInnerPlanets(const fs::path& dir, std::string& out, std::string& error) {
  Table t;
  if (!ReadTable(dir / "inner_planet_terms.csv", 6, t, error)) return false;
  struct Block {
    const char* planet;
    const char* series;
    std::size_t count;
  };
  static const Block kBlocks[] = {
      {"mercury", "longitude", 25}, {"mercury", "latitude", 18}, {"mercury", "radius", 14},
      {"venus", "longitude", 20},   {"venus", "latitude", 6},    {"venus", "radius", 5},
      {"mars", "longitude", 60},    {"mars", "latitude", 7},     {"mars", "radius", 29},
  };
  std::size_t row = 0;
  for (const Block& b : kBlocks) {
    for (std::size_t k = 0; k < b.count; ++k, ++row) {
      if (row >= t.rows.size() || t.rows[row][0] != b.planet || t.rows[row][1] != b.series) {
        error = t.name + ": expected " + std::to_string(b.count) + " " + b.planet + " " + b.series +
                " terms in order; term " + std::to_string(k + 1) + " is not there.";
        return false;
      }
      for (std::size_t j = 3; j < 6; ++j) {
        double v;
        if (!ToDouble(t, row, j, v, error)) return false;
        PutDouble(out, v);
      }
    }
  }
  if (row != t.rows.size()) {
    error = t.name + " holds more terms than Mercury 25/18/14, Venus 20/6/5, Mars 60/7/29.";
    return false;
  }
  return true;
}

bool AppendMoonTable(const fs::path& path, std::size_t columns, std::string& out, std::string& error) {
  Table t;
  if (!ReadTable(path, columns, t, error)) return false;
  if (t.rows.size() != 60) {
    error = t.name + " holds " + std::to_string(t.rows.size()) + " terms, not 60.";
    return false;
  }
  for (std::size_t i = 0; i < t.rows.size(); ++i)
    for (std::size_t j = 0; j < columns; ++j) {
      int32_t v;
      if (!ToInt32(t, i, j, v, error)) return false;
      PutInt32(out, v);
    }
  return true;
}

struct FitReport {
  double maxL = 0, maxB = 0, maxR = 0;  // arcsec, arcsec, AU
};

// Julian date of 0 h of January 1 of `year`.
double NewYearJD(int year) {
  astro::WorkDate w;
  w.Year = year;
  w.Month = 1;
  w.Day = 1;
  astro::CALJUL(w);
  return w.JD;
}

constexpr int kRecords = 20;
constexpr int kFirstYear = 1950;
constexpr int kSamples = 500;    // fitted samples per record
constexpr long double kPiExact = 3.141592653589793238462643383279502884L;
constexpr double kMargin = 5;    // days fitted either side of the five years

bool AppendOuterPlanet(const fs::path& path, std::string& out, FitReport& report, std::string& error) {
  auto vsop = astro::Vsop87::Load(path, &error);
  if (!vsop) return false;
  for (int k = 0; k < kRecords; ++k) {
    const double start = NewYearJD(kFirstYear + 5 * k);
    const double end = NewYearJD(kFirstYear + 5 * k + 5);
    const int32_t j0 = static_cast<int32_t>(start - 0.5);  // x = 0 at `start`

    std::vector<long double> xs;
    std::array<std::vector<long double>, 3> ys;
    double turn = 0;  // whole turns taken off the longitude so that it starts in [0, 2 pi)
    {
      double l0 = vsop->At(start).l;
      turn = std::floor(l0 / astro::kTwoPi) * astro::kTwoPi;
    }
    // Chebyshev nodes of the span.
    const double mid = (start + end) / 2, half = (end - start) / 2 + kMargin;
    for (int i = 0; i < kSamples; ++i) {
      const double jd = mid - half * std::cos((i + 0.5) * kPiExact / kSamples);
      astro::HeliocentricPlace p = vsop->At(jd);
      xs.push_back((jd - j0 - 0.5L) / 2000.0L);
      ys[0].push_back(static_cast<long double>(p.l) - turn);
      ys[1].push_back(p.b);
      ys[2].push_back(p.r);
    }
    PutInt32(out, j0);
    for (int c = 0; c < 3; ++c) {
      Coefficients coef = FitMillionths(xs, ys[c]);
      for (int32_t v : coef) PutInt32(out, v);
      for (std::size_t i = 0; i < xs.size(); ++i) {
        double d = std::fabs(Horner(coef, static_cast<double>(xs[i])) - static_cast<double>(ys[c][i]));
        if (c == 0) report.maxL = std::max(report.maxL, d * astro::kArcsecPerRad);
        if (c == 1) report.maxB = std::max(report.maxB, d * astro::kArcsecPerRad);
        if (c == 2) report.maxR = std::max(report.maxR, d);
      }
    }
  }
  return true;
}

int Run(const fs::path& sourceDir, const fs::path& output) {
  const fs::path dir = sourceDir / "ephemeris";
  std::string out;
  std::string error;
  auto fail = [&]() {
    std::cerr << "make_planet_dat: " << error << "\n";
    return 1;
  };
  if (!AppendSun(dir, out, error)) return fail();
  if (!AppendInnerPlanets(dir, out, error)) return fail();
  out.resize(7564, '\0');
  if (!AppendMoonTable(dir / "moon_longitude_distance_terms.csv", 6, out, error)) return fail();
  if (!AppendMoonTable(dir / "moon_latitude_terms.csv", 5, out, error)) return fail();
  static const char* kOuter[] = {"jupiter", "saturn", "uranus"};
  for (const char* planet : kOuter) {
    FitReport report;
    if (!AppendOuterPlanet(dir / ("vsop87d_" + std::string(planet) + ".csv"), out, report, error)) return fail();
    std::printf("%-8s fit: longitude %.3f\", latitude %.3f\", radius %.2e AU (largest deviation)\n", planet,
                report.maxL, report.maxB, report.maxR);
  }
  if (out.size() != 10204 + 3 * 1760) {
    error = "internal: the file came out " + std::to_string(out.size()) + " bytes long.";
    return fail();
  }
  if (!platform::WriteFileAtomic(output, out, &error)) return fail();
  std::printf("%s: %zu bytes\n", output.string().c_str(), out.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_planet_dat SOURCE_DIR OUTPUT_FILE   (SOURCE_DIR holds ephemeris/)\n";
    return 2;
  }
  return Run(argv[1], argv[2]);
}
