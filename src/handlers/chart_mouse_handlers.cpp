/*
 * Turns mouse clicks on the chart picture and its labels into one of three actions. SelectStarAt
 * makes a star the first alignment star, RecentreAt moves the view, and NearestTickAt takes a
 * minute mark's time. Each action ends in a recompute of the pointing (or the UT time handler),
 * then hands the keyboard focus to the picture now shown. InsertFieldStar copies a field star into
 * StarTable in right-ascension order and shifts every stored row index at or after it. MouseMove
 * only moves the magnitude tip and sets HoverStar, which MouseDown reads through the tip's
 * visibility.
 */
#include "handlers/chart_mouse_handlers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "charts/chart_hits.h"
#include "core/format.h"
#include "handlers/modes_handlers.h"
#include "handlers/pointing_handlers.h"
#include "help/help_marks.h"
#include "pointing/place.h"

namespace charts {

namespace {

constexpr int kShiftCtrl = 2;
constexpr int kRightButton = 2;

void FocusChart(app::MainState& s) { s.form1.focus = "Picture2(" + std::to_string(s.ActivePicture) + ")"; }

void TakeTickTime(app::MainState& s, app::Services& io, const core::Control& tick) {
  s.form1.UTtime.caption = tick.caption + ":00";
  pointing::UTset_Click(s, io);
}

}  // namespace

int InsertFieldStar(app::MainState& s, int row) {
  const auto star = s.FieldStarTable[row];
  int r = 0;
  while (r <= s.StarCount && !(s.StarTable[r][app::kStarRA] > star[app::kFieldRA])) ++r;
  ++s.StarCount;
  // The table grows rather than being written past its end.
  if (s.StarCount >= static_cast<int>(s.StarTable.size())) s.StarTable.resize(s.StarCount + 1);
  // Copies run from the end downward so that no row is overwritten before it has moved; only the
  // first five columns move.
  for (int k = s.StarCount; k > r; --k) std::copy_n(s.StarTable[k - 1].begin(), 5, s.StarTable[k].begin());
  auto& added = s.StarTable[r];
  added[app::kStarRA] = star[app::kFieldRA];
  added[app::kStarDec] = star[app::kFieldDec];
  added[app::kStarMag] = star[app::kFieldCatalogueMag];
  added[app::kStarColour] = star[app::kFieldColour];
  // Rows named elsewhere keep naming the same bodies and stars.
  for (int j = 1; j < static_cast<int>(s.ObjectRow.size()); ++j)
    if (s.ObjectRow[j] >= r) ++s.ObjectRow[j];
  // An index at or after the insertion point moves by one, e.g. NearestStar 7 with r = 5 becomes
  // 8.
  for (int* held : {&s.NearestStar, &s.SavedFirstStar})
    if (*held >= r) ++*held;
  return r;
}

void RecentreAt(app::MainState& s, app::Services& io, double x, double y) {
  const core::Control& picture = s.form1.Picture2[s.ActivePicture];
  // Example: picture width 400, PanX 0 and a click at x = 300 give PanX = 100, which brings that
  // point to the middle.
  s.PanX = static_cast<float>(std::nearbyint(x + s.PanX - picture.width / 2.0));
  s.PanY = static_cast<float>(std::nearbyint(y + s.PanY - picture.height / 2.0));
  pointing::RecomputePointing(s, io);
  // The redraw swapped the pictures: the keys go to the one now shown.
  FocusChart(s);
}

void SelectStarAt(app::MainState& s, app::Services& io, double x, double y) {
  if (s.AlignmentMode == core::Alignment::Goto) return;
  s.ChartCentre = -1;
  s.form1.Target.back = core::kToggleOff;
  s.form1.Prepoint.back = core::kRegisteredGreen;
  FocusChart(s);  // asked again after the redraw below, which shows the other picture
  s.HoverStar = -1;
  // The 32 degree chart searches the bright-object table directly, with a 100 unit reach. The
  // finer charts search the field stars within 50 units and copy the chosen one into StarTable
  // first.
  if (s.ChartScale != 32) {
    const Nearest best = NearestFieldStar(s, x, y);
    if (best.row < 0) return;
    if (best.distance > 50) {
      RecentreAt(s, io, x, y);
      return;
    }
    s.HoverStar = InsertFieldStar(s, best.row);
  } else {
    const Nearest best = NearestBrightStar(s, x, y);
    if (best.row < 0) return;
    // The Moon is no alignment object: a click on it recentres the chart there.
    if (best.distance > 100 || !pointing::AlignmentRow(s, best.row)) {
      RecentreAt(s, io, x, y);
      return;
    }
    s.HoverStar = best.row;
  }
  // The pan is cleared before the recompute, so no earlier recentring offset carries over to the
  // new first star.
  s.PanX = s.PanY = 0;
  s.FirstStar = s.HoverStar;
  pointing::RecomputePointing(s, io);
  FocusChart(s);
}

void NearestTickAt(app::MainState& s, app::Services& io, double x, double y) {
  const int k = NearestTick(s, x, y);
  if (k >= 0) TakeTickTime(s, io, s.form1.LineTick[k]);
  FocusChart(s);  // the arrow keys go on working on the chart drawn now
}

void Picture2_MouseDown(app::MainState& s, app::Services& io, int button, double x, double y) {
  if (button == kRightButton) {
    help::ShowHelp(s.help, 10, s.AlignmentMode);
    return;
  }
  // In the offset modes a click recentres unless the magnitude tip is shown, which MouseMove does
  // only within 50 units of a star.
  const bool offsetModes = core::OffsetsFromStar(s.AlignmentMode);
  if (offsetModes && !s.form1.Label64[s.ActivePicture].visible)
    RecentreAt(s, io, x, y);
  else if (button == 1 && s.AlignmentMode != core::Alignment::Goto)
    SelectStarAt(s, io, x, y);
  else
    NearestTickAt(s, io, x, y);
}

void Picture2_MouseMove(app::MainState& s, double x, double y) {
  core::Control& tip = s.form1.Label64[s.ActivePicture];
  tip.left = static_cast<int>(std::lround(x + 80));
  tip.top = static_cast<int>(std::lround(y - 180));
  s.HoverStar = -1;
  const Nearest best = NearestChartStar(s, x, y);
  if (best.row >= 0) {
    const float magnitude = s.ChartScale == 32 ? s.StarTable[best.row][app::kStarMag] : s.FieldStarTable[best.row][app::kFieldCatalogueMag];
    tip.caption = core::Format(magnitude, "0.0");
    tip.visible = best.distance <= 50;
    if (tip.visible) s.HoverStar = best.row;
  }
  // The tip is hidden within 66 units of any edge, e.g. with ChartBoxWidth 600 beyond 534.
  const double edge = s.ChartBoxWidth - 66;
  if (x < 66 || y < 66 || x > edge || y > edge) tip.visible = false;
}

void LineTick_MouseDown(app::MainState& s, app::Services& io, int k, int shift) {
  // A copy is taken, so TakeTickTime still reads the clicked tick's caption after SelectStarAt has
  // recomputed.
  const core::Control tick = s.form1.LineTick[k];
  if (shift == kShiftCtrl) {
    RecentreAt(s, io, tick.left, tick.top);
    return;
  }
  SelectStarAt(s, io, tick.left, tick.top);
  // In Goto mode SelectStarAt returns at once, so only the time is taken.
  if (s.AlignmentMode == core::Alignment::Goto) TakeTickTime(s, io, tick);
}

void AltLabel_MouseDown(app::MainState& s, app::Services& io, int p) {
  const core::Control label = s.form1.AltLabel[p];
  SelectStarAt(s, io, label.left, label.top);
}

void AzLabel_MouseDown(app::MainState& s, app::Services& io, int p) {
  const core::Control label = s.form1.AzLabel[p];
  SelectStarAt(s, io, label.left, label.top);
}

void ChartLabel_MouseDown(app::MainState& s, app::Services& io, const core::Control& label, int shift) {
  const double x = label.left, y = label.top;
  if (shift == kShiftCtrl)
    RecentreAt(s, io, x, y);
  else
    SelectStarAt(s, io, x, y);
}

}  // namespace charts
