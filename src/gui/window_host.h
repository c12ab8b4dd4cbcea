// What a window of the program asks of the program that holds it: the working state and
// services, running a control's handler with the refresh that follows, night mode and the
// end of the program. The program implements it; the windows know only this, so that the
// program may own the windows without the windows reaching back into the program.
#pragma once

#include <functional>

#include "app/main_state.h"
#include "app/services.h"

namespace gui {

class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // Runs a control's handler, then refreshes every window.
  virtual void Run(const std::function<void()>& handler) = 0;
  // Brings every window in line with the models.
  virtual void Refresh() = 0;
  // Night mode on or off: every window, picture and message box in dim red on black.
  virtual void SetNight(bool on) = 0;
  // The main window was closed, or no window is left: the program ends.
  virtual void End() = 0;

  virtual app::MainState& State() = 0;
  virtual app::Services& Io() = 0;
};

}  // namespace gui
