// The OccultWatcher import: "OW.dat", the "My Events" export, merged into "Events.dat".
//
// The export holds the number of events N, then per event nine items (designation,
// object magnitude, duration s, right ascension J2000 in decimal hours, declination J2000
// in decimal degrees, star magnitude, central-line probability %, time uncertainty s,
// site count n) and per site seven lines: the name (a whole line, commas included),
// longitude and latitude (decimal degrees, east and north positive), distance from the
// central line (km), probability (%), UTC date "YYYY-MM-DD" and UTC time "HH:MM:SS".
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_state.h"
#include "app/services.h"

namespace events {

inline constexpr const char* kExportFile = "OW.dat";

// One exported event in the text forms of the events file: the nine header lines and the
// seven lines of each site, sites sorted by distance.
struct ExportedEvent {
  std::array<std::string, 9> header;
  std::vector<std::array<std::string, 7>> sites;
};

struct ExportContent {
  std::string countItem;  // the number of events as the file states it
  int statedCount = 0;
  std::vector<ExportedEvent> events;  // every complete, readable event
  int largestSiteCount = 0;
  std::string problem;  // the first fault found, naming the file and the line; empty when sound
};

// Reads the export: every event up to the first fault, checked and converted; the fault
// names "OW.dat" and its line.
ExportContent ParseExport(std::string_view bytes);

// The conversions into the events file's forms.
std::string RightAscensionText(double hours);  // "HH MM SS.S"
std::string DeclinationText(double degrees);   // "+DD MM SS"
std::string DistanceText(double km);           // rounded, "+" before zero and positive values

// Sorts sites by distance (field 3, as a number), largest first, by exchanges: for each
// position, every later site that lies farther out than the one now there is exchanged
// with it.
void SortSitesByDistance(std::vector<std::array<std::string, 7>>& sites);

// The events file after merging `exported` into the complete event blocks of `existing`
// (element 0 the count, `existingCount` events) by designation and time: the event
// blocks, each line ended by CR LF, and the number of events they hold (the file's first
// line, written before them).
struct MergedEvents {
  std::string blocks;
  int count = 0;
};
MergedEvents MergeEvents(const std::vector<std::string>& existing, int existingCount,
                         const std::vector<ExportedEvent>& exported);

// Imports the working directory's export into "Events.dat" on the events as loaded in `s`:
// reads and checks the export, merges it, checks that the merge reads back, and replaces
// the file; every fault and the outcome are said in a message. `imported` is true when
// every event of the export was read and the merged file was written. `reloadEvents` says
// that the events file on disk is no longer the one loaded (written, or changed by another
// program meanwhile), so the window loads it again.
struct ImportResult {
  bool imported = false;
  bool reloadEvents = false;
};
ImportResult ImportExportFile(app::MainState& s, app::Services& io);

}  // namespace events
