#include "gui/site_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>
#include <QHeaderView>
#include <QScrollBar>

#include "gui/widgets.h"
#include "gui/window_host.h"
#include "handlers/setup_window_handlers.h"
#include "handlers/site_window_handlers.h"
#include "qt/qt_events.h"
#include "qt/qt_text.h"
#include "setup/site_file.h"

namespace gui {
namespace {

constexpr int kClientWidth = 7200;
constexpr int kClientHeight = 5520;

// The directory of a path as the file-system view names it (with '/' and no trailing
// separator).
QString Normalised(const QString& path) { return QDir::cleanPath(QDir::fromNativeSeparators(path)); }

}  // namespace

SiteWindow::SiteWindow(WindowHost& program) : program_(program) {
  setObjectName("Form4");
  setWindowTitle("Select  Site ");
  setFont(WindowFont());
  SetWindowFace(this);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(platform::TwipsToPixels(kClientWidth), platform::TwipsToPixels(kClientHeight));
  app::Form4& f = program_.State().form4;

  // Drives, where there is a choice of them.
  drive1_ = new QComboBox(this);
  for (const QFileInfo& drive : QDir::drives()) drive1_->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()));
  binder_.Place(drive1_, {120, 120, 2400, 300}, "Drive1");
  drive1_->setVisible(drive1_->count() > 1);
  connect(drive1_, &QComboBox::currentTextChanged, this, [this](const QString& drive) {
    program_.Run([this, drive] {
      // A drive that is not ready leaves the directory where it was.
      setup::Dir1_Change(program_.State(), platform::FromQString(QDir::fromNativeSeparators(drive)));
    });
  });

  // Directories: Qt's own view of the file system.
  directories_ = new QFileSystemModel(this);
  directories_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  directories_->setRootPath(QDir::rootPath());
  dir1_ = new QTreeView(this);
  dir1_->setModel(directories_);
  for (int c = 1; c < directories_->columnCount(); ++c) dir1_->hideColumn(c);
  dir1_->header()->hide();
  dir1_->setUniformRowHeights(true);
  // Deep folders keep their whole names: the view scrolls sideways rather than cutting
  // them to "Occul…".
  dir1_->header()->setStretchLastSection(false);
  dir1_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  dir1_->setTextElideMode(Qt::ElideNone);
  dir1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  const int dirTop = drive1_->count() > 1 ? 480 : 120;
  binder_.Place(dir1_, {120, dirTop, 2400, 3180 - dirTop - 60}, "Dir1");
  connect(dir1_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
    if (!index.isValid()) return;
    const QString path = directories_->filePath(index);
    shownDirectory_ = Normalised(path);
    program_.Run([this, path] { setup::Dir1_Change(program_.State(), platform::FromQString(path)); });
  });

  // The file-system view fills in its directories as they are read: the chosen directory
  // is scrolled into view again once its parents are there.
  connect(directories_, &QFileSystemModel::directoryLoaded, this, [this] { ScrollToCurrent(); });

  file1_ = new QListWidget(this);
  binder_.BindList(file1_, &f.File1, "File1", {120, 3180, 2400, 1500});
  connect(file1_, &QListWidget::currentRowChanged, this, [this](int row) {
    program_.Run([this, row] { setup::File1_Click(program_.State(), program_.Io(), row); });
  });

  list1_ = new QListWidget(this);
  binder_.BindList(list1_, &f.List1, "List1", {2640, 120, 4440, 4560});
  connect(list1_, &QListWidget::currentRowChanged, this, [this](int row) {
    program_.Run([this, row] { setup::List1_Click(program_.State(), program_.Io(), row); });
  });
  connect(list1_, &QListWidget::itemDoubleClicked, this,
          [this] { program_.Run([this] { setup::List1_DblClick(program_.State(), program_.Io()); }); });

  binder_.Place(MakeLabel(this, "Current site"), {120, 4770, 1050, 255}, "Label4");
  Look label;
  label.bind.transparentBack = true;
  binder_.Bind(MakeLabel(this), &f.Label1, "Label1", {1170, 4770, 3150, 255}, label);
  QLabel* details = MakeLabel(this, {}, true);
  binder_.Bind(details, &f.Label2, "Label2", {120, 5100, 6960, 285});

  QPushButton* accept = MakeButton(this, "Accept site");
  Look acceptLook;
  acceptLook.designCaption = "Accept site";
  binder_.Bind(accept, &f.Command3, "Command3", {4440, 4710, 1260, 330}, acceptLook);
  connect(accept, &QPushButton::clicked, this,
          [this] { program_.Run([this] { setup::Command3_Click(program_.State(), program_.Io()); }); });
  QPushButton* cancel = MakeButton(this, "Cancel");
  binder_.Place(cancel, {5820, 4710, 1260, 330}, "Command4");
  connect(cancel, &QPushButton::clicked, this,
          [this] { program_.Run([this] { setup::Command4_Click(program_.State()); }); });
}

void SiteWindow::ShowDirectory(const QString& path) {
  const QString shown = Normalised(path);
  if (shown == shownDirectory_) return;
  shownDirectory_ = shown;
  const QModelIndex index = directories_->index(shown);
  if (!index.isValid()) return;
  const QSignalBlocker block(dir1_->selectionModel());
  dir1_->setCurrentIndex(index);
  dir1_->expand(index);
  ScrollToCurrent();
  // The drive list follows the directory.
  const QSignalBlocker blockDrive(drive1_);
  for (int k = 0; k < drive1_->count(); ++k)
    if (shown.startsWith(Normalised(drive1_->itemText(k)), Qt::CaseInsensitive)) drive1_->setCurrentIndex(k);
}

void SiteWindow::ScrollToCurrent() {
  const QModelIndex current = dir1_->currentIndex();
  if (!current.isValid()) return;
  dir1_->scrollTo(current, QAbstractItemView::PositionAtCenter);
  // scrollTo also scrolls sideways to the folder's name; the tree opens at its left edge,
  // where the drive and the first folders of the path stay readable.
  dir1_->horizontalScrollBar()->setValue(0);
}

void SiteWindow::Refresh() {
  const app::Form4& f = program_.State().form4;
  // A relative directory lies in the working directory.
  const QDir workDir(QString::fromStdString(program_.State().workDir.string()));
  if (!f.Dir1.empty()) ShowDirectory(workDir.absoluteFilePath(QDir::fromNativeSeparators(platform::ToQString(f.Dir1))));
  binder_.Refresh();
}

void SiteWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  program_.Run([this] { setup::Command4_Click(program_.State()); });
}

void SiteWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace gui
