// Whether the computer's clock can be trusted to the second: the kernel's clock discipline
// state (adjtimex / ntp_adjtime on Linux; unknown on Windows), read through an interface so
// that a test can make the kernel's values up. The halt and every countdown are only as
// good as this clock.
#pragma once

#include <string>

namespace platform {

// The kernel's values, as ntp_adjtime reports them.
struct KernelClockReading {
  bool readable = false;   // false when the kernel could not be asked
  int state = 0;           // the call's result: TIME_OK 0 ... TIME_ERROR 5 (unsynchronised)
  long status = 0;         // STA_* bits; STA_UNSYNC 0x0040 set while no time server steers the clock
  long maxErrorUs = 0;     // the largest error the kernel allows for, microseconds
  long estErrorUs = 0;     // the estimated error, microseconds
};

class ClockSyncSource {
 public:
  virtual ~ClockSyncSource() = default;
  virtual KernelClockReading Read() const = 0;
};

// The running kernel's values.
class KernelClockSource : public ClockSyncSource {
 public:
  KernelClockReading Read() const override;
};

// The largest estimated error taken as good enough for a halt on the second, seconds.
inline constexpr double kClockErrorLimit = 0.2;

struct ClockState {
  bool synchronised = false;
  double errorSeconds = 0;  // the estimated error (or, unsynchronised, the kernel's largest)
  // "Clock not synchronised: times may be off by X s" when the clock cannot be trusted to
  // kClockErrorLimit, else empty.
  std::string warning;
  // The warning in a few words for a window's caption ("clock ±16 s"), else empty.
  std::string brief;
  // One line for a status bar: the warning, or that the clock is synchronised and how well.
  std::string text;
};

ClockState AssessClock(const KernelClockReading& reading);

}  // namespace platform
