#include "handlers/navigator_handlers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/settings.h"
#include "astro/time.h"
#include "charts/chart.h"
#include "core/numeric.h"
#include "core/text_fields.h"
#include "events/editor.h"
#include "events/event_display.h"
#include "events/event_view.h"
#include "events/events_file.h"
#include "events/navigator.h"
#include "events/site_list.h"
#include "handlers/modes_handlers.h"
#include "handlers/pointing_handlers.h"
#include "handlers/site_list_handlers.h"
#include "pointing/modes.h"

namespace events {
namespace {

// The two ways a page is laid out: by ShowEventPage, and by RefreshEventPage after an
// event was added or deleted, which colours, bolds and dates the buttons by its own rules.
enum class Layout { Page, Refresh };

// First line of each event, index e - 1 for event e.
std::vector<int> BlockStarts(const app::MainState& s) {
  std::vector<int> starts;
  starts.reserve(static_cast<std::size_t>(std::max(s.EventCount, 0)));
  int start = 1;
  for (int e = 1; e <= s.EventCount; ++e) {
    starts.push_back(start);
    start += kHeaderLines + kSiteLines * std::max(core::IntOf(EventLine(s, start + 8)), 0);
  }
  return starts;
}

// Background of a future event's button by the star magnitude m.
core::Rgb ButtonColour(double m, Layout layout) {
  if (m < 10) return {255, 255, 255};
  if (m < 10.5) return {255, 255, 128};
  if (m < 11) return {255, 255, 0};
  if (m < 11.5) return {192, 255, 64};
  if (m < 12) return {0, 255, 128};
  if (m < 12.5) return {0, 255, 0};
  if (m < 13) return {0, 192, 0};
  if (layout == Layout::Page) {
    if (m < 13.5) return {0, 0, 255};
    if (m < 14) return {0, 0, 192};
    return {0, 0, 0};
  }
  if (m < 13.5) return {0, 128, 255};
  if (m < 14) return {0, 0, 255};
  return {0, 0, 192};
}

core::Rgb TextColour(double m, Layout layout) {
  double whiteFrom = layout == Layout::Page ? 13 : 12.5;
  return m < whiteFrom ? core::kBlack : core::kWhite;
}

void EmptySlot(core::Control& b) {
  b.caption.clear();
  b.tooltip.clear();
  b.back = core::kButtonGrey;
  b.fore = core::kBlack;
  b.bold = false;
  b.underline = false;
  b.enabled = false;
  b.value = 0;
}

// The present instant against which an event counts as past. ShowEventPage takes the UTC
// clock; RefreshEventPage the local clock less the home site's time zone.
double PresentJD(const app::MainState& s, app::Services& io, Layout layout) {
  astro::WorkDate w;
  if (layout == Layout::Page) return astro::NowJD(w, io.clock);
  astro::SetCalendar(w, io.clock.LocalNow());
  astro::CALJUL(w);
  return w.JD - core::Val(s.form3.settings.SiteZone) / 24;
}

void LayOutButton(app::MainState& s, core::Control& b, int start, double present, Layout layout) {
  const std::string& date = EventLine(s, start + 14);
  double magnitude = core::Val(EventLine(s, start + 5));
  double probability = core::Val(EventLine(s, start + 6));
  bool future = SiteDateTime(date, EventLine(s, start + 15)) > present;

  b.caption = std::string(core::Right(date, 2));
  b.tooltip = " " + EventLine(s, start) + " " + EventLine(s, start + 6) + "%";
  b.back = future ? ButtonColour(magnitude, layout) : core::kButtonGrey;
  b.fore = future ? TextColour(magnitude, layout) : core::kBlack;
  b.bold = layout == Layout::Page || probability > 24;
  b.underline = probability > 49;
  b.enabled = true;
}

// Lays out the 22 buttons from PageFirstEvent; with `followNext`, the page's event
// NextEventNumber becomes the selected event.
void LayOutPage(app::MainState& s, app::Services& io, Layout layout, bool followNext) {
  std::vector<int> starts = BlockStarts(s);
  double present = PresentJD(s, io, layout);
  for (int k = 0; k < kEventButtons; ++k) {
    int e = s.PageFirstEvent + k;
    if (e < 1 || e > s.EventCount) continue;
    int start = starts[static_cast<std::size_t>(e - 1)];
    if (!InMonth(EventLine(s, start + 14), s.NavYear, s.NavMonth)) continue;
    LayOutButton(s, s.form1.EventDate[k], start, present, layout);
    if (followNext && e == s.NextEventNumber) s.SelectedEvent = e;
  }
}

void ResetPage(app::MainState& s, app::Services& io) {
  for (auto& b : s.form1.EventDate) EmptySlot(b);
  charts::ClearChart(s, io);
}

// The twelve detail labels (with their fixed headings) and the five site-list headings.
void ShowEventLabels(app::MainState& s) {
  app::Form1& f = s.form1;
  ShowEventParts(s, kHeadingsPart);
  for (auto& c : f.Nav) c.visible = true;
  for (auto& c : f.Sit) c.visible = true;
}

// Selects the button of SelectedEvent, which runs its Click handler. A selected event
// off the page (never so after the paging rules) selects the page's first event.
void SelectButton(app::MainState& s, app::Services& io) {
  int k = s.SelectedEvent - s.PageFirstEvent;
  if (k < 0 || k >= kEventButtons || !s.form1.EventDate[k].enabled) k = 0;
  if (!s.form1.EventDate[k].enabled) return;
  EventDate_Click(s, io, k);
}

void PreviousMonth(app::MainState& s) {
  if (--s.NavMonth < 1) {
    s.NavMonth = 12;
    --s.NavYear;
  }
}

void NextMonth(app::MainState& s) {
  if (++s.NavMonth > 12) {
    s.NavMonth = 1;
    ++s.NavYear;
  }
}

// The page start of ShowEventPage for `direction`, with the month's f and n.
void ChoosePage(app::MainState& s, int direction, MonthEvents& m) {
  int& first = s.PageFirstEvent;
  int& selected = s.SelectedEvent;
  if (direction == 0) {
    if (selected - m.first < kEventButtons) {
      first = m.first;
    } else if (m.first + m.count - selected < kEventButtons + 1) {
      first = m.first + m.count - kEventButtons;
    } else {
      first = selected;
    }
  } else if (direction < 0) {
    if (first == m.first || first >= s.EventCount) {
      PreviousMonth(s);
      m = ScanMonth(s, s.NavYear, s.NavMonth);
      first = (m.count / kEventButtons) * kEventButtons + m.first;
      if (m.first + m.count - first < kEventButtons + 1 && m.count > kEventButtons - 1)
        first = m.first + m.count - kEventButtons;
    } else {
      first = first - m.first < kEventButtons ? m.first : first - kEventButtons;
    }
    selected = first;
  } else {
    if (m.first + m.count - first < kEventButtons + 1) {
      NextMonth(s);
      m = ScanMonth(s, s.NavYear, s.NavMonth);
      first = m.first;
      selected = m.first;
    } else {
      first += kEventButtons;
      if (m.first + m.count - first < kEventButtons + 1 && m.count > kEventButtons)
        first = m.first + m.count - kEventButtons;
      selected = selected > first ? selected + 1 : first;
    }
  }
  if (selected - first > kEventButtons - 1) first = selected - (kEventButtons - 1);
}

// The page's captions and, when the month has events, every event label (not only the five
// headings: after the first event is saved into an empty list the details would otherwise
// stay hidden) and its chosen button; an empty month clears the event display.
void ShowPageEvents(app::MainState& s, app::Services& io, int count) {
  ShowEventParts(s, kMonthPart);
  if (count == 0) {
    events::ClearEventDisplay(s, io);
    return;
  }
  ShowEventLabels(s);
  SelectButton(s, io);
}

}  // namespace

void ShowEventPage(app::MainState& s, app::Services& io, int direction) {
  if (s.EventCount == 0) {
    events::ClearEventDisplay(s, io);
    return;
  }
  ResetPage(s, io);
  MonthEvents m = ScanMonth(s, s.NavYear, s.NavMonth);
  ChoosePage(s, direction, m);
  s.MonthEventCount = m.count;
  LayOutPage(s, io, Layout::Page, true);
  ShowPageEvents(s, io, m.count);
}

void RefreshEventPage(app::MainState& s, app::Services& io) {
  ResetPage(s, io);
  MonthEvents m = ScanMonth(s, s.NavYear, s.NavMonth);
  s.MonthEventCount = m.count;
  s.PageFirstEvent = m.first;
  if (s.SelectedEvent - s.PageFirstEvent > kEventButtons - 1) s.PageFirstEvent = s.SelectedEvent - (kEventButtons - 1);
  LayOutPage(s, io, Layout::Refresh, false);
  ShowPageEvents(s, io, m.count);
}

void EventDate_Click(app::MainState& s, app::Services& io, int k) {
  if (k < 0 || k >= kEventButtons) return;
  int event = s.PageFirstEvent + k;
  if (event < 1 || event > s.EventCount) return;
  for (int j = 0; j < kEventButtons; ++j) s.form1.EventDate[j].value = j == k;

  s.PanX = s.PanY = 0;
  charts::ClearChart(s, io);
  ClearEditor(s, io);
  s.form1.VScroll1.value = 0;
  s.EditorTop = 0;

  s.SelectedEvent = event;
  int start = EventStart(s, s.SelectedEvent);
  int nearest = NearestSite(s, start, s.SiteCount);
  if (nearest >= 0) {
    s.CurrentSite = nearest;
  } else if (s.CurrentSite < 0 || s.CurrentSite >= s.SiteCount) {
    s.CurrentSite = 0;  // keep the current site only when the event has it
  }

  ShowSites(s, io, k);

  if (core::OffsetsFromStar(s.AlignmentMode)) {
    s.DayOffset = 0;
    s.OffsetAxis = 1;
    pointing::SelectFirstStar(s, 0);
    s.AlignJD = s.EventJD - 0.04;
    pointing::RecomputePointing(s, io);
    pointing::ChooseStarNotPast(s, io);
  } else if (s.AlignmentMode == core::Alignment::Goto) {
    s.workDate.JD = s.EventJD;
    astro::JULCAL(s.workDate);
    s.form1.UTdate.caption = s.workDate.DateText;
    s.form1.UTtime.caption = s.workDate.TimeText;
    s.TimeSource = app::TimeFrom::GotoControls;
    pointing::ApplyPointingTime(s, io, false);
    pointing::Target_Click(s, io);
  }

  const core::Control& picture = s.form1.Picture2[s.ActivePicture == 0 ? 0 : 1];
  if (picture.visible) s.form1.focus = "Picture2(" + std::to_string(s.ActivePicture == 0 ? 0 : 1) + ")";
}

void EventPrev_Click(app::MainState& s, app::Services& io) {
  s.CurrentSite = 0;
  ShowEventPage(s, io, -1);
}

void EventNext_Click(app::MainState& s, app::Services& io) {
  s.CurrentSite = 0;
  ShowEventPage(s, io, 1);
}

void StepEventButton(app::MainState& s, app::Services& io, int step) {
  int k = s.SelectedEvent - s.PageFirstEvent;
  if (step < 0) {
    if (k > 0 && k < kEventButtons)
      EventDate_Click(s, io, k - 1);
    else
      EventPrev_Click(s, io);
  } else if (step > 0) {
    if (k + 1 >= 0 && k + 1 < kEventButtons && s.form1.EventDate[k + 1].enabled)
      EventDate_Click(s, io, k + 1);
    else
      EventNext_Click(s, io);
  }
}

int MagnitudeMarks(const core::Rgb& buttonBack) {
  // Both layouts colour the stars brighter than magnitude 13 alike.
  const struct {
    double magnitude;
    int marks;
  } classes[] = {{9, 3}, {10.25, 3}, {10.75, 3}, {11.25, 2}, {11.75, 2}, {12.25, 1}, {12.75, 1}};
  for (const auto& c : classes)
    if (ButtonColour(c.magnitude, Layout::Page) == buttonBack) return c.marks;
  return 0;
}

}  // namespace events
