// "Starwick.ini": the settings entered in the setup window.
//
// Exactly 99 lines, CR LF, one value per line: 1 OccultDir, 2 DefaultSiteFile, 3..6 the
// home site (name cut to 20 characters, latitude, longitude, time zone), 7..78 six
// telescopes of twelve lines (default flag, Name, OP, AP, FL, LO, HI, FI, VF, MT, DR, RR),
// 79..93 three cameras of five lines (default flag, Name, X, Y, video-finder flag),
// 94 "Zenith up", 95 Finder "Visual", 96 Observations "Visual" (flags "True"/"False"),
// 97 bright names, 98 lesser names (0/1) and 99 the grid (1 None, 2 Altazimuth,
// 3 Equatorial), the last three written as " n ". A home site's height, when the user gives
// one, follows as line 100; a reader of 99 lines passes it by, and a file without it is whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/main_state.h"
#include "app/services.h"

namespace app {

inline constexpr const char* kSettingsFile = "Starwick.ini";
constexpr int kSettingsLines = 99;
constexpr int kHeightLine = 100;

// The home site's ranges: latitude and longitude in degrees (north and east positive), the
// height in metres.
constexpr double kMaxLatitude = 90, kMaxLongitude = 180;
constexpr double kLowestSite = -500, kHighestSite = 9000;

// Whether the settings hold a home site: a latitude and a longitude that are numbers on the
// globe. Without one no event site is "nearest home".
bool HasHomeSite(const Settings& settings);

// The lines of the file for `settings`, texts as they stand: 99, and the height's line 100
// when there is a height.
std::vector<std::string> SettingsLines(const Settings& settings);

// Makes every text of `settings` storable (no comma, no line end, no opening quote; the
// site name cut to its first 20 characters), as SaveSettings writes it.
void MakeStorable(Settings& settings);

// Click handler of the setup window's hidden LoadINI button: reads the file into the
// setup window's settings and the capability flags, and updates the main window's
// telescope and camera buttons. Without the file nothing changes. A file of fewer than
// 99 fields keeps the values read so far and says so.
void LoadSettings(MainState& s, Services& io);

// Writes the file from the setup window and updates the telescope and camera buttons; false
// (with a message) when the file could not be written.
bool WriteSettings(MainState& s, Services& io);

// Start-up: LoadSettings, then the working values of the main window from the default
// telescope and camera.
void ApplySettings(MainState& s, Services& io);

// Whether `index` names one of the six telescopes of the settings.
inline bool ValidScope(int index) { return index >= 0 && index < 6; }

// Frame size in arcmin of a chip dimension (mm) at a focal length (cm):
// tan(chip / 20 / focal) x 57.29577951309679 x 120, kept in single precision; 0 when the
// focal length is 0.
float FrameSize(double chipMm, double focalCm);

// The values of telescope `scope` (a valid one) with camera `camera` of the settings.
struct TelescopeValues {
  double opticalConfig = 0, aperture = 0;  // aperture in cm
  double fieldLow = 0, fieldHigh = 0;      // arcmin
  float frameWidth = 0, frameHeight = 0;   // arcmin
  double finderField = 0;                  // degrees
  double altRate = 0, azRate = 0;          // degrees per knob turn
};
TelescopeValues TelescopeValuesOf(const Settings& settings, int scope, int camera);

// Whether the settings name telescope `index` (a valid one) or camera `index` (0 to 2): only
// a named one has a button to press.
bool TelescopeNamed(const Settings& settings, int index);
bool CameraNamed(const Settings& settings, int index);

// The telescope and camera values of telescope `scope` with camera CameraIndex: ScopeIndex,
// OpticalConfig, Aperture, FieldLow, FieldHigh, FrameWidth, FrameHeight (and the FieldSize
// caption), FinderField, AltRate, AzRate. Also run when a telescope or camera button is
// pressed on the main window.
void DeriveTelescopeValues(MainState& s, int scope);

}  // namespace app
