// The frame check window ("Check Frame..."): one camera frame taken after pointing, solved
// against the sky near the pre-point of the selected event and checked against the plan, as
// `starwick-cli check` does. It asks for the frame file and, when the frame does not say
// when it was taken, for the capture time (UTC, the clock's time offered). The solver runs
// on a worker while the window shows the seconds spent and offers Cancel, which stops the
// solver at once. It then shows the check's text, the frame with the target's track, and the
// frame's footprint on the main window's star chart until another event or site is chosen.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <future>
#include <memory>
#include <optional>

#include "platform/frame_solver.h"
#include "pointing/frame_check_run.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace gui {

class WindowHost;
class FootprintOverlay;

class FrameCheckWindow : public QWidget {
  Q_OBJECT

 public:
  FrameCheckWindow(WindowHost& program, std::unique_ptr<platform::FrameSolver> solver);
  ~FrameCheckWindow() override;

  // Asks for a frame file and checks it.
  void ChooseAndCheck();
  // Checks the frame `file`: asks for the capture time when its header gives none, then
  // starts the solver. False when nothing was started (the reason is shown).
  bool CheckFile(const QString& file);
  // Stops the solver and forgets its run.
  void Cancel();
  bool Solving() const;
  // One look at the solver's worker, the night mode and the chosen event (the timer calls it).
  void Tick();

 private:
  void Say(const QString& text);
  void Finish(platform::FrameSolution solution);
  void ShowPicture();
  void ShowFootprint(const std::vector<platform::SkyPlace>& corners);

  WindowHost& program_;
  std::unique_ptr<platform::FrameSolver> solver_;

  QPushButton *choose_ = nullptr, *cancel_ = nullptr;
  QCheckBox* finder_ = nullptr;
  QProgressBar* busy_ = nullptr;
  QLabel *message_ = nullptr, *picture_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QTimer* timer_ = nullptr;
  QPointer<FootprintOverlay> footprints_[2];  // children of the chart pictures, gone with them

  // The run under way: the request, its plan and the event, site and mode it was made for.
  pointing::FrameCheckRequest request_;
  std::optional<pointing::FrameCheckBasis> basis_;  // the event at the site when the check began
  std::optional<pointing::FrameCheckPlan> plan_;
  int event_ = 0, site_ = 0, mode_ = 0;
  std::future<platform::FrameSolution> solving_;
  std::atomic<bool> cancelRequested_{false};
  QElapsedTimer elapsed_;
  QImage frame_;  // the frame with the track, as by day
  bool night_ = false;
};

// The footprint of the last checked frame on the chart pictures: the children named
// "FrameFootprint" of the main window's Picture2(0) and Picture2(1); its corners in the
// picture's pixels, empty when none is shown.
std::vector<QPointF> FootprintCorners(const QWidget& overlay);

// The frame check window while it exists, else null.
FrameCheckWindow* OpenFrameCheckWindow();

// Opens the frame check window (made on first use, with astrometry.net's solver) and asks
// for a frame.
void ShowFrameCheckWindow(WindowHost& program);

}  // namespace gui
