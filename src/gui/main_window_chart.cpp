// The main window's star chart: the two pictures, the buttons under them, the print options
// and the alignment-star list.
#include "gui/main_window.h"
#include "gui/main_window_build.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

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
#include "handlers/chart_mouse_handlers.h"
#include "handlers/editor_handlers.h"
#include "handlers/events_file_handlers.h"
#include "handlers/import_handlers.h"
#include "handlers/modes_handlers.h"
#include "handlers/navigator_handlers.h"
#include "handlers/offsets_handlers.h"
#include "handlers/setup_window_handlers.h"
#include "handlers/site_list_handlers.h"
#include "handlers/station_pack.h"
#include "handlers/star_list_handlers.h"
#include "help/help_marks.h"
#include "pointing/exposure.h"
#include "pointing/modes.h"
#include "pointing/offsets.h"
#include "pointing/star_list.h"
#include "qt/control_binding.h"
#include "qt/picture_box.h"
#include "qt/printing.h"
#include "qt/qt_draw_surface.h"
#include "qt/qt_events.h"
#include "qt/qt_text.h"

namespace gui {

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
  // The Const button takes its room from List and Print, whose captions are shorter.
  const int kConstWidth = 420;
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
    OnChartClick(b, [scale](app::MainState& s, app::Services& io) { charts::Zoom_Click(s, io, scale); });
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
  OnChartClick(captioned(&f.Target, "Target", {7590, row, 630, h}, "Target", "Centre on target"),
               pointing::Target_Click);
  OnChartClick(captioned(&f.Prepoint, "Prepoint", {8250, row, 720, h}, "Pre-point", "Centre on prepoint star"),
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
    if (t.model == &f.Mlight) {
      // The constellation figures of the 32 and 8 degree charts, beside the grids.
      OnChartClick(captioned(&f.Const, "Const", {x, row, kConstWidth, h}, "Const",
                             "Constellation figures and names"),
                   [](app::MainState& s, app::Services& io) { charts::Toggle_Click(s, io, charts::ChartToggle::Const); });
      x += kConstWidth;
    }
    QPushButton* b = captioned(t.model, t.name, {x, row, 330, h}, nullptr, t.tooltip);
    if (t.off != nullptr) {
      b->setIconSize(IconSize(15));
      pictureButtons_.push_back({b, t.model, t.off, t.on, ""});
      const charts::ChartToggle toggle = t.toggle;
      OnChartClick(b, [toggle](app::MainState& s, app::Services& io) { charts::Toggle_Click(s, io, toggle); });
    } else {
      OnChartClick(b, pointing::Orientation_Click);
    }
    x += 330;
  }
  OnClick(captioned(&f.List, "List", {12000 + kConstWidth, row, 390, h}, "List", "9 prepoint stars"), pointing::List_Click);
  OnClick(captioned(&f.PrintChart1, "PrintChart1", {12420 + kConstWidth, row, 480, h}, "Print", "Print the chart"),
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

// The chart's own buttons hand the keyboard back to the chart once their redraw is done, so
// that the arrow keys and the keypad go on zooming and stepping through the events.
void MainWindow::OnChartClick(QAbstractButton* button, Handler handler) {
  OnClick(button, [handler](app::MainState& s, app::Services& io) {
    handler(s, io);
    if (s.ChartOn == 1) s.form1.focus = "Picture2(" + std::to_string(s.ActivePicture) + ")";
  });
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

// "Print All Sites": the pack of the selected event's stations (the deployment page, then
// each station's sheet in the order of setting up), as `starwick-cli sheets --all-sites`
// prints it from the working directory's files, with the colour option of the Print
// Options. The document goes out whole or not at all.
void MainWindow::PrintAllSites() {
  app::Services& io = program_.Io();
  const auto said = [&io](const std::string& text) { io.dialogs.Message(text); };
  if (s_.SelectedEvent < 1) return said("Nothing was printed: no event is selected.");
  io.dialogs.SetBusy(true);
  const pointing::WorkingFiles files = pointing::LoadWorkingFiles(s_.workDir, s_.dataDirs, io.clock.UtcNow());
  charts::StationPack pack;
  if (files.loaded)
    pack = charts::PlanStationPack(files, s_.SelectedEvent, s_.AlignmentMode, charts::kDefaultSetUpGapMinutes);
  io.dialogs.SetBusy(false);
  if (!files.loaded) return said("Nothing was printed: the working directory's files could not be read.");
  if (!pack.nothing.empty()) return said("Nothing was printed: " + pack.nothing + ".");
  if (!io.askForPrinter) return;
  std::unique_ptr<platform::DrawSurface> printer = io.askForPrinter();
  if (printer == nullptr) return;  // cancelled: nothing is printed
  io.dialogs.SetBusy(true);
  const charts::PackPrinted printed = charts::PrintStationPack(files, pack, s_.PrintInColour, *printer);
  std::string failed = printed.problem;
  if (auto* surface = dynamic_cast<platform::QtDrawSurface*>(printer.get()); surface && surface->IsPrinter()) {
    if (failed.empty()) {
      surface->EndDocument();
      failed = surface->OutputError();
    } else {
      surface->AbandonDocument();
    }
  }
  printer.reset();
  io.dialogs.SetBusy(false);
  if (!failed.empty()) return said("Nothing was printed: " + failed + ".");
  std::string without;
  for (const charts::Station& station : pack.stations.list)
    if (!station.solution.solved()) without += "\n" + charts::WithoutSheet(station);
  if (!without.empty()) said("No sheet for a station without a pointing (the deployment page names it):" + without);
}

void MainWindow::PrintThrough(
    const std::function<void(app::MainState&, app::Services&, platform::DrawSurface&)>& print) {
  app::Services& io = program_.Io();
  if (!io.askForPrinter) return;
  std::unique_ptr<platform::DrawSurface> printer = io.askForPrinter();
  if (printer == nullptr) return;  // cancelled: nothing is printed
  RunHandler([&print, &printer](app::MainState& s, app::Services& services) { print(s, services, *printer); });
  // The document goes out. A PDF that could not be written whole leaves no file behind;
  // the user is told, with the system's reason.
  if (auto* surface = dynamic_cast<platform::QtDrawSurface*>(printer.get()); surface && surface->IsPrinter()) {
    surface->EndDocument();
    if (!surface->OutputError().empty()) io.dialogs.Message("Nothing was printed: " + surface->OutputError() + ".");
  }
  printer.reset();
}

void MainWindow::BuildStarList() {
  app::Form1& f = s_.form1;
  auto* starList = new QFrame(this);
  starList->setFrameStyle(QFrame::Panel | QFrame::Raised);
  binder_.Bind(starList, &f.StarList, "StarList", {11160, 150, 3240, 2700});
  const QFont small = WindowFont(6.75);
  Look look;
  look.bind.transparentBack = true;
  // The heading is one line over the columns, narrowed where it would not fit (a wrapped
  // heading tore "altitude" from its column).
  QLabel* heading = MakeLabel(starList, {}, false, Qt::AlignLeft | Qt::AlignBottom);
  heading->setFont(small);
  binder_.Bind(heading, &f.Heading, "Heading", {45, 45, 3150, 390}, look);
  const Twips columns[4] = {{30, 465, 270, 1650}, {390, 465, 450, 1650}, {840, 465, 690, 1650}, {1500, 465, 1710, 1650}};
  for (int k = 0; k < 4; ++k) {
    QLabel* column = MakeLabel(starList, {}, false, (k == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    column->setFont(small);
    binder_.Bind(column, &f.Column[static_cast<std::size_t>(k)], ControlName("Column", k), columns[k], look);
  }
  // Under the nine lines: how many stars the list holds and why, and the too-late mark.
  QLabel* note = MakeLabel(starList, {}, false, Qt::AlignLeft | Qt::AlignTop);
  note->setFont(small);
  note->setWordWrap(true);
  binder_.Bind(note, &f.StarListNote, "StarListNote", {45, 2130, 2445, 540}, look);
  QPushButton* distribute = Button(starList, &f.Distribute, "Distribute", {2520, 2130, 330, 270});
  OnClick(distribute, pointing::Distribute_Click);
  QPushButton* move = Button(starList, &f.MoveList, "MoveList", {2880, 2130, 300, 270});
  move->setIconSize(IconSize(14));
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
  // The star numbers in pale yellow on the dark sky (no handler colours them).
  Look numberLook = look;
  numberLook.designFore = QColor(255, 255, 160);
  auto pressLabel = [&](QWidget* parent, const core::Control* model, const QString& name, Twips place,
                        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, const Look* shown = nullptr) {
    auto* label = new PressLabel(parent);
    label->setAlignment(align);
    label->setTextFormat(Qt::PlainText);
    binder_.Bind(label, model, name, place, shown != nullptr ? *shown : look);
    // A dark halo about the text, so that a line of the chart under it cannot change a digit.
    auto* halo = new QGraphicsDropShadowEffect(label);
    halo->setOffset(0, 0);
    halo->setBlurRadius(4);
    halo->setColor(QColor(0, 0, 0));
    label->setGraphicsEffect(halo);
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
      PressLabel* number = pressLabel(picture, &f.StarNumber[i], ControlName("StarNumber", i), {0, 0, 210, 210},
                                      Qt::AlignLeft | Qt::AlignVCenter, &numberLook);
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
    for (int k = 0; k < app::kConstellationNames; ++k) {
      const int i = app::kConstellationNames * p + k;
      PressLabel* name = pressLabel(picture, &f.ConstName[i], ControlName("ConstName", i), {0, 0, 900, 180});
      name->setFont(WindowFont(7));
      onLabel(name, &f.ConstName[i]);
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
  binder_.Bind(aspect, &f.PlotAspect, "PlotAspect", {13350, 8460, 1110, 240}, look);

}

}  // namespace gui
