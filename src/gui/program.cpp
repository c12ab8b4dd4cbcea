#include "gui/program.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/program_files.h"
#include "gui/corridor_window.h"
#include "gui/help_window.h"
#include "gui/main_window.h"
#include "gui/preferences.h"
#include "gui/setup_window.h"
#include "gui/site_window.h"
#include "gui/widgets.h"
#include "qt/night.h"
#include "qt/picture_box.h"
#include "qt/printing.h"
#include "qt/qt_events.h"
#include "qt/qt_text.h"

namespace gui {
namespace {

// The night mode for every widget made or painted from now on, message boxes included.
void ApplyNight(bool on) {
  platform::SetNightMode(on);
  QApplication::setPalette(on ? platform::NightPalette() : QApplication::style()->standardPalette());
  platform::ApplyNightFonts();
}

}  // namespace

Program::Program(std::filesystem::path workDir, platform::Dialogs& dialogs, const platform::Clock& clock)
    : io_{dialogs, clock} {
  state_.workDir = std::move(workDir);
  preferences_ = std::make_unique<Preferences>(state_.workDir);
  if (!preferences_->Problem().empty()) dialogs.Message(preferences_->Problem());
  // The windows are built to fit the screen they open on.
  platform::SetLayoutScale(FittingScale(ScreenFor(preferences_->Place("Form1"))));
  QApplication::setFont(WindowFont());
  // The windows are built in the light the user left them in.
  ApplyNight(preferences_->Night());
  main_ = std::make_unique<MainWindow>(*this);
  io_.scanSim = &main_->ScanSim().Surface();
  io_.pictures = {&main_->Picture2(0).Surface(), &main_->Picture2(1).Surface()};
  io_.askForPrinter = [this]() -> std::unique_ptr<platform::DrawSurface> {
    const QString pdf = QString::fromStdString(app::WorkFile(state_, "Starwick.pdf").string());
    return platform::AskForPrinter(main_.get(), "Starwick", pdf);
  };
  setup_ = std::make_unique<SetupWindow>(*this);
  sites_ = std::make_unique<SiteWindow>(*this);
  help_ = std::make_unique<HelpWindow>(*this);
  corridor_ = std::make_unique<CorridorWindow>(*this);
  io_.corridorPictures = {&corridor_->Picture1(0).Surface(), &corridor_->Picture1(1).Surface()};
}

Program::~Program() = default;

void Program::SetNight(bool on) {
  preferences_->SetNight(on);
  ApplyNight(on);
  for (QWidget* w : std::initializer_list<QWidget*>{main_.get(), corridor_.get(), setup_.get(), sites_.get(), help_.get()}) {
    SetWindowFace(w);
    for (QWidget* child : w->findChildren<QWidget*>()) child->update();
  }
  Refresh();
}

app::StartUpResult Program::Start() {
  // The icon of every window. Start-up itself stops when the file is missing; a file that
  // is there but holds no picture stops it here.
  if (const auto iconFile = app::FindDataFile(state_, "Starwick.ico")) {
    QImageReader reader(QString::fromStdString(iconFile->string()));
    if (reader.read().isNull()) {
      io_.dialogs.Message("Starwick.ico holds no picture that can be read!");
      return app::StartUpResult::Stopped;
    }
    icon_ = QIcon(QString::fromStdString(iconFile->string()));
    for (QWidget* w : std::initializer_list<QWidget*>{main_.get(), corridor_.get(), setup_.get(), sites_.get(), help_.get()})
      w->setWindowIcon(icon_);
  }

  running_ = true;
  const app::StartUpResult result = app::Form1_Load(state_, io_);
  running_ = false;
  started_ = result != app::StartUpResult::Stopped;
  if (started_) Refresh();
  return result;
}

void Program::Run(const std::function<void()>& handler) {
  if (running_ || refreshing_ || ended_) return;
  running_ = true;
  handler();
  running_ = false;
  Refresh();
}

void Program::Refresh() {
  if (ended_ || refreshing_) return;
  refreshing_ = true;
  main_->Refresh();
  // A window that is closed and stays closed is brought in line when it opens.
  auto shown = [](const QWidget& window, bool opening) { return opening || window.isVisible(); };
  if (shown(*setup_, state_.form3.window.visible)) setup_->Refresh();
  if (shown(*sites_, state_.form4.window.visible)) sites_->Refresh();
  if (shown(*help_, state_.help.form5.visible)) help_->Refresh();
  if (shown(*corridor_, state_.form2.window.visible)) corridor_->Refresh();
  ShowWindows();
  // A window that grew (the main window's chart layout, the help window's longer topic)
  // stays on its screen.
  for (QWidget* w : std::initializer_list<QWidget*>{main_.get(), corridor_.get(), setup_.get(), sites_.get(), help_.get()})
    if (w->isVisible()) KeepOnScreen(w);
  refreshing_ = false;
  main_->ApplyFocus();
}

void Program::ShowWindows() {
  const std::pair<QWidget*, bool> windows[] = {{main_.get(), state_.form1.window.visible},
                                               {setup_.get(), state_.form3.window.visible},
                                               {sites_.get(), state_.form4.window.visible},
                                               {help_.get(), state_.help.form5.visible},
                                               {corridor_.get(), state_.form2.window.visible}};
  // Shown first, hidden after, so that at no moment is no window of the program open.
  // A window that opens comes to the front, over the window that asked for it.
  for (auto [window, visible] : windows) {
    if (!visible || window->isVisible()) continue;
    PlaceWindow(window);
    // Wherever it was left, the help window never opens over the window that asked for it.
    if (window == help_.get() && window->frameGeometry().intersects(HelpCaller()->frameGeometry()))
      PlaceHelpBesideItsCaller();
    window->show();
    window->raise();
    window->activateWindow();
  }
  for (auto [window, visible] : windows) {
    if (visible || !window->isVisible()) continue;
    KeepPlace(window);
    window->hide();
  }
  // Closing or cancelling the only window (the setup window at the first start) ends the
  // program: no process stays behind without a window.
  bool any = false;
  for (auto [window, visible] : windows) any = any || visible;
  if (started_ && !any) End();
}

void Program::PlaceWindow(QWidget* window) {
  if (!placed_.insert(window).second) return;  // placed once; the user moves it after
  const std::optional<QPoint> left = preferences_->Place(window->objectName());
  if (left && QGuiApplication::screenAt(*left + QPoint(40, 20)) != nullptr) {
    // Where it was left, pulled back onto the screen when it would reach past an edge (a
    // place kept at another scale or on a larger screen).
    window->move(*left);
    KeepOnScreen(window);
    return;
  }
  const QScreen* screen = main_->screen() != nullptr ? main_->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  const QSize size = window->frameGeometry().size().expandedTo(window->size());
  if (window == help_.get() && PlaceHelpBesideItsCaller()) return;
  window->move(room.center() - QPoint(size.width() / 2, size.height() / 2));
  KeepOnScreen(window);
}

QWidget* Program::HelpCaller() const {
  return setup_->isVisible() ? static_cast<QWidget*>(setup_.get()) : main_.get();
}

bool Program::PlaceHelpBesideItsCaller() {
  // The help window opens beside the window whose question mark called it (the setup
  // window while it is open, else the main window), where the screen has room on either
  // side; else against the screen's edge where it covers none of that window's marks.
  QWidget* caller = HelpCaller();
  const QScreen* screen = caller->screen() != nullptr ? caller->screen() : QGuiApplication::primaryScreen();
  if (!caller->isVisible() || screen == nullptr) return false;
  const QRect room = screen->availableGeometry();
  const QSize size = help_->frameGeometry().size().expandedTo(help_->size());
  const QRect beside = caller->frameGeometry();
  std::vector<QRect> marks;
  for (const QuestionMark* mark : caller->findChildren<QuestionMark*>())
    if (mark->isVisible()) marks.emplace_back(mark->mapToGlobal(QPoint(0, 0)), mark->size());
  const auto clearOfMarks = [&](const QRect& place) {
    return std::none_of(marks.begin(), marks.end(), [&](const QRect& m) { return place.intersects(m); });
  };
  for (const int x : {beside.right() + 1, beside.left() - size.width(), room.right() + 1 - size.width(), room.left()}) {
    const QRect place(QPoint(x, std::clamp(beside.top(), room.top(), room.bottom() + 1 - size.height())), size);
    const bool besideIt = x == beside.right() + 1 || x == beside.left() - size.width();
    if (!room.contains(place) || (besideIt ? place.intersects(beside) : !clearOfMarks(place))) continue;
    help_->move(place.topLeft());
    KeepOnScreen(help_.get());
    return true;
  }
  return false;
}

namespace {

// Room the window manager's frame and title bar take around a window, as far as known.
QMargins FrameMargins(const QWidget* window) {
  const QRect frame = window->frameGeometry(), client = window->geometry();
  if (window->isVisible() && frame != client)
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
  // Before the window is shown: a title bar and thin borders.
  return kAssumedFrame;
}

}  // namespace

void Program::KeepOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  const QMargins m = FrameMargins(window);
  // The frame's top left corner, moved so that the whole frame lies in the room; a frame
  // larger than the room keeps its title bar and left edge on the screen.
  const QSize frame = window->size().grownBy(m);
  QPoint corner = window->pos();
  corner.setX(std::max(room.left(), std::min(corner.x(), room.right() + 1 - frame.width())));
  corner.setY(std::max(room.top(), std::min(corner.y(), room.bottom() + 1 - frame.height())));
  if (corner != window->pos()) window->move(corner);
}

const QScreen* Program::ScreenFor(const std::optional<QPoint>& place) {
  const QScreen* screen = place ? QGuiApplication::screenAt(*place + QPoint(40, 20)) : nullptr;
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

namespace {

// The largest window at the design size: the main window in its chart layout.
const QSizeF kLargestWindow((app::kChartWidth - kFrameTwipsWide) / 15.0, (9180 - kFrameTwipsHigh) / 15.0);

}  // namespace

double Program::FittingScale(const QScreen* screen) {
  if (screen == nullptr) return 1;
  // The frame and title bar around it take their room first.
  const QSize room = screen->availableGeometry().size().shrunkBy(kAssumedFrame);
  return std::min({1.0, room.width() / kLargestWindow.width(), room.height() / kLargestWindow.height()});
}

double Program::LargestScale(const QScreen* screen) {
  if (screen == nullptr) return 1;
  // Window and frame grow together: at this scale FittingScale finds room for both.
  const QSize room = screen->availableGeometry().size();
  const QSizeF framed = kLargestWindow.grownBy(QMarginsF(kAssumedFrame));
  return std::floor(100 * std::min(room.width() / framed.width(), room.height() / framed.height())) / 100;
}

double SetWindowScale(double requested, int argc, char** argv) {
  double shown = requested;
  if (requested > 1) {
    // The screen as the desktop gives it, without a scale of ours; the application takes
    // (and may reorder) a copy of the arguments.
    qunsetenv("QT_SCALE_FACTOR");
    std::vector<char*> arguments(argv, argv + argc);
    arguments.push_back(nullptr);
    int count = argc;
    const QGuiApplication probe(count, arguments.data());
    shown = std::clamp(Program::LargestScale(QGuiApplication::primaryScreen()), 1.0, requested);
  }
  qputenv("QT_SCALE_FACTOR", QByteArray::number(shown, 'g', 4));
  return shown;
}

std::string ScaleCappedMessage(double requested, double shown) {
  if (shown >= requested) return {};
  return "This screen has room for the windows at --scale " + QString::number(shown, 'g', 3).toStdString() +
         " at most: they are shown at that size, not at " + QString::number(requested, 'g', 3).toStdString() + ".";
}

void Program::KeepPlace(QWidget* window) { preferences_->SetPlace(window->objectName(), window->pos()); }

void Program::End() {
  if (ended_) return;
  for (QWidget* w : std::initializer_list<QWidget*>{help_.get(), corridor_.get(), sites_.get(), setup_.get(), main_.get()})
    if (w->isVisible()) KeepPlace(w);
  ended_ = true;
  for (QWidget* w : std::initializer_list<QWidget*>{help_.get(), corridor_.get(), sites_.get(), setup_.get(), main_.get()})
    w->hide();
  if (endHandler_) endHandler_();
}

}  // namespace gui
