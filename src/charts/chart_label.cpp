#include "charts/chart_label.h"

#include <algorithm>

#include "app/main_state.h"

namespace charts {

const char* LabelKindName(LabelKind kind) {
  switch (kind) {
    case LabelKind::StarNumber: return "star_number";
    case LabelKind::StarName: return "star_name";
    case LabelKind::BodyName: return "body_name";
    case LabelKind::DriftTime: return "drift_time";
    case LabelKind::Constellation: return "constellation";
    case LabelKind::Horizon: return "horizon";
    case LabelKind::Zenith: return "zenith";
    case LabelKind::SunAltitude: return "sun_altitude";
    case LabelKind::Altitude: return "altitude";
    case LabelKind::Azimuth: return "azimuth";
  }
  return "";
}

double ChartLabel::Points() const {
  switch (kind) {
    case LabelKind::StarNumber: return 7;
    case LabelKind::Constellation: return app::kConstellationNamePoints;
    case LabelKind::StarName: return app::kStarNamePoints;
    default: return 7.5;
  }
}

void PutInShownOrder(std::vector<ChartLabel>& labels) {
  constexpr int kTimes = 3 * kStarLabelSlots;
  constexpr int kNames = kTimes + kDriftTimeSlots;
  constexpr int kEdges = kNames + app::kConstellationNames;
  auto rank = [](const ChartLabel& l) {
    switch (l.kind) {
      case LabelKind::StarNumber: return 3 * l.slot;
      case LabelKind::StarName: return 3 * l.slot + 1;
      case LabelKind::BodyName: return 3 * l.slot + 2;
      case LabelKind::DriftTime: return kTimes + l.slot;
      case LabelKind::Constellation: return kNames + l.slot;
      case LabelKind::Horizon:
      case LabelKind::Zenith: return kEdges;
      case LabelKind::SunAltitude: return kEdges + 1;
      case LabelKind::Altitude: return kEdges + 2;
      case LabelKind::Azimuth: return kEdges + 3;
    }
    return 0;
  };
  std::stable_sort(labels.begin(), labels.end(), [&](const ChartLabel& a, const ChartLabel& b) { return rank(a) < rank(b); });
}

}  // namespace charts
