#include "pointing/offsets.h"

#include <cmath>

#include "astro/constants.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/text1252.h"
#include "pointing/place.h"

namespace pointing {
namespace {

const std::string kDegree(1, core::kDegreeSign);

struct Dms {
  double degrees, minutes, seconds;
};

Dms SplitTruncated(double x) {
  double a = std::fabs(x);
  double g = core::Int(a);
  double m = core::Int(60 * (a - g));
  double c = core::Int(60 * (60 * (a - g) - m));
  return {g, m, c};
}

// The two forms of the relative and absolute texts: 0.000° : followed by the sign and
// the sexagesimal value.
std::string DecimalAndSexagesimal(double x, bool withSign, bool list) {
  std::string sign = withSign ? SignText(x) : std::string();
  return sign + DecimalText(x) + kDegree + " : " + sign + (list ? ListSexagesimal(x) : Sexagesimal(x));
}

// "2.0 camera fields " or "1.25 / 5.0 fields " for an offset of v degrees; nothing when
// no field is shown (empty) or a field size is 0.
std::optional<std::string> FieldCounts(const app::MainState& s, double v, double cameraSize,
                                       const char* cameraPicture, double factor) {
  if (s.ShowCameraFrame) {
    if (cameraSize == 0) return std::nullopt;
    return core::Format(std::fabs(v * 60 / cameraSize) * factor, cameraPicture);
  }
  if (s.ShowEyepieceFields) {
    if (s.FieldLow == 0 || s.FieldHigh == 0) return std::nullopt;
    return core::Format(std::fabs(v * 60 / s.FieldLow) * factor, "0.00 / ") +
           core::Format(std::fabs(v * 60 / s.FieldHigh) * factor, "0.0 fields ");
  }
  return std::string();
}

// The sign before a count of fields: none when the count shows as zero, for a "-0.0" would
// read as an offset the telescope need not make.
std::string CountSign(double v, const std::string& counts) {
  return counts.find_first_of("123456789") == std::string::npos ? std::string() : SignText(v);
}

double SignOf(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

}  // namespace

std::string SignText(double x) { return x < 0 ? "-" : "+"; }

std::string Sexagesimal(double x) {
  Dms d = SplitTruncated(x);
  return core::Format(d.degrees, "00") + kDegree + core::Format(d.minutes, " 00' ") + core::Format(d.seconds, "00") +
         '"';
}

std::string ListSexagesimal(double x) {
  Dms d = SplitTruncated(x);
  return core::Format(d.degrees, "00 ") + core::Format(d.minutes, "00' ") + core::Format(d.seconds, "00") + '"';
}

std::string DecimalText(double x) { return core::Format(std::fabs(x), "0.000"); }

std::optional<std::string> KnobTurnsText(double offset, double rate, double q) {
  if (rate == 0) return std::nullopt;
  bool anticlockwise = q < 0;
  return std::string(anticlockwise ? "-" : "+") + core::Format(std::fabs(offset / rate), "0.00") + " turns " +
         (anticlockwise ? "anticlockwise" : "clockwise");
}

std::optional<std::string> AltazOffsetText(const app::MainState& s, int axis, double v) {
  switch (s.OffsetFormat) {
    case 0: {
      double reading = axis == 1 ? s.TargetAlt : s.TargetAz;
      return core::Format(reading, "0.000") + kDegree + " : " + Sexagesimal(reading);
    }
    case 1:
      return DecimalAndSexagesimal(v, true, false);
    case 2: {
      double rate = axis == 1 ? s.AltRate : s.AzRate;
      if (rate == 0) return std::nullopt;
      return KnobTurnsText(v, rate, v / rate);
    }
    default: {
      // Azimuth counts shrink with the cosine of the altitude: a field spans less azimuth
      // near the horizon than near the zenith.
      double factor = axis == 1 ? 1 : std::cos(s.TargetAlt / astro::kDegPerRad);
      double cameraSize = axis == 1 ? s.FrameHeight : s.FrameWidth;
      auto counts = FieldCounts(s, v, cameraSize, "0.0 camera fields ", factor);
      if (!counts) return std::nullopt;
      if (counts->empty()) return SignText(v);
      const char* word = axis == 1 ? (v >= 0 ? "up" : "down") : (v >= 0 ? "right" : "left");
      return CountSign(v, *counts) + *counts + word;
    }
  }
}

std::string NoOffsetText(const app::MainState& s) {
  if (s.OffsetFormat == 2) return "No offset: the telescope's knob rate is zero.";
  if (s.ShowCameraFrame) return "No offset: the camera's field of view is zero.";
  return "No offset: the eyepiece's field of view is zero.";
}

std::string AltazOffsetOrWhy(const app::MainState& s, int axis, double v) {
  if (auto text = AltazOffsetText(s, axis, v)) return *text;
  return NoOffsetText(s);
}

std::string EquatorialOffsetOrWhy(const app::MainState& s, double w, double p, bool list) {
  if (auto text = EquatorialOffsetText(s, w, p, list)) return *text;
  return NoOffsetText(s);
}

std::string AltazProcedure4(int form, int axis) {
  const char* what = "relative altitude";
  switch (form) {
    case 0: what = axis == 1 ? "absolute altitude" : "absolute azimuth"; break;
    case 2: what = axis == 1 ? "altitude knob" : "azimuth knob"; break;
    default: what = axis == 1 ? "relative altitude" : "relative azimuth"; break;
  }
  return std::string("4)  Adjust ") + what + ".";
}

std::optional<std::string> EquatorialOffsetText(const app::MainState& s, double w, double p, bool list) {
  switch (s.OffsetFormat) {
    case 0:
      // A setting circle's reading, in the frame of date; the list names the frame in its heading.
      return DecimalAndSexagesimal(p, true, list) + (list ? "" : kFrameOfDate);
    case 1:
      return DecimalAndSexagesimal(w, true, list);
    case 2: {
      if (s.AltRate == 0) return std::nullopt;
      // The declination knob's rate is positive toward the visible pole.
      return KnobTurnsText(w, s.AltRate, w * SignOf(s.SiteLatitude) / s.AltRate);
    }
    default: {
      auto counts = FieldCounts(s, w, s.FrameHeight, "0.00 camera fields ", 1);
      if (!counts) return std::nullopt;
      if (counts->empty()) return SignText(w);
      return CountSign(w, *counts) + *counts + (w >= 0 ? "north" : "south");
    }
  }
}

std::string EquatorialProcedure3(int form) {
  switch (form) {
    case 0: return "3)  Adjust absolute declination.";
    case 2: return "3)  Adjust declination knob.";
    default: return "3)  Adjust relative declination.";
  }
}

}  // namespace pointing
