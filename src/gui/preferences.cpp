#include "gui/preferences.h"

namespace gui {

Preferences::Preferences(const std::filesystem::path& workDir)
    : settings_(QString::fromStdString((workDir / kPreferencesFile).string()), QSettings::IniFormat) {}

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
