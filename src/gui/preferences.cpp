#include "gui/preferences.h"

#include <system_error>

namespace gui {

namespace {

// The file the preferences are kept in, or none (an empty name) when something that is not
// a file holds its name; `problem` then says so.
QString PreferencesFile(const std::filesystem::path& workDir, std::string& problem) {
  const std::filesystem::path path = workDir / kPreferencesFile;
  std::error_code ec;
  const auto link = std::filesystem::symlink_status(path, ec);
  if (!std::filesystem::exists(link) || std::filesystem::is_regular_file(std::filesystem::status(path, ec)))
    return QString::fromStdString(path.string());
  problem = std::string(kPreferencesFile) + " is not a file, so it is not used: the night mode and the window " +
            "places are kept for this run only.";
  return {};
}

}  // namespace

Preferences::Preferences(const std::filesystem::path& workDir)
    : settings_(PreferencesFile(workDir, problem_), QSettings::IniFormat) {}

bool Preferences::Night() const { return settings_.value("display/night", false).toBool(); }

void Preferences::SetNight(bool on) {
  settings_.setValue("display/night", on);
  settings_.sync();
}

std::optional<QPoint> Preferences::Place(const QString& window) const {
  const QVariant place = settings_.value("windows/" + window);
  if (!place.canConvert<QPoint>() || !place.isValid()) return std::nullopt;
  return place.toPoint();
}

void Preferences::SetPlace(const QString& window, QPoint place) {
  settings_.setValue("windows/" + window, place);
  settings_.sync();
}

}  // namespace gui
