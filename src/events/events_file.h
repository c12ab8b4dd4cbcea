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

// The first line of event n (from 1), from the index of block starts kept with the list;
// sets SiteCount to that event's site count.
int EventStart(app::MainState& s, int n);
// The same line read from the list alone: neither SiteCount nor the index is written.
int EventBlockStart(const app::MainState& s, int n);

// The checked content of an events file: its lines cut to the complete blocks, the count,
// and a message for the first fault found (empty when the file is sound).
struct EventsFileContent {
  std::vector<std::string> lines;  // element 0 the count (rewritten when it was wrong)
  int eventCount = 0;
  std::string problem;
};
EventsFileContent ParseEventsFile(std::string bytes);

// Removes the block of SelectedEvent from EventList (the file is not written).
void RemoveSelectedEvent(app::MainState& s);

// A file this short holds no event.
constexpr std::size_t kEmptyFileBytes = 17;

// The number of lines of a block with `siteCount` sites.
int BlockLength(int siteCount);

// The first line of event n (from 1) in a list whose blocks are known to be complete.
int BlockStart(const std::vector<std::string>& lines, int n);

// The removed block of a change that may still be undone.
struct RemovedBlock {
  int start = 0;
  std::vector<std::string> lines;
  int selectedEvent = 0;
  std::string countLine;
};

// Takes SelectedEvent's block out of EventList, and puts a taken block back.
RemovedBlock TakeSelectedEvent(app::MainState& s);
void PutBack(app::MainState& s, RemovedBlock& removed);

// Rewrites "Events.dat" from EventList; false, with a message, when it cannot be written.
bool WriteEvents(app::MainState& s, app::Services& io);

// Deletes "Events.dat"; false, with a message, when it cannot be deleted.
bool DeleteEventsFile(app::MainState& s, app::Services& io);

// EventList changed: the index of its block starts is rebuilt at the next look-up.
void ListChanged(app::MainState& s);

// Before "Events.dat" is replaced or deleted: false, with a message, when the file could
// not be read (it is then never replaced) or when it was read with a fault and a copy of
// its original bytes could not be kept beside it.
bool MayReplaceEventsFile(app::MainState& s, app::Services& io);

// An empty EventList: no events.
void ShowNoEvents(app::MainState& s);

}  // namespace events
