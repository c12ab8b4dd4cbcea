// The program's own small preferences file "Starwick.prefs" in the working directory: the
// night mode and where the user left each window. It is apart from "Starwick.ini", whose
// settings and format stay as they are; losing it only loses these conveniences.
#pragma once

#include <QPoint>
#include <QSettings>
#include <QString>
#include <filesystem>
#include <optional>

namespace gui {

inline constexpr const char* kPreferencesFile = "Starwick.prefs";

class Preferences {
 public:
  explicit Preferences(const std::filesystem::path& workDir);

  bool Night() const;
  void SetNight(bool on);

  // Where the window named `window` ("Form1", "Form3", ...) was left, if anywhere.
  std::optional<QPoint> Place(const QString& window) const;
  void SetPlace(const QString& window, QPoint place);

 private:
  QSettings settings_;
};

}  // namespace gui
