/*
 * Steps the drift-scan start shift and the exposure length kept in the main state, then recomputes
 * the exposure timing from the new values.
 */
#include "handlers/exposure_handlers.h"

#include "core/numeric.h"
#include "events/navigator.h"
#include "pointing/exposure.h"

namespace pointing {

void SetExposure_Click(app::MainState& s, app::Services& io, int index) {
  if (events::NoMonthShown(s)) return;
  float& length = s.ExposureLength;
  const float drift = s.FrameDriftTime;
  const float margin = 2.0f * s.ExposureMargin;
  switch (index) {
    case 0: s.InitiateShift -= 10; break;
    case 1: s.InitiateShift -= 1; break;
    case 2: s.InitiateShift += 1; break;
    case 3: s.InitiateShift += 10; break;
    case 4:
      if (length > 20)
        length -= 10;
      else if (length > 10)
        length = 10;
      break;
    case 5:
      if (length > 11) length -= 2;
      break;
    case 6:
      if (drift - 2 - margin >= length) length += 2;
      break;
    // Adds 10 when that still fits, otherwise caps at the whole drift time less the margin: with
    // drift 60, margin 6 and length 50, 44 < 50 but 50 < 54, so length becomes 54.
    case 7:
      if (drift - 10 - margin >= length)
        length += 10;
      else if (length < drift - margin)
        length = static_cast<float>(core::Int(drift)) - margin;
      break;
    // Any other index changes nothing and skips the timing update.
    default: return;
  }
  UpdateExposureTiming(s, io);
}

}  // namespace pointing
