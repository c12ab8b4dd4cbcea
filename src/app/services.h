// The platform services a handler may use: message boxes and the busy pointer, the clock,
// and the writer that puts the bytes of a replaced file on disk. The window layer passes
// the real ones; tests and the headless front end pass doubles. (The drawing surfaces
// join this bundle with the charts.)
#pragma once

#include "core/files.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/draw_surface.h"

namespace app {

struct Services {
  platform::Dialogs& dialogs;
  const platform::Clock& clock;
  // Writes the bytes of a file being replaced; tests put a failing one here to show that
  // a write that breaks off leaves the old file as it was.
  core::ByteWriter fileWriter = core::DefaultByteWriter;
  // The exposure trail picture ScanSim; none in headless runs.
  platform::DrawSurface* scanSim = nullptr;
};

}  // namespace app
