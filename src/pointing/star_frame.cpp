/*
 * Builds the Pointing frame of a star alignment from the pointing already stored in MainState,
 * then writes it into the form. StarFrameOf picks the equatorial builder in equatorial mode and
 * the altazimuth one in any other mode. Each builder fills the six lines, the pre-point tip and
 * the arrow. ShowStarFrame copies them into the controls and shows one arrow at the mode's place.
 * FirstStar, AlignText, the offsets and the pre-point must be set before these are called.
 */
#include "pointing/star_frame.h"

#include <algorithm>

#include "astro/constants.h"
#include "core/format.h"
#include "pointing/offsets.h"
#include "pointing/place.h"

namespace pointing {
namespace {

using astro::kDegPerRad;
using astro::kHoursPerRad;

// The first star's magnitude and its place of date at the event.
std::string StarPlaceText(const app::MainState& s, bool rounded) {
  // FirstStar must be a valid StarTable row; it is not checked here.
  const auto& star = s.StarTable[s.FirstStar];
  const Place p = ToApparent(s, star[app::kStarRA], star[app::kStarDec], s.EventJD);
  return core::Format(star[app::kStarMag], "0.0v  ") + PositionText(p.ra * kHoursPerRad, p.dec * kDegPerRad, rounded) +
         kFrameOfDate;
}

// Where the telescope points once aligned, for the last line's tool tip.
std::string PrepointTip(const app::MainState& s, const std::string& timeText) {
  return "Pre-point  " + PositionText(s.PrepointRA, s.PrepointDec, true) + kFrameJ2000 + " at " + timeText;
}

StarFrame AltazFrame(const app::MainState& s) {
  StarFrame f;
  f.lines = {StarPlaceText(s, true),
             "2)  Point a stationary telescope at the star.",
             "3)  Centre star at this UTC time.",
             s.AlignText,
             AltazProcedure4(s.OffsetFormat, s.OffsetAxis),
             AltazOffsetOrWhy(s, s.OffsetAxis, s.AlignOffset)};
  // The altazimuth tip takes its time from the first chosen candidate's row, not from AlignText.
  f.tip = PrepointTip(s, s.CandidateTable[s.ChosenRows[0]].timeText);
  f.arrow = AltazArrow(s.OffsetAxis, s.AlignOffset);
  return f;
}

StarFrame EquatorialFrame(const app::MainState& s) {
  StarFrame f;
  f.lines = {StarPlaceText(s, false),
             "2)  Point telescope with sidereal tracking running.",
             EquatorialProcedure3(s.OffsetFormat),
             EquatorialOffsetOrWhy(s, s.AlignDecOffset, s.TargetAppDec, false),
             "4)  Halt tracking at this UTC time.",
             s.AlignText};
  // The time is AlignText after its first 14 characters; the min makes it empty rather than
  // throwing when AlignText is shorter.
  f.tip = PrepointTip(s, s.AlignText.substr(std::min<std::size_t>(14, s.AlignText.size())));
  f.arrow = EquatorialArrow(s.AlignDecOffset);
  return f;
}

}  // namespace

OffsetArrow AltazArrow(int axis, double offset) {
  // Any axis other than 1 counts as azimuth, and a zero offset gives Up or Right.
  if (axis == 1) return offset >= 0 ? OffsetArrow::Up : OffsetArrow::Down;
  return offset >= 0 ? OffsetArrow::Right : OffsetArrow::Left;
}

// A zero offset gives Down here, whereas AltazArrow gives Up for zero.
OffsetArrow EquatorialArrow(double decOffset) { return decOffset > 0 ? OffsetArrow::Up : OffsetArrow::Down; }

StarFrame StarFrameOf(const app::MainState& s) {
  return s.AlignmentMode == core::Alignment::Equatorial ? EquatorialFrame(s) : AltazFrame(s);
}

void ShowStarFrame(app::Form1& f, core::Alignment mode, const StarFrame& frame) {
  core::Control* lines[] = {&f.Coords2, &f.Procedure2, &f.Procedure3, &f.UTalign, &f.Procedure4, &f.ScopeOffset};
  // Line k goes to control k, so the order of `lines` must match StarFrame's order.
  for (std::size_t k = 0; k < frame.lines.size(); ++k) lines[k]->caption = frame.lines[k];
  f.ScopeOffset.tooltip = frame.tip;

  core::Control* arrows[] = {&f.Up, &f.Dn, &f.Lt, &f.Rt};
  // The altazimuth arrows stand right of the offset; the equatorial ones (up and down only)
  // beside the declination offset.
  const bool altaz = mode == core::Alignment::Altazimuth;
  for (core::Control* c : arrows) {
    c->visible = false;
    // In equatorial mode Lt and Rt keep their place and stay hidden.
    if (!altaz && (c == &f.Lt || c == &f.Rt)) continue;
    c->left = altaz ? 5100 : 2400;
    c->top = 1150;
  }
  // The enum value indexes `arrows`, so Up, Down, Left, Right must keep this order.
  arrows[static_cast<int>(frame.arrow)]->visible = true;
}

}  // namespace pointing
