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

#include "astro/moonlight.h"
#include "charts/corridor.h"
#include "events/editor.h"
#include "events/events_file.h"
#include "events/import.h"
#include "events/navigator.h"
#include "events/site_groups.h"
#include "events/site_list.h"
#include "gui/mount_window.h"
#include "gui/widgets.h"
#include "gui/window_host.h"
#include "handlers/chart_handlers.h"
#include "handlers/corridor_handlers.h"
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
#include "platform/clock_sync.h"
#include "pointing/exposure.h"
#include "pointing/modes.h"
#include "pointing/offsets.h"
#include "pointing/pointing.h"
#include "pointing/star_list.h"
#include "qt/control_binding.h"
#include "qt/night.h"
#include "qt/picture_box.h"
#include "qt/qt_events.h"
#include "qt/qt_text.h"

namespace gui {

MainWindow::MainWindow(WindowHost& program) : program_(program), s_(program.State()) {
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
  // Every time the window gives is only as good as the computer's clock: its state is
  // looked at now and twice a minute.
  RefreshClockState();
  auto* clockTimer = new QTimer(this);
  connect(clockTimer, &QTimer::timeout, this, [this] {
    RefreshClockState();
    Refresh();
  });
  clockTimer->start(30000);
  Refresh();
}

void MainWindow::RefreshClockState() {
  clockWarning_ = platform::ToQString(platform::AssessClock(platform::KernelClockSource().Read()).brief);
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
    platform::FitCaption(button);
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
  platform::FitCaption(label);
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


void MainWindow::OnFocus(TextBox* box, Handler handler) {
  connect(box, &TextBox::gotFocus, this, [this, handler] { RunHandler(handler); });
}

void MainWindow::OnFocusOut(TextBox* box, Handler handler) {
  connect(box, &TextBox::lostFocus, this, [this, handler] { RunHandler(handler); });
}

void MainWindow::Filter(TextBox* box, core::Control* model) {
  const QString name = box->objectName();
  const events::KeyRule rule = events::KeyRuleOfBox(name.section('_', 0, 0).toStdString());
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

// ---- Refresh ----

namespace {

void ShowPicture(QWidget* widget, const QString& name, int design) {
  const QSize size = IconSize(design);
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setIconSize(size);
    button->setIcon(Picture(name, size.width()));
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setPixmap(Picture(name, size.width()).pixmap(size));
  }
}

}  // namespace

void MainWindow::FixedPicture(QWidget* widget, const QString& name, int size) {
  ShowPicture(widget, name, size);
  fixedPictures_.push_back({widget, name, size});
}

void MainWindow::RefreshPictures() {
  if (picturesAtNight_ != platform::NightMode()) {
    picturesAtNight_ = platform::NightMode();
    for (const FixedPictureOf& p : fixedPictures_) ShowPicture(p.widget, p.name, p.size);
  }
  for (const PictureButton& p : pictureButtons_) {
    QString name = p.off.isEmpty() ? platform::ToQString(p.model->picture) : p.model->value ? p.on : p.off;
    if (name.isEmpty()) name = p.fallback;
    const QString shown = platform::NightMode() ? name + " at night" : name;
    if (p.button->property("starwickPicture").toString() == shown) continue;
    p.button->setProperty("starwickPicture", shown);
    p.button->setIcon(Picture(name, p.button->iconSize().width()));
  }
}

void MainWindow::Refresh() {
  const app::Form1& f = s_.form1;
  const QSize size(platform::TwipsToPixels(f.window.width - kFrameTwipsWide),
                   platform::TwipsToPixels(f.window.height - kFrameTwipsHigh));
  if (this->size() != size) setFixedSize(size);
  QString caption = platform::ToQString(f.window.caption);
  if (!clockWarning_.isEmpty()) caption += "  (" + clockWarning_ + ")";
  if (windowTitle() != caption) setWindowTitle(caption);
  binder_.Refresh();
  RefreshMarks();
  RefreshPictures();
  const QString light = platform::NightMode() ? "Day" : "Night";
  if (night_->text() != light) night_->setText(light);
}

namespace {

// The word that repeats the colour of the Moon's rating.
const char* RatingWord(const core::Rgb& colour) {
  if (colour == astro::kMoonlightGreen) return "good";
  if (colour == astro::kMoonlightAmber) return "fair";
  if (colour == astro::kMoonlightRed) return "poor";
  return nullptr;
}

}  // namespace

void MainWindow::RefreshMarks() {
  const app::Form1& f = s_.form1;
  // The event buttons' marks for the star's brightness.
  for (int k = 0; k < 22; ++k) {
    QWidget* button = binder_.Find(ControlName("EventDate", k));
    const int marks = events::MagnitudeMarks(f.EventDate[static_cast<std::size_t>(k)].back);
    if (button->property(kMarksProperty).toInt() == marks) continue;
    button->setProperty(kMarksProperty, marks);
    button->update();
  }
  // The Moon's rating in a word beside its colour.
  if (auto* rating = qobject_cast<QLabel*>(binder_.Find("Nav_6"))) {
    const char* word = f.Nav[6].caption.empty() ? nullptr : RatingWord(f.Nav[6].back);
    if (word != nullptr) {
      const QString text = platform::ToQString(f.Nav[6].caption) + "  " + word;
      if (rating->text() != text) {
        rating->setText(text);
        platform::FitCaption(rating);
      }
    }
  }
  // The alignment time in the Pointing frame carries the mark the star list gives the star,
  // in words: past (aligned before now) before too late (after the latest time that leaves
  // the drift-scan or the event its time).
  if (s_.SolutionFound && s_.AlignmentMode != core::Alignment::Goto && !s_.AlignText.empty()) {
    pointing::ListedStar first;
    const double alignJD = pointing::ShownAlignJD(s_);
    first.past = s_.ClockJD > 0 && alignJD < s_.ClockJD;
    first.tooLate = pointing::TooLate(s_, alignJD);
    const std::string mark = pointing::ListedMark(first);
    const QString note = mark.empty() ? QString() : QString::fromStdString(mark) + (first.past ? " past" : " too late");
    for (const char* name : {"UTalign", "ScopeOffset"}) {
      auto* time = qobject_cast<QLabel*>(binder_.Find(name));
      if (time == nullptr || note.isEmpty() || time->text() != platform::ToQString(s_.AlignText)) continue;
      time->setText(time->text() + "  " + note);
      platform::FitCaption(time);
    }
  }
  // The chart's labels stand clear of the sky behind them, whatever the moonlight, the
  // twilight or the night mode make of it.
  for (int p = 0; p < 2; ++p) {
    const core::Rgb back = core::RgbClamped(f.Picture2[static_cast<std::size_t>(p)].back.r,
                                            f.Picture2[static_cast<std::size_t>(p)].back.g,
                                            f.Picture2[static_cast<std::size_t>(p)].back.b);
    QColor sky(back.r, back.g, back.b);
    if (platform::NightMode()) sky = platform::NightLight(sky);
    // Where no colour of the label's own reads on that sky (a moonlit sky at night, whose
    // red lies between the text's red and black), the label gets a dark plate.
    const QColor plate = platform::NightMode() ? platform::NightPalette().color(QPalette::Window) : QColor(0, 0, 0);
    for (QLabel* label : picture2_[p]->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!label->isVisibleTo(picture2_[p])) continue;
      QPalette palette = label->palette();
      const QColor shown = palette.color(QPalette::WindowText);
      QColor legible = platform::Legible(shown, sky);
      const bool plated = platform::ContrastRatio(legible, sky) < 4.5;
      if (plated) legible = platform::Legible(shown, plate);
      if (legible != shown) {
        palette.setColor(QPalette::Active, QPalette::WindowText, legible);
        palette.setColor(QPalette::Inactive, QPalette::WindowText, legible);
      }
      if (plated) palette.setColor(QPalette::Window, plate);
      if (palette != label->palette()) label->setPalette(palette);
      if (label->autoFillBackground() != plated) label->setAutoFillBackground(plated);
    }
  }
}

void MainWindow::ApplyFocus() {
  std::string& request = s_.form1.focus;
  if (request.empty()) return;
  QWidget* widget = binder_.Find(ObjectNameOf(request));
  // A request for the chart means the picture shown now: a redraw after the request draws
  // on the hidden picture and swaps the two, hiding the one the request named.
  if (request.rfind("Picture2(", 0) == 0) {
    widget = picture2_[s_.ActivePicture == 0 ? 0 : 1];
    if (!widget->isVisible()) widget = picture2_[s_.ActivePicture == 0 ? 1 : 0];
  }
  request.clear();
  if (widget != nullptr && widget->isVisible() && widget->isEnabled()) widget->setFocus(Qt::OtherFocusReason);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // An armed halt ends with the program: the user decides, knowing what is left to do.
  if (const MountWindow* mount = OpenMountWindow(); mount != nullptr && mount->HaltArmed()) {
    const std::string question = "A halt is armed for " + mount->ArmedHaltText().toStdString() +
                                 " UTC. If Starwick ends now, no halt is made. " + kHaltByHand.toStdString() + " End Starwick?";
    if (program_.Io().dialogs.AskOkCancel(question) != platform::Choice::Ok) {
      event->ignore();
      return;
    }
  }
  event->accept();
  program_.End();
}

}  // namespace gui