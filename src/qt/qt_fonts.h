// The fonts of the program's windows, pictures and printed sheets, mapped to fonts that a
// Debian system carries. The one table of this mapping is in qt_fonts.cpp:
//   "MS Sans Serif"    -> DejaVu Sans (Nimbus Sans where DejaVu is missing)
//   "Small Fonts"      -> DejaVu Sans, at the small sizes asked for
//   "Times New Roman"  -> Nimbus Roman (same widths as Times), else DejaVu Serif
//   "Terminal"         -> DejaVu Sans Mono (fixed pitch, so list columns line up)
// Any other name is asked of the system as it stands, with DejaVu Sans behind it.
#pragma once

#include <QFont>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// The Qt font for a named font of the program, size in points.
QFont MapFont(const std::string& name, double pointSize, bool bold = false);

// True for the OEM font "Terminal", whose character 241 is the plus-minus sign.
bool IsOemFont(const std::string& name);

// Text to show in a named font: Windows-1252, or the OEM reading for the OEM font.
QString TextInFont(const std::string& text, const std::string& fontName);

// Makes the font files (.ttf, .otf) in the "fonts" folder of each data directory known to
// the application, and returns how many were added. Linux has the fonts above from the
// system's packages; the Windows install ships them there, so that windows, pictures and
// sheets are laid out in the same faces on both systems. A file Qt cannot read is skipped.
int AddShippedFonts(const std::vector<std::filesystem::path>& dataDirs);

}  // namespace platform
