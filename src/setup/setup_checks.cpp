/*
 * Validates the setup window's settings before they are saved, and separately lists entries that
 * look like unit slips. CheckSetupEntries checks telescope rows, then camera rows, then the
 * default choices, then the home site, and stops at the first fault. Each numeric entry is checked
 * from a table that pairs a member pointer with its heading, range and reader. A faulty entry is
 * copied back from the same row of `previous`, so `previous` must have at least as many rows as
 * `entries`. Sound entries are rewritten in place to their stored form, and SetupWarnings only
 * reads.
 */
#include "setup/setup_checks.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "app/settings.h"
#include "core/format.h"
#include "core/text1252.h"
#include "core/typed_entry.h"

namespace setup {
namespace {

// One numeric entry of a telescope or camera row: its column heading, what it is, its
// unit and the values it may take.
struct Entry {
  // Only one of the two member pointers is set in each table: the telescope table sets
  // `telescope`, the camera table sets `camera`, and each loop dereferences only its own.
  std::string app::TelescopeRecord::*telescope = nullptr;
  std::string app::CameraRecord::*camera = nullptr;
  const char* heading;
  const char* meaning;
  // Both bounds are inclusive, because a value fails only below `low` or above `high`: OP 4 passes
  // and AP 0.5 passes.
  double low, high;
  bool whole;     // a code: a whole number
  bool required;  // a row in use must give it
};

// Entries are checked in this order, so with both AP and MT faulty only the AP message is given.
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

// An empty string also counts as blank, since find_first_not_of then returns npos; only spaces and
// tabs are skipped.
bool Blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// std::to_chars gives the shortest form that reads back exactly: 0.5 gives "0.5", 1000 gives
// "1000" and -30 gives "-30". 32 characters hold any such form of a double.
std::string Number(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// "Telescope 2 (C8 alt-az)" or "Camera 1".
std::string RowName(const char* kind, std::size_t row, const std::string& name) {
  // `row` is zero-based and is shown one-based: index 1 named "C8" gives "Telescope 2 (C8)".
  std::string text = std::string(kind) + " " + std::to_string(row + 1);
  if (!Blank(name)) text += " (" + name + ")";
  return text;
}

// The fault of one entry, empty when it is sound. A decimal comma becomes the point.
std::string EntryProblem(std::string& text, const Entry& e, const std::string& row) {
  // For example "Telescope 1 (C8), AP (aperture in cm)", which every message of the entry starts
  // with.
  const std::string field = row + ", " + e.heading + " (" + e.meaning + ")";
  // A blank optional entry passes and is left as typed; only a blank required one is a fault.
  if (Blank(text)) return e.required ? field + " is empty." : std::string();
  const std::optional<double> value = core::ReadTypedNumber(text);
  if (!value) return field + ": \"" + text + "\" is not a number.";
  // A code that is not whole fails the range test: MT "2.5" is inside 1 to 3 but floor(2.5)
  // differs, so the message asks for "a whole number from 1 to 3".
  if (*value < e.low || *value > e.high || (e.whole && std::floor(*value) != *value)) {
    const std::string range = e.whole ? "a whole number from " + Number(e.low) + " to " + Number(e.high)
                                      : "from " + Number(e.low) + " to " + Number(e.high);
    return field + ": " + text + " is out of range; it must be " + range + ".";
  }
  // Only a sound entry is rewritten; a faulty one keeps its typed text for the message, and the
  // caller then restores it.
  text = core::WithDecimalPoint(text);
  return {};
}

// A row is in use when any of its eleven texts is non-blank, so a row with only DR filled in is in
// use and then fails for its empty name.
bool TelescopeInUse(const app::TelescopeRecord& t) {
  for (const std::string* text : {&t.Name, &t.OP, &t.AP, &t.FL, &t.LO, &t.HI, &t.FI, &t.VF, &t.MT, &t.DR, &t.RR})
    if (!Blank(*text)) return true;
  return false;
}

bool CameraInUse(const app::CameraRecord& c) { return !Blank(c.Name) || !Blank(c.X) || !Blank(c.Y); }

// Added to each message whose entry was set back to its previous value.
const char* const kKept = " The previous value is kept.";

// A name that holds a comma: Starwick.ini ends a value at a comma, so it cannot be stored.
std::string CommaProblem(const std::string& row, const std::string& name) {
  // No comma means no fault, shown as an empty string.
  if (name.find(',') == std::string::npos) return {};
  return row + ": the name \"" + name +
         "\" holds a comma, which Starwick.ini cannot store; use another sign (a blank, \"-\" or \";\").";
}

bool HomeSiteInUse(const app::Settings& st) {
  // SiteZone is not looked at here, so a site with only a time zone counts as absent and gives
  // kNoHomeSite.
  return !Blank(st.SiteName) || !Blank(st.SiteLat) || !Blank(st.SiteLong) || !Blank(st.SiteHeight);
}

// One entry of the home site: its heading, and its check, which reads the typed text and
// gives the stored text, or a message without the heading.
struct SiteEntry {
  std::string app::Settings::*field;
  const char* heading;
  bool required;
  // Reads `text`, and on success rewrites it to its stored form and returns empty; on failure
  // leaves it and returns the message.
  std::string (*read)(std::string& text);
};

// Latitude and longitude share the code, differing in limit, hemisphere letters and message
// wording.
std::string ReadCoordinate(std::string& text, bool latitude) {
  const double limit = latitude ? app::kMaxLatitude : app::kMaxLongitude;
  const std::optional<double> value =
      latitude ? core::ReadTypedAngle(text, 'N', 'S') : core::ReadTypedAngle(text, 'E', 'W');
  if (!value)
    return "\"" + text + "\" is not a " + (latitude ? "latitude" : "longitude") +
           "; type decimal degrees (" + (latitude ? "49.398 or -33.87" : "8.722 or -118.1") +
           ") or degrees, minutes and seconds with " + (latitude ? "N or S (49 23 52.8 N)." : "E or W (8 43 19 E).");
  // The limit is symmetric: the absolute value is compared, so -limit and +limit both pass.
  if (std::fabs(*value) > limit)
    return text + " is out of range; it must be from " + Number(-limit) + " to " + Number(limit) + " degrees" +
           (latitude ? " (north positive)." : " (east positive).");
  // The stored text is the angle as decimal degrees with the pattern "0.0000", whatever form was
  // typed.
  text = core::Format(*value, "0.0000");
  return {};
}

std::string ReadHeight(std::string& text) {
  const std::optional<double> value = core::ReadTypedNumber(text);
  if (!value) return "\"" + text + "\" is not a number of metres.";
  if (*value < app::kLowestSite || *value > app::kHighestSite)
    return text + " is out of range; it must be from " + Number(app::kLowestSite) + " to " +
           Number(app::kHighestSite) + " m above sea level.";
  text = core::WithDecimalPoint(text);
  return {};
}

std::string ReadZone(std::string& text) {
  const std::optional<double> value = core::ReadTypedNumber(text);
  if (!value) return "\"" + text + "\" is not a number of hours.";
  // Inclusive on both sides: -14 and 14 pass, 14.5 fails.
  if (std::fabs(*value) > 14) return text + " is out of range; it must be from -14 to 14 hours ahead of UTC.";
  text = core::WithDecimalPoint(text);
  return {};
}

// Capture-free lambdas convert to the plain function pointer `read`. Latitude comes before
// longitude, so it is reported first.
const SiteEntry kSiteEntries[] = {
    {&app::Settings::SiteLat, "latitude", true, [](std::string& t) { return ReadCoordinate(t, true); }},
    {&app::Settings::SiteLong, "longitude", true, [](std::string& t) { return ReadCoordinate(t, false); }},
    {&app::Settings::SiteHeight, "height", false, ReadHeight},
    {&app::Settings::SiteZone, "time zone", false, ReadZone},
};

const char* const kNoHomeSite =
    "No home site: type in its name, latitude and longitude, or import it with SELECT.";

// The home site's fault, empty when it is sound; the latitude and longitude then stand in
// decimal degrees "0.0000", as an imported site's do.
std::string HomeSiteProblem(app::Settings& st, const app::Settings& previous) {
  if (!HomeSiteInUse(st)) return kNoHomeSite;
  const std::string row = "Home site";
  if (Blank(st.SiteName)) return row + ": the name is empty.";
  if (std::string problem = CommaProblem(row, st.SiteName); !problem.empty()) return problem;
  for (const SiteEntry& e : kSiteEntries) {
    std::string& text = st.*e.field;
    // A blank optional entry is emptied, so spaces or tabs are never stored.
    if (Blank(text)) {
      if (e.required) return row + ", " + e.heading + " is empty.";
      text.clear();
      continue;
    }
    const std::string problem = e.read(text);
    if (problem.empty()) continue;
    // Only the entry that failed is restored; entries before it in the table keep their rewritten
    // form.
    text = previous.*e.field;
    return row + ", " + e.heading + ": " + problem + kKept;
  }
  return {};
}

// A field of view as the warnings give it: arcminutes below a degree, degrees above.
std::string FieldText(double arcmin) {
  // Below 60 arcminutes the field is shown in arcminutes, otherwise in degrees: 45 shows as
  // "45.0'" and 90 as "1.5" with the degree sign.
  return arcmin < 60 ? core::Format(arcmin, "0.0") + "'" : core::Format(arcmin / 60, "0.0") + core::kDegreeSign;
}

}  // namespace

// Rows that are entirely blank are skipped. A telescope row must have a name, but a camera row is
// checked only for a comma in its name, so a nameless camera passes.
std::string CheckSetupEntries(app::Settings& entries, const app::Settings& previous) {
  bool anyTelescope = false, anyCamera = false;
  for (std::size_t i = 0; i < entries.Telescopes.size(); ++i) {
    app::TelescopeRecord& t = entries.Telescopes[i];
    if (!TelescopeInUse(t)) continue;
    anyTelescope = true;
    const std::string row = RowName("Telescope", i, t.Name);
    if (Blank(t.Name)) return row + ": the name is empty.";
    if (std::string problem = CommaProblem(row, t.Name); !problem.empty()) return problem;
    for (const Entry& e : kTelescopeEntries) {
      const std::string problem = EntryProblem(t.*e.telescope, e, row);
      if (problem.empty()) continue;
      // The restore uses the same row index of `previous`.
      t.*e.telescope = previous.Telescopes[i].*e.telescope;
      return problem + kKept;
    }
  }
  for (std::size_t i = 0; i < entries.Cameras.size(); ++i) {
    app::CameraRecord& c = entries.Cameras[i];
    if (!CameraInUse(c)) continue;
    anyCamera = true;
    const std::string row = RowName("Camera", i, c.Name);
    if (std::string problem = CommaProblem(row, c.Name); !problem.empty()) return problem;
    for (const Entry& e : kCameraEntries) {
      const std::string problem = EntryProblem(c.*e.camera, e, row);
      if (problem.empty()) continue;
      c.*e.camera = previous.Cameras[i].*e.camera;
      return problem + kKept;
    }
  }
  // These checks come after both row loops, so a faulty row is reported before a missing kind.
  if (!anyTelescope) return "No telescope: fill in a telescope row (Name, OP, AP, FL and MT) before saving.";
  if (!anyCamera) return "No camera: fill in a camera row (Name, X and Y) before saving.";
  // The default index must point into the list and at a row in use; a negative index or one past
  // the end fails the same way as an empty row.
  const int scope = entries.Scope;
  if (scope < 0 || scope >= static_cast<int>(entries.Telescopes.size()) ||
      !TelescopeInUse(entries.Telescopes[static_cast<std::size_t>(scope)]))
    return "The default telescope is an empty row: choose a filled row with its option button.";
  const int camera = entries.Camera;
  if (camera < 0 || camera >= static_cast<int>(entries.Cameras.size()) ||
      !CameraInUse(entries.Cameras[static_cast<std::size_t>(camera)]))
    return "The default camera is an empty row: choose a filled row with its option button.";
  // The home site is checked last, so its message shows only when every row and default is sound.
  return HomeSiteProblem(entries, previous);
}

std::vector<std::string> SetupWarnings(const app::Settings& st) {
  std::vector<std::string> warnings;
  // With no valid default camera, the field warnings below are skipped, but the aperture warnings
  // still run.
  const app::CameraRecord* camera =
      st.Camera >= 0 && st.Camera < static_cast<int>(st.Cameras.size()) ? &st.Cameras[static_cast<std::size_t>(st.Camera)]
                                                                       : nullptr;
  for (const app::TelescopeRecord& t : st.Telescopes) {
    if (!TelescopeInUse(t)) continue;
    // Text that is not a number counts as 0, which turns off every check that needs the value.
    const double aperture = core::ReadTypedNumber(t.AP).value_or(0);
    const double focal = core::ReadTypedNumber(t.FL).value_or(0);
    const std::string name = Blank(t.Name) ? "A telescope" : t.Name;
    // An aperture of 203 cm is over 100 and suggests "20.3 cm". The f-ratio test runs only when
    // the aperture is 100 cm or less: AP 20 with FL 2 gives f/0.1.
    if (aperture > 100)
      warnings.push_back(name + ": aperture " + t.AP + " cm is over a metre: did you mean " + Number(aperture / 10) +
                         " cm?");
    else if (aperture > 0 && focal > 0 && focal / aperture < 1)
      warnings.push_back(name + ": aperture " + t.AP + " cm with focal length " + t.FL + " cm makes f/" +
                         core::Format(focal / aperture, "0.0") + ": is one of them in millimetres?");
    if (camera == nullptr || focal <= 0) continue;
    const double chip = core::ReadTypedNumber(camera->X).value_or(0);
    if (chip <= 0) continue;
    // The result is taken as arcminutes by the tests below and by FieldText.
    const double field = app::FrameSize(chip, focal);
    const std::string gives = name + ": focal length " + t.FL + " cm gives a " + FieldText(field) + " field";
    // Under 3', a tenth of the focal length is tried; the "did you mean" text is offered only if
    // that tenth gives at least 3'.
    if (field < 3) {
      // Millimetres typed as centimetres: a tenth of the focal length gives a usual field.
      const bool millimetres = app::FrameSize(chip, focal / 10) >= 3;
      warnings.push_back(gives + (millimetres ? ": did you mean " + Number(focal / 10) + " cm?"
                                              : " with the " + camera->X + " mm chip of " + camera->Name + "."));
    } else if (field > 20 * 60) {
      warnings.push_back(gives + " with the " + camera->X + " mm chip of " + camera->Name + ": is it in centimetres?");
    }
  }
  for (const app::CameraRecord& c : st.Cameras) {
    if (!CameraInUse(c)) continue;
    // Width and height are checked alike: 36 mm gives no warning, and 60 gives "did you mean 6
    // mm?".
    for (auto [text, what] : {std::pair{&c.X, "width"}, std::pair{&c.Y, "height"}}) {
      const double size = core::ReadTypedNumber(*text).value_or(0);
      if (size > 50)
        warnings.push_back((Blank(c.Name) ? std::string("A camera") : c.Name) + ": chip " + what + " " + *text +
                           " mm is over 50 mm: did you mean " + Number(size / 10) + " mm?");
    }
  }
  return warnings;
}

}  // namespace setup
