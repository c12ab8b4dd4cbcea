// The program's own small preferences file "Starwick.prefs" in the working directory: the
// night mode and where the user left each window. It is apart from "Starwick.ini", whose
// settings and format stay as they are; losing it only loses these conveniences.
#pragma once

#include <QPoint>
#include <QSettings>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>

namespace gui {

inline constexpr const char* kPreferencesFile = "Starwick.prefs";

class Preferences {
 public:
  // Opens the file; a directory, named pipe or device in its place (or a link leading
  // nowhere) is never opened, which would block the program: the preferences are then held
  // for this run only and Problem() says why.
  explicit Preferences(const std::filesystem::path& workDir);

  // Why the file is not used; empty when it is.
  const std::string& Problem() const { return problem_; }

  bool Night() const;
  void SetNight(bool on);

  // Where the window named `window` ("Form1", "Form3", ...) was left, if anywhere.
  std::optional<QPoint> Place(const QString& window) const;
  void SetPlace(const QString& window, QPoint place);

 private:
  std::string problem_;
  QSettings settings_;
};

}  // namespace gui
