#include "platform/clock_sync.h"

namespace platform {

// Windows tells a program without privileges neither whether its time service has
// synchronised the clock nor how well (GetSystemTimeAdjustment only says whether the clock
// is being slewed, not its error; the time service's own figures need an administrator).
// The state is reported as unknown, never as good: the windows then say the clock was not
// checked.
KernelClockReading KernelClockSource::Read() const { return {}; }

}  // namespace platform
