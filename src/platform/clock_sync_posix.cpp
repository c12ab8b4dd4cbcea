/*
 * Reads the kernel's clock state with ntp_adjtime on Linux; elsewhere the reading stays
 * unreadable.
 */
#include "platform/clock_sync.h"

#if defined(__linux__)
#include <sys/timex.h>
#endif

namespace platform {

KernelClockReading KernelClockSource::Read() const {
  KernelClockReading r;
#if defined(__linux__)
  timex t{};
  t.modes = 0;  // read only
  const int state = ::ntp_adjtime(&t);
  // A failed call leaves readable false.
  if (state < 0) return r;
  r.readable = true;
  r.state = state;
  r.status = t.status;
  r.maxErrorUs = t.maxerror;
  r.estErrorUs = t.esterror;
#endif
  return r;
}

}  // namespace platform
