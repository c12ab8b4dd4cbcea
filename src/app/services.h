// The platform services a handler may use: message boxes and the busy pointer, the clock,
// the writer that puts the bytes of a replaced file on disk, the drawing surfaces of the
// pictures and the printer. The window layer passes the real ones; tests and the headless
// front end pass doubles, or none for the pictures and the printer.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/draw_surface.h"
#include "platform/files.h"

namespace app {

struct Services {
  platform::Dialogs& dialogs;
  const platform::Clock& clock;
  // Writes the bytes of a file being replaced; tests put a failing one here to show that
  // a write that breaks off leaves the old file as it was.
  platform::ByteWriter fileWriter = platform::DefaultByteWriter;
  // The exposure trail picture ScanSim; none in headless runs.
  platform::DrawSurface* scanSim = nullptr;
  // The two chart pictures Picture2(0) and Picture2(1); a chart is drawn only on a picture
  // that is there (the headless front end passes offscreen images, tests recordings).
  std::array<platform::DrawSurface*, 2> pictures{nullptr, nullptr};
  // The drift corridor window's pictures Picture1(0) and Picture1(1); the corridor is drawn
  // only on a picture that is there.
  std::array<platform::DrawSurface*, 2> corridorPictures{nullptr, nullptr};
  // The printer's sheet while a chart is printed: the chart's layers draw on it too.
  platform::DrawSurface* printer = nullptr;
  // Asks where to print (a printer, or a PDF file) and gives an A4 sheet to draw on, which
  // goes out when it is destroyed; null when the user cancels. Unset in headless runs.
  std::function<std::unique_ptr<platform::DrawSurface>()> askForPrinter = nullptr;
};

}  // namespace app
