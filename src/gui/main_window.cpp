#include "gui/main_window.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <QApplication>
#include <QKeyEvent>

#include "charts/chart_handlers.h"
#include "charts/chart_mouse_handlers.h"
#include "charts/corridor_handlers.h"
#include "events/editor.h"
#include "events/editor_handlers.h"
#include "events/events_file.h"
#include "events/events_file_handlers.h"
#include "events/import.h"
#include "events/import_handlers.h"
#include "events/navigator.h"
#include "events/navigator_handlers.h"
#include "events/site_list.h"
#include "events/site_list_handlers.h"
#include "events/site_groups.h"
#include "gui/program.h"
#include "gui/widgets.h"
#include "help/help_marks.h"
#include "platform/qt/control_binding.h"
#include "platform/qt/picture_box.h"
#include "platform/qt/qt_events.h"
#include "platform/qt/qt_text.h"
#include "pointing/exposure.h"
#include "pointing/modes.h"
#include "pointing/modes_handlers.h"
#include "pointing/offsets.h"
#include "pointing/offsets_handlers.h"
#include "pointing/star_list.h"
#include "pointing/star_list_handlers.h"
#include "setup/setup_window.h"

namespace gui {
namespace {

// The columns of the left-hand frames.
constexpr int kLeft = 90;
constexpr int kFrameWidth = 5775;
// The editor's and the chart's region starts here.
constexpr int kRightLeft = 6000;
constexpr int kEditorFrameWidth = 7800;

// Site list rows: characters before each column (three blanks, the name in 26, three
// blanks, the distance in 5, three blanks, the probability in 3 and "%    ", the time,
// three blanks, the Moon in 4, three blanks, the Sun in 4).
constexpr int kListColumns = 70;
constexpr int kSitColumn[5] = {3, 32, 48, 59, 66};
const char* const kSitCaption[5] = {"Site", "Dist   Prob", "UTC", "Moon", "Sun"};

constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The largest size of `font` (in quarter points, at most `largest`) at which
// `columns` characters fit into `pixels`.
QFont FitFont(QFont font, int columns, double pixels, double largest) {
  for (double size = largest; size > 4; size -= 0.25) {
    font.setPointSizeF(size);
    if (QFontMetricsF(font).horizontalAdvance(QString(columns, '0')) <= pixels) break;
  }
  return font;
}

}  // namespace

MainWindow::MainWindow(Program& program) : program_(program), s_(program.State()) {
  setObjectName("Form1");
  setFont(WindowFont());
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  SetWindowFace(this);

  BuildGoto();  // under the Pointing frame, which moves away in Goto mode
  BuildPointing();
  BuildNavigator();
  BuildButtons();
  BuildSiteList();
  BuildExposure();
  // The chart under the editor: the editor's frames cover what of the chart they share
  // a place with (the second Star Chart button) while the editor is open.
  BuildChart();
  BuildEditorDetails();
  BuildEditorSites();
  BuildSiteGroups();
  // The window sees every key first, wherever the focus is.
  qApp->installEventFilter(this);
  Refresh();
}

// ---- Builders ----

QGroupBox* MainWindow::Frame(QWidget* parent, core::Control* model, const QString& name, Twips place) {
  auto* frame = new QGroupBox(parent);
  if (model != nullptr)
    binder_.Bind(frame, model, name, place);
  else
    binder_.Place(frame, place, name);
  return frame;
}

QPushButton* MainWindow::Button(QWidget* parent, core::Control* model, const QString& name, Twips place,
                                const QString& designCaption) {
  QPushButton* button = MakeButton(parent, designCaption);
  if (model != nullptr) {
    Look look;
    look.designCaption = designCaption;
    binder_.Bind(button, model, name, place, look);
  } else {
    binder_.Place(button, place, name);
  }
  return button;
}

QLabel* MainWindow::Label(QWidget* parent, core::Control* model, const QString& name, Twips place, bool framed,
                          const QString& designCaption) {
  QLabel* label = MakeLabel(parent, designCaption, framed);
  Look look;
  look.designCaption = designCaption;
  look.bind.transparentBack = !framed;
  binder_.Bind(label, model, name, place, look);
  return label;
}

TextBox* MainWindow::Box(QWidget* parent, core::Control* model, const QString& name, Twips place,
                         Qt::Alignment align) {
  auto* edit = new TextBox(parent);
  edit->setAlignment(align);
  edit->setFrame(true);
  binder_.Bind(edit, model, name, place);
  // Typing and moving the caret are the toolkit's: they go straight into the model.
  auto take = [edit, model] { platform::TakeText(edit, *model); };
  connect(edit, &QLineEdit::textEdited, this, [this, take] { program_.Run(take); });
  connect(edit, &QLineEdit::cursorPositionChanged, this, take);
  connect(edit, &QLineEdit::selectionChanged, this, take);
  return edit;
}

QLabel* MainWindow::Static(QWidget* parent, const QString& caption, Twips place, Qt::Alignment align) {
  QLabel* label = MakeLabel(parent, caption, false, align | Qt::AlignVCenter);
  binder_.Place(label, place);
  return label;
}

void MainWindow::Mark(QWidget* parent, int k, Twips place) {
  auto* mark = new QuestionMark(parent);
  Look look;
  look.bind.transparentBack = true;
  binder_.Bind(mark, &s_.help.mainQuestion[static_cast<std::size_t>(k)], ControlName("Question", k), place, look);
  connect(mark, &QuestionMark::clicked, this,
          [this, k] { program_.Run([this, k] { help::Question_Click(s_.help, k, s_.AlignmentMode); }); });
}

void MainWindow::RunHandler(const Handler& handler) {
  program_.Run([this, handler] { handler(s_, program_.Io()); });
}

void MainWindow::OnClick(QAbstractButton* button, Handler handler) {
  connect(button, &QAbstractButton::clicked, this, [this, handler] { RunHandler(handler); });
}

template <std::size_t N>
void MainWindow::OnOption(QAbstractButton* button, std::array<core::Control, N>& group, int k, Handler handler) {
  connect(button, &QAbstractButton::clicked, this, [this, &group, k, handler] {
    RunHandler([&group, k, handler](app::MainState& s, app::Services& io) {
      for (std::size_t j = 0; j < N; ++j) group[j].value = static_cast<int>(j) == k ? 1 : 0;
      if (handler) handler(s, io);
    });
  });
}

void MainWindow::OnFocus(TextBox* box, Handler handler) {
  connect(box, &TextBox::gotFocus, this, [this, handler] { RunHandler(handler); });
}

void MainWindow::OnFocusOut(TextBox* box, Handler handler) {
  connect(box, &TextBox::lostFocus, this, [this, handler] { RunHandler(handler); });
}

void MainWindow::Filter(TextBox* box, core::Control* model, events::KeyRule rule) {
  // The filter types the key into the model as the box would, or refuses it; Enter is
  // the box's own.
  box->keyFilter = [this, box, model, rule](int key) {
    if (key == 13) return false;
    RunHandler([box, model, rule, key](app::MainState&, app::Services&) {
      platform::TakeText(box, *model);
      events::TypeKey(*model, rule, static_cast<char>(key));
    });
    return true;
  };
}

// ---- The navigator ----

void MainWindow::BuildNavigator() {
  app::Form1& f = s_.form1;
  QGroupBox* frame = Frame(this, &f.Frame1, "Frame1", {kLeft, 0, kFrameWidth, 1860});

  QPushButton* prev = Button(frame, &f.EventPrev, "EventPrev", {75, 225, 285, 645});
  prev->setIcon(Picture("EventPrev", 18));
  prev->setToolTip("Earlier events");
  OnClick(prev, events::EventPrev_Click);
  for (int k = 0; k < 22; ++k) {
    QPushButton* date = MakeOptionButton(frame);
    binder_.Bind(date, &f.EventDate[static_cast<std::size_t>(k)], ControlName("EventDate", k),
                 {375 + 450 * (k % 11), 225 + 330 * (k / 11), 435, 315});
    OnOption(date, f.EventDate, k, [k](app::MainState& s, app::Services& io) { events::EventDate_Click(s, io, k); });
  }
  QPushButton* next = Button(frame, &f.EventNext, "EventNext", {5325, 225, 285, 645});
  next->setIcon(Picture("EventNext", 18));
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
  binder_.Bind(MakeLabel(frame, {}, false, kCentre), &f.Nav[6], "Nav_6", {3465, 1230, 1350, 255});
  nav(11, {105, 1530, 450, 255}, "App");
  nav(10, {555, 1530, 3300, 255});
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
  });

  // The headings stand over their columns of the list.
  const double advance = QFontMetricsF(font).horizontalAdvance('0');
  const int textLeft = listPlace.left + 15 * (list->frameWidth() + 3);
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
  Mark(frame, 6, {5535, 0, 210, 240});
}

// ---- The Pointing frames ----

// The three mode options of a Pointing frame.
void MainWindow::ModeOptions(QWidget* frame, std::array<core::Control*, 3> models, std::array<const char*, 3> names,
                             std::array<Handler, 3> handlers) {
  const Twips places[3] = {{120, 210, 1300, 255}, {1470, 210, 1300, 255}, {2820, 210, 1000, 255}};
  for (int k = 0; k < 3; ++k) {
    auto* option = new QRadioButton(frame);
    option->setAutoExclusive(false);
    Look look;
    look.bind.transparentBack = true;
    binder_.Bind(option, models[k], names[k], places[k], look);
    OnClick(option, handlers[k]);
  }
}

void MainWindow::BuildPointing() {
  app::Form1& f = s_.form1;
  auto* frame = new QGroupBox(this);
  binder_.Bind(frame, &f.Frame4, "Frame4", {kLeft, 4920, kFrameWidth, 2400});
  ModeOptions(frame, {&f.Az2, &f.Eq2, &f.EqCCD2}, {"Az2", "Eq2", "EqCCD2"},
              {pointing::Az2_Click, pointing::Eq2_Click, pointing::EqCCD2_Click});
  QPushButton* star = Button(frame, &f.StarDefault, "StarDefault", {3930, 195, 1080, 285}, "Default star");
  star->setToolTip("Back to the default alignment star");
  OnClick(star, pointing::StarDefault_Click);
  Mark(frame, 13, {5295, 0, 210, 240});
  Mark(frame, 9, {5535, 0, 210, 240});

  Label(frame, &f.Procedure1, "Procedure1", {120, 495, 1560, 240}, false, "1)  Alignment star");
  Label(frame, &f.Coords2, "Coords2", {1680, 495, 3990, 240});
  Label(frame, &f.Procedure2, "Procedure2", {120, 735, 5550, 240});
  Label(frame, &f.Procedure3, "Procedure3", {120, 975, 5550, 240});
  QLabel* utAlign = Label(frame, &f.UTalign, "UTalign", {360, 1215, 1980, 255}, true);
  utAlign->setAlignment(kCentre);
  Label(frame, &f.Procedure4, "Procedure4", {120, 1485, 4200, 240});
  QLabel* offset = Label(frame, &f.ScopeOffset, "ScopeOffset", {360, 1725, 3960, 255}, true);
  offset->setAlignment(kCentre);
  const std::pair<core::Control*, const char*> arrows[] = {{&f.Up, "Up"}, {&f.Dn, "Dn"}, {&f.Lt, "Lt"}, {&f.Rt, "Rt"}};
  for (auto [model, name] : arrows) {
    QLabel* arrow = MakeLabel(frame);
    arrow->setPixmap(Picture(name, 26).pixmap(26, 26));
    Look look;
    look.bind.transparentBack = true;
    binder_.Bind(arrow, model, name, {5100, 1150, 420, 420}, look);
  }
  for (int k = 0; k < 2; ++k) {
    QPushButton* direction = MakeButton(frame);
    binder_.Bind(direction, &f.Direction[static_cast<std::size_t>(k)], ControlName("Direction", k),
                 {4380 + 360 * k, 1200, 330, 330});
    direction->setToolTip(k == 0 ? "Offset in altitude" : "Offset in azimuth");
    direction->setIconSize(QSize(16, 16));
    pictureButtons_.push_back({direction, &f.Direction[static_cast<std::size_t>(k)], "", "", k == 0 ? "Image1" : "Image3"});
    OnClick(direction, [k](app::MainState& s, app::Services& io) { pointing::Direction_Click(s, io, k); });
  }

  // The bottom row: the time steps and arrows, Now, and the offset forms. Handlers move
  // them between their altazimuth and equatorial places.
  for (int k = 0; k < 7; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    QPushButton* b = MakeButton(frame);
    b->setFont(WindowFont(kWindowFontSize - 1));
    binder_.Bind(b, &f.TimeChange1[i], ControlName("TimeChange1", k),
                 {k < 5 ? 240 + 300 * k : k == 5 ? 1800 : 2070, 2025, k < 5 ? 285 : 255, 270});
    if (k >= 5) {
      b->setIconSize(QSize(14, 14));
      pictureButtons_.push_back({b, &f.TimeChange1[i], "", "", k == 5 ? "Arrow0" : "Arrow1"});
      b->setToolTip(k == 5 ? "Earlier" : "Later");
    }
    OnClick(b, [k](app::MainState& s, app::Services& io) { pointing::TimeChange1_Click(s, io, k); });
  }
  OnClick(Button(frame, &f.UTNow1, "UTNow1", {2340, 2025, 540, 270}), pointing::UTNow1_Click);
  const int infoLeft[4] = {3000, 3750, 4450, 4950};
  const int infoWidth[4] = {735, 690, 495, 600};
  for (int k = 0; k < 4; ++k)
    OnClick(Button(frame, &f.Info[static_cast<std::size_t>(k)], ControlName("Info", k),
                   {infoLeft[k], 2025, infoWidth[k], 270}),
            [k](app::MainState& s, app::Services& io) { pointing::Info_Click(s, io, k); });
}

void MainWindow::BuildGoto() {
  app::Form1& f = s_.form1;
  auto* frame = new QGroupBox(this);
  binder_.Bind(frame, &f.Frame3, "Frame3", {kLeft, 4920, kFrameWidth, 2400});
  ModeOptions(frame, {&f.Az1, &f.Eq1, &f.EqCCD1}, {"Az1", "Eq1", "EqCCD1"},
              {pointing::Az1_Click, pointing::Eq1_Click, pointing::EqCCD1_Click});
  Mark(frame, 8, {5535, 0, 210, 240});

  Static(frame, "1)  Set alignment UTC", {120, 510, 2100, 255});
  // The date and the time stand on a panel that shows the alignment-date warning colour.
  Label(frame, &f.Label32, "Label32", {2250, 450, 3420, 375}, true);
  QLabel* date = Label(frame, &f.UTdate, "UTdate", {2310, 510, 1110, 255}, false);
  date->setAlignment(kCentre);
  TextBox* utTime = Box(frame, &f.UTtime, "UTtime", {3450, 495, 930, 285}, Qt::AlignCenter);
  OnFocus(utTime, pointing::UTtime_GotFocus);
  OnFocusOut(utTime, pointing::UTtime_LostFocus);
  // The KeyPress handler may swallow a key (Enter applies the time) or replace it.
  utTime->keyFilter = [this, utTime](int key) {
    int passed = key;
    RunHandler([&passed, key](app::MainState& s, app::Services& io) { passed = pointing::UTtime_KeyPress(s, io, key); });
    if (passed == key) return false;
    if (passed != 0) utTime->insert(platform::ToQString(std::string(1, static_cast<char>(passed))));
    return true;
  };
  OnClick(Button(frame, &f.UTset, "UTset", {4440, 495, 600, 285}), pointing::UTset_Click);
  OnClick(Button(frame, &f.UTnow2, "UTnow2", {5070, 495, 570, 285}), pointing::UTnow2_Click);
  Static(frame, "2)  Centre telescope at these coordinates", {120, 885, 5550, 255});
  QLabel* coords = Label(frame, &f.Coords3, "Coords3", {360, 1140, 3960, 255}, true);
  coords->setAlignment(kCentre);
  Static(frame, "3)  Align chart to telescopic star field using the arrows", {120, 1470, 5550, 255});
  Static(frame, "4)  Halt tracking at the time displayed", {120, 1725, 5550, 255});
  for (int k = 0; k < 9; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    QPushButton* b = MakeButton(frame);
    b->setFont(WindowFont(kWindowFontSize - 1));
    const int left = k < 7 ? 240 + 345 * k : k == 7 ? 2730 : 3000;
    binder_.Bind(b, &f.TimeChange2[i], ControlName("TimeChange2", k), {left, 2025, k < 7 ? 330 : 255, 270});
    if (k >= 7) {
      b->setIconSize(QSize(14, 14));
      pictureButtons_.push_back({b, &f.TimeChange2[i], "", "", k == 7 ? "Arrow0" : "Arrow1"});
      b->setToolTip(k == 7 ? "Earlier" : "Later");
    }
    OnClick(b, [k](app::MainState& s, app::Services& io) { pointing::TimeChange2_Click(s, io, k); });
  }
  // The drift corridor: its window, length and row placement, and its printing.
  OnClick(Button(frame, &f.TimeLine, "TimeLine", {3330, 2025, 1290, 270}), charts::TimeLine_Click);
  OnClick(Button(frame, &f.Extend, "Extend", {4650, 2025, 540, 270}), charts::Extend_Click);
  OnClick(Button(frame, &f.Auto, "Auto", {5220, 2025, 450, 270}), charts::Auto_Click);
  QPushButton* print = Button(frame, &f.PrintChart2, "PrintChart2", {4440, 1125, 600, 285});
  connect(print, &QAbstractButton::clicked, this, [this] {
    if (!s_.form2.window.visible) return;
    PrintThrough([](app::MainState& s, app::Services& io, platform::DrawSurface& printer) {
      charts::PrintChart2_Click(s, io, printer);
    });
  });
}

// ---- Drift-scan exposure ----

void MainWindow::BuildExposure() {
  app::Form1& f = s_.form1;
  auto* frame = new QGroupBox(this);
  binder_.Bind(frame, &f.Frame2, "Frame2", {kLeft, 7350, kFrameWidth, 1290});
  const char* headings[5] = {"Initiate", "Delay", "Shutter Open", "Expose", "Shutter Close"};
  for (int k = 0; k < 5; ++k) {
    Static(frame, headings[k], {120 + 1110 * k, 210, 1050, 225}, Qt::AlignHCenter);
    QLabel* value = Label(frame, &f.Exposure[static_cast<std::size_t>(k)], ControlName("Exposure", k),
                          {120 + 1110 * k, 435, 1050, 255}, true);
    value->setAlignment(kCentre);
  }
  // Moving the start (minutes) under Initiate and Delay; the exposure (seconds) under
  // Expose and Shutter Close.
  const char* captions[8] = {"-10", "-1", "+1", "+10", "-10", "-2", "+2", "+10"};
  const char* tips[8] = {"Start 10 minutes earlier", "Start a minute earlier", "Start a minute later",
                         "Start 10 minutes later",   "Shorter by 10 s",        "Shorter by 2 s",
                         "Longer by 2 s",            "Longer by 10 s"};
  for (int k = 0; k < 8; ++k) {
    const int left = k < 4 ? 120 + 270 * k : 3450 + 270 * (k - 4);
    QPushButton* b = Button(frame, &f.SetExposure[static_cast<std::size_t>(k)], ControlName("SetExposure", k),
                            {left, 780, 270, 270}, captions[k]);
    b->setFont(WindowFont(kWindowFontSize - 1));
    b->setToolTip(tips[k]);
    OnClick(b, [k](app::MainState& s, app::Services& io) { pointing::SetExposure_Click(s, io, k); });
  }
  scanSim_ = new platform::PictureBox(2130, 450, core::Rgb{6, 10, 16}, frame);
  binder_.Bind(scanSim_, &f.ScanSim, "ScanSim", {1260, 735, 2130, 450});
  connect(scanSim_, &platform::PictureBox::keyDown, this, [this](int code, int) {
    RunHandler([code](app::MainState& s, app::Services& io) { pointing::ScanSim_KeyDown(s, io, code); });
  });
  Look onPicture;
  onPicture.bind.transparentBack = true;
  onPicture.designFore = QColor(200, 200, 220);
  for (auto [model, name, place, align] :
       {std::tuple{&f.Magnitude, "Magnitude", Twips{45, 15, 1100, 210}, Qt::AlignLeft},
        std::tuple{&f.FieldSize, "FieldSize", Twips{1230, 15, 885, 210}, Qt::AlignRight}}) {
    QLabel* label = MakeLabel(scanSim_, {}, false, align | Qt::AlignVCenter);
    label->setFont(WindowFont(6.5));
    binder_.Bind(label, model, name, place, onPicture);
  }
  Mark(frame, 12, {5535, 0, 210, 240});
}

// ---- The event editor ----

void MainWindow::BuildEditorDetails() {
  app::Form1& f = s_.form1;
  QGroupBox* frame = Frame(this, &f.Frame8, "Frame8", {kRightLeft, 0, kEditorFrameWidth, 2370});
  QLabel* label42 = Label(frame, &f.Label42, "Label42", {120, 240, 4100, 255});
  label42->setFont(WindowFont(kWindowFontSize + 0.5, true));
  Mark(frame, 0, {7535, 0, 210, 240});

  Static(frame, "Object", {120, 600, 600, 255});
  Box(frame, &f.ObjectName, "ObjectName", {720, 570, 1710, 285});
  Static(frame, "Mag", {2520, 600, 420, 255});
  Filter(Box(frame, &f.ObjectMag, "ObjectMag", {2940, 570, 540, 285}, Qt::AlignCenter), &f.ObjectMag, events::KeyRule::DigitsAndPoint);
  Mark(frame, 1, {3510, 585, 210, 255});
  Static(frame, "Star mag", {120, 930, 780, 255});
  Filter(Box(frame, &f.StarMag, "StarMag", {900, 900, 540, 285}, Qt::AlignCenter), &f.StarMag, events::KeyRule::DigitsAndPoint);
  Static(frame, "Duration", {1560, 930, 700, 255});
  Filter(Box(frame, &f.Duration, "Duration", {2280, 900, 540, 285}, Qt::AlignCenter), &f.Duration, events::KeyRule::DigitsAndPoint);
  Static(frame, "s", {2850, 930, 150, 255});
  Static(frame, "RA", {120, 1260, 300, 255});
  Filter(Box(frame, &f.RAhh, "RAhh", {450, 1230, 330, 285}, Qt::AlignCenter), &f.RAhh, events::KeyRule::Digits);
  Filter(Box(frame, &f.RAmm, "RAmm", {810, 1230, 330, 285}, Qt::AlignCenter), &f.RAmm, events::KeyRule::Digits);
  Filter(Box(frame, &f.RAss, "RAss", {1170, 1230, 540, 285}, Qt::AlignCenter), &f.RAss, events::KeyRule::DigitsAndPoint);
  Static(frame, "Dec", {1830, 1260, 360, 255});
  Filter(Box(frame, &f.DECdd, "DECdd", {2190, 1230, 420, 285}, Qt::AlignCenter), &f.DECdd, events::KeyRule::SignedDigits);
  Filter(Box(frame, &f.DECmm, "DECmm", {2640, 1230, 330, 285}, Qt::AlignCenter), &f.DECmm, events::KeyRule::Digits);
  Filter(Box(frame, &f.DECss, "DECss", {3000, 1230, 330, 285}, Qt::AlignCenter), &f.DECss, events::KeyRule::Digits);
  Static(frame, "Central line probability", {120, 1590, 1800, 255});
  TextBox* central = Box(frame, &f.SiteProb[10], "SiteProb_10", {1950, 1560, 450, 285}, Qt::AlignCenter);
  Filter(central, &f.SiteProb[10], events::KeyRule::Digits);
  OnFocus(central, [](app::MainState& s, app::Services&) { events::SiteProb_GotFocus(s, 10); });
  Static(frame, "%", {2430, 1590, 200, 255});

  OnClick(Button(frame, &f.SaveEvent, "SaveEvent", {4320, 270, 1560, 285}),
          [](app::MainState& s, app::Services& io) { events::SaveEvent_Click(s, io); });
  OnClick(Button(frame, &f.SaveMod, "SaveMod", {4320, 600, 1560, 285}), events::SaveMod_Click);
  OnClick(Button(frame, &f.Delete[1], "Delete_1", {4320, 930, 1560, 285}),
          [](app::MainState& s, app::Services& io) { events::Delete_Click(s, io, 1); });
  OnClick(Button(frame, &f.DeletePast, "DeletePast", {4320, 1260, 1560, 285}), events::DeletePast_Click);
  OnClick(Button(frame, &f.ClearEditor, "ClearEditor", {5940, 270, 1560, 285}), events::ClearEditor_Click);
  OnClick(Button(frame, &f.ImportEvents, "ImportEvents", {5940, 600, 1560, 285}), events::ImportEvents_Click);
  Mark(frame, 14, {7535, 615, 210, 255});
  OnClick(Button(frame, &f.ExitEditor, "ExitEditor", {5940, 1920, 1560, 285}), events::ExitEditor_Click);
}

void MainWindow::BuildEditorSites() {
  app::Form1& f = s_.form1;
  QGroupBox* frame = Frame(this, &f.Frame7, "Frame7", {kRightLeft, 2400, kEditorFrameWidth, 3960});
  const struct {
    const char* caption;
    int left, width;
  } headings[] = {{"Site", 510, 690},      {"Latitude", 2640, 720}, {"Longitude", 3390, 720},
                  {"Dist km", 4140, 600},  {"Prob %", 4770, 480},   {"UTC date", 5280, 1140},
                  {"UTC time", 6450, 900}};
  for (const auto& h : headings) Static(frame, h.caption, {h.left, 225, h.width, 240});
  Mark(frame, 15, {195, 225, 210, 240});
  Mark(frame, 2, {1110, 225, 210, 240});
  Mark(frame, 3, {7260, 225, 210, 240});

  const QFont rowFont = FitFont(TerminalFont(9), 26, platform::TwipsToPixels(2100) - 6, 9);
  platform::BindOptions oem;
  oem.oemText = true;
  for (int k = 0; k < 10; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    const int y = 480 + 300 * k;
    OnClick(Button(frame, &f.SiteNum[i], ControlName("SiteNum", k), {120, y, 360, 285}),
            [k](app::MainState& s, app::Services& io) { events::SiteNum_Click(s, io, k); });
    auto* name = new PressLabel(frame);
    connect(name, &PressLabel::mouseDown, this, [this, k](int button, int) {
      const auto which = button == 2 ? events::MouseButton::Right
                         : button == 4 ? events::MouseButton::Middle
                                       : events::MouseButton::Left;
      RunHandler([k, which](app::MainState& s, app::Services& io) { events::SiteName_MouseDown(s, io, k, which); });
    });
    name->setCursor(Qt::PointingHandCursor);
    name->setToolTip("Click to choose a site, right-click to empty the row");
    Look nameLook;
    nameLook.bind = oem;
    nameLook.bind.transparentBack = true;
    name->setFont(rowFont);
    binder_.Bind(name, &f.SiteName[i], ControlName("SiteName", k), {510, y + 15, 2100, 255}, nameLook);
    for (auto [model, nameOf, left] : {std::tuple{&f.SiteLat[i], "SiteLat", 2640}, {&f.SiteLong[i], "SiteLong", 3390}}) {
      QLabel* label = MakeLabel(frame);
      label->setFont(rowFont);
      binder_.Bind(label, model, ControlName(nameOf, k), {left, y + 15, 720, 255}, nameLook);
    }
    const struct {
      core::Control* model;
      const char* name;
      int left, width;
      events::KeyRule rule;
      void (*gotFocus)(app::MainState&, int);
    } boxes[] = {{&f.SiteDist[i], "SiteDist", 4140, 600, events::KeyRule::SignedDigits, events::SiteDist_GotFocus},
                 {&f.SiteProb[i], "SiteProb", 4770, 480, events::KeyRule::Digits, events::SiteProb_GotFocus},
                 {&f.UTCdate[i], "UTCdate", 5280, 1140, events::KeyRule::Date, events::UTCdate_GotFocus},
                 {&f.UTCtime[i], "UTCtime", 6450, 900, events::KeyRule::Time, events::UTCtime_GotFocus}};
    for (const auto& b : boxes) {
      TextBox* edit = Box(frame, b.model, ControlName(b.name, k), {b.left, y, b.width, 285}, Qt::AlignCenter);
      Filter(edit, b.model, b.rule);
      OnFocus(edit, [gotFocus = b.gotFocus, k](app::MainState& s, app::Services&) { gotFocus(s, k); });
    }
  }
  auto* scroll = new QScrollBar(Qt::Vertical, frame);
  scroll->setSingleStep(1);
  scroll->setPageStep(10);
  binder_.BindScroll(scroll, &f.VScroll1, "VScroll1", {7410, 480, 255, 2985});
  connect(scroll, &QScrollBar::valueChanged, this, [this](int value) {
    RunHandler([value](app::MainState& s, app::Services& io) {
      s.form1.VScroll1.value = value;
      events::VScroll1_Change(s, io, value);
    });
  });

  QLabel* label19 = Label(frame, &f.Label19, "Label19", {120, 3570, 1500, 255});
  label19->setAlignment(kRight);
  TextBox* uncertainty = Box(frame, &f.Uncertainty, "Uncertainty", {1650, 3540, 540, 285}, Qt::AlignCenter);
  Filter(uncertainty, &f.Uncertainty, events::KeyRule::Digits);
  OnFocus(uncertainty, [](app::MainState& s, app::Services&) { events::Uncertainty_GotFocus(s); });
  Static(frame, "s", {2220, 3570, 150, 255});
  Mark(frame, 5, {2370, 3555, 210, 255});
  OnClick(Button(frame, &f.Restore, "Restore", {2760, 3540, 1080, 285}), events::Restore_Click);
  Mark(frame, 7, {3870, 3555, 210, 255});
  OnClick(Button(frame, &f.SortSites, "SortSites", {4140, 3540, 1110, 285}), events::SortSites_Click);
  QPushButton* copy = Button(frame, &f.CopyTime, "CopyTime", {6450, 3540, 900, 285});
  OnClick(copy, events::CopyTime_Click);
  copy->setIcon(Picture("CopyDown", 14));
  copy->setIconSize(QSize(14, 14));
  copy->setToolTip("Row 1's date and time to every site below");
}

void MainWindow::BuildSiteGroups() {
  app::Form1& f = s_.form1;
  QGroupBox* frame = Frame(this, &f.SiteGroups, "SiteGroups", {kRightLeft, 6390, kEditorFrameWidth, 1350});
  for (int k = 0; k < 6; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    const int x = 120 + 3000 * (k / 3), y = 270 + 330 * (k % 3);
    auto* option = new QRadioButton(frame);
    option->setAutoExclusive(false);
    binder_.Bind(option, &f.SiteGroup[i], ControlName("SiteGroup", k), {x, y + 15, 255, 255});
    OnOption(option, f.SiteGroup, k, nullptr);
    TextBox* name = Box(frame, &f.GroupName[i], ControlName("GroupName", k), {x + 285, y, 2460, 285});
    OnFocus(name, [k](app::MainState& s, app::Services& io) { events::GroupName_GotFocus(s, io, k); });
  }
  OnClick(Button(frame, &f.SaveSites, "SaveSites", {6060, 270, 1440, 285}), events::SaveSites_Click);
  OnClick(Button(frame, &f.LoadSites, "LoadSites", {6060, 600, 1440, 285}), events::LoadSites_Click);
  OnClick(Button(frame, &f.DeleteGroup, "DeleteGroup", {6060, 930, 1440, 285}), events::DeleteGroup_Click);
  Mark(frame, 4, {7535, 0, 210, 240});
}

// ---- The chart ----

void MainWindow::BuildChart() {
  app::Form1& f = s_.form1;
  for (int k = 0; k < 2; ++k) {
    picture2_[k] = new platform::PictureBox(8400, 8400, core::Rgb{21, 18, 30}, this);
    Look look;
    look.bind.transparentBack = true;
    binder_.Bind(picture2_[k], &f.Picture2[static_cast<std::size_t>(k)], ControlName("Picture2", k),
                 {kRightLeft, 0, 8400, 8400}, look);
    // The arrow keys step through the navigator's date buttons.
    connect(picture2_[k], &platform::PictureBox::keyDown, this, [this](int code, int) {
      if (code == 37 || code == 39)
        RunHandler([code](app::MainState& s, app::Services& io) { events::StepEventButton(s, io, code == 37 ? -1 : 1); });
      if (code == 38 || code == 40)
        RunHandler([code](app::MainState& s, app::Services& io) { charts::Picture2_KeyDown(s, io, code); });
    });
    connect(picture2_[k], &platform::PictureBox::mouseDown, this, [this](int button, int, double x, double y) {
      RunHandler([button, x, y](app::MainState& s, app::Services& io) { charts::Picture2_MouseDown(s, io, button, x, y); });
    });
    connect(picture2_[k], &platform::PictureBox::mouseMove, this, [this](int, int, double x, double y) {
      RunHandler([x, y](app::MainState& s, app::Services&) { charts::Picture2_MouseMove(s, x, y); });
    });
  }
  const int row = 8430, h = 285;
  const struct {
    core::Control* model;
    const char* name;
    int left, width;
    const char* tooltip;
  } zooms[] = {{&f.Zoom32, "Zoom32", 6000, 390, "Naked-eye field"},
               {&f.Zoom8, "Zoom8", 6390, 390, "Finder field"},
               {&f.Zoom2, "Zoom2", 6780, 390, "Telescopic field"},
               {&f.Zoom0, "Zoom0", 7170, 390, "Telescopic field"}};
  const float scales[4] = {32, 8, 2, 0.5f};
  for (int k = 0; k < 4; ++k) {
    const auto& z = zooms[k];
    QPushButton* b = MakeButton(this);
    Look look;
    look.designTooltip = z.tooltip;
    binder_.Bind(b, z.model, z.name, {z.left, row, z.width, h}, look);
    const float scale = scales[k];
    OnClick(b, [scale](app::MainState& s, app::Services& io) { charts::Zoom_Click(s, io, scale); });
  }
  auto captioned = [&](core::Control* model, const char* name, Twips place, const char* caption,
                       const char* tooltip) {
    QPushButton* b = MakeButton(this);
    Look look;
    look.designCaption = caption;
    look.designTooltip = tooltip;
    binder_.Bind(b, model, name, place, look);
    return b;
  };
  OnClick(captioned(&f.Target, "Target", {7590, row, 630, h}, "Target", "Centre on target"), pointing::Target_Click);
  OnClick(captioned(&f.Prepoint, "Prepoint", {8250, row, 720, h}, "Pre-point", "Centre on prepoint star"),
          charts::Prepoint_Click);
  const struct {
    core::Control* model;
    const char* name;
    const char* off;
    const char* on;
    const char* tooltip;
    charts::ChartToggle toggle;
  } toggles[] = {{&f.FinFrame, "FinFrame", "Image5", "Image6", "Visual finder", charts::ChartToggle::FinFrame},
                 {&f.VidFinder, "VidFinder", "Image9", "Image10", "Video finder", charts::ChartToggle::VidFinder},
                 {&f.TelFrame, "TelFrame", "Image7", "Image8", "Eyepiece fields", charts::ChartToggle::TelFrame},
                 {&f.CCDFrame, "CCDFrame", "Image11", "Image12", "Camera frame", charts::ChartToggle::CCDFrame},
                 {&f.Orientation, "Orientation", nullptr, nullptr, "Zenith up or north up", {}},
                 {&f.Algrid, "Algrid", "Image15", "Image16", "Altazimuth grid", charts::ChartToggle::Algrid},
                 {&f.Eqgrid, "Eqgrid", "Image17", "Image18", "Equatorial grid", charts::ChartToggle::Eqgrid},
                 {&f.Mlight, "Mlight", "Image19", "Image20", "Moonlight", charts::ChartToggle::Mlight},
                 {&f.Tlight, "Tlight", "Image21", "Image22", "Twilight", charts::ChartToggle::Tlight}};
  int x = 9000;
  for (const auto& t : toggles) {
    QPushButton* b = captioned(t.model, t.name, {x, row, 330, h}, nullptr, t.tooltip);
    if (t.off != nullptr) {
      b->setIconSize(QSize(15, 15));
      pictureButtons_.push_back({b, t.model, t.off, t.on, ""});
      const charts::ChartToggle toggle = t.toggle;
      OnClick(b, [toggle](app::MainState& s, app::Services& io) { charts::Toggle_Click(s, io, toggle); });
    } else {
      OnClick(b, pointing::Orientation_Click);
    }
    x += 330;
  }
  OnClick(captioned(&f.List, "List", {12000, row, 450, h}, "List", "9 prepoint stars"), pointing::List_Click);
  OnClick(captioned(&f.PrintChart1, "PrintChart1", {12480, row, 540, h}, "Print", "Print the chart"),
          [](app::MainState& s, app::Services&) { charts::PrintChart1_Click(s); });
  // The second Star Chart button and the chart's question mark stand in the chart's top
  // right corner, where the editor's frames cover them while the editor is open, and the
  // star list while it stands at its right-hand place.
  OnClick(captioned(&f.Showchart[1], "Showchart_1", {12780, 180, 960, h}, nullptr, nullptr),
          [](app::MainState& s, app::Services& io) { charts::Showchart_Click(s, io, 1); });
  Mark(this, 11, {12540, 195, 210, 255});

  BuildStarList();
  BuildPrintOptions();
}

// The "Print Options" frame over the top of the chart, below the Star Chart button:
// colour or black only, and OK, which asks where to print.
void MainWindow::BuildPrintOptions() {
  app::Form1& f = s_.form1;
  auto* frame = new QGroupBox(this);
  Look framed;
  framed.modelPlace = false;
  binder_.Bind(frame, &f.Frame6, "Frame6", {8280, 540, 5760, 1230}, framed);
  auto* colour = new QRadioButton(frame);
  colour->setAutoExclusive(false);
  binder_.Bind(colour, &f.Option2, "Option2", {150, 270, 5460, 270});
  OnClick(colour, [](app::MainState& s, app::Services&) { charts::Option2_Click(s); });
  auto* black = new QRadioButton(frame);
  black->setAutoExclusive(false);
  binder_.Bind(black, &f.Option1, "Option1", {150, 570, 5460, 270});
  OnClick(black, [](app::MainState& s, app::Services&) { charts::Option1_Click(s); });
  QPushButton* ok = Button(frame, &f.PrintOptions, "PrintOptions", {4800, 870, 810, 285});
  connect(ok, &QAbstractButton::clicked, this, [this] {
    PrintThrough([](app::MainState& s, app::Services& io, platform::DrawSurface& printer) {
      charts::PrintOptions_Click(s, io, printer);
    });
  });
}

void MainWindow::PrintThrough(
    const std::function<void(app::MainState&, app::Services&, platform::DrawSurface&)>& print) {
  app::Services& io = program_.Io();
  if (!io.askForPrinter) return;
  std::unique_ptr<platform::DrawSurface> printer = io.askForPrinter();
  if (printer == nullptr) return;  // cancelled: nothing is printed
  RunHandler([&print, &printer](app::MainState& s, app::Services& services) { print(s, services, *printer); });
  printer.reset();  // the document goes out
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != this) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (!(key->modifiers() & Qt::KeypadModifier)) return false;
  int code = 0;
  if (key->key() == Qt::Key_Asterisk) code = 106;
  if (key->key() == Qt::Key_Slash) code = 111;
  if (code == 0) return false;
  bool taken = false;
  RunHandler([code, &taken](app::MainState& s, app::Services& io) { taken = charts::Form1_KeyDown(s, io, code); });
  return taken;
}

void MainWindow::BuildStarList() {
  app::Form1& f = s_.form1;
  auto* starList = new QFrame(this);
  starList->setFrameStyle(QFrame::Panel | QFrame::Raised);
  binder_.Bind(starList, &f.StarList, "StarList", {11160, 150, 3240, 2460});
  const QFont small = WindowFont(6.75);
  Look look;
  look.bind.transparentBack = true;
  // The heading takes two lines where its words do not fit on one.
  QLabel* heading = MakeLabel(starList, {}, false, Qt::AlignLeft | Qt::AlignTop);
  heading->setFont(small);
  heading->setWordWrap(true);
  binder_.Bind(heading, &f.Heading, "Heading", {45, 45, 3150, 390}, look);
  const Twips columns[4] = {{30, 465, 270, 1650}, {390, 465, 450, 1650}, {840, 465, 690, 1650}, {1500, 465, 1710, 1650}};
  for (int k = 0; k < 4; ++k) {
    QLabel* column = MakeLabel(starList, {}, false, (k == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    column->setFont(small);
    binder_.Bind(column, &f.Column[static_cast<std::size_t>(k)], ControlName("Column", k), columns[k], look);
  }
  QPushButton* distribute = Button(starList, &f.Distribute, "Distribute", {2520, 2130, 330, 270});
  OnClick(distribute, pointing::Distribute_Click);
  QPushButton* move = Button(starList, &f.MoveList, "MoveList", {2880, 2130, 300, 270});
  move->setIconSize(QSize(14, 14));
  move->setToolTip("Move the list");
  pictureButtons_.push_back({move, &f.MoveList, "", "", "Image14"});
  OnClick(move, pointing::MoveList_Click);

  BuildChartLabels();
}

// The chart's labels on each picture, placed by the drawing in chart units: the star
// numbers, star and body names, minute-mark times, the horizon or zenith, the Sun's
// altitude, the magnitude tip and the altitude and azimuth of the centre lines. A click
// on a name, number or time acts on the chart at the label's place.
void MainWindow::BuildChartLabels() {
  app::Form1& f = s_.form1;
  Look look;
  look.bind.transparentBack = true;
  auto pressLabel = [&](QWidget* parent, const core::Control* model, const QString& name, Twips place,
                        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new PressLabel(parent);
    label->setAlignment(align);
    label->setTextFormat(Qt::PlainText);
    binder_.Bind(label, model, name, place, look);
    return label;
  };
  auto onLabel = [this](PressLabel* label, const core::Control* model) {
    connect(label, &PressLabel::mouseDown, this, [this, model](int, int shift) {
      RunHandler([model, shift](app::MainState& s, app::Services& io) { charts::ChartLabel_MouseDown(s, io, *model, shift); });
    });
  };
  for (int p = 0; p < 2; ++p) {
    QWidget* picture = picture2_[p];
    for (int k = 0; k < 9; ++k) {
      const int i = 9 * p + k;
      PressLabel* number = pressLabel(picture, &f.StarNumber[i], ControlName("StarNumber", i), {0, 0, 210, 210});
      number->setFont(WindowFont(7, true));
      onLabel(number, &f.StarNumber[i]);
      onLabel(pressLabel(picture, &f.StarName[i], ControlName("StarName", i), {0, 0, 1200, 210}), &f.StarName[i]);
      onLabel(pressLabel(picture, &f.PlanetName[i], ControlName("PlanetName", i), {0, 0, 900, 210}), &f.PlanetName[i]);
    }
    for (int k = 0; k < 12; ++k) {
      const int i = 12 * p + k;
      PressLabel* tick = pressLabel(picture, &f.LineTick[i], ControlName("LineTick", i), {0, 0, 540, 210});
      connect(tick, &PressLabel::mouseDown, this, [this, i](int, int shift) {
        RunHandler([i, shift](app::MainState& s, app::Services& io) { charts::LineTick_MouseDown(s, io, i, shift); });
      });
    }
    pressLabel(picture, &f.Hor[p], ControlName("Hor", p), {0, 0, 630, 210});
    pressLabel(picture, &f.Label55[p], ControlName("Label55", p), {120, 120, 1800, 240});
    pressLabel(picture, &f.Label64[p], ControlName("Label64", p), {0, 0, 450, 210});
    PressLabel* alt = pressLabel(picture, &f.AltLabel[p], ControlName("AltLabel", p), {120, 8040, 1800, 240});
    connect(alt, &PressLabel::mouseDown, this, [this, p](int, int) {
      RunHandler([p](app::MainState& s, app::Services& io) { charts::AltLabel_MouseDown(s, io, p); });
    });
    PressLabel* az = pressLabel(picture, &f.AzLabel[p], ControlName("AzLabel", p), {6480, 8040, 1800, 240}, kRight);
    connect(az, &PressLabel::mouseDown, this, [this, p](int, int) {
      RunHandler([p](app::MainState& s, app::Services& io) { charts::AzLabel_MouseDown(s, io, p); });
    });
  }
  QLabel* aspect = MakeLabel(this);
  binder_.Bind(aspect, &f.PlotAspect, "PlotAspect", {13080, 8460, 1440, 240}, look);
}

// ---- Refresh ----

void MainWindow::RefreshPictures() {
  for (const PictureButton& p : pictureButtons_) {
    QString name = p.off.isEmpty() ? platform::ToQString(p.model->picture) : p.model->value ? p.on : p.off;
    if (name.isEmpty()) name = p.fallback;
    if (p.button->property("starwickPicture").toString() == name) continue;
    p.button->setProperty("starwickPicture", name);
    p.button->setIcon(Picture(name, p.button->iconSize().width()));
  }
}

void MainWindow::Refresh() {
  const app::Form1& f = s_.form1;
  const QSize size(platform::TwipsToPixels(f.window.width - kFrameTwipsWide),
                   platform::TwipsToPixels(f.window.height - kFrameTwipsHigh));
  if (this->size() != size) setFixedSize(size);
  const QString caption = platform::ToQString(f.window.caption);
  if (windowTitle() != caption) setWindowTitle(caption);
  binder_.Refresh();
  RefreshPictures();
}

void MainWindow::ApplyFocus() {
  std::string& request = s_.form1.focus;
  if (request.empty()) return;
  QWidget* widget = binder_.Find(ObjectNameOf(request));
  request.clear();
  if (widget != nullptr && widget->isVisible() && widget->isEnabled()) widget->setFocus(Qt::OtherFocusReason);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  program_.End();
}

}  // namespace gui
