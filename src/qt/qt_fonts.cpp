/*
 * Maps the program's font names onto installed families through a fixed four-entry table, and
 * registers font files shipped in data directories. MapFont, IsOemFont and TextInFont all look
 * names up through RuleFor, which compares case-insensitively, so "terminal" matches "Terminal".
 * Names outside the table go to Qt as given, with DejaVu Sans behind them.
 */
#include "qt/qt_fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

#include "qt/qt_text.h"

namespace platform {
namespace {

struct FontRule {
  const char* name;
  QStringList families;
  bool fixedPitch;
  bool oem;
};

// The table is built once, on the first call, and returned by reference, so the pointers that
// RuleFor hands out stay valid.
const std::array<FontRule, 4>& Rules() {
  static const std::array<FontRule, 4> rules = {{
      {"MS Sans Serif", {"DejaVu Sans", "Nimbus Sans"}, false, false},
      {"Small Fonts", {"DejaVu Sans", "Nimbus Sans"}, false, false},
      {"Times New Roman", {"Nimbus Roman", "DejaVu Serif"}, false, false},
      {"Terminal", {"DejaVu Sans Mono", "Nimbus Mono PS"}, true, true},
  }};
  return rules;
}

const FontRule* RuleFor(const std::string& name) {
  for (const FontRule& rule : Rules())
    if (QString::fromStdString(name).compare(rule.name, Qt::CaseInsensitive) == 0) return &rule;
  return nullptr;
}

}  // namespace

QFont MapFont(const std::string& name, double pointSize, bool bold) {
  QFont font;
  const FontRule* rule = RuleFor(name);
  // An unknown name leads its own family list, so "Arial" gives {"Arial", "DejaVu Sans"}, and it
  // is never fixed pitch.
  const QStringList families = rule ? rule->families : QStringList{QString::fromStdString(name), "DejaVu Sans"};
  const bool fixedPitch = rule && rule->fixedPitch;
  font.setFamilies(families);
  font.setFixedPitch(fixedPitch);
  font.setStyleHint(fixedPitch ? QFont::TypeWriter : QFont::AnyStyle);
  // A size of zero or below leaves QFont's default point size.
  if (pointSize > 0) font.setPointSizeF(pointSize);
  font.setBold(bold);
  return font;
}

bool IsOemFont(const std::string& name) {
  const FontRule* rule = RuleFor(name);
  return rule && rule->oem;
}

QString TextInFont(const std::string& text, const std::string& fontName) {
  return IsOemFont(fontName) ? OemToQString(text) : ToQString(text);
}

int AddShippedFonts(const std::vector<std::filesystem::path>& dataDirs) {
  int added = 0;
  for (const std::filesystem::path& dataDir : dataDirs) {
    std::error_code ec;
    // The error_code form makes a data directory without a fonts folder yield no entries instead
    // of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir / "fonts", ec)) {
      std::string extension = entry.path().extension().string();
      // Lower-casing the extension lets ".TTF" and ".OTF" files count as well.
      std::transform(extension.begin(), extension.end(), extension.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (extension != ".ttf" && extension != ".otf") continue;
      const QString file = QString::fromStdU16String(entry.path().u16string());
      // addApplicationFont returns -1 for a file Qt cannot read, so only the files that were added
      // are counted.
      if (QFontDatabase::addApplicationFont(file) >= 0) ++added;
    }
  }
  return added;
}

}  // namespace platform
