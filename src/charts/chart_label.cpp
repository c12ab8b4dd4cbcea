/*
 * Gives each label kind its command-line name and its screen font size, and fixes the order in
 * which a picture's label places are listed. ShownLabelOrder builds that list once.
 * PutInShownOrder builds from it, also once, a table of ranks by kind and slot, and sorts labels
 * by those ranks.
 */
#include "charts/chart_label.h"

#include <algorithm>
#include <array>
#include <limits>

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
  // Reached only by a value outside the listed kinds.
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

const std::vector<LabelSlot>& ShownLabelOrder() {
  // Built once on first use. Star slots interleave the three kinds, so StarNumber 0, StarName 0
  // and BodyName 0 take places 0 to 2, and drift time 0 takes place 27.
  static const std::vector<LabelSlot> slots = [] {
    std::vector<LabelSlot> all;
    for (int k = 0; k < kStarLabelSlots; ++k)
      for (LabelKind kind : {LabelKind::StarNumber, LabelKind::StarName, LabelKind::BodyName}) all.push_back({kind, k});
    for (int k = 0; k < kDriftTimeSlots; ++k) all.push_back({LabelKind::DriftTime, k});
    for (int k = 0; k < app::kConstellationNames; ++k) all.push_back({LabelKind::Constellation, k});
    for (LabelKind kind : {LabelKind::Horizon, LabelKind::SunAltitude, LabelKind::Altitude, LabelKind::Azimuth})
      all.push_back({kind, 0});
    return all;
  }();
  return slots;
}

void PutInShownOrder(std::vector<ChartLabel>& labels) {
  // Each place's position in the order, by kind and slot; a label without a place goes last.
  constexpr int kKinds = static_cast<int>(LabelKind::Azimuth) + 1;
  constexpr int kMostSlots = std::max({kStarLabelSlots, kDriftTimeSlots, app::kConstellationNames});
  using Ranks = std::array<std::array<int, kMostSlots>, kKinds>;
  static const Ranks ranks = [] {
    Ranks r;
    // Places not in the order keep the largest int and sort last; the zenith then takes the
    // horizon's ranks.
    for (auto& kind : r) kind.fill(std::numeric_limits<int>::max());
    const std::vector<LabelSlot>& order = ShownLabelOrder();
    for (std::size_t i = 0; i < order.size(); ++i)
      r[static_cast<std::size_t>(order[i].kind)][static_cast<std::size_t>(order[i].slot)] = static_cast<int>(i);
    r[static_cast<std::size_t>(LabelKind::Zenith)] = r[static_cast<std::size_t>(LabelKind::Horizon)];
    return r;
  }();
  auto rank = [&](const ChartLabel& l) {
    // A slot outside the table ranks last instead of reading past it.
    const bool placed = l.slot >= 0 && l.slot < kMostSlots;
    return placed ? ranks[static_cast<std::size_t>(l.kind)][static_cast<std::size_t>(l.slot)] : std::numeric_limits<int>::max();
  };
  // The stable sort keeps labels of equal rank, such as all unplaced ones, in their incoming
  // order.
  std::stable_sort(labels.begin(), labels.end(), [&](const ChartLabel& a, const ChartLabel& b) { return rank(a) < rank(b); });
}

}  // namespace charts
