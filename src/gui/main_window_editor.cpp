// The main window's event editor: the event details, the site rows and the site groups.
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
#include "handlers/import_handlers.h"
#include "handlers/modes_handlers.h"
#include "handlers/navigator_handlers.h"
#include "handlers/offsets_handlers.h"
#include "handlers/setup_window_handlers.h"
#include "handlers/site_groups_handlers.h"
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

// ---- The event editor ----

void MainWindow::BuildEditorDetails() {
  app::Form1& f = s_.form1;
  // The three editor frames stack down the right-hand region: this one covers 0 to 2370 twips, the
  // sites frame starts 30 twips below at 2400, and the site groups at 6390.
  QGroupBox* frame = Frame(this, &f.Frame8, "Frame8", {kRightLeft, 0, kEditorFrameWidth, 2370});
  QLabel* label42 = Label(frame, &f.Label42, "Label42", {120, 240, 4100, 255});
  // The event's title label is set bold and half a point above the window's font size.
  label42->setFont(WindowFont(kWindowFontSize + 0.5, true));
  Mark(frame, 0, {7535, 0, 210, 240});

  Static(frame, "Object", {120, 600, 600, 255});
  Box(frame, &f.ObjectName, "ObjectName", {720, 570, 1710, 285});
  Static(frame, "Mag", {2520, 600, 420, 255});
  Filter(Box(frame, &f.ObjectMag, "ObjectMag", {2940, 570, 540, 285}, Qt::AlignCenter), &f.ObjectMag);
  Mark(frame, 1, {3510, 585, 210, 255});
  Static(frame, "Star mag", {120, 930, 780, 255});
  Filter(Box(frame, &f.StarMag, "StarMag", {900, 900, 540, 285}, Qt::AlignCenter), &f.StarMag);
  Static(frame, "Duration", {1560, 930, 700, 255});
  Filter(Box(frame, &f.Duration, "Duration", {2280, 900, 540, 285}, Qt::AlignCenter), &f.Duration);
  Static(frame, "s", {2850, 930, 150, 255});
  Static(frame, "RA", {120, 1260, 300, 255});
  Filter(Box(frame, &f.RAhh, "RAhh", {450, 1230, 330, 285}, Qt::AlignCenter), &f.RAhh);
  Filter(Box(frame, &f.RAmm, "RAmm", {810, 1230, 330, 285}, Qt::AlignCenter), &f.RAmm);
  Filter(Box(frame, &f.RAss, "RAss", {1170, 1230, 540, 285}, Qt::AlignCenter), &f.RAss);
  Static(frame, "Dec", {1830, 1260, 360, 255});
  Filter(Box(frame, &f.DECdd, "DECdd", {2190, 1230, 420, 285}, Qt::AlignCenter), &f.DECdd);
  Filter(Box(frame, &f.DECmm, "DECmm", {2640, 1230, 330, 285}, Qt::AlignCenter), &f.DECmm);
  Filter(Box(frame, &f.DECss, "DECss", {3000, 1230, 330, 285}, Qt::AlignCenter), &f.DECss);
  Static(frame, "Central line probability", {120, 1590, 1800, 255});
  // The central line's probability uses slot 10 of SiteProb, one past the ten site rows (0 to 9)
  // built in BuildEditorSites, so the same focus handler serves it with index 10.
  TextBox* central = Box(frame, &f.SiteProb[10], "SiteProb_10", {1950, 1560, 450, 285}, Qt::AlignCenter);
  Filter(central, &f.SiteProb[10]);
  OnFocus(central, [](app::MainState& s, app::Services&) { events::SiteProb_GotFocus(s, 10); });
  Static(frame, "%", {2430, 1590, 200, 255});

  OnClick(Button(frame, &f.SaveEvent, "SaveEvent", {4320, 270, 1560, 285}),
          [](app::MainState& s, app::Services& io) { events::SaveEvent_Click(s, io); });
  OnClick(Button(frame, &f.SaveMod, "SaveMod", {4320, 600, 1560, 285}), events::SaveMod_Click);
  // Index 1 of the Delete array is the editor's Delete button; the lambda passes that index to
  // Delete_Click.
  OnClick(Button(frame, &f.Delete[1], "Delete_1", {4320, 930, 1560, 285}),
          [](app::MainState& s, app::Services& io) { events::Delete_Click(s, io, 1); });
  OnClick(Button(frame, &f.DeletePast, "DeletePast", {4320, 1260, 1560, 285}), events::DeletePast_Click);
  OnClick(Button(frame, &f.ClearEditor, "ClearEditor", {5940, 270, 1560, 285}), events::ClearEditor_Click);
  OnClick(Button(frame, &f.ImportEvents, "ImportEvents", {5940, 600, 1560, 285}), events::ImportEvents_Click);
  Mark(frame, 14, {7535, 615, 210, 255});
  // Exit stands alone near the frame's bottom (1920 of 2370), below the two button columns at 4320
  // and 5940.
  OnClick(Button(frame, &f.ExitEditor, "ExitEditor", {5940, 1920, 1560, 285}), events::ExitEditor_Click);
}

void MainWindow::BuildEditorSites() {
  app::Form1& f = s_.form1;
  // 2400 + 3960 ends at 6360, leaving the same 30-twip gap above the SiteGroups frame at 6390.
  QGroupBox* frame = Frame(this, &f.Frame7, "Frame7", {kRightLeft, 2400, kEditorFrameWidth, 3960});
  const struct {
    const char* caption;
    int left, width;
  } headings[] = {{"Site", 510, 690},      {"Latitude", 2640, 720}, {"Longitude", 3390, 720},
                  {"Dist km", 4140, 600},  {"Prob %", 4770, 480},   {"UTC date", 5280, 1140},
                  {"UTC time", 6450, 900}};
  // The headings of the boxes stand centred over them, apart from their neighbours.
  for (const auto& h : headings)
    Static(frame, h.caption, {h.left, 225, h.width, 240}, h.left >= 4140 ? kCentre : Qt::AlignLeft);
  Mark(frame, 15, {195, 225, 210, 240});
  Mark(frame, 2, {1110, 225, 210, 240});
  Mark(frame, 3, {7260, 225, 210, 240});

  // One font for the names and coordinates: 26 characters must fit in the 2100-twip name column
  // less 6 pixels. FitFont tries 9 points, then 8.75, 8.5 and so on until the row of 26 zeros
  // fits. If the pixel size drops below 10 first, it uses 10 pixels and narrows the stretch
  // instead.
  const QFont rowFont = FitFont(TerminalFont(9), 26, platform::TwipsToPixels(2100) - 6, 9);
  platform::BindOptions oem;
  oem.oemText = true;
  for (int k = 0; k < 10; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    // Row k's boxes start at 480 + 300k: row 0 at 480, row 9 at 3180, whose 285-twip boxes end at
    // 3465. That is where the scroll bar, 480 + 2985, also ends.
    const int y = 480 + 300 * k;
    OnClick(Button(frame, &f.SiteNum[i], ControlName("SiteNum", k), {120, y, 360, 285}),
            [k](app::MainState& s, app::Services& io) { events::SiteNum_Click(s, io, k); });
    auto* name = new PressLabel(frame);
    // Button code 2 maps to Right and 4 to Middle; any other code, including an unexpected one, is
    // treated as Left.
    connect(name, &PressLabel::mouseDown, this, [this, k](int button, int) {
      const auto which = button == 2 ? events::MouseButton::Right
                         : button == 4 ? events::MouseButton::Middle
                                       : events::MouseButton::Left;
      RunHandler([k, which](app::MainState& s, app::Services& io) { events::SiteName_MouseDown(s, io, k, which); });
    });
    name->setCursor(Qt::PointingHandCursor);
    name->setToolTip("Click to choose a site, right-click to empty the row");
    Look nameLook;
    // Assigning bind replaces the whole options struct, so transparentBack has to be set after the
    // copy of oem, not before.
    nameLook.bind = oem;
    nameLook.bind.transparentBack = true;
    name->setFont(rowFont);
    // Labels sit 15 twips lower and 30 twips shorter than the 285-twip boxes, so their text is
    // centred on the same row as the edit boxes beside them.
    binder_.Bind(name, &f.SiteName[i], ControlName("SiteName", k), {510, y + 15, 2100, 255}, nameLook);
    // Latitude and longitude are display labels sharing the row font and look; unlike the boxes
    // below they get no filter or focus handler.
    for (auto [model, nameOf, left] : {std::tuple{&f.SiteLat[i], "SiteLat", 2640}, {&f.SiteLong[i], "SiteLong", 3390}}) {
      QLabel* label = MakeLabel(frame);
      label->setFont(rowFont);
      binder_.Bind(label, model, ControlName(nameOf, k), {left, y + 15, 720, 255}, nameLook);
    }
    const struct {
      core::Control* model;
      const char* name;
      int left, width;
      void (*gotFocus)(app::MainState&, int);
    } boxes[] = {{&f.SiteDist[i], "SiteDist", 4140, 600, events::SiteDist_GotFocus},
                 {&f.SiteProb[i], "SiteProb", 4770, 480, events::SiteProb_GotFocus},
                 {&f.UTCdate[i], "UTCdate", 5280, 1140, events::UTCdate_GotFocus},
                 {&f.UTCtime[i], "UTCtime", 6450, 900, events::UTCtime_GotFocus}};
    for (const auto& b : boxes) {
      TextBox* edit = Box(frame, b.model, ControlName(b.name, k), {b.left, y, b.width, 285}, Qt::AlignCenter);
      Filter(edit, b.model);
      // The lambda captures both the row's handler and k by value, so each box reports its own row
      // even though one loop builds all four kinds.
      OnFocus(edit, [gotFocus = b.gotFocus, k](app::MainState& s, app::Services&) { gotFocus(s, k); });
    }
  }
  auto* scroll = new QScrollBar(Qt::Vertical, frame);
  scroll->setSingleStep(1);
  // A page step of 10 matches the ten site rows shown at once.
  scroll->setPageStep(10);
  binder_.BindScroll(scroll, &f.VScroll1, "VScroll1", {7410, 480, 255, 2985});
  connect(scroll, &QScrollBar::valueChanged, this, [this](int value) {
    RunHandler([value](app::MainState& s, app::Services& io) {
      // The model's value is written before VScroll1_Change runs, so the handler and anything it
      // reads from form1 already see the new position.
      s.form1.VScroll1.value = value;
      events::VScroll1_Change(s, io, value);
    });
  });

  QLabel* label19 = Label(frame, &f.Label19, "Label19", {120, 3570, 1500, 255});
  // Right alignment puts the label's text up against the Uncertainty box, which starts 30 twips
  // after the label ends (1620 to 1650).
  label19->setAlignment(kRight);
  TextBox* uncertainty = Box(frame, &f.Uncertainty, "Uncertainty", {1650, 3540, 540, 285}, Qt::AlignCenter);
  Filter(uncertainty, &f.Uncertainty);
  OnFocus(uncertainty, [](app::MainState& s, app::Services&) { events::Uncertainty_GotFocus(s); });
  Static(frame, "s", {2220, 3570, 150, 255});
  Mark(frame, 5, {2370, 3555, 210, 255});
  OnClick(Button(frame, &f.Restore, "Restore", {2760, 3540, 1080, 285}), events::Restore_Click);
  Mark(frame, 7, {3870, 3555, 210, 255});
  OnClick(Button(frame, &f.SortSites, "SortSites", {4140, 3540, 1110, 285}), events::SortSites_Click);
  QPushButton* copy = Button(frame, &f.CopyTime, "CopyTime", {6450, 3540, 900, 285});
  OnClick(copy, events::CopyTime_Click);
  FixedPicture(copy, "CopyDown", 14);
  // The icon size is set to the same 14 design pixels passed to FixedPicture, scaled by the layout
  // just as the button is.
  copy->setIconSize(IconSize(14));
  copy->setToolTip("Row 1's date and time to every site below");
}

void MainWindow::BuildSiteGroups() {
  app::Form1& f = s_.form1;
  QGroupBox* frame = Frame(this, &f.SiteGroups, "SiteGroups", {kRightLeft, 6390, kEditorFrameWidth, 1350});
  for (int k = 0; k < 6; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    // Six groups in two columns of three: k / 3 picks the column, k % 3 the row. For example, k =
    // 4 gives x = 3120, y = 600.
    const int x = 120 + 3000 * (k / 3), y = 270 + 330 * (k % 3);
    auto* option = new QRadioButton(frame);
    // Qt's own exclusivity is off; the option is tied to the whole SiteGroup array through
    // OnOption, with no click handler of its own.
    option->setAutoExclusive(false);
    // The 255-twip option is lowered by 15 twips to centre it on the 285-twip name box, which
    // starts right after it at x + 285.
    binder_.Bind(option, &f.SiteGroup[i], ControlName("SiteGroup", k), {x, y + 15, 255, 255});
    OnOption(option, f.SiteGroup, k, nullptr);
    TextBox* name = Box(frame, &f.GroupName[i], ControlName("GroupName", k), {x + 285, y, 2460, 285});
    OnFocus(name, [k](app::MainState& s, app::Services& io) { events::GroupName_GotFocus(s, io, k); });
  }
  // Save, Load and Delete stack in a third column at 6060, clear of the second group column, which
  // ends at 5865.
  OnClick(Button(frame, &f.SaveSites, "SaveSites", {6060, 270, 1440, 285}), events::SaveSites_Click);
  OnClick(Button(frame, &f.LoadSites, "LoadSites", {6060, 600, 1440, 285}), events::LoadSites_Click);
  OnClick(Button(frame, &f.DeleteGroup, "DeleteGroup", {6060, 930, 1440, 285}), events::DeleteGroup_Click);
  // Help mark 4 takes the frame's top right corner, the same spot the details frame gives mark 0.
  Mark(frame, 4, {7535, 0, 210, 240});
}

}  // namespace gui
