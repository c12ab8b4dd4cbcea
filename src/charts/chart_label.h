// The chart's texts as values: what each names, its text, its place and its colour. The
// drawing's layers place them, the layout moves them apart, the window shows them, the
// printed sheet prints them and the command line describes them.
#pragma once

#include <string>
#include <vector>

#include "core/colour.h"

namespace charts {

// A picture's places for labels of the kinds it shows many of: star numbers, star names and
// body names (9 each, by slot), drift times; the constellations' are app::kConstellationNames.
constexpr int kStarLabelSlots = 9;
constexpr int kDriftTimeSlots = 12;

// What a text of the chart names.
enum class LabelKind {
  StarNumber,     // an alignment star's number in the list
  StarName,       // a bright star's proper name
  BodyName,       // the Moon or a planet
  DriftTime,      // a time along the drift line
  Constellation,  // a constellation figure's name
  Horizon,
  Zenith,
  SunAltitude,    // the Sun's altitude, at the top left
  Altitude,       // the altitude the horizontal centre line stands at
  Azimuth,        // the azimuth of the vertical centre line
};
// The kind's name as the command line writes it: "star_number", "star_name", "body_name",
// "drift_time", "constellation", "horizon", "zenith", "sun_altitude", "altitude", "azimuth".
const char* LabelKindName(LabelKind kind);

// A text of one drawing of the chart, as the layout placed it.
struct ChartLabel {
  LabelKind kind = LabelKind::StarNumber;
  // Which of its kind on the picture: the star's number less one, the body's row among the
  // bright objects (1 the Moon to 7 Uranus), the n-th star name, drift time or constellation
  // name; 0 for the kinds a picture shows once.
  int slot = 0;
  std::string text;  // Windows-1252
  // Its box in chart units (the picture's twips, y down); a right-aligned text ends at the
  // box's right edge, the others start at its left edge.
  int left = 0, top = 0, width = 0, height = 0;
  core::Rgb colour;

  double Points() const;  // its font size on the screen
  bool Bold() const { return kind == LabelKind::StarNumber; }
  bool AlignRight() const { return kind == LabelKind::Azimuth; }
  friend bool operator==(const ChartLabel&, const ChartLabel&) = default;
};

// A picture's place for one label: its kind and slot (the horizon's place shows the zenith).
struct LabelSlot {
  LabelKind kind;
  int slot;
};
// A picture's label places in the order the window lists them: by slot the star numbers,
// star names and body names, then the drift times, the constellations, the horizon, the
// Sun's altitude and the centre lines' names.
const std::vector<LabelSlot>& ShownLabelOrder();

// Puts labels in the order of their places (ShownLabelOrder), the zenith at the horizon's.
void PutInShownOrder(std::vector<ChartLabel>& labels);

// A label's place in whole chart units, rounded, held within the range a place can take.
inline int LabelUnits(double v) {
  if (!(v > -1e9)) return -1000000000;
  if (v > 1e9) return 1000000000;
  return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5);
}

// A text of the chart at (left, top) in chart units, rounded to whole units, before the layout.
inline ChartLabel LabelAt(LabelKind kind, int slot, std::string text, double left, double top, core::Rgb colour) {
  ChartLabel l;
  l.kind = kind;
  l.slot = slot;
  l.text = std::move(text);
  l.left = LabelUnits(left);
  l.top = LabelUnits(top);
  l.colour = colour;
  return l;
}

}  // namespace charts
