// "Events.dat": the user's events, held in memory as EventList.
//
// The file is one item per line, CR LF: line 0 the number of events N, then N event
// blocks in time order of their first site. A block starting at line s holds nine header
// lines (s+0 designation, s+1 object magnitude, s+2 duration, s+3 right ascension
// "HH MM SS.S", s+4 declination "+DD MM SS", s+5 star magnitude, s+6 central-line
// probability, s+7 time uncertainty, s+8 site count n) and seven lines per site k
// (s+9+7k: name, latitude, longitude, distance km, probability, UTC date "YYYY-MM-DD",
// UTC time "HH:MM:SS"). The time of an event is the date and time of its site 0.
//
// EventList holds exactly the lines in use: element 0 the count, then the blocks. Every
// change rewrites the whole file from it, through a temporary file, and changes the
// list only when the file was written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/main_state.h"
#include "app/services.h"

namespace events {

inline constexpr const char* kEventsFile = "Events.dat";
inline constexpr const char* kEventsBackup = "Events.bak";

constexpr int kHeaderLines = 9;
constexpr int kSiteLines = 7;

// Line `index` of EventList; an empty text past its end.
const std::string& EventLine(const app::MainState& s, int index);

// Julian date (UT) of a date "YYYY-MM-DD" and a time "HH:MM:SS", read by position: year
// characters 1-4, month 6-7, day the last two; hour 1-2, minute 4-5, second the last two.
double SiteDateTime(std::string_view date, std::string_view time);

// Julian date of the first site of the block starting at line `s`.
double EventTime(const std::vector<std::string>& lines, int s);

// The first line of event n (from 1); sets SiteCount to that event's site count.
int EventStart(app::MainState& s, int n);

// The checked content of an events file: its lines cut to the complete blocks, the count,
// and a message for the first fault found (empty when the file is sound).
struct EventsFileContent {
  std::vector<std::string> lines;  // element 0 the count (rewritten when it was wrong)
  int eventCount = 0;
  std::string problem;
};
EventsFileContent ParseEventsFile(std::string bytes);

// Before "Events.dat" is replaced or deleted: false, with a message, when the file could
// not be read (it is then never replaced) or when it was read with a fault and a copy of
// its original bytes could not be kept beside it.
bool MayReplaceEventsFile(app::MainState& s, app::Services& io);

// Reads "Events.dat" into EventList, selects the first future event (or the last) as
// NextEventNumber and SelectedEvent, and lays out its month in the navigator.
void LoadEvents(app::MainState& s, app::Services& io);

// Places the event held in the editor into EventList at its time position, backs the
// file up to "Events.bak" and rewrites it, then shows the new event's month. Returns true
// when the event was stored.
bool InsertEvent(app::MainState& s, app::Services& io);

// Removes the block of SelectedEvent from EventList (the file is not written).
void RemoveSelectedEvent(app::MainState& s);

// Click handlers of SaveMod ("Save Modifications"), Delete(index) (Delete(1) "Delete
// Event"), DeletePast ("Delete Past") and Restore ("Restore").
void SaveMod_Click(app::MainState& s, app::Services& io);
void Delete_Click(app::MainState& s, app::Services& io, int index);
void DeletePast_Click(app::MainState& s, app::Services& io);
void Restore_Click(app::MainState& s, app::Services& io);

}  // namespace events
