#include "gui/program.h"

#include <QImageReader>

#include "app/program_files.h"
#include "gui/corridor_window.h"
#include "gui/help_window.h"
#include "gui/main_window.h"
#include "platform/qt/picture_box.h"
#include "platform/qt/printing.h"
#include "gui/setup_window.h"
#include "gui/site_window.h"
#include "platform/qt/qt_text.h"

namespace gui {

Program::Program(std::filesystem::path workDir, platform::Dialogs& dialogs, const platform::Clock& clock)
    : io_{dialogs, clock} {
  state_.workDir = std::move(workDir);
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
  if (result != app::StartUpResult::Stopped) Refresh();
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
  setup_->Refresh();
  sites_->Refresh();
  help_->Refresh();
  corridor_->Refresh();
  ShowWindows();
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
  for (auto [window, visible] : windows)
    if (visible && !window->isVisible()) window->show();
  for (auto [window, visible] : windows)
    if (!visible && window->isVisible()) window->hide();
}

void Program::End() {
  if (ended_) return;
  ended_ = true;
  for (QWidget* w : std::initializer_list<QWidget*>{help_.get(), corridor_.get(), sites_.get(), setup_.get(), main_.get()})
    w->hide();
  if (endHandler_) endHandler_();
}

}  // namespace gui
