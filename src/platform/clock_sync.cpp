#include "platform/clock_sync.h"

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

constexpr int kTimeError = 5;         // TIME_ERROR: the clock is not synchronised
constexpr long kStatusUnsync = 0x0040;  // STA_UNSYNC

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, s < 10 ? "%.1f" : "%.0f", s);
  return text;
}

}  // namespace

ClockState AssessClock(const KernelClockReading& reading) {
  ClockState c;
  if (!reading.readable) {
    c.warning = "Clock not synchronised: its state cannot be read, times may be off";
    c.text = c.warning;
    c.brief = "clock not checked";
    return c;
  }
  c.synchronised = reading.state != kTimeError && (reading.status & kStatusUnsync) == 0;
  c.errorSeconds = (c.synchronised ? reading.estErrorUs : reading.maxErrorUs) / 1e6;
  if (!c.synchronised || c.errorSeconds > kClockErrorLimit) {
    // An estimate below the limit is no comfort on a clock nothing steers: say at least it.
    const double shown = c.synchronised ? c.errorSeconds : std::max(c.errorSeconds, kClockErrorLimit);
    c.warning = "Clock not synchronised: times may be off by " + Seconds(shown) + " s";
    c.text = c.warning;
    c.brief = "clock \xB1" + Seconds(shown) + " s";  // Windows-1252, as every program text
  } else {
    char text[80];
    std::snprintf(text, sizeof text, "Clock synchronised: estimated error %.3f s", c.errorSeconds);
    c.text = text;
  }
  return c;
}

}  // namespace platform
