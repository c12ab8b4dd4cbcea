// The window tests run inside one QApplication on the offscreen platform, made when the
// tests start, so that they run without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleFactory>
#include <utility>

#include "gui/program.h"
#include "gui/widgets.h"
#include "qt/qt_fonts.h"

namespace {

class GuiApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Wine passes no QT_ variable on to a Windows program: the screen runs give the platform
    // and Qt's scale factor again under names of their own (CMakeLists.txt).
    for (const auto& [ours, qts] : {std::pair{"STARWICK_QPA_PLATFORM", "QT_QPA_PLATFORM"},
                                    std::pair{"STARWICK_QT_SCALE_FACTOR", "QT_SCALE_FACTOR"}})
      if (!qEnvironmentVariableIsEmpty(ours)) qputenv(qts, qgetenv(ours));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // STARWICK_SCALE: the scale asked for, taken as the program takes --scale.
    if (const QString scale = qEnvironmentVariable("STARWICK_SCALE"); !scale.isEmpty())
      gui::SetWindowScale(scale.toDouble(), argc_, argv_);
    app_ = new QApplication(argc_, argv_);
#ifdef STARWICK_FONTS_DATA_DIR
    platform::AddShippedFonts({STARWICK_FONTS_DATA_DIR});
#endif
    QApplication::setStyle(gui::MakeWindowStyle());
    QApplication::setFont(gui::WindowFont());
    QApplication::setQuitOnLastWindowClosed(false);
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  int argc_ = 1;
  char name_[9] = "test_gui";
  char* argv_[2] = {name_, nullptr};
  QApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const kApplication =
    ::testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);

}  // namespace
