// The settings of "Starwick.ini" as the setup window holds them.
//
// The setup window's controls are the settings in memory: the window's widgets are bound
// to the fields of this one record (one field per control, an option group as the index
// of its selected button), so that every reader of the settings reads the same values.
// Texts are Windows-1252, exactly as typed or imported.
#pragma once

#include <array>
#include <string>

namespace app {

// One row of the setup window's telescope frame. All entries are free text; readers take
// numbers from them with the lenient conversion.
struct TelescopeRecord {
  std::string Name;
  std::string OP;  // optical configuration 1..4
  std::string AP;  // aperture, cm
  std::string FL;  // focal length, cm
  std::string LO;  // low-power eyepiece field, arcmin
  std::string HI;  // high-power eyepiece field, arcmin
  std::string FI;  // visual finder field, degrees
  std::string VF;  // video finder focal length, mm
  std::string MT;  // mount: 1 altazimuth, 2 equatorial, 3 goto equatorial
  std::string DR;  // altitude/declination degrees per clockwise knob turn
  std::string RR;  // azimuth/RA degrees per clockwise knob turn
};

// One row of the setup window's camera frame.
struct CameraRecord {
  std::string Name;
  std::string X;  // chip width, mm
  std::string Y;  // chip height, mm
};

struct Settings {
  std::string OccultDir;        // ends in a separator; holds "Resource Files\" and "sites\"
  std::string DefaultSiteFile;  // site file of the last accepted home site, without directory

  // Home site: SiteName(0), SiteLat(0), SiteLong(0), SiteZone(0) of the setup window.
  std::string SiteName;
  std::string SiteLat;   // decimal degrees, north positive
  std::string SiteLong;  // decimal degrees, east positive
  std::string SiteZone;  // hours local time is ahead of UTC
  std::string SiteHeight;  // metres above sea level; the file's line 100, written when given

  std::array<TelescopeRecord, 6> Telescopes;
  std::array<CameraRecord, 3> Cameras;

  // Option groups: the index of the selected button, -1 when none is selected.
  int Scope = 0;   // Scope(0..5), the default telescope
  int Camera = 0;  // Camera(0..2), the default camera
  int VFCam = 0;   // VFCam(0..2), the video-finder camera

  bool ZenithUp = true;             // Option5 "Zenith up"; Option6 "North up" is the opposite
  bool FinderVisual = false;        // Option1 "Visual"; Option2 "Video" is the opposite
  bool ObservationsVisual = false;  // Option3 "Visual"; Option4 "Video / CCD" is the opposite
  int BrightNames = 1;              // Check2 "Bright star and planet names", 0 or 1
  int LesserNames = 0;              // Check3 "Lesser star names", 0 or 1
  int Grid = 0;                     // Grid(0) "None", Grid(1) "Altazimuth", Grid(2) "Equatorial"
};

}  // namespace app
