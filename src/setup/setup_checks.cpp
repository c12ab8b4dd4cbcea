#include "setup/setup_checks.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/typed_entry.h"

namespace setup {
namespace {

// One numeric entry of a telescope or camera row: its column heading, what it is, its
// unit and the values it may take.
struct Entry {
  std::string app::TelescopeRecord::*telescope = nullptr;
  std::string app::CameraRecord::*camera = nullptr;
  const char* heading;
  const char* meaning;
  double low, high;
  bool whole;     // a code: a whole number
  bool required;  // a row in use must give it
};

constexpr Entry kTelescopeEntries[] = {
    {&app::TelescopeRecord::OP, nullptr, "OP", "optical configuration", 1, 4, true, true},
    {&app::TelescopeRecord::AP, nullptr, "AP", "aperture in cm", 0.5, 1000, false, true},
    {&app::TelescopeRecord::FL, nullptr, "FL", "focal length in cm", 1, 10000, false, true},
    {&app::TelescopeRecord::LO, nullptr, "LO", "low-power eyepiece field in arcminutes", 0, 600, false, false},
    {&app::TelescopeRecord::HI, nullptr, "HI", "high-power eyepiece field in arcminutes", 0, 600, false, false},
    {&app::TelescopeRecord::FI, nullptr, "FI", "finder field in degrees", 0, 30, false, false},
    {&app::TelescopeRecord::VF, nullptr, "VF", "video finder focal length in mm", 0, 5000, false, false},
    {&app::TelescopeRecord::MT, nullptr, "MT", "mount type", 1, 3, true, true},
    {&app::TelescopeRecord::DR, nullptr, "DR", "altitude knob degrees per turn", -30, 30, false, false},
    {&app::TelescopeRecord::RR, nullptr, "RR", "azimuth knob degrees per turn", -30, 30, false, false},
};

constexpr Entry kCameraEntries[] = {
    {nullptr, &app::CameraRecord::X, "X", "chip width in mm", 0.1, 100, false, true},
    {nullptr, &app::CameraRecord::Y, "Y", "chip height in mm", 0.1, 100, false, true},
};

bool Blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

std::string Number(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// "Telescope 2 (C8 alt-az)" or "Camera 1".
std::string RowName(const char* kind, std::size_t row, const std::string& name) {
  std::string text = std::string(kind) + " " + std::to_string(row + 1);
  if (!Blank(name)) text += " (" + name + ")";
  return text;
}

// The fault of one entry, empty when it is sound. A decimal comma becomes the point.
std::string EntryProblem(std::string& text, const Entry& e, const std::string& row) {
  const std::string field = row + ", " + e.heading + " (" + e.meaning + ")";
  if (Blank(text)) return e.required ? field + " is empty." : std::string();
  const std::optional<double> value = core::ReadTypedNumber(text);
  if (!value) return field + ": \"" + text + "\" is not a number.";
  if (*value < e.low || *value > e.high || (e.whole && std::floor(*value) != *value)) {
    const std::string range = e.whole ? "a whole number from " + Number(e.low) + " to " + Number(e.high)
                                      : "from " + Number(e.low) + " to " + Number(e.high);
    return field + ": " + text + " is out of range; it must be " + range + ".";
  }
  text = core::WithDecimalPoint(text);
  return {};
}

bool TelescopeInUse(const app::TelescopeRecord& t) {
  for (const std::string* text : {&t.Name, &t.OP, &t.AP, &t.FL, &t.LO, &t.HI, &t.FI, &t.VF, &t.MT, &t.DR, &t.RR})
    if (!Blank(*text)) return true;
  return false;
}

bool CameraInUse(const app::CameraRecord& c) { return !Blank(c.Name) || !Blank(c.X) || !Blank(c.Y); }

const char* const kKept = " The previous value is kept.";

}  // namespace

std::string CheckSetupEntries(app::Settings& entries, const app::Settings& previous) {
  bool anyTelescope = false, anyCamera = false;
  for (std::size_t i = 0; i < entries.Telescopes.size(); ++i) {
    app::TelescopeRecord& t = entries.Telescopes[i];
    if (!TelescopeInUse(t)) continue;
    anyTelescope = true;
    const std::string row = RowName("Telescope", i, t.Name);
    if (Blank(t.Name)) return row + ": the name is empty.";
    for (const Entry& e : kTelescopeEntries) {
      const std::string problem = EntryProblem(t.*e.telescope, e, row);
      if (problem.empty()) continue;
      t.*e.telescope = previous.Telescopes[i].*e.telescope;
      return problem + kKept;
    }
  }
  for (std::size_t i = 0; i < entries.Cameras.size(); ++i) {
    app::CameraRecord& c = entries.Cameras[i];
    if (!CameraInUse(c)) continue;
    anyCamera = true;
    const std::string row = RowName("Camera", i, c.Name);
    for (const Entry& e : kCameraEntries) {
      const std::string problem = EntryProblem(c.*e.camera, e, row);
      if (problem.empty()) continue;
      c.*e.camera = previous.Cameras[i].*e.camera;
      return problem + kKept;
    }
  }
  if (!anyTelescope) return "No telescope: fill in a telescope row (Name, OP, AP, FL and MT) before saving.";
  if (!anyCamera) return "No camera: fill in a camera row (Name, X and Y) before saving.";
  const int scope = entries.Scope;
  if (scope < 0 || scope >= static_cast<int>(entries.Telescopes.size()) ||
      !TelescopeInUse(entries.Telescopes[static_cast<std::size_t>(scope)]))
    return "The default telescope is an empty row: choose a filled row with its option button.";
  const int camera = entries.Camera;
  if (camera < 0 || camera >= static_cast<int>(entries.Cameras.size()) ||
      !CameraInUse(entries.Cameras[static_cast<std::size_t>(camera)]))
    return "The default camera is an empty row: choose a filled row with its option button.";
  return {};
}

}  // namespace setup
