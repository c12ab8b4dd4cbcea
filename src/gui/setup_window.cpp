/*
 * Builds the setup dialog at a fixed size in twips: the site group, a table of six telescope rows,
 * three camera rows with the chart orientation, and the grid, observation, finder and label
 * options. Each text entry and each choice is registered with a lambda that reaches into
 * program_.State().form3.settings. A user's edit or click writes through that lambda inside
 * program_.Run, and Refresh reads the same lambdas back to bring the widgets in line. The question
 * marks go through binder_, bound to help.setupQuestion slots. The buttons, and the close box,
 * call the setup handlers through program_.Run.
 */
#include "gui/setup_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "app/settings.h"
#include "gui/main_window.h"
#include "gui/widgets.h"
#include "gui/window_host.h"
#include "handlers/help_handlers.h"
#include "handlers/setup_window_handlers.h"
#include "help/help_marks.h"
#include "qt/qt_events.h"
#include "qt/qt_text.h"

namespace gui {
namespace {

// Every place below is in twips, including this client size; setFixedSize converts it to pixels
// once, so the layout cannot be resized.
constexpr int kClientWidth = 9000;
constexpr int kClientHeight = 6900;

QGroupBox* Group(QWidget* parent, const QString& title, Twips place) {
  auto* box = new QGroupBox(title, parent);
  PlaceWidget(box, place);
  return box;
}

// A plain unframed label, centred unless told otherwise, used for column captions and hints.
QLabel* Heading(QWidget* parent, const QString& text, Twips place, Qt::Alignment align = Qt::AlignCenter) {
  QLabel* label = MakeLabel(parent, text, false, align);
  PlaceWidget(label, place);
  return label;
}

// The telescope columns after the name: OP, AP, FL, LO, HI, FI, VF, MT, DR, RR.
constexpr int kScopeColumnLeft = 2460;
// Each telescope column is 555 twips wide, leaving a 15-twip gap after each 540-wide entry.
constexpr int kScopeColumnStep = 555;
// Left edge of column j: j=0 (OP) is 2460, j=9 (RR) is 2460+555*9=7455, and j=10, past RR, is
// 8010, where the clear button sits.
int ScopeColumn(int j) { return kScopeColumnLeft + kScopeColumnStep * j; }

}  // namespace

SetupWindow::SetupWindow(WindowHost& program) : program_(program) {
  setObjectName("Form3");
  setWindowTitle("Starwick Setup");
  setFont(WindowFont());
  SetWindowFace(this);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(platform::TwipsToPixels(kClientWidth), platform::TwipsToPixels(kClientHeight));
  using app::Settings;

  // The home site: imported from a site file, or typed in (checked when it is saved).
  QGroupBox* site = Group(this, "Site", {120, 60, 8760, 1140});
  QPushButton* homesite = MakeButton(site, " SELECT");
  homesite->setObjectName("Homesite");
  PlaceWidget(homesite, {120, 270, 1000, 315});
  // SELECT runs the site import handler, which gets both the state and the Io object.
  connect(homesite, &QPushButton::clicked, this,
          [this] { program_.Run([this] { setup::Homesite_Click(program_.State(), program_.Io()); }); });
  QLabel* label20 = Heading(site, "Import your home site from the Occult 4/Sites directory, or type it in below.",
                            {1230, 285, 7200, 285}, Qt::AlignLeft | Qt::AlignVCenter);
  label20->setObjectName("Label20");
  Heading(site, "Name", {120, 585, 2700, 225});
  Heading(site, "Latitude", {2880, 585, 1500, 225});
  Heading(site, "Longitude", {4440, 585, 1500, 225});
  Heading(site, "Height (m)", {6000, 585, 1000, 225});
  Heading(site, "Time Zone", {7060, 585, 1000, 225});
  // Each entry's lambda returns a reference into the settings, so one function serves both reading
  // in Refresh and writing on each edit.
  Entry(site, "SiteName_0", {120, 795, 2700, 285}, [](Settings& st) -> std::string& { return st.SiteName; },
        Qt::AlignLeft);
  Entry(site, "SiteLat_0", {2880, 795, 1500, 285}, [](Settings& st) -> std::string& { return st.SiteLat; },
        Qt::AlignCenter)
      ->setToolTip("Decimal degrees, north positive (49.398), or degrees minutes seconds with N or S (49 23 52.8 N)");
  Entry(site, "SiteLong_0", {4440, 795, 1500, 285}, [](Settings& st) -> std::string& { return st.SiteLong; },
        Qt::AlignCenter)
      ->setToolTip("Decimal degrees, east positive (8.722), or degrees minutes seconds with E or W (8 43 19 E)");
  Entry(site, "SiteHeight_0", {6000, 795, 1000, 285}, [](Settings& st) -> std::string& { return st.SiteHeight; },
        Qt::AlignCenter)
      ->setToolTip("Metres above sea level, -500 to 9000");
  Entry(site, "SiteZone_0", {7060, 795, 1000, 285}, [](Settings& st) -> std::string& { return st.SiteZone; },
        Qt::AlignCenter)
      ->setToolTip("Hours local time is ahead of UTC");
  // Help mark 0 sits in the top-right corner of the site group.
  Mark(site, 0, {8520, 0, 210, 240});

  // Six telescopes.
  QGroupBox* scopes = Group(this, "Telescope", {120, 1260, 8760, 2760});
  // This order must match fields below: column j shows fields[j] and names its entries "Scope"
  // plus columns[j], for example "ScopeAP".
  const char* columns[10] = {"OP", "AP", "FL", "LO", "HI", "FI", "VF", "MT", "DR", "RR"};
  Heading(scopes, "Name", {420, 225, 2000, 225});
  for (int j = 0; j < 10; ++j) {
    QLabel* h = Heading(scopes, columns[j], {ScopeColumn(j), 225, 540, 225});
    if (j == 1) h->setToolTip("Aperture");
  }
  using Field = std::string app::TelescopeRecord::*;
  const Field fields[10] = {&app::TelescopeRecord::OP, &app::TelescopeRecord::AP, &app::TelescopeRecord::FL,
                            &app::TelescopeRecord::LO, &app::TelescopeRecord::HI, &app::TelescopeRecord::FI,
                            &app::TelescopeRecord::VF, &app::TelescopeRecord::MT, &app::TelescopeRecord::DR,
                            &app::TelescopeRecord::RR};
  // Rows are 285 twips apart: row 0 at 465, row 5 at 465+1425=1890.
  for (int i = 0; i < 6; ++i) {
    const int y = 465 + 285 * i;
    // Only st.Scope decides which of the six radios is checked; Choice turns off Qt's own
    // exclusivity.
    Choice(new QRadioButton(scopes), ControlName("Scope", i), {150, y + 15, 255, 255},
           [i](const Settings& st) { return st.Scope == i; }, [i](Settings& st) { st.Scope = i; });
    Entry(scopes, ControlName("ScopeName", i), {420, y, 2000, 270},
          [i](Settings& st) -> std::string& { return st.Telescopes[static_cast<std::size_t>(i)].Name; });
    for (int j = 0; j < 10; ++j) {
      const Field field = fields[j];
      // The lambda captures the row and the member pointer by value, so each entry stays bound to
      // its own cell after the loop ends.
      Entry(scopes, ControlName(("Scope" + std::string(columns[j])).c_str(), i), {ScopeColumn(j), y, 540, 270},
            [i, field](Settings& st) -> std::string& { return st.Telescopes[static_cast<std::size_t>(i)].*field; },
            Qt::AlignCenter);
    }
    // The button's caption is a single multiplication sign; it sits in column 10, past RR.
    QPushButton* clear = MakeButton(scopes, QString(QChar(0x00D7)));  // the multiplication sign
    clear->setObjectName(ControlName("CLR", i));
    clear->setToolTip("Clear this telescope");
    PlaceWidget(clear, {ScopeColumn(10), y, 300, 270});
    connect(clear, &QPushButton::clicked, this,
            [this, i] { program_.Run([this, i] { setup::CLR_Click(program_.State(), i); }); });
  }
  // The question marks under the columns they explain.
  const int markRow = 465 + 285 * 6 + 15;
  // markRow is 465+1710+15=2190, just below the sixth row (1890+270=2160). The marks use slots 2
  // to 10, and each is offset 165 or 440 into its column.
  Mark(scopes, 2, {165, markRow, 210, 240});
  Mark(scopes, 3, {ScopeColumn(0) + 165, markRow, 210, 240});
  Mark(scopes, 4, {ScopeColumn(1) + 440, markRow, 210, 240});
  Mark(scopes, 5, {ScopeColumn(3) + 440, markRow, 210, 240});
  Mark(scopes, 6, {ScopeColumn(5) + 165, markRow, 210, 240});
  Mark(scopes, 7, {ScopeColumn(6) + 165, markRow, 210, 240});
  Mark(scopes, 8, {ScopeColumn(7) + 165, markRow, 210, 240});
  Mark(scopes, 9, {ScopeColumn(8) + 440, markRow, 210, 240});
  Mark(scopes, 10, {ScopeColumn(10) + 45, markRow, 210, 240});
  // The hint goes one mark-height lower, at 2430.
  QLabel* label10 = Heading(scopes, "Click the question marks for help on data entries.",
                            {420, markRow + 240, 7000, 240}, Qt::AlignLeft | Qt::AlignVCenter);
  label10->setObjectName("Label10");

  // Three cameras and the orientation of the altazimuth charts.
  QGroupBox* cameras = Group(this, "Camera", {120, 4080, 5010, 2220});
  Heading(cameras, "Name", {420, 225, 1900, 225});
  Heading(cameras, "X", {2400, 225, 600, 225});
  Heading(cameras, "Y", {3060, 225, 600, 225});
  for (int i = 0; i < 3; ++i) {
    // Camera rows are 300 twips apart, a little looser than the telescope rows.
    const int y = 465 + 300 * i;
    // k is the size_t index into Cameras; i stays an int for comparing with Camera and VFCam.
    const auto k = static_cast<std::size_t>(i);
    Choice(new QRadioButton(cameras), ControlName("Camera", i), {150, y + 15, 255, 255},
           [i](const Settings& st) { return st.Camera == i; }, [i](Settings& st) { st.Camera = i; });
    Entry(cameras, ControlName("CamName", i), {420, y, 1900, 270},
          [k](Settings& st) -> std::string& { return st.Cameras[k].Name; });
    Entry(cameras, ControlName("CamX", i), {2400, y, 600, 270},
          [k](Settings& st) -> std::string& { return st.Cameras[k].X; }, Qt::AlignRight);
    Entry(cameras, ControlName("CamY", i), {3060, y, 600, 270},
          [k](Settings& st) -> std::string& { return st.Cameras[k].Y; }, Qt::AlignRight);
    // A second radio in each row picks the video finder's camera (st.VFCam). It shares the cameras
    // box with the Camera radios, yet stays independent of them because auto-exclusivity is off.
    auto* vf = new QRadioButton(cameras);
    vf->setToolTip("The camera of the video finder");
    Choice(vf, ControlName("VFCam", i), {3780, y + 15, 255, 255}, [i](const Settings& st) { return st.VFCam == i; },
           [i](Settings& st) { st.VFCam = i; });
  }
  Heading(cameras, "VF", {3690, 225, 420, 225});
  Mark(cameras, 11, {4770, 0, 210, 240});
  // The orientation group sits inside the cameras box. Its two radios are two views of the one
  // bool ZenithUp.
  QGroupBox* orientation = Group(cameras, "Altazimuth Orientation", {120, 1410, 4770, 660});
  Choice(new QRadioButton("Zenith up", orientation), "Option5", {240, 270, 1800, 285},
         [](const Settings& st) { return st.ZenithUp; }, [](Settings& st) { st.ZenithUp = true; });
  Choice(new QRadioButton("North up", orientation), "Option6", {2400, 270, 1800, 285},
         [](const Settings& st) { return !st.ZenithUp; }, [](Settings& st) { st.ZenithUp = false; });

  // The display options.
  QGroupBox* grid = Group(this, "Coordinate Grid", {5250, 4080, 3630, 660});
  const char* grids[3] = {"None", "Altazimuth", "Equatorial"};
  const int gridLeft[3] = {120, 1020, 2340};
  // Grid values 0, 1 and 2 are None, Altazimuth and Equatorial; None gets the narrower 860-twip
  // button.
  for (int k = 0; k < 3; ++k)
    Choice(new QRadioButton(grids[k], grid), ControlName("Grid", k), {gridLeft[k], 270, k == 0 ? 860 : 1260, 285},
           [k](const Settings& st) { return st.Grid == k; }, [k](Settings& st) { st.Grid = k; });
  QGroupBox* observations = Group(this, "Observations", {5250, 4800, 1770, 780});
  Choice(new QRadioButton("Visual", observations), "Option3", {120, 240, 1560, 255},
         [](const Settings& st) { return st.ObservationsVisual; }, [](Settings& st) { st.ObservationsVisual = true; });
  Choice(new QRadioButton("Video / CCD", observations), "Option4", {120, 480, 1560, 255},
         [](const Settings& st) { return !st.ObservationsVisual; },
         [](Settings& st) { st.ObservationsVisual = false; });
  QGroupBox* finder = Group(this, "Finder", {7110, 4800, 1770, 780});
  Choice(new QRadioButton("Visual", finder), "Option1", {120, 240, 1560, 255},
         [](const Settings& st) { return st.FinderVisual; }, [](Settings& st) { st.FinderVisual = true; });
  Choice(new QRadioButton("Video", finder), "Option2", {120, 480, 1560, 255},
         [](const Settings& st) { return !st.FinderVisual; }, [](Settings& st) { st.FinderVisual = false; });
  QGroupBox* labels = Group(this, "Chart Labels", {5250, 5640, 3630, 780});
  // Any nonzero value counts as checked. A click flips the value to 0 or 1, so 2 would become 0.
  Choice(new QCheckBox("Bright star and planet names", labels), "Check2", {120, 240, 3400, 255},
         [](const Settings& st) { return st.BrightNames != 0; },
         [](Settings& st) { st.BrightNames = st.BrightNames != 0 ? 0 : 1; });
  Choice(new QCheckBox("Lesser star names", labels), "Check3", {120, 480, 3400, 255},
         [](const Settings& st) { return st.LesserNames != 0; },
         [](Settings& st) { st.LesserNames = st.LesserNames != 0 ? 0 : 1; });

  QPushButton* save = MakeButton(this, "SAVE +  EXIT");
  save->setObjectName("SaveINI");
  PlaceWidget(save, {5250, 6465, 1770, 375});
  connect(save, &QPushButton::clicked, this,
          [this] { program_.Run([this] { setup::SaveINI_Click(program_.State(), program_.Io()); }); });
  QPushButton* cancel = MakeButton(this, "CANCEL");
  cancel->setObjectName("Exit3");
  PlaceWidget(cancel, {7110, 6465, 1770, 375});
  connect(cancel, &QPushButton::clicked, this,
          [this] { program_.Run([this] { setup::Exit3_Click(program_.State()); }); });
  // All entries and choices are registered by now, so a single Refresh fills every widget from the
  // settings.
  Refresh();
}

QLineEdit* SetupWindow::Entry(QWidget* parent, const QString& name, Twips place,
                              std::function<std::string&(app::Settings&)> field, Qt::Alignment align) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setAlignment(align);
  PlaceWidget(edit, place);
  // textEdited fires only on user edits, not on setText, so the text Refresh puts in is never
  // written back.
  connect(edit, &QLineEdit::textEdited, this, [this, edit, field] {
    // The whole text is converted and stored at each keystroke, replacing the field's value.
    program_.Run([this, edit, field] { field(program_.State().form3.settings) = platform::FromQString(edit->text()); });
  });
  // Refresh walks texts_ in registration order, using the same accessor to read the field back.
  texts_.push_back({edit, std::move(field)});
  return edit;
}

void SetupWindow::Choice(QAbstractButton* button, const QString& name, Twips place,
                         std::function<bool(const app::Settings&)> isSet, std::function<void(app::Settings&)> choose) {
  button->setObjectName(name);
  // With Qt's exclusivity left on, radios sharing a parent would uncheck each other; for example,
  // a Camera pick would clear the VF pick. The checked state comes from isSet alone.
  button->setAutoExclusive(false);
  PlaceWidget(button, place);
  connect(button, &QAbstractButton::clicked, this,
          [this, choose] { program_.Run([this, choose] { choose(program_.State().form3.settings); }); });
  choices_.push_back({button, std::move(isSet)});
}

void SetupWindow::Mark(QWidget* parent, int k, Twips place) {
  auto* mark = new QuestionMark(parent);
  Look look;
  look.bind.transparentBack = true;
  // k indexes help.setupQuestion; the binder places the mark, names it "Question" plus k and draws
  // it with a transparent back.
  binder_.Bind(mark, &program_.State().help.setupQuestion[static_cast<std::size_t>(k)], ControlName("Question", k),
               place, look);
  connect(mark, &QuestionMark::clicked, this,
          [this, k] { program_.Run([this, k] { help::SetupQuestion_Click(program_.State().help, k); }); });
}

void SetupWindow::Refresh() {
  app::Settings& st = program_.State().form3.settings;
  for (const TextView& t : texts_) {
    const QString text = platform::ToQString(t.field(st));
    // setText would move the caret to the end of the entry being typed in, so an entry is only
    // rewritten when its text differs.
    if (t.edit->text() != text) {
      const QSignalBlocker block(t.edit);
      t.edit->setText(text);
    }
  }
  for (const ChoiceView& c : choices_) {
    const bool on = c.isSet(st);
    if (c.button->isChecked() != on) {
      // The blocker keeps the toggled signals quiet while the button is set to match the settings.
      const QSignalBlocker block(c.button);
      c.button->setChecked(on);
    }
  }
  // The question marks refresh through the binder, apart from the two views lists above.
  binder_.Refresh();
}

void SetupWindow::closeEvent(QCloseEvent* event) {
  // The close box is "CANCEL"; at the first start, with no main window yet, that ends the
  // program.
  event->ignore();
  program_.Run([this] { setup::Exit3_Click(program_.State()); });
}

}  // namespace gui
