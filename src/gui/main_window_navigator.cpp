// The main window's navigator frame, the telescope, camera and window buttons under it, and
// the site list.
#include "gui/main_window.h"
#include "gui/main_window_build.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <QApplication>
#include <QKeyEvent>

#include "charts/corridor.h"
#include "events/editor.h"
#include "events/events_file.h"
#include "events/import.h"
#include "events/navigator.h"
#include "events/site_groups.h"
#include "events/site_list.h"
#include "gui/widgets.h"
#include "gui/window_host.h"
#include "handlers/chart_handlers.h"
#include "handlers/editor_handlers.h"
#include "handlers/events_file_handlers.h"
#include "handlers/help_handlers.h"
#include "handlers/import_handlers.h"
#include "handlers/modes_handlers.h"
#include "handlers/navigator_handlers.h"
#include "handlers/offsets_handlers.h"
#include "handlers/setup_window_handlers.h"
#include "handlers/site_list_handlers.h"
#include "handlers/star_list_handlers.h"
#include "help/help_marks.h"
#include "pointing/exposure.h"
#include "pointing/modes.h"
#include "pointing/offsets.h"
#include "pointing/star_list.h"
#include "qt/control_binding.h"
#include "qt/night.h"
#include "qt/picture_box.h"
#include "qt/qt_events.h"
#include "qt/qt_text.h"

namespace gui {
namespace {

// Site list rows: characters before each column (three blanks, the name in 26, three
// blanks, the distance in 5, three blanks, the probability in 3 and "%    ", the time,
// three blanks, the Moon in 4, three blanks, the Sun in 4).
constexpr int kListColumns = 70;
constexpr int kSitColumn[5] = {3, 32, 48, 59, 66};
const char* const kSitCaption[5] = {"Site", "Dist   Prob", "UTC", "Moon", "Sun"};

}  // namespace

// ---- The navigator ----

void MainWindow::BuildNavigator() {
  app::Form1& f = s_.form1;
  QGroupBox* frame = Frame(this, &f.Frame1, "Frame1", {kLeft, 0, kFrameWidth, 1860});

  QPushButton* prev = Button(frame, &f.EventPrev, "EventPrev", {75, 225, 285, 645});
  FixedPicture(prev, "EventPrev", 18);
  prev->setToolTip("Earlier events");
  OnClick(prev, events::EventPrev_Click);
  for (int k = 0; k < 22; ++k) {
    QPushButton* date = MakeOptionButton(frame);
    Look keyed;
    keyed.bind.colourIsKey = true;  // the marks repeat the magnitude colours
    binder_.Bind(date, &f.EventDate[static_cast<std::size_t>(k)], ControlName("EventDate", k),
                 {375 + 450 * (k % 11), 225 + 330 * (k / 11), 435, 315}, keyed);
    OnOption(date, f.EventDate, k, [k](app::MainState& s, app::Services& io) { events::EventDate_Click(s, io, k); });
  }
  QPushButton* next = Button(frame, &f.EventNext, "EventNext", {5325, 225, 285, 645});
  FixedPicture(next, "EventNext", 18);
  next->setToolTip("Later events");
  OnClick(next, events::EventNext_Click);

  // The selected event: designation, day and time, magnitudes, duration, Moon, place.
  auto nav = [&](int k, Twips place, const char* design = nullptr) {
    QLabel* label = Label(frame, &f.Nav[static_cast<std::size_t>(k)], ControlName("Nav", k), place, false,
                          design ? QString(design) : QString());
    return label;
  };
  nav(0, {105, 930, 2550, 255});
  nav(7, {2700, 930, 480, 255});
  nav(8, {3180, 930, 1950, 255});
  nav(9, {5130, 930, 510, 255}, "UTC");
  nav(1, {105, 1230, 450, 255}, "Mag");
  nav(2, {555, 1230, 1230, 255});
  nav(3, {1830, 1230, 420, 255}, "Dur");
  nav(4, {2250, 1230, 630, 255});
  nav(5, {2925, 1230, 540, 255}, "Moon");
  // The Moon's rating, wide enough for the word that repeats its colour.
  binder_.Bind(MakeLabel(frame, {}, false, kCentre), &f.Nav[6], "Nav_6", {3465, 1230, 2200, 255});
  nav(11, {105, 1530, 450, 255}, "App");
  nav(10, {555, 1530, 2700, 255});
  Mark(frame, 10, {5535, 0, 210, 240});
}

// ---- Telescopes, cameras and the window's buttons ----

void MainWindow::BuildButtons() {
  app::Form1& f = s_.form1;
  for (int i = 0; i < 6; ++i) {
    QPushButton* tel = MakeOptionButton(this);
    tel->setFont(WindowFont(kWindowFontSize - 0.5));
    binder_.Bind(tel, &f.Tel[static_cast<std::size_t>(i)], ControlName("Tel", i), {kLeft + 965 * i, 1890, 945, 270});
    OnOption(tel, f.Tel, i, [i](app::MainState& s, app::Services& io) { pointing::Tel_Click(s, io, i); });
  }
  for (int i = 0; i < 3; ++i) {
    QPushButton* cam = MakeOptionButton(this);
    cam->setFont(WindowFont(kWindowFontSize - 0.5));
    binder_.Bind(cam, &f.Cam[static_cast<std::size_t>(i)], ControlName("Cam", i), {kLeft + 965 * i, 2190, 945, 270});
    OnOption(cam, f.Cam, i, [i](app::MainState& s, app::Services& io) { pointing::Cam_Click(s, io, i); });
  }
  OnClick(Button(this, &f.Editor, "Editor", {2985, 2190, 1410, 270}), events::Editor_Click);
  OnClick(Button(this, &f.Showchart[0], "Showchart_0", {4455, 2190, 1410, 270}, "Star Chart"),
          [](app::MainState& s, app::Services& io) { charts::Showchart_Click(s, io, 0); });
  // Setup and About stand in the free corner of the navigator's last row.
  QPushButton* setup = Button(this, nullptr, "Setup", {kLeft + 3900, 1500, 840, 270}, "Setup");
  OnClick(setup, [](app::MainState& s, app::Services&) { setup::Setup_Click(s); });
  QPushButton* about = Button(this, nullptr, "Help", {kLeft + 4800, 1500, 840, 270}, "About");
  OnClick(about, [](app::MainState& s, app::Services&) { help::Help_Click(s.help); });
  // The night switch beside them: dim red on black for the observer at the telescope.
  night_ = Button(this, nullptr, "Night", {kLeft + 3300, 1500, 570, 270}, "Night");
  night_->setToolTip("Dim red on black, for the eyes at the telescope");
  connect(night_, &QAbstractButton::clicked, this, [this] { program_.SetNight(!platform::NightMode()); });
}

// ---- The site list ----

void MainWindow::BuildSiteList() {
  app::Form1& f = s_.form1;
  QGroupBox* frame = Frame(this, &f.Frame5, "Frame5", {kLeft, 2490, kFrameWidth, 2370});
  const Twips listPlace{45, 450, 5685, 1860};
  auto* list = new QListWidget(frame);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setUniformItemSizes(true);
  const double room = platform::TwipsToPixels(listPlace.width) - 2 * list->frameWidth() -
                      list->verticalScrollBar()->sizeHint().width() - 6;
  const QFont font = FitFont(TerminalFont(9), kListColumns, room, 9);
  list->setFont(font);
  platform::BindOptions oem;
  oem.oemText = true;
  binder_.BindList(list, &f.SiteList, "SiteList", listPlace, oem);
  connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
    RunHandler([row](app::MainState& s, app::Services& io) {
      s.form1.SiteList.listIndex = row;
      events::SiteList_Click(s, io);
    });
    // The handler chose another row (the site next to the central line): shown once the
    // list has finished selecting the row under the mouse.
    if (s_.form1.SiteList.listIndex != row) QTimer::singleShot(0, this, [this] { program_.Refresh(); });
  });

  // The headings stand over their columns of the list.
  // (Pixels of the font back to design twips: the binder applies the layout scale.)
  const double advance = QFontMetricsF(font).horizontalAdvance('0') / platform::LayoutScale();
  const int textLeft = listPlace.left + static_cast<int>(15 * (list->frameWidth() + 3) / platform::LayoutScale());
  for (int k = 0; k < 5; ++k) {
    QLabel* sit = MakeLabel(frame);
    sit->setFont(font);
    Look look;
    look.designCaption = kSitCaption[k];
    look.bind.oemText = true;
    look.bind.transparentBack = true;
    binder_.Bind(sit, &f.Sit[static_cast<std::size_t>(k)], ControlName("Sit", k),
                 {textLeft + static_cast<int>(15 * advance * kSitColumn[k]), 225, k == 1 ? 1200 : 1000, 225}, look);
  }
  // Every station of the event on paper, in the caption row beside the question mark.
  QPushButton* all = Button(frame, nullptr, "PrintAllSites", {3945, 0, 1560, 225}, "Print All Sites");
  all->setFont(WindowFont(kWindowFontSize - 0.5));
  all->setToolTip("The deployment page and every station's sheet of this event");
  connect(all, &QAbstractButton::clicked, this, [this] { PrintAllSites(); });
  Mark(frame, 6, {5535, 0, 210, 240});
}

}  // namespace gui
