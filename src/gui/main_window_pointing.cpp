// The main window's Pointing frames (offset modes and Goto) and the drift-scan exposure.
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

#include <QApplication>
#include <QKeyEvent>

#include "events/editor.h"
#include "events/events_file.h"
#include "events/import.h"
#include "events/navigator.h"
#include "events/site_groups.h"
#include "events/site_list.h"
#include "gui/frame_check_window.h"
#include "gui/mount_window.h"
#include "gui/widgets.h"
#include "gui/window_host.h"
#include "handlers/chart_handlers.h"
#include "handlers/corridor_handlers.h"
#include "handlers/editor_handlers.h"
#include "handlers/events_file_handlers.h"
#include "handlers/exposure_handlers.h"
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
#include "qt/picture_box.h"
#include "qt/qt_events.h"
#include "qt/qt_text.h"

namespace gui {

// ---- The Pointing frames ----

// The three mode options of a Pointing frame.
void MainWindow::ModeOptions(QWidget* frame, std::array<core::Control*, 3> models, std::array<const char*, 3> names,
                             std::array<Handler, 3> handlers) {
  // The three options sit side by side on the frame's first row, and the third is narrower (1000
  // twips against 1300). With auto-exclusion off, Qt does not uncheck the sibling options itself,
  // so which option stands checked is left to the bound models and their click handlers.
  const Twips places[3] = {{120, 210, 1300, 255}, {1470, 210, 1300, 255}, {2820, 210, 1000, 255}};
  for (int k = 0; k < 3; ++k) {
    auto* option = new QRadioButton(frame);
    option->setAutoExclusive(false);
    Look look;
    look.bind.transparentBack = true;
    // Option k takes models[k], names[k], places[k] and handlers[k] by index, so callers must give
    // the four arrays in the same order.
    binder_.Bind(option, models[k], names[k], places[k], look);
    OnClick(option, handlers[k]);
  }
}

// "Check Frame...": a camera frame taken after pointing, checked against the plan.
void MainWindow::CheckFrameButton(QWidget* frame, const QString& name, Twips place) {
  // With no model passed, the button belongs to this window alone. Its click opens the frame-check
  // window through the program host instead of going through OnClick and a form handler.
  QPushButton* check = Button(frame, nullptr, name, place, "Check Frame...");
  check->setToolTip("Solve a camera frame taken after pointing and see where the target will pass in it");
  connect(check, &QPushButton::clicked, this, [this] { ShowFrameCheckWindow(program_); });
}

// Frame4 takes the same rectangle {kLeft, 4920, kFrameWidth, 2400} as the Goto frame's Frame3
// built below, so the two frames stand in one place on the window.
void MainWindow::BuildPointing() {
  app::Form1& f = s_.form1;
  auto* frame = new QGroupBox(this);
  binder_.Bind(frame, &f.Frame4, "Frame4", {kLeft, 4920, kFrameWidth, 2400});
  // The offset frame binds the "2" option models, and the Goto frame binds the "1" models. The two
  // frames therefore keep separate option states with their own handlers.
  ModeOptions(frame, {&f.Az2, &f.Eq2, &f.EqCCD2}, {"Az2", "Eq2", "EqCCD2"},
              {pointing::Az2_Click, pointing::Eq2_Click, pointing::EqCCD2_Click});
  QPushButton* star = Button(frame, &f.StarDefault, "StarDefault", {3930, 195, 1080, 285}, "Default star");
  star->setToolTip("Back to the default alignment star");
  OnClick(star, pointing::StarDefault_Click);
  // Two help marks stand at the frame's top-right corner, 30 twips apart.
  Mark(frame, 13, {5295, 0, 210, 240});
  Mark(frame, 9, {5535, 0, 210, 240});

  // The star's place carries its frame, "(of date)": room for it beside the step's words.
  Label(frame, &f.Procedure1, "Procedure1", {120, 495, 1440, 240}, false, "1)  Alignment star");
  // Coords2 begins at 1560, where the step label ends (120 + 1440). It reaches 5670, the same
  // right edge as the full-width procedure lines (120 + 5550).
  Label(frame, &f.Coords2, "Coords2", {1560, 495, 4110, 240});
  Label(frame, &f.Procedure2, "Procedure2", {120, 735, 5550, 240});
  Label(frame, &f.Procedure3, "Procedure3", {120, 975, 5550, 240});
  // The alignment time and the scope offset are indented to 360 and centred in their boxes, under
  // the step lines that start at 120.
  QLabel* utAlign = Label(frame, &f.UTalign, "UTalign", {360, 1215, 1980, 255}, true);
  utAlign->setAlignment(kCentre);
  Label(frame, &f.Procedure4, "Procedure4", {120, 1485, 4200, 240});
  QLabel* offset = Label(frame, &f.ScopeOffset, "ScopeOffset", {360, 1725, 3960, 255}, true);
  offset->setAlignment(kCentre);
  // Like Check Frame, the Mount button has no model; it opens the single mount window for the
  // whole program.
  QPushButton* mount = Button(frame, nullptr, "MountButton4", {4380, 1710, 690, 285}, "Mount");
  mount->setToolTip("Drive a Goto mount and halt its tracking on time");
  connect(mount, &QPushButton::clicked, this, [this] { ShowMountWindow(program_); });
  // Check Frame shares the UTalign row and starts at 2700, clear of the time box, which ends at
  // 360 + 1980 = 2340.
  CheckFrameButton(frame, "CheckFrame4", {2700, 1215, 1260, 255});
  // All four arrows are bound to the same 420-twip square at 5100, so they lie on top of one
  // another.
  const std::pair<core::Control*, const char*> arrows[] = {{&f.Up, "Up"}, {&f.Dn, "Dn"}, {&f.Lt, "Lt"}, {&f.Rt, "Rt"}};
  for (auto [model, name] : arrows) {
    // The arrow stands at the top of its place, beside the offset line and clear of the
    // procedure line under it.
    QLabel* arrow = MakeLabel(frame, {}, false, Qt::AlignHCenter | Qt::AlignTop);
    FixedPicture(arrow, name, 20);
    Look look;
    look.bind.transparentBack = true;
    binder_.Bind(arrow, model, name, {5100, 1150, 420, 420}, look);
  }
  // Two direction buttons stand side by side: k = 0 (altitude) at 4380 and k = 1 (azimuth) at
  // 4740, each 330 wide, with 30 twips between them. The lambda captures k by value, so each
  // button passes its own index to Direction_Click.
  for (int k = 0; k < 2; ++k) {
    QPushButton* direction = MakeButton(frame);
    binder_.Bind(direction, &f.Direction[static_cast<std::size_t>(k)], ControlName("Direction", k),
                 {4380 + 360 * k, 1200, 330, 330});
    direction->setToolTip(k == 0 ? "Offset in altitude" : "Offset in azimuth");
    direction->setIconSize(IconSize(16));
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
      b->setIconSize(IconSize(14));
      pictureButtons_.push_back({b, &f.TimeChange1[i], "", "", k == 5 ? "Arrow0" : "Arrow1"});
      b->setToolTip(k == 5 ? "Earlier" : "Later");
    }
    OnClick(b, [k](app::MainState& s, app::Services& io) { pointing::TimeChange1_Click(s, io, k); });
  }
  OnClick(Button(frame, &f.UTNow1, "UTNow1", {2340, 2025, 540, 270}), pointing::UTNow1_Click);
  // The four Info buttons end at 3735, 4440, 4945 and 5550. Each ends before the next one begins
  // (3750, 4450, 4950), and the last one meets the frame's right text edge.
  const int infoLeft[4] = {3000, 3750, 4450, 4950};
  const int infoWidth[4] = {735, 690, 495, 600};
  for (int k = 0; k < 4; ++k)
    OnClick(Button(frame, &f.Info[static_cast<std::size_t>(k)], ControlName("Info", k),
                   {infoLeft[k], 2025, infoWidth[k], 270}),
            [k](app::MainState& s, app::Services& io) { pointing::Info_Click(s, io, k); });
}

// Frame3 takes the same rectangle as the offset frame's Frame4.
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
  // The date fills its box with the panel's colour, so that its text is made legible
  // against the panel it stands on rather than against the frame's grey.
  QLabel* date = MakeLabel(frame, QString(), false, kCentre);
  // The date's background is made opaque, which lets it take the panel's colour through its own
  // fill.
  Look opaque;
  opaque.bind.transparentBack = false;
  binder_.Bind(date, &f.UTdate, "UTdate", {2310, 510, 1110, 255}, opaque);
  TextBox* utTime = Box(frame, &f.UTtime, "UTtime", {3450, 495, 930, 285}, Qt::AlignCenter);
  OnFocus(utTime, pointing::UTtime_GotFocus);
  OnFocusOut(utTime, pointing::UTtime_LostFocus);
  // The KeyPress handler may swallow a key (Enter applies the time) or replace it.
  utTime->keyFilter = [this, utTime](int key) {
    int passed = key;
    RunHandler([&passed, key](app::MainState& s, app::Services& io) { passed = pointing::UTtime_KeyPress(s, io, key); });
    if (passed == key) return false;
    // The cast to char keeps only the low byte of the returned code, and that byte is inserted as
    // a single character.
    if (passed != 0) utTime->insert(platform::ToQString(std::string(1, static_cast<char>(passed))));
    return true;
  };
  OnClick(Button(frame, &f.UTset, "UTset", {4440, 495, 600, 285}), pointing::UTset_Click);
  OnClick(Button(frame, &f.UTnow2, "UTnow2", {5070, 495, 570, 285}), pointing::UTnow2_Click);
  Static(frame, "2)  Centre telescope at these coordinates", {120, 885, 5550, 255});
  // The coordinates of date, and under them the same place in J2000 for hand controllers
  // that take J2000.
  QLabel* coords = Label(frame, &f.Coords3, "Coords3", {360, 1110, 3960, 255}, true);
  coords->setAlignment(kCentre);
  QLabel* j2000 = Label(frame, &f.GotoJ2000, "GotoJ2000", {360, 1365, 3960, 210});
  j2000->setAlignment(kCentre);
  j2000->setFont(WindowFont(kWindowFontSize - 1));
  Static(frame, "3)  Align chart to telescopic star field using the arrows", {120, 1560, 5550, 225});
  Static(frame, "4)  Halt tracking at the time displayed", {120, 1785, 5550, 225});
  // Steps k = 0..6 stand at 240 + 345k with a width of 330, the last one spanning 2310 to 2640.
  // The Earlier arrow (k = 7) stands at 2730 and the Later arrow (k = 8) at 3000, ending at 3255,
  // before TimeLine at 3330.
  for (int k = 0; k < 9; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    QPushButton* b = MakeButton(frame);
    b->setFont(WindowFont(kWindowFontSize - 1));
    const int left = k < 7 ? 240 + 345 * k : k == 7 ? 2730 : 3000;
    binder_.Bind(b, &f.TimeChange2[i], ControlName("TimeChange2", k), {left, 2025, k < 7 ? 330 : 255, 270});
    if (k >= 7) {
      b->setIconSize(IconSize(14));
      pictureButtons_.push_back({b, &f.TimeChange2[i], "", "", k == 7 ? "Arrow0" : "Arrow1"});
      b->setToolTip(k == 7 ? "Earlier" : "Later");
    }
    OnClick(b, [k](app::MainState& s, app::Services& io) { pointing::TimeChange2_Click(s, io, k); });
  }
  // The drift corridor: its window, length and row placement, and its printing.
  OnClick(Button(frame, &f.TimeLine, "TimeLine", {3330, 2025, 1290, 270}), charts::TimeLine_Click);
  OnClick(Button(frame, &f.Extend, "Extend", {4650, 2025, 540, 270}), charts::Extend_Click);
  OnClick(Button(frame, &f.Auto, "Auto", {5220, 2025, 450, 270}), charts::Auto_Click);
  // This Mount button sits to the right of PrintChart2, which spans 4440 to 5040. Check Frame sits
  // beneath the two.
  QPushButton* mount = Button(frame, nullptr, "MountButton3", {5070, 1125, 600, 285}, "Mount");
  mount->setToolTip("Drive a Goto mount and halt its tracking on time");
  connect(mount, &QPushButton::clicked, this, [this] { ShowMountWindow(program_); });
  CheckFrameButton(frame, "CheckFrame3", {4440, 1425, 1230, 255});
  QPushButton* print = Button(frame, &f.PrintChart2, "PrintChart2", {4440, 1125, 600, 285});
  // Printing goes ahead only while Form2's window state says it is visible; otherwise the click
  // does nothing. PrintThrough supplies the printer surface that the chart handler draws on.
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
  // The five columns start at 120 + 1110k (120, 1230, 2340, 3450, 4560). Each is 1050 wide,
  // leaving 60 twips between columns. Headings sit at 210 and their values below them at 435.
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
    // The minute buttons k = 0..3 stand at 120, 390, 660 and 930, ending at 1200. The second
    // buttons k = 4..7 stand at 3450 to 4260, ending at 4530. The scan picture, spanning 1260 to
    // 3390, sits in the gap between the two groups.
    const int left = k < 4 ? 120 + 270 * k : 3450 + 270 * (k - 4);
    QPushButton* b = Button(frame, &f.SetExposure[static_cast<std::size_t>(k)], ControlName("SetExposure", k),
                            {left, 780, 270, 270}, captions[k]);
    b->setFont(WindowFont(kWindowFontSize - 1));
    b->setToolTip(tips[k]);
    OnClick(b, [k](app::MainState& s, app::Services& io) { pointing::SetExposure_Click(s, io, k); });
  }
  // The picture box is created at its bound size of 2130 × 450 twips with a dark background. Key
  // presses on it go to ScanSim_KeyDown, and only the key code is passed on.
  scanSim_ = new platform::PictureBox(2130, 450, core::Rgb{6, 10, 16}, frame);
  binder_.Bind(scanSim_, &f.ScanSim, "ScanSim", {1260, 735, 2130, 450});
  connect(scanSim_, &platform::PictureBox::keyDown, this, [this](int code, int) {
    RunHandler([code](app::MainState& s, app::Services& io) { pointing::ScanSim_KeyDown(s, io, code); });
  });
  Look onPicture;
  onPicture.bind.transparentBack = true;
  onPicture.designFore = QColor(200, 200, 220);
  // Both labels are children of the scan picture, so their places are relative to it. Magnitude is
  // left-aligned at 45. FieldSize is right-aligned and ends at 1230 + 885 = 2115, 15 twips inside
  // the picture's 2130 width.
  for (auto [model, name, place, align] :
       {std::tuple{&f.Magnitude, "Magnitude", Twips{45, 15, 1100, 210}, Qt::AlignLeft},
        std::tuple{&f.FieldSize, "FieldSize", Twips{1230, 15, 885, 210}, Qt::AlignRight}}) {
    QLabel* label = MakeLabel(scanSim_, {}, false, align | Qt::AlignVCenter);
    label->setFont(WindowFont(6.5));
    binder_.Bind(label, model, name, place, onPicture);
  }
  Mark(frame, 12, {5535, 0, 210, 240});
}

}  // namespace gui
