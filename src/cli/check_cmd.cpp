// starwick-cli check: a camera frame taken after pointing, solved against the sky and
// checked against the plan: where in the frame the target will pass at the event, and how to
// correct the pointing.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "astro/time.h"
#include "astrometry/solve_field.h"
#include "cli/json.h"
#include "cli/session.h"
#include "core/format.h"
#include "core/text1252.h"
#include "pointing/frame_check.h"
#include "pointing/frame_check_run.h"
#include "pointing/place.h"

#ifdef STARWICK_CLI_PICTURES
#include "cli/print_run.h"
#include <QImage>
#include <QPainter>

#include "qt/printing.h"
#endif

namespace cli {
namespace {

using pointing::FrameCheck;

std::string U(const std::string& text) { return core::ToUtf8(text); }

std::string Utc(double jd) {
  // Rounded to the second, as the other times the program shows.
  return astro::TimeTextOf(std::round(jd * 86400) / 86400);
}

std::string Pixel(double v) { return core::Format(v, "0.0"); }

void WriteText(const FrameCheck& c, std::ostream& out) {
  out << "Frame centre  " << U(pointing::PositionText(c.centre.raDeg / 15, c.centre.decDeg, true))
      << pointing::kFrameJ2000 << "\n";
  out << "Scale  " << core::Format(c.scaleArcsecPerPixel, "0.00") << "\"/pixel  rotation "
      << core::Format(c.rotationDeg, "0.0") << " deg  field " << core::Format(c.widthArcmin, "0.0") << "' x "
      << core::Format(c.heightArcmin, "0.0") << "'\n";
  out << "Captured at " << Utc(c.captureJD) << " UTC\n";
  out << "At " << Utc(c.eventJD) << " the target will be ";
  for (int k = 0; k < 2; ++k) {
    const double v = c.offsetArcmin[k];
    out << (k ? ", " : "") << (v < 0 ? "-" : "+") << core::Format(std::fabs(v), "0.00") << "' "
        << pointing::OffsetAxisName(c, k);
  }
  out << " from the frame centre (" << (c.inside ? "inside" : "outside") << " the frame";
  if (c.targetValid) out << ", pixel " << Pixel(c.targetAtEvent.x) << ", " << Pixel(c.targetAtEvent.y);
  out << ")\n";
  if (c.entersJD || c.leavesJD) {
    out << "The target enters the frame at " << (c.entersJD ? Utc(*c.entersJD) : std::string("--:--:--"))
        << " and leaves it at " << (c.leavesJD ? Utc(*c.leavesJD) : std::string("--:--:--")) << " UTC\n";
  } else {
    out << "The target does not cross the frame\n";
  }
  out << "Closest to the centre: " << core::Format(c.closestArcmin, "0.00") << "' at " << Utc(c.closestJD) << " UTC\n";
  out << "Correction  " << pointing::CorrectionText(c) << "\n";
}

void OptionalJd(JsonWriter& j, const char* key, const std::optional<double>& jd) {
  j.Key(key);
  j.Number(jd ? *jd : std::nan(""), 6);
}

void WriteJson(const app::MainState& s, const FrameCheck& c, std::ostream& out) {
  JsonWriter j(out);
  j.BeginObject();
  j.Field("event", s.SelectedEvent);
  j.Field("site", s.CurrentSite);
  j.Field("mode", ModeName(s.AlignmentMode));
  j.Key("solved");
  j.Bool(true);
  j.Key("centre");
  j.BeginObject();
  j.Field("ra_deg", c.centre.raDeg, 6);
  j.Field("dec_deg", c.centre.decDeg, 6);
  j.EndObject();
  j.Field("scale_arcsec_per_pixel", c.scaleArcsecPerPixel, 4);
  j.Field("rotation_deg", c.rotationDeg, 3);
  j.Field("width_arcmin", c.widthArcmin, 3);
  j.Field("height_arcmin", c.heightArcmin, 3);
  j.Field("capture_jd", c.captureJD, 7);
  j.Field("event_jd", c.eventJD, 7);
  j.Key("target_at_event");
  j.BeginObject();
  j.Field("x_px", c.targetValid ? c.targetAtEvent.x : std::nan(""), 2);
  j.Field("y_px", c.targetValid ? c.targetAtEvent.y : std::nan(""), 2);
  j.Key("inside");
  j.Bool(c.inside);
  j.EndObject();
  j.Key("offset_arcmin");
  j.BeginObject();
  j.Field(pointing::OffsetAxisName(c, 0), c.offsetArcmin[0], 4);
  j.Field(pointing::OffsetAxisName(c, 1), c.offsetArcmin[1], 4);
  j.EndObject();
  OptionalJd(j, "enters_jd", c.entersJD);
  OptionalJd(j, "leaves_jd", c.leavesJD);
  j.Field("closest_arcmin", c.closestArcmin, 3);
  j.Field("closest_jd", c.closestJD, 7);
  j.Field("correction_text", pointing::CorrectionText(c));
  j.EndObject();
  j.Finish();
}

#ifdef STARWICK_CLI_PICTURES
// The frame stretched for the eye: black at the median, white at the 99.5th percentile,
// with a square root between; row y = 1 at the top.
QImage Stretched(const platform::FramePixels& px) {
  std::vector<float> sorted(px.values);
  std::sort(sorted.begin(), sorted.end());
  const float low = sorted[sorted.size() / 2], high = sorted[std::min(sorted.size() - 1, sorted.size() * 995 / 1000)];
  const float span = std::max(1e-6f, high - low);
  QImage image(px.width, px.height, QImage::Format_RGB32);
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x) {
      const float v = std::clamp((px.values[static_cast<std::size_t>(y) * px.width + x] - low) / span, 0.0f, 1.0f);
      const int g = static_cast<int>(std::sqrt(v) * 255 + 0.5f);
      image.setPixel(x, y, qRgb(g, g, g));
    }
  return image;
}

// The picture of a checked frame: the frame, its centre, the target's track with a tick at
// each minute, and the target at the event.
bool WritePicture(platform::FrameSolver& solver, const std::filesystem::path& frame, const FrameCheck& c,
                  const std::string& png, std::ostream& err) {
  QImage image;
  std::string why;
  if (auto px = solver.Pixels(frame, why)) {
    image = Stretched(*px);
  } else if (!image.load(QString::fromStdString(frame.string()))) {
    err << "starwick-cli: the frame " << frame.string() << " could not be read for the picture\n";
    return false;
  } else {
    image = image.convertToFormat(QImage::Format_RGB32);
  }
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double unit = std::max(1.0, std::min(image.width(), image.height()) / 300.0);
  auto at = [](platform::FramePixel q) { return QPointF(q.x - 1, q.y - 1); };
  const QPointF mid((image.width() - 1) / 2.0, (image.height() - 1) / 2.0);
  p.setPen(QPen(QColor(90, 200, 255), unit));
  p.drawLine(mid - QPointF(8 * unit, 0), mid + QPointF(8 * unit, 0));
  p.drawLine(mid - QPointF(0, 8 * unit), mid + QPointF(0, 8 * unit));
  p.setPen(QPen(QColor(255, 200, 0), unit));
  const platform::FramePixel* last = nullptr;
  for (const auto& t : c.minuteTicks) {
    if (!t.valid) {
      last = nullptr;
      continue;
    }
    if (last) p.drawLine(at(*last), at(t.pixel));
    p.drawEllipse(at(t.pixel), 2 * unit, 2 * unit);
    last = &t.pixel;
  }
  if (c.targetValid) {
    p.setPen(QPen(QColor(255, 60, 60), 1.5 * unit));
    p.drawEllipse(at(c.targetAtEvent), 7 * unit, 7 * unit);
  }
  p.end();
  if (!platform::SavePng(image, png, &why)) {
    err << "starwick-cli: the picture could not be written to " << png << " (" << why << ")\n";
    return false;
  }
  return true;
}
#endif

int Run(const Args& args, std::ostream& out, std::ostream& err) {
  const int event = args.Whole("event", 0);
  const int site = args.Whole("site", -1);
  const core::Alignment mode = ModeOf(args);
  const std::filesystem::path frame = args.Get("frame").value_or("");
  const std::string png = args.Get("png").value_or("");
  pointing::FrameCheckRequest request;
  request.file = frame;
  request.finder = args.Has("finder");
  if (auto t = args.Get("time")) {
    request.captureJD = pointing::ParseUtcInstant(*t);
    if (!request.captureJD)
      return UsageError(args, "--time " + Quoted(*t) + " is not a UTC time YYYY-MM-DDTHH:MM:SS[.s]", err);
  }
#ifdef STARWICK_CLI_PICTURES
  StartQt();
#else
  if (!png.empty()) return UsageError(args, "this build has no pictures (Qt 6 was not found); --png is not available", err);
#endif
  const auto dir = WorkDirectory(args, err);
  if (!dir) return kExitBadArguments;
  Session session(*dir, args.MakeClock());
  app::MainState& s = session.state;
  if (!StartForEvent(session, *dir, event, err) || !SelectEventAndSite(session, event, site, mode, err))
    return kExitFailed;
  if (!TargetAboveHorizon(session)) {
    session.PrintMessages(err);
    return kExitFailed;
  }
  session.PrintMessages(err);

  astrometry::SolveField solver;
  const pointing::FrameCheckResult r = pointing::RunFrameCheck(s, solver, request);
  if (!r.ok) {
    err << "starwick-cli: " << U(r.message) << "\n";
    return kExitFailed;
  }
#ifdef STARWICK_CLI_PICTURES
  if (!png.empty() && !WritePicture(solver, frame, r.check, png, err)) return kExitFailed;
#endif
  if (args.Has("json"))
    WriteJson(s, r.check, out);
  else
    WriteText(r.check, out);
  return 0;
}

const Registrar kRegistrar{
    {.name = "check",
     .summary = "a camera frame checked against the plan",
     .description =
         "Solves a camera frame taken after pointing (FITS, PNG or JPEG) with astrometry.net's\n"
         "solve-field near the pre-point of event N, and says where in the frame the target will\n"
         "stand at the event, its offset from the frame centre in the mount's two axes, when it\n"
         "enters and leaves the frame, and the correction. The capture time is the FITS header's\n"
         "DATE-OBS (the middle of the exposure) unless --time gives it. Exit code 1, with the\n"
         "reason, when the frame cannot be read or solved.",
     .options = {EventOption(), SiteOption(), ModeOption(true),
                 {.name = "frame", .kind = OptionKind::Text, .value = "FILE", .help = "the camera frame", .required = true},
                 {.name = "time", .kind = OptionKind::Text, .value = "YYYY-MM-DDTHH:MM:SS[.s]",
                  .help = "the capture time (UTC), over the frame header's"},
                 {.name = "finder", .help = "the frame is the video finder's: its field comes from the finder's focal length"},
                 {.name = "png", .kind = OptionKind::Text, .value = "OUT",
                  .help = "write the frame with the target's track and the frame centre to OUT"},
                 {.name = "json", .help = "one JSON object instead of text"}},
     .run = Run}};

}  // namespace
}  // namespace cli
