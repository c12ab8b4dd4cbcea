// The main window (Form1): the event navigator, the site list, the Pointing frames, the
// drift-scan exposure, the telescope and camera buttons on the left (the narrow layout);
// the event editor and the site groups to its right (the editor layout); the star chart
// with its buttons and the alignment-star list to its right (the chart layout). The
// window's width chooses the layout: whatever lies beyond it is out of sight.
//
// Places are in twips, 15 to a pixel. Every widget's objectName is its control's name
// ("EventDate_3", "Nav_6", "Frame1"); the question marks are "Question_k".
#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>

#include "app/main_state.h"
#include "app/services.h"
#include "events/editor.h"
#include "gui/binder.h"
#include "handlers/editor_handlers.h"

class QAbstractButton;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace platform {
class PictureBox;
}

namespace gui {

class WindowHost;
class TextBox;

// Window sizes in twips include the frame and title bar of the design; the client area
// is this much smaller.
inline constexpr int kFrameTwipsWide = 120;
inline constexpr int kFrameTwipsHigh = 450;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(WindowHost& program);

  void Refresh();
  // Gives the keyboard focus to the control a handler named, once.
  void ApplyFocus();

  QWidget* Control(const QString& name) const { return binder_.Find(name); }
  platform::PictureBox& ScanSim() { return *scanSim_; }
  platform::PictureBox& Picture2(int k) { return *picture2_[k]; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using Handler = std::function<void(app::MainState&, app::Services&)>;

  void BuildNavigator();
  void BuildButtons();
  void BuildSiteList();
  void BuildPointing();
  void BuildGoto();
  void CheckFrameButton(QWidget* frame, const QString& name, Twips place);
  void BuildExposure();
  void BuildEditorDetails();
  void BuildEditorSites();
  void BuildSiteGroups();
  void BuildChart();
  void BuildChartLabels();
  void BuildStarList();
  void BuildPrintOptions();
  // Asks where to print; when the user chooses, runs `print` on the sheet and sends it out.
  void PrintThrough(const std::function<void(app::MainState&, app::Services&, platform::DrawSurface&)>& print);
  // "Print All Sites" of the site list: every station of the selected event in one document.
  void PrintAllSites();

  // Builders that bind a widget to its model and name it.
  QGroupBox* Frame(QWidget* parent, core::Control* model, const QString& name, Twips place);
  QPushButton* Button(QWidget* parent, core::Control* model, const QString& name, Twips place,
                      const QString& designCaption = {});
  QLabel* Label(QWidget* parent, core::Control* model, const QString& name, Twips place, bool framed = false,
                const QString& designCaption = {});
  TextBox* Box(QWidget* parent, core::Control* model, const QString& name, Twips place,
              Qt::Alignment align = Qt::AlignLeft);
  QLabel* Static(QWidget* parent, const QString& caption, Twips place, Qt::Alignment align = Qt::AlignLeft);
  void Mark(QWidget* parent, int k, Twips place);

  // Event wiring: the handler runs through the program, which refreshes afterwards.
  void OnClick(QAbstractButton* button, Handler handler);
  // A button of the chart: as OnClick, and the keyboard returns to the chart afterwards.
  void OnChartClick(QAbstractButton* button, Handler handler);
  // An option button of a group: the click sets the group's values (as the toolkit does)
  // and then runs the handler, if any.
  template <std::size_t N>
  void OnOption(QAbstractButton* button, std::array<core::Control, N>& group, int k, Handler handler);
  // GotFocus and LostFocus handlers of a text box.
  void OnFocus(TextBox* box, Handler handler);
  void OnFocusOut(TextBox* box, Handler handler);
  // A text box whose typed keys go through the editor's key filter of its control
  // (the box's name without its index chooses the rule).
  void Filter(TextBox* box, core::Control* model);
  void ModeOptions(QWidget* frame, std::array<core::Control*, 3> models, std::array<const char*, 3> names,
                   std::array<Handler, 3> handlers);
  void RunHandler(const Handler& handler);

  // A picture button: its model's value chooses the off or on picture; without such a
  // pair, the picture the model names, or the design picture while it names none.
  struct PictureButton {
    QPushButton* button;
    const core::Control* model;
    QString off, on;
    QString fallback;
  };

  void RefreshPictures();
  // What the models' colours tell, told again without colour, and chart labels kept
  // legible against the sky.
  void RefreshMarks();
  // A picture that never changes but for the night mode: a button's icon or a label's.
  void FixedPicture(QWidget* widget, const QString& name, int size);
  struct FixedPictureOf {
    QWidget* widget;
    QString name;
    int size;
  };
  std::vector<FixedPictureOf> fixedPictures_;
  bool picturesAtNight_ = false;

  WindowHost& program_;
  app::MainState& s_;
  Binder binder_;
  std::vector<PictureButton> pictureButtons_;

  platform::PictureBox* scanSim_ = nullptr;
  QPushButton* night_ = nullptr;  // "Night" by day, "Day" at night
  // The computer clock's warning in brief ("clock ±16 s"), shown after the window's caption
  // while the clock cannot be trusted to the second (the Mount window says it in full);
  // empty otherwise.
  QString clockWarning_;
  void RefreshClockState();
  platform::PictureBox* picture2_[2] = {nullptr, nullptr};
};

// Wires option button k of `group`: a click sets the group's values and runs `handler`.
template <std::size_t N>
void MainWindow::OnOption(QAbstractButton* button, std::array<core::Control, N>& group, int k, Handler handler) {
  connect(button, &QAbstractButton::clicked, this, [this, &group, k, handler] {
    RunHandler([&group, k, handler](app::MainState& s, app::Services& io) {
      for (std::size_t j = 0; j < N; ++j) group[j].value = static_cast<int>(j) == k ? 1 : 0;
      if (handler) handler(s, io);
    });
  });
}

}  // namespace gui
