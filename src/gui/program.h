// The program as a user runs it: the working state, the platform services and the five
// windows (the main window, the drift corridor window, the setup window, the site
// selection window and the help window).
//
// Every control event goes through Run: the core handler runs to its end, then every
// window is brought in line with the models. A handler that is still running (a message
// box is open) takes no second event. Windows are shown and hidden as their models say.
#pragma once

#include <QIcon>
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/main_state.h"
#include "app/services.h"
#include "gui/widgets.h"
#include "gui/window_host.h"
#include "handlers/startup.h"
#include "platform/clock.h"
#include "platform/dialogs.h"

class QScreen;
class QWidget;

namespace gui {

class MainWindow;
class SetupWindow;
class SiteWindow;
class HelpWindow;
class CorridorWindow;
class Preferences;

// --scale F: sets the scale Qt gives every window (QT_SCALE_FACTOR, read when the
// application is made, so this comes before it) and returns it: F, or where the largest
// window would not fit the primary screen at F, the largest scale that fits (1 at least).
// A short-lived application measures the screen first; `argc` and `argv` are left as they are.
double SetWindowScale(double requested, int argc, char** argv);
// What the user is told when the windows are shown at a smaller scale than asked for;
// empty when they are shown as asked.
std::string ScaleCappedMessage(double requested, double shown);

class Program : public WindowHost {
 public:
  Program(std::filesystem::path workDir, platform::Dialogs& dialogs, const platform::Clock& clock);
  ~Program() override;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Start-up: checks that the icon can be read, runs the main window's Load handler and
  // shows the windows it asks for. Stopped when a file of the program is missing or
  // unusable (a message has named it).
  app::StartUpResult Start();

  // Runs a control's handler, then refreshes every window.
  void Run(const std::function<void()>& handler) override;
  // Brings every window in line with the models.
  void Refresh() override;

  // Night mode on or off: every window, picture and message box in dim red on black.
  // Remembered in the preferences file.
  void SetNight(bool on) override;

  // The main window was closed, or no window is left: the program ends at once, every
  // window with it.
  void End() override;
  // What ending does beyond closing the windows (the application leaves its event loop).
  void SetEndHandler(std::function<void()> handler) { endHandler_ = std::move(handler); }
  bool Ended() const { return ended_; }

  app::MainState& State() override { return state_; }
  app::Services& Io() override { return io_; }
  const QIcon& Icon() const { return icon_; }

  MainWindow& Main() { return *main_; }
  SetupWindow& Setup() { return *setup_; }
  SiteWindow& Sites() { return *sites_; }
  HelpWindow& Help() { return *help_; }
  CorridorWindow& Corridor() { return *corridor_; }

 private:
  void ShowWindows();
  // A window's place when it opens: where the user left it, else centred on the screen.
  void PlaceWindow(QWidget* window);
  // The window whose question mark opens the help window: the setup window while it is open.
  QWidget* HelpCaller() const;
  // Moves the help window beside its caller; false when the screen has no room either side.
  bool PlaceHelpBesideItsCaller();
  void KeepPlace(QWidget* window);

 public:
  // Moves a window so that it lies, with its frame, inside the available area of its
  // screen (its title bar and left edge at least, when it is larger than that area).
  static void KeepOnScreen(QWidget* window);
  // The layout scale at which the largest window fits the available area of `screen`: 1
  // when it fits at its design size.
  static double FittingScale(const QScreen* screen);
  // The largest scale at which the largest window, with the frame the window manager puts
  // around it, fits the available area of `screen` (in the screen's own pixels, before any
  // --scale), to two decimals downwards.
  static double LargestScale(const QScreen* screen);

 private:
  static const QScreen* ScreenFor(const std::optional<QPoint>& place);

  app::MainState state_;
  app::Services io_;
  QIcon icon_;
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<SetupWindow> setup_;
  std::unique_ptr<SiteWindow> sites_;
  std::unique_ptr<HelpWindow> help_;
  std::unique_ptr<CorridorWindow> corridor_;
  std::unique_ptr<Preferences> preferences_;
  std::set<const QWidget*> placed_;
  std::function<void()> endHandler_;
  bool running_ = false;
  bool started_ = false;  // start-up has shown the program's first window
  bool refreshing_ = false;
  bool ended_ = false;
};

}  // namespace gui
