// Camera frames made by the tests themselves: the stars of the solver's own index file
// (listed by query-starkd) placed through a known gnomonic projection (centre, scale,
// rotation), drawn as Gaussian stars on a noisy sky with a few stars the index does not
// hold, and written as FITS (CFITSIO) or as a grey PNG. Nothing is committed: each frame is
// made at test time in the test's own directory.
#pragma once

#include <fitsio.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

struct FrameTruth {
  double raDeg = 0, decDeg = 0;  // the centre of the frame, J2000 (at the pixel centre)
  double scaleArcsec = 6;        // arcseconds a pixel
  double rotationDeg = 0;        // position angle of the +y axis, east of north
  int width = 400, height = 300;
};

struct CatalogueStar {
  double raDeg, decDeg, mag;
};

// The pixel (FITS, 1-based) of a place in a frame of the truth: gnomonic projection.
inline bool TruthPixel(const FrameTruth& t, double raDeg, double decDeg, double& x, double& y) {
  const double d2r = M_PI / 180;
  const double a = (raDeg - t.raDeg) * d2r, d = decDeg * d2r, d0 = t.decDeg * d2r;
  const double cosc = std::sin(d0) * std::sin(d) + std::cos(d0) * std::cos(d) * std::cos(a);
  if (cosc <= 0) return false;
  const double xi = std::cos(d) * std::sin(a) / cosc;                                          // east
  const double eta = (std::cos(d0) * std::sin(d) - std::sin(d0) * std::cos(d) * std::cos(a)) / cosc;  // north
  const double th = t.rotationDeg * d2r, s = t.scaleArcsec / 3600 * d2r;
  x = (t.width + 1) / 2.0 + (-xi * std::cos(th) + eta * std::sin(th)) / s;
  y = (t.height + 1) / 2.0 + (xi * std::sin(th) + eta * std::cos(th)) / s;
  return true;
}

// The stars of the solver's finest Tycho-2 index file within `radiusDeg` of a place.
inline std::vector<CatalogueStar> IndexStars(double raDeg, double decDeg, double radiusDeg,
                                             const std::filesystem::path& workDir) {
  const std::filesystem::path table = workDir / "index-stars.fits";
  const std::string command = "query-starkd -r " + std::to_string(raDeg) + " -d " + std::to_string(decDeg) + " -R " +
                              std::to_string(radiusDeg) + " -T -o '" + table.string() +
                              "' /usr/share/astrometry/index-tycho2-07.littleendian.fits >/dev/null 2>&1";
  std::vector<CatalogueStar> stars;
  if (std::system(command.c_str()) != 0) return stars;
  fitsfile* f = nullptr;
  int status = 0, hdutype = 0;
  long rows = 0;
  int cRa = 0, cDec = 0, cMag = 0;
  fits_open_diskfile(&f, table.string().c_str(), READONLY, &status);
  fits_movabs_hdu(f, 2, &hdutype, &status);
  fits_get_num_rows(f, &rows, &status);
  fits_get_colnum(f, CASEINSEN, const_cast<char*>("RA"), &cRa, &status);
  fits_get_colnum(f, CASEINSEN, const_cast<char*>("DEC"), &cDec, &status);
  fits_get_colnum(f, CASEINSEN, const_cast<char*>("MAG_VT"), &cMag, &status);
  std::vector<double> ra(static_cast<std::size_t>(rows)), dec(ra.size()), mag(ra.size());
  fits_read_col(f, TDOUBLE, cRa, 1, 1, rows, nullptr, ra.data(), nullptr, &status);
  fits_read_col(f, TDOUBLE, cDec, 1, 1, rows, nullptr, dec.data(), nullptr, &status);
  fits_read_col(f, TDOUBLE, cMag, 1, 1, rows, nullptr, mag.data(), nullptr, &status);
  int closeStatus = 0;
  if (f) fits_close_file(f, &closeStatus);
  if (status == 0)
    for (std::size_t k = 0; k < ra.size(); ++k) stars.push_back({ra[k], dec[k], mag[k]});
  return stars;
}

// The frame's pixel values, row by row from y = 1: sky 1000, noise, Gaussian stars (sigma 1.3
// pixels) with a peak that grows with the brightness, and 6 faint stars not in the index.
inline std::vector<float> RenderFrame(const FrameTruth& t, const std::vector<CatalogueStar>& stars, unsigned seed = 7) {
  std::vector<float> v(static_cast<std::size_t>(t.width) * t.height, 1000.0f);
  std::mt19937 random(seed);
  std::normal_distribution<float> noise(0, 8);
  for (float& p : v) p += noise(random);
  auto draw = [&](double x0, double y0, double peak) {
    const double sigma = 1.3;
    for (int y = static_cast<int>(y0) - 6; y <= static_cast<int>(y0) + 6; ++y)
      for (int x = static_cast<int>(x0) - 6; x <= static_cast<int>(x0) + 6; ++x) {
        if (x < 1 || y < 1 || x > t.width || y > t.height) continue;
        const double r2 = (x - x0) * (x - x0) + (y - y0) * (y - y0);
        v[static_cast<std::size_t>(y - 1) * t.width + (x - 1)] += static_cast<float>(peak * std::exp(-r2 / (2 * sigma * sigma)));
      }
  };
  for (const auto& s : stars) {
    double x, y;
    if (TruthPixel(t, s.raDeg, s.decDeg, x, y)) draw(x, y, std::min(40000.0, 2000 * std::pow(10, -0.4 * (s.mag - 10))));
  }
  std::uniform_real_distribution<double> ux(1, t.width), uy(1, t.height);
  for (int k = 0; k < 6; ++k) draw(ux(random), uy(random), 300);
  return v;
}

// Writes the frame as FITS with BITPIX `bitpix` (8, 16, 32 or -32) and the header cards given
// as (keyword, value, comment); the values are scaled to fit the integer types.
inline bool WriteFitsFrame(const std::filesystem::path& file, const FrameTruth& t, const std::vector<float>& values,
                           int bitpix, const std::vector<std::array<std::string, 3>>& cards) {
  std::filesystem::remove(file);
  fitsfile* f = nullptr;
  int status = 0;
  fits_create_diskfile(&f, file.string().c_str(), &status);
  long naxes[2] = {t.width, t.height};
  fits_create_img(f, bitpix == 16 ? USHORT_IMG : bitpix, 2, naxes, &status);
  for (const auto& c : cards) {
    char* end = nullptr;
    const double number = std::strtod(c[1].c_str(), &end);
    if (end && *end == 0 && !c[1].empty())
      fits_update_key(f, TDOUBLE, c[0].c_str(), const_cast<double*>(&number), c[2].c_str(), &status);
    else
      fits_update_key(f, TSTRING, c[0].c_str(), const_cast<char*>(c[1].c_str()), c[2].c_str(), &status);
  }
  std::vector<float> scaled(values);
  if (bitpix == 8)
    for (float& p : scaled) p = std::clamp(p / 200.0f, 0.0f, 255.0f);
  fits_write_img(f, TFLOAT, 1, static_cast<long>(scaled.size()), scaled.data(), &status);
  int closeStatus = 0;
  fits_close_file(f, &closeStatus);
  return status == 0 && closeStatus == 0;
}

// Writes the frame as an 8-bit grey PNG, row y = 1 first.
inline bool WritePngFrame(const std::filesystem::path& file, const FrameTruth& t, const std::vector<float>& values) {
  std::string raw;
  for (int y = 0; y < t.height; ++y) {
    raw.push_back('\0');  // no filter
    for (int x = 0; x < t.width; ++x)
      raw.push_back(static_cast<char>(std::clamp(
          static_cast<int>((values[static_cast<std::size_t>(y) * t.width + x] - 950) / 60), 0, 255)));
  }
  uLongf size = compressBound(raw.size());
  std::string packed(size, '\0');
  if (compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), raw.size()) != Z_OK)
    return false;
  packed.resize(size);
  auto be32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  auto chunk = [&](const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return be32(static_cast<std::uint32_t>(data.size())) + body + be32(static_cast<std::uint32_t>(crc));
  };
  const std::string ihdr = be32(t.width) + be32(t.height) + std::string{8, 0, 0, 0, 0};
  std::ofstream out(file, std::ios::binary);
  out << std::string("\x89PNG\r\n\x1a\n", 8) << chunk("IHDR", ihdr) << chunk("IDAT", packed) << chunk("IEND", "");
  return static_cast<bool>(out);
}

}  // namespace testing_support
