/*
 * Checks one camera frame by plate solving, in a single window per program, and outlines the
 * solved frame on the main window's chart pictures. CheckFile reads the frame, asks for a missing
 * capture time, plans the check from the current state and starts the solver on a std::async
 * worker that shares cancelRequested_. A 100 ms timer calls Tick, which follows the night mode,
 * updates the elapsed seconds and hands a ready result to Finish. Finish drops a cancelled result
 * or one whose event, site or alignment mode changed meanwhile; otherwise it shows the text, the
 * marked frame and the footprint. FootprintOverlay children of Picture2(0) and Picture2(1)
 * reproject their stored corners on each paint and forget them once the event or site changes.
 */
#include "gui/frame_check_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFontDatabase>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <chrono>
#include <cmath>

#include "astro/constants.h"
#include "astrometry/solve_field.h"
#include "charts/projection.h"
#include "gui/binder.h"
#include "gui/widgets.h"
#include "gui/window_host.h"
#include "pointing/frame_check.h"
#include "qt/frame_check_picture.h"
#include "qt/night.h"
#include "qt/qt_text.h"

namespace gui {
namespace {

// The footprint's colour by day; at night its brightness in red, as every picture's.
const QColor kFootprintDay(255, 110, 255);
// The largest size the frame's picture is shown at, pixels.
constexpr int kPictureWidth = 560, kPictureHeight = 420;

// At night the day colour is passed through NightPictureLight against black.
QColor FootprintColour() {
  return platform::NightMode() ? platform::NightPictureLight(kFootprintDay, QColor(0, 0, 0)) : kFootprintDay;
}

// The frame check window of the program: one at a time, gone with the program.
QPointer<FrameCheckWindow>& TheFrameCheckWindow() {
  // The QPointer becomes null when the window is deleted, so callers then see no window.
  static QPointer<FrameCheckWindow> window;
  return window;
}

// The main window's chart pictures, Picture2(0) and Picture2(1); null where there is none.
std::array<QWidget*, 2> ChartPictures() {
  std::array<QWidget*, 2> pictures = {nullptr, nullptr};
  // Every top-level widget named Form1 is searched, so with several the last one wins; a picture
  // that findChild does not find stays null.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == "Form1")
      for (int k = 0; k < 2; ++k) pictures[static_cast<std::size_t>(k)] = top->findChild<QWidget*>(ControlName("Picture2", k));
  return pictures;
}

// Asks for the capture time of a frame that does not give it, offering the clock's time;
// nullopt when the user cancels.
std::optional<double> AskCaptureTime(QWidget* parent, const QString& file, const platform::CivilTime& now) {
  // A modal dialog: exec blocks until OK or Cancel.
  QDialog dialog(parent);
  dialog.setWindowTitle("Capture time");
  auto* layout = new QVBoxLayout(&dialog);
  auto* question = new QLabel("The frame " + QFileInfo(file).fileName() +
                                  " does not say when it was taken.\nWhen was it taken (UTC)?",
                              &dialog);
  auto* edit = new QDateTimeEdit(&dialog);
  edit->setObjectName("CaptureTime");
  edit->setTimeSpec(Qt::UTC);
  edit->setDisplayFormat("yyyy-MM-dd HH:mm:ss");
  // The clock's fields are read as a UTC date and time, not converted.
  edit->setDateTime(QDateTime(QDate(now.year, now.month, now.day), QTime(now.hour, now.minute, now.second),
                              Qt::UTC));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(question);
  layout->addWidget(edit);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The edited time is written as an ISO UTC text for ParseUtcInstant.
  return pointing::ParseUtcInstant(edit->dateTime().toUTC().toString("yyyy-MM-ddTHH:mm:ss").toStdString());
}

template <class T>
bool Ready(const std::future<T>& f) {
  // A zero-second wait polls without blocking; an invalid future, with no run or with its result
  // already taken, counts as not ready.
  return f.valid() && f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

// The footprint of the checked frame over a chart picture: its four corners joined, drawn by
// itself so that the chart is not redrawn for it, and projected afresh whenever the picture
// is painted, so that it follows every recentring and zoom of the chart. It stays for the
// event and site of the check.
class FootprintOverlay : public QWidget {
 public:
  // The overlay lets mouse events through and paints no background, so the chart below stays
  // usable and visible; it is hidden until Set gives it corners.
  FootprintOverlay(QWidget* picture, const app::MainState& s) : QWidget(picture), s_(s) {
    setObjectName("FrameFootprint");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
  }

  // Records the event and site current at this moment, covers the whole picture above its
  // siblings, and shows only when there are corners.
  void Set(std::vector<platform::SkyPlace> corners) {
    corners_ = std::move(corners);
    event_ = s_.SelectedEvent;
    site_ = s_.CurrentSite;
    setGeometry(parentWidget()->rect());
    raise();
    setVisible(!corners_.empty());
    update();
  }

  // Forgets the footprint once another event or site is chosen.
  void FollowChoice() {
    // Nothing is forgotten while empty or while the same event and site stay chosen.
    if (corners_.empty() || (event_ == s_.SelectedEvent && site_ == s_.CurrentSite)) return;
    corners_.clear();
    hide();
  }

  // The corners in the picture's pixels while the footprint is shown on the chart.
  std::vector<QPointF> Corners() const {
    std::vector<QPointF> points;
    const QWidget* picture = parentWidget();
    // Any nonzero ActivePicture counts as picture 1.
    const int active = s_.ActivePicture == 0 ? 0 : 1;
    // Empty unless the footprint's event and site are still chosen, ChartOn is 1, there is at
    // least one event and this overlay's picture is the active one.
    if (corners_.empty() || event_ != s_.SelectedEvent || site_ != s_.CurrentSite || s_.ChartOn != 1 ||
        s_.EventCount <= 0 || picture->objectName() != ControlName("Picture2", active))
      return points;
    const charts::ChartFrame frame = charts::CurrentChartFrame(s_);
    // A boxWidth of 0 or less falls back to 8400. Chart units are scaled to pixels: x 4200 on a
    // 600-pixel-wide picture gives 300.
    const double box = frame.boxWidth > 0 ? frame.boxWidth : 8400;
    bool anyOn = false;
    for (const platform::SkyPlace& c : corners_) {
      const charts::Projected p = charts::Project(frame, c.raDeg / astro::kDegPerRad, c.decDeg / astro::kDegPerRad);
      // One non-finite corner drops the whole footprint rather than drawing a broken outline.
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
      anyOn = anyOn || p.on;
      points.emplace_back(p.x * picture->width() / box, p.y * picture->height() / box);
    }
    // Drawn only when at least one corner falls on the chart.
    if (!anyOn) points.clear();
    return points;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Follows the picture if it was resized since Set.
    if (geometry() != parentWidget()->rect()) setGeometry(parentWidget()->rect());
    const std::vector<QPointF> points = Corners();
    if (points.empty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(FootprintColour(), 1.5));
    // drawPolygon closes the last corner back to the first.
    p.drawPolygon(points.data(), static_cast<int>(points.size()));
  }

 private:
  const app::MainState& s_;
  std::vector<platform::SkyPlace> corners_;  // J2000
  int event_ = 0, site_ = 0;
};

FrameCheckWindow::FrameCheckWindow(WindowHost& program, std::unique_ptr<platform::FrameSolver> solver)
    : program_(program), solver_(std::move(solver)) {
  // Registers this window as the program's one; the QPointer clears when it is destroyed.
  TheFrameCheckWindow() = this;
  setObjectName("FrameCheckWindow");
  setWindowTitle("Check Frame");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);

  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  choose_ = new QPushButton("Check Frame...", this);
  choose_->setObjectName("FrameCheckChoose");
  choose_->setToolTip("Choose a camera frame (FITS, PNG or JPEG) taken after pointing and check it against the plan");
  finder_ = new QCheckBox("Video finder frame", this);
  finder_->setObjectName("FrameCheckFinder");
  finder_->setToolTip("The frame is the video finder's: its field comes from the finder's focal length");
  cancel_ = new QPushButton("Cancel", this);
  cancel_->setObjectName("FrameCheckCancel");
  cancel_->setToolTip("Stop the plate solver");
  cancel_->setEnabled(false);
  row->addWidget(choose_);
  row->addWidget(finder_);
  row->addStretch(1);
  row->addWidget(cancel_);
  layout->addLayout(row);

  busy_ = new QProgressBar(this);
  busy_->setObjectName("FrameCheckBusy");
  // A range of 0 to 0 makes the bar a busy indicator with no progress value.
  busy_->setRange(0, 0);
  busy_->setTextVisible(false);
  busy_->setMaximumHeight(12);
  busy_->hide();
  layout->addWidget(busy_);
  message_ = new QLabel(this);
  message_->setObjectName("FrameCheckMessage");
  message_->setWordWrap(true);
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(message_);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName("FrameCheckText");
  text_->setReadOnly(true);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text_->setMinimumHeight(130);
  layout->addWidget(text_);
  picture_ = new QLabel(this);
  picture_->setObjectName("FrameCheckPicture");
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setMinimumSize(kPictureWidth / 2, kPictureHeight / 2);
  layout->addWidget(picture_, 1);

  connect(choose_, &QPushButton::clicked, this, [this] { ChooseAndCheck(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });

  // Remembered so that Tick can see a switch between day and night.
  night_ = platform::NightMode();
  SetWindowFace(this);
  timer_ = new QTimer(this);
  connect(timer_, &QTimer::timeout, this, [this] { Tick(); });
  // Tick runs every 100 ms, idle or not, for as long as the window exists.
  timer_->start(100);
}

FrameCheckWindow::~FrameCheckWindow() {
  // The solver stops within a second once told to, and takes its temporary files with it.
  cancelRequested_ = true;
  // Blocks until the worker returns, since it uses solver_ and cancelRequested_, which go with
  // this window.
  if (solving_.valid()) solving_.wait();
}

// True from the start of a run until Finish, including after Cancel, so no second run can start
// while a worker still runs.
bool FrameCheckWindow::Solving() const { return solving_.valid(); }

void FrameCheckWindow::Say(const QString& text) { message_->setText(text); }

void FrameCheckWindow::ChooseAndCheck() {
  if (Solving()) return;
  const QString file = QFileDialog::getOpenFileName(this, "Check Frame", QString(),
                                                    "Camera frames (*.fits *.fit *.fts *.png *.jpg *.jpeg "
                                                    "*.FITS *.FIT *.FTS *.PNG *.JPG *.JPEG);;All files (*)");
  // A cancelled file dialog gives an empty name and starts nothing.
  if (!file.isEmpty()) CheckFile(file);
}

bool FrameCheckWindow::CheckFile(const QString& file) {
  if (Solving()) return false;
  app::MainState& s = program_.State();
  // Each check starts from an empty request, so nothing carries over from the previous frame.
  request_ = {};
  request_.file = std::filesystem::path(file.toStdString());
  request_.finder = finder_->isChecked();
  // The same messages as the command's, with the window's controls in its advice.
  request_.finderAdvice = "tick \"Video finder frame\" and check a frame of the video finder";
  request_.timeAdvice = "give its capture time (UTC) when asked";
  text_->clear();
  picture_->clear();
  // The old frame is dropped, so a day and night switch during this run shows no picture.
  frame_ = {};
  std::string why;
  // When the header cannot be read, no capture time is asked for here.
  const auto facts = solver_->Read(request_.file, why);
  if (facts && !pointing::HeaderCaptureJD(*facts)) {
    // Never guessed: the observer says when the frame was taken, the clock's time offered.
    request_.captureJD = AskCaptureTime(this, file, program_.Io().clock.UtcNow());
  }
  pointing::FrameCheckResult failure;
  // The basis is taken from the state now and kept for Finish, so the result is judged against the
  // event as it was when the check began.
  basis_ = pointing::FrameCheckBasisOf(s);
  plan_ = pointing::PlanFrameCheck(*basis_, *solver_, request_, failure);
  if (!plan_) {
    Say(platform::ToQString(failure.message));
    return false;
  }
  // Event, site and mode are remembered so that Finish can reject a result made for an earlier
  // choice.
  event_ = s.SelectedEvent;
  site_ = s.CurrentSite;
  mode_ = static_cast<int>(s.AlignmentMode);
  // Cleared before the launch, since an earlier Cancel left it set.
  cancelRequested_ = false;
  elapsed_.start();
  // The worker gets copies of the file and hint, and raw pointers to the solver and the flag that
  // the destructor waits on.
  solving_ = std::async(std::launch::async, [solver = solver_.get(), file = request_.file, hint = plan_->hint,
                                             cancel = &cancelRequested_] { return solver->Solve(file, hint, cancel); });
  choose_->setEnabled(false);
  finder_->setEnabled(false);
  cancel_->setEnabled(true);
  busy_->show();
  Say("Solving " + QFileInfo(file).fileName() + "...");
  return true;
}

void FrameCheckWindow::Cancel() {
  if (!Solving()) return;
  // Only the flag is set; the future stays valid, so Solving stays true until Tick sees the solver
  // return and Finish runs.
  cancelRequested_ = true;
  cancel_->setEnabled(false);
  Say("Stopping the plate solver...");
}

void FrameCheckWindow::Tick() {
  // On a switch the window face, the frame picture and both overlays are redrawn in the new light.
  if (platform::NightMode() != night_) {  // the program switched between day and night
    night_ = platform::NightMode();
    SetWindowFace(this);
    ShowPicture();
    for (auto& f : footprints_)
      if (f) f->update();
  }
  // Every tick, idle or not, lets the overlays drop a footprint for a choice no longer current.
  for (auto& f : footprints_)
    if (f) f->FollowChoice();
  if (!Solving()) return;
  if (Ready(solving_)) {
    // get() takes the result and leaves the future invalid.
    Finish(solving_.get());
    return;
  }
  // After Cancel the stopping message is kept. Otherwise whole seconds are shown: 2500 ms reads "2
  // s".
  if (!cancelRequested_)
    Say("Solving " + QFileInfo(QString::fromStdString(request_.file.string())).fileName() + "... " +
        QString::number(elapsed_.elapsed() / 1000) + " s");
}

void FrameCheckWindow::Finish(platform::FrameSolution solution) {
  // Solving is false from here on, and the controls come back whatever the outcome.
  solving_ = {};
  busy_->hide();
  choose_->setEnabled(true);
  finder_->setEnabled(true);
  cancel_->setEnabled(false);
  app::MainState& s = program_.State();
  // A cancelled run shows only the solver's message; text, picture and footprint stay cleared.
  if (solution.outcome == platform::FrameOutcome::Cancelled) {
    Say(platform::ToQString(solution.message));
    return;
  }
  // A changed choice discards the result, since the plan and basis belong to the old event, site
  // or mode.
  if (s.SelectedEvent != event_ || s.CurrentSite != site_ || static_cast<int>(s.AlignmentMode) != mode_) {
    Say("Another event, site or mode was chosen while the frame was solved: check the frame again.");
    return;
  }
  // Shown with one decimal: 12345 ms reads "12.3 s".
  const double seconds = elapsed_.elapsed() / 1000.0;
  const pointing::FrameCheckResult r = pointing::FinishFrameCheck(*basis_, request_, *plan_, std::move(solution));
  if (!r.ok) {
    Say(platform::ToQString(r.message));
    return;
  }
  text_->setPlainText(platform::ToQString(pointing::FrameCheckText(r.check)));
  // frame_ keeps the day picture; ShowPicture makes the night copy each time it is shown.
  frame_ = platform::FrameCheckPicture(*solver_, request_.file, r.check);
  ShowPicture();
  ShowFootprint(pointing::FrameCorners(*r.sky));
  Say(QString("Solved in %1 s.").arg(seconds, 0, 'f', 1));
}

void FrameCheckWindow::ShowPicture() {
  if (frame_.isNull()) {
    picture_->clear();
    return;
  }
  // Fits within 560 by 420, keeping the aspect ratio: a 1120 by 700 frame is shown at 560 by 350.
  QImage shown = frame_.scaled(kPictureWidth, kPictureHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  // Only the scaled copy is turned to night light, so frame_ stays as by day.
  if (platform::NightMode()) platform::ToNightLight(shown, QColor(0, 0, 0));
  picture_->setPixmap(QPixmap::fromImage(shown));
}

void FrameCheckWindow::ShowFootprint(const std::vector<platform::SkyPlace>& corners) {
  const auto pictures = ChartPictures();
  for (std::size_t k = 0; k < 2; ++k) {
    // An overlay is made on the first footprint for each picture; if the picture is destroyed, the
    // QPointer clears and a later check makes a new overlay.
    if (pictures[k] && !footprints_[k]) footprints_[k] = new FootprintOverlay(pictures[k], program_.State());
    if (footprints_[k]) footprints_[k]->Set(corners);
  }
}

std::vector<QPointF> FootprintCorners(const QWidget& overlay) {
  // Any other widget, or a hidden overlay, gives no corners.
  auto* footprint = dynamic_cast<const FootprintOverlay*>(&overlay);
  return footprint && footprint->isVisible() ? footprint->Corners() : std::vector<QPointF>{};
}

FrameCheckWindow* OpenFrameCheckWindow() { return TheFrameCheckWindow().data(); }

void ShowFrameCheckWindow(WindowHost& program) {
  QPointer<FrameCheckWindow>& window = TheFrameCheckWindow();
  if (!window) {
    window = new FrameCheckWindow(program, std::make_unique<astrometry::SolveField>());
    // Deleted at quit, so its destructor waits for a running worker before the application ends.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete TheFrameCheckWindow().data(); });
  }
  window->show();
  window->raise();
  window->activateWindow();
  // Each open asks for a frame, though ChooseAndCheck returns at once while a solve runs.
  window->ChooseAndCheck();
}

}  // namespace gui
