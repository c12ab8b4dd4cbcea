// Text at the border between the program and Qt. The program keeps Windows-1252 bytes;
// Qt takes Unicode strings.
#pragma once

#include <QString>
#include <string>

namespace platform {

// Windows-1252 bytes to a Qt string.
QString ToQString(const std::string& cp1252);

// A Qt string to Windows-1252 bytes; a character the code page cannot hold becomes '?'.
std::string FromQString(const QString& text);

// Text of a control in the OEM "Terminal" font: there character 241 is the plus-minus
// sign, which the site list and its headings use. Every other byte reads as Windows-1252,
// so that site names keep their letters.
QString OemToQString(const std::string& text);

}  // namespace platform
